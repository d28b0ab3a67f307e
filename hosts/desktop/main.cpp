// skymerge: the game in a desktop window (see hosts/sdl/SdlHost.h).
#include <cstdio>
#include <memory>
#include <string>

#include "HostSetup.h"
#include "SdlHost.h"
#include "ServiceOptions.h"
#include "platform/PlatFormBridge.h"
#include "platform/desktop/DesktopPlatForm.h"

int main(int argc, char** argv) {
    sky::HostOptions options;
    DesktopServices services;
    services.overlay = true;
    sky::CommandLine line;
    sky::addHostOptions(&line, sky::HostKind::Desktop, &options);
    // The option readers write through these pointers while parsing, so both structs are declared
    // before the command line and outlive it.
    sky::addServiceOptions(&line, &services);
    std::string error;
    const bool parsed = line.parse(argc, argv, &error);
    // Help is answered before the options are checked against each other, so it works beside a
    // combination that would be refused.
    if (parsed && line.helpAsked()) {
        std::printf("%s%s", sky::usageTitle(sky::HostKind::Desktop).c_str(), line.usage().c_str());
        return 0;
    }
    // Either step fills in the message. Bad usage exits with 2, a failed runtime setup with 1.
    if (!parsed || !sky::checkHostOptions(options, &error)) {
        std::fprintf(stderr, "skymerge: %s; see skymerge --help\n", error.c_str());
        return 2;
    }
    if (!sky::setUpRuntime(options)) return 1;
    sky::SdlSession session;
    session.options = options;
    session.dataDir = sky::resolveSaveDir(options);
    // The platform is built from the parsed services and must be in place before the session runs.
    PlatFormBridge::getInstance()->setPlatform(std::make_unique<DesktopPlatForm>(services));
    const int status = sky::SdlHost::run(session);
    PlatFormBridge::getInstance()->setPlatform(nullptr);  // ends its host thread before exit
    return status;
}
