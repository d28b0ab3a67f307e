// Keeps trying the save while it cannot be written (a full disk, say): once a
// second, a quiet moment between frames, the store writes its unsaved values
// again (KeyValueStore::retryUnsaved), and the player is told once per outage,
// with a toast, that progress is kept and will be saved.
//
// Thread rule: game thread only.
#pragma once

namespace sky {
class Node;
}

class SaveWatch {
public:
    static constexpr float RETRYINTERVAL = 1.f;  ///< seconds
    static constexpr const char* TIMERNAME = "saveRetry";
    static constexpr const char* NOTICE =
        "Cannot save right now: your progress is kept and saved when there is room";

    /// Runs the retries on `owner`'s timers (the game scene), for its lifetime.
    static void start(sky::Node* owner);
    /// One check: retry, and the notice when still unsaved; for the timer and tests.
    static void check();
};
