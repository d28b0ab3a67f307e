// The whole game booted on a calendar the test moves: the sign-in and the
// offline reward read the test's clock, in a time zone the test fixes (nine
// hours ahead of UTC, so the local date is not the UTC one in the evening),
// and the calendar's stars are a small known table.
#pragma once

#include <stdlib.h>
#include <time.h>

#include <string>

#include "../progress/ProgressGame.h"
#include "reward/OffLIneRewarMgr.h"
#include "signin/DaySignInMgr.h"
#include "ui/Button.h"
#include "util/DateUtils.h"

namespace skytest {

class SignInGame : public ProgressGame {
protected:
    static constexpr int kStars[7] = {3, 4, 6, 8, 11, 15, 40};
    static constexpr long kDay = 24 * 3600;
    /// The check mark's widening, its burst, the rest and the closing, with a frame to spare.
    static constexpr double kClaimPlays = 1.0 + 12.0 / 24 + 0.2 + 0.3 + 0.2;

    void SetUp() override {
        setenv("TZ", "JST-9", 1);
        tzset();
        DaySignInMgr::getInstance()->setClock([this] { return Ko::DateUtils::localDate(clock); });
        OffLIneRewarMgr::getInstance()->setClock([this] { return Ko::DateUtils::localDate(clock); });
        config("SignIn.json",
               R"([{"star": 3}, {"star": 4}, {"star": 6}, {"star": 8}, {"star": 11}, {"star": 15}, {"star": 40}])");
    }
    void TearDown() override {
        ProgressGame::TearDown();
        DaySignInMgr::getInstance()->setClock(nullptr);
        OffLIneRewarMgr::getInstance()->setClock(nullptr);
    }

    /// Before boot(): the last claim was `daysAgo` days before now (negative:
    /// after now), the `week`-th of its week.
    void claimedDaysAgo(long daysAgo, int week) {
        stored(DaySignInMgr::DATEKEY, Ko::DateUtils::myDateToString(Ko::DateUtils::localDate(clock - daysAgo * kDay)));
        storedInt(DaySignInMgr::WEEKKEY, week);
    }
    void neverClaimed() { stored(DaySignInMgr::DATEKEY, ""); }

    bool popupUp() const { return onScreen(SignInView); }
    bool enabled(const std::string& button) const {
        auto* b = dynamic_cast<sky::Button*>(part(SignInView, button));
        return b && b->isEnabled();
    }
    /// Whether the cell of `day` is covered as signed.
    bool covered(int day) const {
        sky::Node* cell = part(SignInView, "day" + std::to_string(day));
        sky::Node* cover = cell ? NodeUtils::getNodeFromNode(cell, "swallTouch") : nullptr;
        return cover && cover->isVisible();
    }
    std::string storedDate() const { return game->store().getString(DaySignInMgr::DATEKEY); }
    std::string today() const { return Ko::DateUtils::myDateToString(Ko::DateUtils::localDate(clock)); }

    /// Monday 2026-01-05, 20:00 in the test's zone (11:00 UTC).
    time_t clock = 1767610800;
};

}  // namespace skytest
