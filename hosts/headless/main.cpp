// skymerge-headless: the game without a window (see HeadlessHost.h).
#include <cstdio>

#include "HeadlessHost.h"

int main(int argc, char** argv) {
    sky::HostOptions options;
    std::string error;
    if (!sky::parseHostOptions(argc, argv, sky::HostKind::Headless, &options, &error)) {
        std::fprintf(stderr, "skymerge-headless: %s\n%s", error.c_str(),
                     sky::hostUsage(sky::HostKind::Headless).c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", sky::hostUsage(sky::HostKind::Headless).c_str());
        return 0;
    }
    return sky::HeadlessHost::run(options);
}
