// skymerge: the game in a desktop window (see DesktopHost.h).
#include <cstdio>
#include <memory>
#include <string>

#include "DesktopHost.h"
#include "ServiceOptions.h"
#include "platform/PlatFormBridge.h"
#include "platform/desktop/DesktopPlatForm.h"

int main(int argc, char** argv) {
    sky::HostOptions options;
    DesktopServices services;
    services.overlay = true;
    sky::CommandLine line;
    sky::addHostOptions(&line, sky::HostKind::Desktop, &options);
    sky::addServiceOptions(&line, &services);
    std::string error;
    const bool parsed = line.parse(argc, argv, &error);
    if (parsed && line.helpAsked()) {
        std::printf("%s%s", sky::usageTitle(sky::HostKind::Desktop).c_str(), line.usage().c_str());
        return 0;
    }
    if (!parsed || !sky::checkHostOptions(options, &error)) {
        std::fprintf(stderr, "skymerge: %s; see skymerge --help\n", error.c_str());
        return 2;
    }
    PlatFormBridge::getInstance()->setPlatform(std::make_unique<DesktopPlatForm>(services));
    const int status = sky::DesktopHost::run(options);
    PlatFormBridge::getInstance()->setPlatform(nullptr);  // ends its host thread before exit
    return status;
}
