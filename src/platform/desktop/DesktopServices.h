// How the desktop's simulated platform behaves, chosen on the command line of
// the desktop and headless hosts (hosts/common/ServiceOptions.h):
//
//   --ads ready|slow|none|fail   a video is ready 1 s after each load (ready,
//                                the default), 8 s after (slow), never (none),
//                                or each load fails after 1 s (fail)
//   --store ok|fail              purchases complete (ok, the default) or are
//                                declined by the store (fail)
#pragma once

#include <string>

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

/// The value of --ads: ready, slow, none or fail (lower case); false for any other text.
bool readAdsBehaviour(const std::string& text, AdsBehaviour* ads);
/// The value of --store: ok or fail; false for any other text.
bool readStoreBehaviour(const std::string& text, StoreBehaviour* store);
