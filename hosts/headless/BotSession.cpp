/*
 * Accompanies a headless run: lets the bot act before each frame, samples the game's figures once
 * per game minute, and sums up the run at the end. The launch call comes first, as it records the
 * counters that later samples are measured against. Each sample goes both to the CSV and to a list
 * kept in memory, from which the chart is drawn at the finish.
 */
#include "BotSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "battle/BattleStats.h"
#include "battle/TurretMgr.h"
#include "data/User.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/GameMgr.h"
#include "game/ViewBase.h"
#include "game/ViewMgr.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "util/BigNum.h"

namespace skybot {

namespace {
constexpr double kSecondsPerMinute = 60.0;

// Gives 0 for an empty list, where max_element would return an end iterator that must not be read.
int topOf(const std::vector<int>& levels) {
    return levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
}
}  // namespace

BotSession::BotSession(BotOptions options, std::string title)
    : m_options(std::move(options)), m_title(std::move(title)) {
    // Stays null without --bot; reports work all the same, with merges shown as 0.
    if (m_options.bot) m_bot = std::make_unique<Bot>();
}

BotSession::~BotSession() {
    // Unsubscribes only if the launch call subscribed, so a session that never launched leaves the
    // subject alone.
    if (m_listening) GameSubject::getInstance()->removeObserver(GameEvent::TurretPurchased, this);
}

void BotSession::launched() {
    GameSubject::getInstance()->addObserver(GameEvent::TurretPurchased, this);
    m_listening = true;
    // The baselines must be read before the first sample, which then shows 0 kills and 0 game
    // overs for minute 0.
    m_killsBefore = BattleStats::get().kills;
    m_gameOversBefore = BattleStats::get().gameOvers;
    if (!m_options.report.empty()) m_csv.open(m_options.report);  // a refusal is logged; the run goes on
    m_samples.push_back(sample(0.0));
    m_csv.add(m_samples.back());
}

void BotSession::beforeFrame(float dt) {
    sky::Scene* scene = sky::Director::instance().getRunningScene();
    if (m_bot && scene) m_bot->beforeFrame(*scene, ViewMgr::getInstance()->getTopView(), dt);
}

void BotSession::afterFrame(double gameSeconds) {
    // Frames do not fall on whole minutes; the first frame at or past one stands for it.
    if (gameSeconds + 1e-6 < m_nextMinute * kSecondsPerMinute) return;
    // The row carries the whole minute, not the exact time: a frame at 60.01 s is recorded as
    // minute 1, and the next row waits for 120 s. At most one row is added per frame.
    m_samples.push_back(sample(m_nextMinute));
    m_csv.add(m_samples.back());
    ++m_nextMinute;
}

void BotSession::onNotify(void*, int id, void*) {
    if (id == GameEvent::TurretPurchased) ++m_purchases;
}

// Without a user, the player's fields keep their defaults and the other figures are still filled
// in.
RunSample BotSession::sample(double minute) const {
    RunSample s;
    s.minute = minute;
    if (const User* user = GameMgr::getInstance()->getUser()) {
        s.level = user->getLevel();
        s.topTurretLevel = topOf(user->getTurrets());
        s.coins = user->getCoin().getValueStr();
        s.stars = user->getStarCount();
    }
    s.battlePower = TurretMgr::getInstance()->getAllTurretBattlePower().getValueStr();
    s.kills = BattleStats::get().kills - m_killsBefore;
    s.merges = m_bot ? m_bot->tally().merges : 0;
    s.purchases = m_purchases;
    s.gameOvers = BattleStats::get().gameOvers - m_gameOversBefore;
    return s;
}

std::string BotSession::finish(double gameSeconds, double wallSeconds, uint64_t frames) {
    // This last sample serves the summary only and joins neither the CSV nor the chart: a run of
    // 90 s has rows for minutes 0 and 1, while the summary describes minute 1.5.
    const RunSample end = sample(gameSeconds / kSecondsPerMinute);

    const User* user = GameMgr::getInstance()->getUser();
    const std::string coins = user ? BigNum::simpleToTwoStepsWithUnit(user->getCoin()) : std::string("0");
    char text[1024];
    int n = std::snprintf(
        text, sizeof text,
        "run: %.1f s of game time in %.1f s of wall time, %llu frames, %.0f frames/s (%.1fx real time)\n"
        "  level %d, top turret level %d (unlocked %d), coins $%s, stars %lld\n"
        "  kills %llu, merges %llu, purchases %llu, game overs %llu",
        gameSeconds, wallSeconds, static_cast<unsigned long long>(frames),
        wallSeconds > 0.0 ? frames / wallSeconds : 0.0, wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0,
        end.level, end.topTurretLevel, user ? user->getUnLockTowerTopLevel() : 0, coins.c_str(),
        static_cast<long long>(end.stars), static_cast<unsigned long long>(end.kills),
        static_cast<unsigned long long>(end.merges), static_cast<unsigned long long>(end.purchases),
        static_cast<unsigned long long>(end.gameOvers));
    // snprintf returns the length the full text would need, or a negative number on error.
    // Clamping to 0..1023 keeps the copy inside the buffer when the text was cut short.
    std::string lines(text, static_cast<size_t>(std::max(0, std::min(n, static_cast<int>(sizeof text) - 1))));
    if (m_bot) {
        const Bot::Tally& t = m_bot->tally();
        // The buffer can be reused because the first part has already been copied into the string.
        std::snprintf(text, sizeof text,
                      "\n  bot: %llu taps, %llu drags, %llu purchase taps, %llu level-up taps, %llu sales, "
                      "%llu popup answers, %.1f s facing a popup it could not answer",
                      static_cast<unsigned long long>(t.taps), static_cast<unsigned long long>(t.drags),
                      static_cast<unsigned long long>(t.buyTaps),
                      static_cast<unsigned long long>(t.levelUpTaps),
                      static_cast<unsigned long long>(t.sales),
                      static_cast<unsigned long long>(t.popupAnswers), t.popupStuck);
        lines += text;
    }
    // The chart is drawn only when a path was given, and its line is added only when drawing
    // succeeded.
    if (!m_options.reportPng.empty() && drawReportChart(m_samples, m_title, m_options.reportPng))
        lines += "\nchart: " + m_options.reportPng;
    return lines;
}

}  // namespace skybot
