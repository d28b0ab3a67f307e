// skymerge: the game in a desktop window (see DesktopHost.h).
#include <cstdio>

#include "DesktopHost.h"

int main(int argc, char** argv) {
    sky::HostOptions options;
    std::string error;
    if (!sky::parseHostOptions(argc, argv, sky::HostKind::Desktop, &options, &error)) {
        std::fprintf(stderr, "skymerge: %s\n%s", error.c_str(), sky::hostUsage(sky::HostKind::Desktop).c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", sky::hostUsage(sky::HostKind::Desktop).c_str());
        return 0;
    }
    return sky::DesktopHost::run(options);
}
