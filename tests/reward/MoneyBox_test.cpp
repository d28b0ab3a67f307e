// The money box: its capacity from the level row, what a lost wave puts in,
// the video that empties it (and only a finished one), the popup's figures,
// and the amount surviving a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "MoneyBoxGame.h"
#include "battle/ObstacleInfo.h"
#include "battle/ObstacleKinds.h"
#include "battle/ObstacleMgr.h"
#include "data/User.h"
#include "game/GameMgr.h"
#include "game/ViewMgr.h"
#include "platform/ADMgr.h"
#include "progress/LevelMgr.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

using skytest::MoneyBoxGame;

// Checks the money box from both ends: tests call the box directly, or fill it through a lost
// battle and empty it through the popup and the video callbacks. The amount is then compared in
// the manager, in the store and in the popup's text, because a change has to reach them all.
// Tables and stored values are set before bootBox(), since the boot reads them, and announcements
// count from the end of the boot. Several tests run a list of cases on one booted game, resetting
// the amount between cases or building on what the last case left.
class MoneyBoxTest : public MoneyBoxGame {
protected:
    /// An obstacle worth `coins` that has not reached the battle yet (or has, `inBattle`).
    static void addObstacle(const BigNum& coins, bool inBattle = false) {
        sky::RefPtr<Obstacle> obstacle = makeObstacle(1);
        ObstacleInfo info;
        info.type = 1;
        info.scale = 0.6f;
        info.life = BigNum(1000000);
        info.rewardCoin = coins;
        obstacle->setInfo(info);
        obstacle->setPosition({540.f, 1500.f});
        // The obstacle is handed over before it is reported as in battle, so that second call
        // concerns one the manager already has. The local RefPtr keeps it alive while the raw
        // pointer is passed.
        ObstacleMgr::getIntance()->receiveNewObstacles({obstacle});
        if (inBattle) ObstacleMgr::getIntance()->obstacleInBattle(obstacle.get());
    }
    std::string coinText() const {
        // A dynamic_cast of null gives null, so a missing part and a part of another type both end
        // in the placeholder. The comparison then fails with a readable text instead of a crash.
        const auto* text = dynamic_cast<const sky::Text*>(part(MoneyBoxView, "coinText"));
        return text ? text->getString() : "<no coinText>";
    }
    // One hidden piece is enough for false. The parts are used without a null check, so the popup
    // has to be open and the caller has to know that they exist.
    bool barShown() const {
        for (const char* name : {"leftCircle", "progressBar", "rightCircle"})
            if (!part(MoneyBoxView, name)->isVisible()) return false;
        return true;
    }
    // Reports the end of the video straight to the ad manager, without a step. Calling it twice in
    // a row therefore makes a duplicate report within the same frame.
    void finishVideo() { ADMgr::getInstance()->adPlayComplete(); }
};

// ------------------------------------------------------------ capacity

TEST_F(MoneyBoxTest, CapacityFollowsTheLevelRowsEntryFirstMatchOnlyAndExactIds) {
    bootBox();
    EXPECT_EQ(box().getLimit().getValueStr(), "1000") << "level 1 uses row \"1\"; the later \"1\" is never read";
    struct Case {
        const char* id;
        const char* limit;
    };
    // Scientific notation turns into digits; an unknown id (or one that only
    // looks equal) keeps what was there.
    for (const Case& c : {Case{"2", "15000"}, Case{"3", "15000"}, Case{"1 ", "15000"}, Case{"", "15000"},
                          Case{"01", "7"}, Case{"1", "1000"}}) {
        // The order of the cases matters, as the box is not reset between them. "2" sets 15000,
        // the next three ids find no row and must leave 15000, "01" then sets 7, and "1" goes back
        // to 1000 rather than the later 99. Ids are thus compared as text: as numbers, "01" and
        // "1" would be the same row.
        box().updateConfig(c.id);
        EXPECT_EQ(box().getLimit().getValueStr(), c.limit) << "id \"" << c.id << "\"";
    }
}

// The limit is written with twelve digits but is worth 1200. A comparison by written length would
// take the seven-digit 1000000 for the smaller number and let it in whole, where the cap should
// leave 1200 and a share of 1200 / 1200 = 1.
TEST_F(MoneyBoxTest, ACapacityWrittenWithLeadingZerosCountsByItsValue) {
    config("MoneyBox.json", R"([{"id": "1", "limit": "000000001200"}])");
    bootBox();
    EXPECT_EQ(box().getLimit().getValueStr(), "1200");
    box().save(BigNum(1000000));
    EXPECT_EQ(saved(), "1200");
    EXPECT_FLOAT_EQ(box().getCurProgress(), 1.f);
}

// Level 5 is the last one on row "1", so a single upgrade crosses to row "2" and a single demotion
// crosses back. The capacity must follow both ways without a new boot.
TEST_F(MoneyBoxTest, ALevelChangeBringsItsRowsCapacity) {
    storedInt("level", 5);
    bootBox();
    EXPECT_EQ(box().getLimit().getValueStr(), "1000");
    LevelMgr::getInstance()->upgrade();  // levels 6-10 use row "2"
    EXPECT_EQ(box().getLimit().getValueStr(), "15000");
    LevelMgr::getInstance()->demotion();
    EXPECT_EQ(box().getLimit().getValueStr(), "1000");
}

TEST_F(MoneyBoxTest, WithoutAMatchingRowTheBoxRefusesEverything) {
    config("MoneyBox.json", R"([{"id": "9", "limit": "1000"}])");
    bootBox();
    box().save(BigNum(10));
    EXPECT_EQ(saved(), "0");
    EXPECT_EQ(changes, 0);
    // Without a capacity there is nothing to divide by. The share must still be a plain 0, as a
    // NaN would fail this comparison.
    EXPECT_FLOAT_EQ(box().getCurProgress(), 0.f);
}

TEST_F(MoneyBoxTest, ABadTableIsReportedOnceAndTheGameRunsWithAnEmptyBox) {
    // The capture has to exist before the boot, because the table is read and its errors are
    // logged there.
    skytest::LogCapture log;
    // Both entries have one value of the wrong JSON type: a number for the limit in the first, a
    // number for the id in the second. Neither may be converted quietly, so two errors are
    // expected and no capacity.
    config("MoneyBox.json", R"([{"id": "1", "limit": 1000}, {"id": 1, "limit": "5"}])");
    bootBox();
    EXPECT_EQ(log.count(sky::LogLevel::Error, "MoneyBox.json"), 2u) << "each bad entry named once";
    EXPECT_EQ(box().getLimit().getValueStr(), "0");
    box().save(BigNum(10));
    EXPECT_EQ(saved(), "0");
}

TEST_F(MoneyBoxTest, ATableThatIsNotJsonIsReportedOnce) {
    skytest::LogCapture log;
    // The text breaks off inside the first entry, so there are no entries to complain about and
    // the whole file counts as one error.
    config("MoneyBox.json", "[{\"id\": ");
    bootBox();
    EXPECT_EQ(log.count(sky::LogLevel::Error, "MoneyBox.json"), 1u);
    EXPECT_EQ(box().getLimit().getValueStr(), "0");
    EXPECT_TRUE(ViewMgr::getInstance()->getViewFromCache(MoneyBoxView)) << "the popup still opens";
}

// ------------------------------------------------------------ collecting

TEST_F(MoneyBoxTest, SavingStopsAtTheCapacityAndAFullBoxWritesNothing) {
    struct Case {
        const char* before;
        int amount;
        const char* after;
        int changes;  // store writes, each announced once
    };
    const std::vector<Case> cases = {
        {"900", 500, "1000", 1},  // capped
        {"1000", 1, "1000", 0},   // full: ignored, not stored again
        {"100", 200, "300", 1},
        {"999", 1, "1000", 1},
        {"100", 0, "100", 0},     // nothing to add
        {"100", -50, "100", 0},   // never taken out this way
        {"1200", 5, "1200", 0},   // fuller than a capacity that shrank: kept, not cut
    };
    bootBox();
    for (const Case& c : cases) {
        GameMgr::getInstance()->getUser()->setSaveMoney(BigNum(c.before));
        box().init();  // the amount as a launch would read it
        // Reset after the setup, because setSaveMoney() announces a change of its own. What is
        // counted is then the work of save() alone: for 900 + 500 one write of the capped 1000,
        // for a full box none.
        changes = 0;
        box().save(BigNum(c.amount));
        EXPECT_EQ(saved(), c.after) << c.before << " + " << c.amount;
        EXPECT_EQ(storedSaved(), c.after) << c.before << " + " << c.amount;
        EXPECT_EQ(changes, c.changes) << c.before << " + " << c.amount;
    }
}

TEST_F(MoneyBoxTest, ALostWaveMovesTheWaitingObstaclesCoinsIntoTheBoxUpToItsCap) {
    bootBox();
    const BigNum coinsBefore = user().getCoin();
    addObstacle(BigNum(300));
    addObstacle(BigNum(250));
    addObstacle(BigNum(1000000), /*inBattle=*/true);  // already fighting: its coins are not kept
    // Read before gameOver(), which clears the field. The sum is asked for rather than assumed to
    // be 550, as the generator may have added obstacles of its own.
    const BigNum waiting = ObstacleMgr::getIntance()->getAllObstacleCoin();
    ASSERT_FALSE(waiting > BigNum(1000)) << "the generator's own obstacles would decide this case";
    GameMgr::getInstance()->gameOver();
    EXPECT_EQ(saved(), waiting.getValueStr());
    // 300 + 250 = 550, so anything above 549 shows that both waiting obstacles were counted. The
    // one in battle would have pushed the sum past the 1000 checked above.
    EXPECT_TRUE(box().getSaved() > BigNum(549));

    // At least 550 is in the box already, so 700 more makes 1250 or above and the cap has to cut
    // it to 1000.
    addObstacle(BigNum(700));
    GameMgr::getInstance()->gameOver();
    EXPECT_EQ(saved(), "1000") << "the second wave overfills the box";
    EXPECT_EQ(storedSaved(), "1000");
    EXPECT_EQ(user().getCoin(), coinsBefore) << "nothing reaches the balance without a video";
    EXPECT_EQ(ObstacleMgr::getIntance()->getAllObstacleCoin(), BigNum()) << "the field was cleared";
}

// ------------------------------------------------------------ taking out

TEST_F(MoneyBoxTest, OnlyAFinishedVideoPaysAndItPaysOnce) {
    stored("saveMoney", "640");
    stored("coin", "100");
    bootBox();
    open(MoneyBoxView);
    EXPECT_EQ(coinText(), "$ 640");

    platform->ready = true;
    ASSERT_TRUE(tapPart(MoneyBoxView, "takeOutBtn"));
    game->step();
    ASSERT_EQ(platform->shows, 1);
    // The failure has to end the first request completely: nothing is paid, and the next tap must
    // be able to ask for a video again, which brings the show count to 2.
    ADMgr::getInstance()->adPlayError(1, "closed early");
    game->step();
    EXPECT_EQ(user().getCoin().getValueStr(), "100") << "a video closed early pays nothing";
    EXPECT_EQ(saved(), "640");

    tapPart(MoneyBoxView, "takeOutBtn");
    game->step();
    ASSERT_EQ(platform->shows, 2);
    finishVideo();
    finishVideo();  // a second report of the same video
    game->step();
    EXPECT_EQ(user().getCoin().getValueStr(), "740");
    EXPECT_EQ(saved(), "0");
    EXPECT_EQ(storedSaved(), "0");
    // The balance alone cannot reveal a second extraction, since the emptied box would add 0 and
    // leave 100 + 640 = 740. An extraction counts and sounds even when empty, so one event and one
    // sound prove that it ran once.
    EXPECT_EQ(analyticsCount("extract_coins"), 1);
    EXPECT_EQ(audio.plays(kBoxSound), 1);
    EXPECT_TRUE(onScreen(MoneyBoxView)) << "the popup stays to show the empty box";
    EXPECT_EQ(coinText(), "$ 0");
    EXPECT_FALSE(part(MoneyBoxView, "progressBar")->isVisible());
}

TEST_F(MoneyBoxTest, AVideoThatEndsAfterThePopupClosedStillPays) {
    stored("saveMoney", "300");
    bootBox();
    open(MoneyBoxView);
    platform->ready = true;
    tapPart(MoneyBoxView, "takeOutBtn");
    game->step();
    ASSERT_EQ(platform->shows, 1);
    tapPart(MoneyBoxView, "closeBtn");
    game->stepSeconds(kPopupSettle);
    ASSERT_FALSE(onScreen(MoneyBoxView));
    // Taken after the popup has gone and before the video ends, so the difference of 300 can come
    // only from the finished video. No step follows the report: the payment happens within that
    // call and does not need the popup.
    const BigNum coins = user().getCoin();
    finishVideo();
    EXPECT_EQ(user().getCoin(), coins + BigNum(300));
    EXPECT_EQ(saved(), "0");
}

// Calls extract() directly, past the popup's greyed button. Taking out 0 is still a full
// extraction: the balance stays, but the event, the sound and one change announcement are due.
TEST_F(MoneyBoxTest, AnEmptyBoxStillCountsAndSoundsWhenTakenOut) {
    bootBox();
    const BigNum coins = user().getCoin();
    box().extract();
    EXPECT_EQ(user().getCoin(), coins);
    EXPECT_EQ(analyticsCount("extract_coins"), 1);
    EXPECT_EQ(audio.plays(kBoxSound), 1);
    EXPECT_EQ(changes, 1);
}

// The counterpart of extract(): the amount goes to 0 in the box and in the store, while the
// balance and the analytics stay untouched.
TEST_F(MoneyBoxTest, ClearEmptiesWithoutPaying) {
    stored("saveMoney", "500");
    bootBox();
    const BigNum coins = user().getCoin();
    box().clear();
    EXPECT_EQ(saved(), "0");
    EXPECT_EQ(storedSaved(), "0");
    EXPECT_EQ(user().getCoin(), coins);
    EXPECT_EQ(analyticsCount("extract_coins"), 0);
}

TEST_F(MoneyBoxTest, NoVideoReadyShowsTheTipAndChangesNothing) {
    stored("saveMoney", "640");
    bootBox();
    open(MoneyBoxView);
    sky::Node* tip = part(MoneyBoxView, "tipBg");
    sky::Node* button = part(MoneyBoxView, "takeOutBtn");
    ASSERT_TRUE(tip && button);
    const sky::Vec2 rest = button->getPosition();
    EXPECT_EQ(tip->getPosition(), rest);
    tapPart(MoneyBoxView, "takeOutBtn");
    // Two samples of one animation: after 0.6 s the tip must be above its resting place, and after
    // 2.2 s in total it must be back exactly where it started, behind the button.
    game->stepSeconds(0.6);
    EXPECT_GT(tip->getPositionY(), rest.y + 1.f) << "the tip slid out above the button";
    game->stepSeconds(1.6);
    EXPECT_EQ(tip->getPosition(), rest);
    EXPECT_EQ(platform->shows, 0);
    EXPECT_EQ(saved(), "640");
    EXPECT_TRUE(onScreen(MoneyBoxView));
}

// An empty box asks for no video: the button is greyed, a tap does nothing,
// and the line under the bar says how the box fills. Once a lost wave has
// filled it, the button and the video line come back.
TEST_F(MoneyBoxTest, AnEmptyBoxOffersNoVideoAndSaysHowItFills) {
    bootBox();
    open(MoneyBoxView);
    // With a video ready, a show count of 0 can be put down to the empty box and not to a missing
    // video.
    platform->ready = true;
    auto* button = dynamic_cast<sky::Button*>(part(MoneyBoxView, "takeOutBtn"));
    auto* line = dynamic_cast<sky::Text*>(part(MoneyBoxView, "desText"));
    ASSERT_TRUE(button && line);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(line->getString(), "Lost waves fill the box with the coins still falling");
    tapPart(MoneyBoxView, "takeOutBtn");
    game->stepSeconds(0.6);
    EXPECT_EQ(platform->shows, 0);
    EXPECT_EQ(analyticsCount("extract_coins"), 0);
    EXPECT_EQ(part(MoneyBoxView, "tipBg")->getPosition(), button->getPosition()) << "no not-ready tip either";

    // Saved while the popup is open, so the button and the line have to change in place, without
    // reopening.
    box().save(BigNum(250));
    game->step();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(line->getString(), "Watch a video to take the coins out");
    tapPart(MoneyBoxView, "takeOutBtn");
    game->step();
    EXPECT_EQ(platform->shows, 1);
}

// ------------------------------------------------------------ the popup's figures

TEST_F(MoneyBoxTest, TheBarFillsTheInnerWidthByTheShareSavedAndHidesWhenEmpty) {
    struct Case {
        const char* savedText;
        float share;
    };
    bootBox();
    open(MoneyBoxView);
    const sky::Node* bg = part(MoneyBoxView, "progressBg");
    const sky::Node* left = part(MoneyBoxView, "leftCircle");
    const sky::Node* middle = part(MoneyBoxView, "progressBar");
    const sky::Node* right = part(MoneyBoxView, "rightCircle");
    ASSERT_TRUE(bg && left && middle && right);
    // The bar runs between the two end circles, so its full length is the background less two
    // circle widths. At 250 of 1000 the middle piece takes a quarter of that.
    const float inner = bg->getContentSize().width - 2.f * left->getContentSize().width;
    for (const Case& c : {Case{"0", 0.f}, Case{"250", 0.25f}, Case{"1000", 1.f}, Case{"1", 0.001f},
                          Case{"5000", 1.f}}) {
        GameMgr::getInstance()->getUser()->setSaveMoney(BigNum(c.savedText));
        // init() has to come between the two writes: the first stores the amount, init() brings it
        // into the box, and the second announces it once the box is up to date. 5000 stays above
        // the capacity of 1000, yet its share stops at 1.
        box().init();
        GameMgr::getInstance()->getUser()->setSaveMoney(box().getSaved());  // the popup hears the change
        EXPECT_EQ(barShown(), c.share > 0.f) << c.savedText;
        // A hidden bar has no width worth checking. The smallest case, 1 of 1000, must still be
        // shown.
        if (c.share == 0.f) continue;
        EXPECT_NEAR(middle->getContentSize().width, c.share * inner, 0.01f) << c.savedText;
        // The right circle sits as far from the left one as the bar is long, so it closes the
        // bar's end at every share.
        EXPECT_NEAR(right->getPositionX(), left->getPositionX() + c.share * inner, 0.01f) << c.savedText;
    }
}

TEST_F(MoneyBoxTest, TheAmountShowsEveryDigitAndSurvivesARestart) {
    // As an earlier run left it: more digits than any unit would show in full.
    const std::string big = "123456789012345678901234567890";
    stored("saveMoney", big);
    bootBox();
    open(MoneyBoxView);
    EXPECT_EQ(coinText(), "$ " + big);
    const auto* text = dynamic_cast<const sky::Text*>(part(MoneyBoxView, "coinText"));
    const sky::Node* panel = part(MoneyBoxView, "panel");
    // The content size is the width before scaling, so it is multiplied by the scale to get what
    // is seen. The stored amount is far above the capacity of 1000 and is still shown uncut.
    EXPECT_LE(text->getContentSize().width * text->getScaleX(), panel->getContentSize().width - 100.f)
        << "a long amount is shrunk to fit the panel";
    const sky::Color3B red = text->getTextColor();
    EXPECT_EQ((std::vector<int>{red.r, red.g, red.b}), (std::vector<int>{227, 78, 84}));
}

TEST_F(MoneyBoxTest, ReopeningShowsTheAmountKept) {
    bootBox();
    addObstacle(BigNum(420));
    GameMgr::getInstance()->gameOver();
    // Read back instead of expecting 420, as other waiting obstacles may add to it. What matters
    // is that the store and both openings of the popup agree with this amount.
    const std::string kept = saved();
    EXPECT_EQ(storedSaved(), kept) << "written at once, for the next launch";
    open(MoneyBoxView);
    EXPECT_EQ(coinText(), "$ " + kept);
    tapPart(MoneyBoxView, "closeBtn");
    game->stepSeconds(kPopupSettle);
    open(MoneyBoxView);
    EXPECT_EQ(coinText(), "$ " + kept);
}

}  // namespace
