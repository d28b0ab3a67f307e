// skymerge-headless: the game without a window (see HeadlessHost.h).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessHost.h"
#include "platform/PlatFormBridge.h"
#include "platform/desktop/DesktopPlatForm.h"

int main(int argc, char** argv) {
    // The simulated platform's options first; the host parses the rest.
    std::vector<std::string> args(argv, argv + argc);
    DesktopServices services;
    services.overlay = false;
    std::string error;
    const bool platformOk = takeDesktopServiceOptions(&args, &services, &error);
    std::vector<const char*> rest;
    for (const std::string& a : args) rest.push_back(a.c_str());
    sky::HostOptions options;
    if (!platformOk || !sky::parseHostOptions(static_cast<int>(rest.size()), rest.data(),
                                              sky::HostKind::Headless, &options, &error)) {
        std::fprintf(stderr, "skymerge-headless: %s\n%s", error.c_str(),
                     (sky::hostUsage(sky::HostKind::Headless) + desktopServiceUsage()).c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", (sky::hostUsage(sky::HostKind::Headless) + desktopServiceUsage()).c_str());
        return 0;
    }
    PlatFormBridge::getInstance()->setPlatform(std::make_unique<DesktopPlatForm>(services));
    const int status = sky::HeadlessHost::run(options);
    PlatFormBridge::getInstance()->setPlatform(nullptr);  // ends its host thread before exit
    return status;
}
