/*
 * Starts the real game on a prepared save and lets the bot play it frame by frame. The constructor
 * writes the seed into the temporary folder before it builds the harness on that same folder. Both
 * play and settle go through frame, which hands the bot the running scene first and steps the
 * harness after it. Two helpers turn the save's board text into levels and back.
 */
#include "BotGame.h"

#include <sstream>

#include "battle/Turret.h"
#include "board/TowerFootMgr.h"
#include "game/ViewBase.h"
#include "game/ViewMgr.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "store/KeyValueStore.h"

namespace skytest {

BotGame::BotGame(const SaveSeed& seed, uint32_t randomSeed) {
    {
        sky::KeyValueStore store;  // closed again before the game opens the save
        store.open(m_dir.path());
        for (const auto& [key, value] : seed.texts) store.setString(key, value);
        for (const auto& [key, value] : seed.ints) store.setInt(key, value);
    }
    GameHarness::Options options;
    options.dataDir = m_dir.path();
    options.seed = randomSeed;
    m_harness = std::make_unique<GameHarness>(options);
}

void BotGame::frame() {
    sky::Director& director = sky::Director::instance();
    if (const sky::Scene* scene = director.getRunningScene())
        m_bot.beforeFrame(*scene, ViewMgr::getInstance()->getTopView(), director.getAnimationInterval());
    m_harness->step();
}

void BotGame::play(double seconds) {
    const double dt = sky::Director::instance().getAnimationInterval();
    // Adding 0.5 rounds to the nearest frame count, so a quotient like 239.9999 still gives 240.
    for (int i = static_cast<int>(seconds / dt + 0.5); i > 0; --i) frame();
}

void BotGame::settle() {
    // The limit keeps a gesture that never ends from hanging the test.
    for (int i = 0; i < 60 && m_bot.isBusy(); ++i) frame();
}

std::vector<int> BotGame::board() const {
    std::vector<int> levels;
    for (const TowerFoot* foot : TowerFootMgr::getInstance()->getAllTowerFoot()) {
        const Turret* turret = foot->getTurret();
        levels.push_back(turret ? turret->getInfo().level : 0);
    }
    return levels;
}

std::vector<int> splitLevels(const std::string& text) {
    std::vector<int> levels;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ':');) levels.push_back(std::stoi(part));
    return levels;
}

std::string joinLevels(const std::vector<int>& levels) {
    std::string text;
    for (size_t i = 0; i < levels.size(); ++i) text += (i ? ":" : "") + std::to_string(levels[i]);
    return text;
}

}  // namespace skytest
