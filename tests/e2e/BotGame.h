// The whole game booted headless on a save the test writes first, with the
// bot at the controls: every frame the bot looks and touches, then the frame
// is stepped, as the headless host does it. One per process (GameHarness).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Bot.h"
#include "GameHarness.h"
#include "TempDir.h"

namespace skytest {

/// Keys written to the save before the game opens it.
struct SaveSeed {
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::pair<std::string, int>> ints;
};

class BotGame {
public:
    explicit BotGame(const SaveSeed& seed = SaveSeed(), uint32_t randomSeed = 1);

    /// Launches the game; false when it did not start.
    bool launch() { return m_harness->launch(); }
    /// One frame: the bot's touches for it, then the step.
    void frame();
    /// Frames covering `seconds` of game time.
    void play(double seconds);
    /// Plays on until the bot has no gesture under way (at most a second).
    void settle();

    /// Turret levels by slot index (0: no turret), read from the board's slots.
    std::vector<int> board() const;

    GameHarness& harness() { return *m_harness; }
    skybot::Bot& bot() { return m_bot; }

private:
    TempDir m_dir;
    std::unique_ptr<GameHarness> m_harness;
    skybot::Bot m_bot;
};

/// "a:b:c" as integers; an empty text gives an empty list.
std::vector<int> splitLevels(const std::string& text);
/// Levels joined by ":" as the save writes them.
std::string joinLevels(const std::vector<int>& levels);

}  // namespace skytest
