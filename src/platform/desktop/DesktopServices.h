// How the desktop's simulated platform behaves, chosen on the command line of
// the desktop and headless hosts:
//
//   --ads ready|slow|none|fail   a video is ready 1 s after each load (ready,
//                                the default), 8 s after (slow), never (none),
//                                or each load fails after 1 s (fail)
//   --store ok|fail              purchases complete (ok, the default) or are
//                                declined by the store (fail)
#pragma once

#include <string>
#include <vector>

enum class AdsBehaviour { Ready, Slow, None, Fail };
enum class StoreBehaviour { Ok, Fail };

struct DesktopServices {
    AdsBehaviour ads = AdsBehaviour::Ready;
    StoreBehaviour store = StoreBehaviour::Ok;
    /// The countdown overlay of the desktop window; headless runs play videos unseen.
    bool overlay = true;
    /// Where analytics.jsonl goes; empty: the running host's data folder.
    std::string dataDir;
};

/// Takes the options above out of `args` (program name first, left in place)
/// and leaves the rest for the host's own parser. On a bad value returns false
/// and says why in `error` (one line).
bool takeDesktopServiceOptions(std::vector<std::string>* args, DesktopServices* services, std::string* error);
/// The usage lines of the options above.
std::string desktopServiceUsage();
