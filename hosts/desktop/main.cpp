// skymerge: the game in a desktop window (see DesktopHost.h).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "platform/PlatFormBridge.h"
#include "platform/desktop/DesktopPlatForm.h"

int main(int argc, char** argv) {
    // The simulated platform's options first; the host parses the rest.
    std::vector<std::string> args(argv, argv + argc);
    DesktopServices services;
    services.overlay = true;
    std::string error;
    // Both parsers work on one command line, the second on whatever args holds after this call, so
    // the order matters.
    const bool platformOk = takeDesktopServiceOptions(&args, &services, &error);
    // These pointers borrow the strings held by args, so args must not change until
    // parseHostOptions has returned.
    std::vector<const char*> rest;
    for (const std::string& a : args) rest.push_back(a.c_str());
    sky::HostOptions options;
    // The short circuit skips the host parser when the platform options already failed, so error
    // keeps that first message. Either failure ends with status 2, before any platform is
    // installed.
    if (!platformOk || !sky::parseHostOptions(static_cast<int>(rest.size()), rest.data(),
                                              sky::HostKind::Desktop, &options, &error)) {
        std::fprintf(stderr, "skymerge: %s\n%s", error.c_str(),
                     (sky::hostUsage(sky::HostKind::Desktop) + desktopServiceUsage()).c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", (sky::hostUsage(sky::HostKind::Desktop) + desktopServiceUsage()).c_str());
        return 0;
    }
    // Installed before the host runs, so the bridge holds this platform for the whole session.
    PlatFormBridge::getInstance()->setPlatform(std::make_unique<DesktopPlatForm>(services));
    const int status = sky::DesktopHost::run(options);
    PlatFormBridge::getInstance()->setPlatform(nullptr);  // ends its host thread before exit
    return status;
}
