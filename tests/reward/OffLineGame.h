// The whole game booted on a clock the test moves: the offline stamp is
// written (or the game writes it) in the test's time, and the reward table is
// a small one with a known rate.
#pragma once

#include <ctime>
#include <string>

#include "../progress/ProgressGame.h"
#include "reward/OffLIneRewarMgr.h"
#include "util/DateUtils.h"

namespace skytest {

class OffLineGame : public ProgressGame {
protected:
    static constexpr int kLevel = 3;
    static constexpr int kRate = 7;  ///< coins per minute at kLevel: "7.9" pays the whole part

    void SetUp() override {
        OffLIneRewarMgr::getInstance()->setClock([this] { return Ko::DateUtils::localDate(clock); });
        config(
            "OffLineReward.json",
            R"([{"level": 2, "reward": "1000"}, {"level": 3, "reward": "7.9"}, {"level": 3, "reward": "5"}])");
        storedInt("level", kLevel);
    }
    void TearDown() override {
        ProgressGame::TearDown();
        OffLIneRewarMgr::getInstance()->setClock(nullptr);
    }

    /// Before boot(): the game last went to the background `seconds` ago.
    void awayFor(long seconds) {
        stored(OffLIneRewarMgr::STOREKEY, Ko::DateUtils::myDateToString(Ko::DateUtils::localDate(clock - seconds)));
    }
    std::string stamp() const { return game->store().getString(OffLIneRewarMgr::STOREKEY); }
    std::string nowText() const { return Ko::DateUtils::myDateToString(Ko::DateUtils::localDate(clock)); }

    /// A winter noon, away from clock changes.
    std::time_t clock = 1767268800;  // 2026-01-01 12:00 UTC
};

}  // namespace skytest
