// The simulated platform's options (platform/desktop/DesktopServices.h) in a
// host's command line. Header only: the shared host library stays free of the
// game, while both executables that include this link it.
#pragma once

#include "CommandLine.h"
#include "platform/desktop/DesktopServices.h"

namespace sky {

/// Adds --ads and --store to `line`, writing into *services, which must outlive `line`.
inline void addServiceOptions(CommandLine* line, DesktopServices* services) {
    line->addValue("--ads", "ready|slow|none|fail",
                   "rewarded videos: ready after 1 s, after 8 s, never, or failing",
                   [services](const std::string& text, std::string* why) {
                       *why = "one of ready, slow, none, fail";
                       return readAdsBehaviour(text, &services->ads);
                   });
    line->addValue("--store", "ok|fail", "store purchases complete or are declined",
                   [services](const std::string& text, std::string* why) {
                       *why = "ok or fail";
                       return readStoreBehaviour(text, &services->store);
                   });
}

}  // namespace sky
