// The crash walk: every player action that changes several values, run in a
// game of its own and stopped right after each of its writes in turn (the
// store's test hook). The reopened save must hold the action's keys as they
// were before it or as they are after it, never a mix, and never a value the
// action only passes through (a board with a turret lifted off).
//
// Each run is a child process that boots the game on a save prepared for the
// action, brings it to the moment before the action (the game paused, so no
// kill or timer writes in between), then waits while the parent reads the
// save. A reference run without a stop counts the action's writes and gives
// the state after it; run k stops after write k, for k = 1 ... writes + 1 (the
// last one is the first write after the action: the action's own outcome).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "TempDir.h"
#include "battle/ObstacleInfo.h"
#include "board/AutoMergeMgr.h"
#include "board/CellTurretMgr.h"
#include "board/TowerFoot.h"
#include "board/TowerFootMgr.h"
#include "buff/BuffMgr.h"
#include "data/User.h"
#include "game/GameMgr.h"
#include "game/NodeUtils.h"
#include "gift/GiftBox.h"
#include "gift/GiftMgr.h"
#include "platform/PlatFormBridge.h"
#include "platform/StarIapMgr.h"
#include "progress/LevelMgr.h"
#include "progress/ShopMgr.h"
#include "reward/MoneyBoxMgr.h"
#include "reward/OffLIneRewarMgr.h"
#include "scene/Director.h"
#include "signin/DaySignInMgr.h"
#include "store/KeyValueStore.h"
#include "util/DateUtils.h"

namespace {

using Save = std::map<std::string, std::string>;  // key -> "i:<integer>" or "t:<text>"

// Every key of the save, read straight from the file by a second reader.
Save readSave(const std::string& dir) {
    Save save;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dir + "/save.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &select, nullptr);
        while (select && sqlite3_step(select) == SQLITE_ROW) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            save[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
                (sqlite3_column_type(select, 1) == SQLITE_INTEGER ? "i:" : "t:") +
                std::string(text ? text : "");
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return save;
}

std::string dateText(int secondsFromNow) {
    return Ko::DateUtils::myDateToString(Ko::DateUtils::localDate(std::time(nullptr) + secondsFromNow));
}

struct Action {
    const char* name;
    /// Keys written into the save before the game starts.
    std::map<std::string, std::string> seed;
    /// In the running game, up to the moment before the action.
    std::function<void(skytest::GameHarness&)> prepare;
    std::function<void(skytest::GameHarness&)> act;
    /// Keys the action must save (what it pays with and what it pays for),
    /// beyond the walk's own check; empty: whatever it changes.
    std::set<std::string> saves = {};
};

std::string firstStoreProduct() {
    for (const StarIapInfo& info : StarIapMgr::getInstance()->getStarIapInfos())
        if (info.purchaseType == StarIapInfo::Store) return info.id;
    return std::string();
}

void giveCoins(skytest::GameHarness& h) {
    h.game().debugSetCoin(BigNum("1000000000000"));
}

void buyNine(skytest::GameHarness& h) {
    giveCoins(h);
    for (int i = 0; i < ShopMgr::COINBUYPERIOD - 1; ++i) ShopMgr::getInstance()->userBuyTurret(1);
}

const std::string kEmptyBoard = "t:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0";
const std::string kTwoTwos = "t:0:0:0:0:0:0:0:2:0:0:0:0:2:0:0";  // idle slots 7 and 12
const std::string kATwoAndAThree = "t:0:0:0:0:0:0:0:2:0:0:0:0:3:0:0";

// The sound setting is written the first time a sound plays: seeded, so that
// only the action's own keys change.
const std::pair<const std::string, std::string> kSoundOn{"sound", "i:1"};

TowerFoot* slot(int index) {
    return TowerFootMgr::getInstance()->getAllTowerFoot().at(static_cast<size_t>(index));
}

std::vector<Action> actions() {
    return {
        {"StarStorePurchase",
         {},
         [](skytest::GameHarness&) { PlatFormBridge::getInstance()->pay(firstStoreProduct(), 1); },
         [](skytest::GameHarness&) {
             PlatFormBridge::getInstance()->iapPayComplete(firstStoreProduct(), "2026:1:1:0:0:0", "GPA.walk");
             sky::Director::instance().gameThreadQueue().runPending();
         }},
        {"CoinPurchase",
         {{"turrets", kEmptyBoard}},
         giveCoins,
         [](skytest::GameHarness&) { ShopMgr::getInstance()->userBuyTurret(1); }},
        {"StarPurchaseOfATurret",
         {{"turrets", kEmptyBoard}, {"unLockTowerTopLevel", "i:3"}},
         [](skytest::GameHarness&) {},
         [](skytest::GameHarness&) { ShopMgr::getInstance()->userBuyTurret(2); }},
        {"TenthCoinPurchaseOpensTheUpgradePopup",
         {{"turrets", kEmptyBoard}},
         buyNine,
         [](skytest::GameHarness&) { ShopMgr::getInstance()->userBuyTurret(1); }},
        {"UpgradePopupClosed",
         {{"turrets", kEmptyBoard}},
         [](skytest::GameHarness& h) {
             buyNine(h);
             ShopMgr::getInstance()->userBuyTurret(1);
         },
         [](skytest::GameHarness&) { ShopMgr::getInstance()->coinBuyUpgradeClose(); }},
        {"UpgradePopupVideoWatched",
         {{"turrets", kEmptyBoard}},
         [](skytest::GameHarness& h) {
             buyNine(h);
             ShopMgr::getInstance()->userBuyTurret(1);
         },
         [](skytest::GameHarness&) { ShopMgr::getInstance()->coinBuyUpgradeSuccess(2); }},
        {"OfflineRewardByVideo",
         {{"lastOffLine", "t:" + dateText(-7200)}},
         [](skytest::GameHarness&) {},
         [](skytest::GameHarness&) { OffLIneRewarMgr::getInstance()->userGetRewardByAD(); }},
        {"OfflineRewardByStars",
         {{"lastOffLine", "t:" + dateText(-7200)}},
         [](skytest::GameHarness&) {},
         [](skytest::GameHarness&) { OffLIneRewarMgr::getInstance()->userGetRewardByStar(); }},
        {"LevelUp",
         {},
         [](skytest::GameHarness&) {
             LevelMgr* levels = LevelMgr::getInstance();
             levels->addExp(levels->getCurInfo().upgradeExp);
             levels->userUpgradeByClaim();
         },
         [](skytest::GameHarness&) { LevelMgr::getInstance()->upgrade(); }},
        {"DailySignIn",
         {{"signInDateKey", "t:" + dateText(-86400)}, {"signInWeekKey", "i:1"}},
         [](skytest::GameHarness&) {},
         [](skytest::GameHarness&) { DaySignInMgr::getInstance()->userGetRewardByClaim(); }},
        {"MoneyBoxEmptied",
         {{"saveMoney", "t:500"}, {"sound", "i:1"}},
         [](skytest::GameHarness&) {},
         [](skytest::GameHarness&) { MoneyBoxMgr::getIntance()->extract(); }},
        {"MergeOnTheBoard",
         {kSoundOn, {"turrets", kTwoTwos}, {"unLockTowerTopLevel", "i:5"}},
         [](skytest::GameHarness&) {},
         [](skytest::GameHarness&) { TowerFootMgr::getInstance()->towerFootTurretMerge(slot(12), slot(7)); }},
        {"MergeIntoANewTopTurret",
         {kSoundOn, {"turrets", kTwoTwos}, {"unLockTowerTopLevel", "i:2"}},
         [](skytest::GameHarness&) {},
         [](skytest::GameHarness&) { TowerFootMgr::getInstance()->towerFootTurretMerge(slot(12), slot(7)); }},
        {"MoveToAnEmptySlot",
         {kSoundOn, {"turrets", kTwoTwos}},
         [](skytest::GameHarness&) {},
         [](skytest::GameHarness&) {
             TowerFootMgr::getInstance()->towerFootExchangeTurret(slot(12), slot(9));
         }},
        {"SwapTwoTurrets",
         {kSoundOn, {"turrets", kATwoAndAThree}},
         [](skytest::GameHarness&) {},
         [](skytest::GameHarness&) {
             TowerFootMgr::getInstance()->towerFootExchangeTurret(slot(12), slot(7));
         }},
        {"AutoMergeLands",
         {kSoundOn, {"turrets", kTwoTwos}, {"unLockTowerTopLevel", "i:5"}},
         [](skytest::GameHarness&) {
             BuffMgr::getIntance()->addBuff(BuffMgr::AUTOMERGEBUFF, -1);
             AutoMergeMgr::getInstance()->resume();
             AutoMergeMgr::getInstance()->runAutoMerge(0.f);  // the flight from slot 12 takes off
         },
         [](skytest::GameHarness& h) {
             for (int frame = 0; frame < 120 && slot(12)->getItem(); ++frame) h.step();
         }},
        {"TurretSold",
         {kSoundOn, {"turrets", kTwoTwos}},
         [](skytest::GameHarness&) { CellTurretMgr::getInstance()->cellTurret(slot(12)); },
         [](skytest::GameHarness&) { CellTurretMgr::getInstance()->cellSuccess(); }},
        {"GiftBoxOpened",
         {kSoundOn, {"turrets", kEmptyBoard}, {"giftBoxes", "t:9:0;owed:0"}},
         [](skytest::GameHarness&) { static_cast<GiftBox*>(slot(9)->getItem())->dropInOver(); },
         [](skytest::GameHarness&) { static_cast<GiftBox*>(slot(9)->getItem())->openGift(); }},
        {"BuffBoughtWithStars",
         {kSoundOn, {"turrets", kEmptyBoard}},
         [](skytest::GameHarness& h) {
             h.game().debugSetStar(100);
             const sky::Node* gauge = NodeUtils::getNodeFromNode(h.findNode("speedTimerNode"), "battery");
             ASSERT_NE(gauge, nullptr);
             h.tap(skytest::GameHarness::centreOf(gauge));
             h.stepSeconds(0.5);  // the popup is open
         },
         [](skytest::GameHarness& h) {
             ASSERT_TRUE(h.tapNode("buyStarBtn"));
             h.step();
         },
         {"star", "buff"}},
        {"UfoBoxesForStars",
         {kSoundOn, {"turrets", kEmptyBoard}},
         [](skytest::GameHarness& h) {
             h.game().debugSetStar(100);
             GiftMgr* gifts = GiftMgr::getInstance();
             for (int tries = 0; tries < 50 && gifts->getUfoGiftType() != GiftMgr::UFOGIFTBOXES; ++tries) {
                 gifts->ufoClosed();  // unclaimed: the next UFO may bring boxes
                 gifts->dropUFO();
             }
             ASSERT_EQ(gifts->getUfoGiftType(), GiftMgr::UFOGIFTBOXES);
             gifts->ufoGet(GiftMgr::CLAIMSTARS, 6);
         },
         [](skytest::GameHarness&) { GiftMgr::getInstance()->ufoClosed(); }},
        {"PrivilegeBought",
         {},
         giveCoins,
         [](skytest::GameHarness&) { ShopMgr::getInstance()->userBuyPrivilege(PrivilegeType::Discount); }},
        {"StarObstacleDestroyed",
         {},
         [](skytest::GameHarness&) {},
         [](skytest::GameHarness& h) {
             ObstacleInfo info;
             info.isStar = true;
             info.rewardCoin = BigNum(25);
             info.exp = 3;
             h.game().settleObstacleReward(info);
         }},
    };
}

void PrintTo(const Action& action, std::ostream* os) {
    *os << action.name;
}

// Keys whose values hold the moment they were written: compared by whether
// they changed, not by value, since each run writes its own moment.
bool isMoment(const std::string& key) {
    return key == "lastOffLine" || key == "signInDateKey" || key == "iapRefusedOrders";
}

struct Channel {
    int toParent[2];
    int toChild[2];
};

[[noreturn]] void runChild(const Action& action, const std::string& dir, Channel c, long stopAfter) {
    close(c.toParent[0]);
    close(c.toChild[1]);
    skytest::GameHarness::Options options;
    options.dataDir = dir;
    skytest::GameHarness h(options);
    if (!h.launch()) _exit(2);
    h.step(2);
    h.game().pause();
    action.prepare(h);
    char go = 0;
    if (write(c.toParent[1], "R", 1) != 1 || read(c.toChild[0], &go, 1) != 1) _exit(3);
    sky::KeyValueStore& store = h.store();
    store.stopProcessAfterWrites(stopAfter);
    const long before = store.setsMade();
    action.act(h);
    const long writes = store.setsMade() - before;
    store.setInt("crashWalkProbe", 1);  // the first write after the action
    if (write(c.toParent[1], &writes, sizeof writes) != static_cast<ssize_t>(sizeof writes)) _exit(4);
    if (read(c.toChild[0], &go, 1) != 1) _exit(5);
    _exit(0);
}

struct WalkRun {
    Save before;
    Save after;  ///< the reference run only
    long writes = -1;
    int exitCode = -1;
};

// One run on a fresh save seeded for `action`; `stopAfter` 0 runs it whole.
WalkRun runOnce(const Action& action, long stopAfter) {
    WalkRun run;
    skytest::TempDir dir;
    {
        sky::KeyValueStore seed;
        EXPECT_TRUE(seed.open(dir.path()).ok());
        // Today's sign-in is taken unless the action seeds another.
        seed.setString(DaySignInMgr::DATEKEY, dateText(0));
        for (const auto& [key, value] : action.seed) {
            if (value.rfind("i:", 0) == 0)
                seed.setInt(key, std::stoi(value.substr(2)));
            else
                seed.setString(key, value.substr(2));
        }
    }
    Channel c;
    EXPECT_EQ(pipe(c.toParent), 0);
    EXPECT_EQ(pipe(c.toChild), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) runChild(action, dir.path(), c, stopAfter);
    close(c.toParent[1]);
    close(c.toChild[0]);
    char ready = 0;
    if (read(c.toParent[0], &ready, 1) == 1) {
        run.before = readSave(dir.path());
        EXPECT_EQ(write(c.toChild[1], "G", 1), 1);
        if (read(c.toParent[0], &run.writes, sizeof run.writes) == static_cast<ssize_t>(sizeof run.writes)) {
            run.after = readSave(dir.path());
            EXPECT_EQ(write(c.toChild[1], "G", 1), 1);
        }
    }
    close(c.toParent[0]);
    close(c.toChild[1]);
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (stopAfter > 0) run.after = readSave(dir.path());  // what the stopped run left
    return run;
}

class CrashWalk : public ::testing::TestWithParam<Action> {};

TEST_P(CrashWalk, EveryStopLeavesTheActionWholeOrUndone) {
    const Action& action = GetParam();
    const WalkRun reference = runOnce(action, 0);
    ASSERT_EQ(reference.exitCode, 0);
    std::set<std::string> keys;
    for (const auto& [key, value] : reference.after) {
        auto it = reference.before.find(key);
        if (key != "crashWalkProbe" && (it == reference.before.end() || it->second != value))
            keys.insert(key);
    }
    ASSERT_FALSE(keys.empty()) << "the action changes no key";
    for (const std::string& key : action.saves)
        EXPECT_EQ(keys.count(key), 1u) << "the action did not save " << key;
    std::string keyList;
    for (const std::string& key : keys) keyList += " " + key;

    int wholeOrUndone = 0;
    std::string outcomes;
    for (long stop = 1; stop <= reference.writes + 1; ++stop) {
        SCOPED_TRACE("stopped after write " + std::to_string(stop) + " of" + keyList);
        const WalkRun run = runOnce(action, stop);
        ASSERT_EQ(run.exitCode, sky::KeyValueStore::kStoppedExitCode);
        int changed = 0;
        for (const std::string& key : keys) {
            auto was = run.before.find(key);
            auto now = run.after.find(key);
            const bool same = (was == run.before.end()) == (now == run.after.end()) &&
                              (now == run.after.end() || was->second == now->second);
            if (same) continue;
            ++changed;
            if (!isMoment(key)) {
                EXPECT_EQ(now->second, reference.after.at(key)) << key;
            }
        }
        EXPECT_TRUE(changed == 0 || changed == static_cast<int>(keys.size()))
            << changed << " of " << keys.size() << " keys changed";
        if (changed == 0 || changed == static_cast<int>(keys.size())) ++wholeOrUndone;
        outcomes += changed == 0 ? " before" : (changed == static_cast<int>(keys.size()) ? " after" : " MIX");
    }
    EXPECT_EQ(outcomes.substr(outcomes.rfind(' ') + 1), "after") << "the action's outcome was saved";
    // One line per action for the record of the walk.
    std::printf("crash walk | %s | keys:%s | writes %ld | stops %ld | whole or undone %d |%s\n", action.name,
                keyList.c_str(), reference.writes, reference.writes + 1, wholeOrUndone, outcomes.c_str());
}

INSTANTIATE_TEST_SUITE_P(Actions, CrashWalk, ::testing::ValuesIn(actions()),
                         [](const ::testing::TestParamInfo<Action>& info) { return info.param.name; });

}  // namespace
