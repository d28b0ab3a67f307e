/*
 * Checks how the player record is read from and written to the key-value save. init takes each
 * value from the save, or from the defaults when the key is absent, and corrects damaged values in
 * memory only, reporting them in the log. Setters write through to the store, and those that
 * announce a change do so afterwards. The fixture keeps store and record on one temporary folder,
 * and reopen() replaces both, so a value seen after it has gone through the save.
 */
#include "data/User.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "EventRecorder.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "data/DefaultMgr.h"
#include "event/GameEvent.h"
#include "store/KeyValueStore.h"

namespace {

using sky::LogLevel;
using skytest::EventRecorder;
using skytest::LogCapture;

// The names here differ from the save's keys: curExp, unLockTower, moneyBox and tower feed
// curExepressValue, unLockTowerTopLevel, saveMoney and turrets. The tower list has fifteen
// entries, with turret 1 in slot 0 and turret 3 in slot 14.
const char* const kDefaults = R"([
    {"attritude": "level", "value": "2"}, {"attritude": "curExp", "value": "15"},
    {"attritude": "unLockTower", "value": "4"}, {"attritude": "coin", "value": "500"},
    {"attritude": "star", "value": "12"}, {"attritude": "moneyBox", "value": "70"},
    {"attritude": "tower", "value": "1:0:0:0:0:0:0:0:0:0:0:0:0:0:3"}])";

const char* const kKeys[] = {
    "level", "curExepressValue", "unLockTowerTopLevel", "turrets", "coin", "saveMoney", "star"};

// A save in a temporary folder that can be closed and opened again, as a restart does.
class UserTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }

    void reopen() {
        // Assigning the new store destroys the old one before open() runs; a folder still held by
        // another store would answer Locked. The old record is replaced only after that, so
        // nothing may use it in between.
        store = std::make_unique<sky::KeyValueStore>();
        ASSERT_TRUE(store->open(dir.path()).ok());
        user = std::make_unique<User>();
        user->init(*store, defaults);
    }

    // Members are destroyed in reverse order, so the record goes before the store it was given,
    // and the store before its folder.
    skytest::TempDir dir;
    DefaultMgr defaults{kDefaults};
    std::unique_ptr<sky::KeyValueStore> store;
    std::unique_ptr<User> user;
};

TEST_F(UserTest, FirstStartReadsDefaultsAndWritesNothing) {
    EXPECT_EQ(user->getLevel(), 2);
    EXPECT_EQ(user->getCurExepressValue(), 15);
    EXPECT_EQ(user->getUnLockTowerTopLevel(), 4);
    EXPECT_EQ(user->getCoin().getValueStr(), "500");
    EXPECT_EQ(user->getStarCount(), 12);
    EXPECT_EQ(user->getSaveMoney().getValueStr(), "70");
    EXPECT_EQ(user->getTurrets(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}));
    reopen();
    for (const char* key : kKeys) EXPECT_FALSE(store->has(key)) << key;
}

TEST_F(UserTest, EveryChangeIsStoredAndSurvivesARestart) {
    user->setLevel(7);
    user->setCurExepressValue(321);
    user->setUnLockTowerTopLevel(9);
    user->setTurret(2, 5);
    user->setCoin(BigNum("12345678901234567890"));
    user->setSaveMoney(BigNum("98765432109876543210"));
    // Zero differs from the default of 12, so this shows that a stored 0 is read back and not
    // taken for a missing value.
    user->setStarCount(0);

    EXPECT_EQ(store->getString("coin"), "12345678901234567890");
    EXPECT_EQ(store->getString("star"), "0");
    EXPECT_EQ(store->getString("turrets"), "1:0:5:0:0:0:0:0:0:0:0:0:0:0:3");
    EXPECT_EQ(store->getInt("level"), 7);

    reopen();
    EXPECT_EQ(user->getLevel(), 7);
    EXPECT_EQ(user->getCurExepressValue(), 321);
    EXPECT_EQ(user->getUnLockTowerTopLevel(), 9);
    EXPECT_EQ(user->getTurrets(), (std::vector<int>{1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}));
    EXPECT_EQ(user->getCoin().getValueStr(), "12345678901234567890");
    EXPECT_EQ(user->getSaveMoney().getValueStr(), "98765432109876543210");
    EXPECT_EQ(user->getStarCount(), 0);
}

TEST_F(UserTest, StarsKeepSixtyFourBits) {
    user->setStarCount(9000000000123LL);
    EXPECT_EQ(store->getString("star"), "9000000000123");
    reopen();
    EXPECT_EQ(user->getStarCount(), 9000000000123LL);
}

TEST_F(UserTest, SettersAnnounceTheirChangeAfterStoring) {
    EventRecorder events({GameEvent::LevelChanged, GameEvent::ExpChanged, GameEvent::CoinChanged,
                          GameEvent::SaveMoneyChanged, GameEvent::StarChanged});
    user->setLevel(3);
    user->setCurExepressValue(1);
    user->setCoin(BigNum(9));
    user->setSaveMoney(BigNum(8));
    user->setStarCount(7);
    user->setUnLockTowerTopLevel(5);  // these two are silent
    user->setTurret(0, 2);
    EXPECT_EQ(events.ids(),
              (std::vector<int>{GameEvent::LevelChanged, GameEvent::ExpChanged, GameEvent::CoinChanged,
                                GameEvent::SaveMoneyChanged, GameEvent::StarChanged}));
    for (const auto& h : events.heard)
        EXPECT_EQ(h.sender, h.id == GameEvent::SaveMoneyChanged ? user.get() : nullptr) << h.id;
}

// A listener must already find the new value in the record and in the store.
TEST_F(UserTest, ListenersSeeTheStoredValue) {
    // A member function of a local class cannot use the enclosing function's automatic variables,
    // hence the statics. They are assigned separately because the fixture's objects are new on
    // each run.
    static User* record;
    static sky::KeyValueStore* save;
    record = user.get();
    save = store.get();
    struct Check : VexObserver {
        void onNotify(void*, int, void*) override {
            seen = record->getCoin().getValueStr() + "/" + save->getString("coin");
        }
        std::string seen;
    } check;
    GameSubject::getInstance()->addObserver(GameEvent::CoinChanged, &check);
    user->setCoin(BigNum(4242));
    GameSubject::getInstance()->removeObserver(GameEvent::CoinChanged, &check);
    EXPECT_EQ(check.seen, "4242/4242");
}

// A damaged "turrets" text must fit the fifteen slots of the board.
TEST_F(UserTest, DamagedTurretListsFitTheBoard) {
    // In the third list x, -2, 51, the empty entry and 3a each become 0 in their own slot, so the
    // 4 stays in slot 4 and the 50 in slot 14. Short lists are padded with zeros, long ones cut at
    // fifteen, and the error comes once per list however many entries are bad.
    const struct {
        const char* stored;
        std::vector<int> expected;
        bool reported;
    } cases[] = {
        {"0:3:0", {0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16:17:18:19:20",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         true},
        {"1:x:-2:51:4::3a:0:0:0:0:0:0:0:50", {1, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50}, true},
        {"", std::vector<int>(15, 0), true},
        {"0:0:0:0:0:0:0:0:0:0:0:0:0:2:50", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 50}, false},
    };
    store->setInt("unLockTowerTopLevel", 50);  // above every board here: only the list is told
    for (const auto& c : cases) {
        store->setString("turrets", c.stored);
        LogCapture log;
        reopen();
        EXPECT_EQ(user->getTurrets(), c.expected) << c.stored;
        EXPECT_EQ(log.count(LogLevel::Error), c.reported ? 1u : 0u) << c.stored;
        EXPECT_EQ(store->getString("turrets"), c.stored) << "init writes nothing back";
    }
    user->setTurret(14, 6);
    EXPECT_EQ(store->getString("turrets"), "0:0:0:0:0:0:0:0:0:0:0:0:0:2:6");
}

TEST_F(UserTest, DamagedNumbersReadAsZeroAndAreTold) {
    // The whole text must be digits: 12a4 is not cut to 12, nor is 1e9 read as a power of ten.
    // With the textual level these make the four errors.
    store->setString("coin", "12a4");
    store->setString("star", "-5");
    store->setString("saveMoney", "1e9");
    store->setString("level", "3");  // an integer key holding digits as text reads as them, and is told
    LogCapture log;
    reopen();
    EXPECT_EQ(user->getCoin().getValueStr(), "0");
    EXPECT_EQ(user->getStarCount(), 0);
    EXPECT_EQ(user->getSaveMoney().getValueStr(), "0");
    EXPECT_EQ(user->getLevel(), 3);
    EXPECT_EQ(log.count(LogLevel::Error), 4u);
}

// Saved integers outside their ranges read as the nearest sound value, each
// told once, and stay in the save until the game changes them.
TEST_F(UserTest, SavedIntegersOutOfRangeReadAsTheNearestSoundValue) {
    // Level and top turret are held to 1..50 and experience to at least 0. The member pointer lets
    // one loop check the three getters.
    const struct {
        const char* key;
        int stored;
        int (User::*read)() const;
        int expected;
    } cases[] = {
        {"level", 0, &User::getLevel, 1},
        {"level", -5, &User::getLevel, 1},
        {"level", 51, &User::getLevel, 50},
        {"level", 2147483647, &User::getLevel, 50},
        {"curExepressValue", -1, &User::getCurExepressValue, 0},
        {"unLockTowerTopLevel", 56, &User::getUnLockTowerTopLevel, 50},
        {"unLockTowerTopLevel", 0, &User::getUnLockTowerTopLevel, 1},
        {"unLockTowerTopLevel", 2147483647, &User::getUnLockTowerTopLevel, 50},
    };
    // Turret 1 is the highest on this board, so the stored top of 0 can read as 1; the default
    // board's turret 3 would raise it to 3.
    store->setString("turrets", "0:0:0:0:0:1:0:0:0:0:0:0:0:0:0");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        store->setInt(c.key, c.stored);
        LogCapture log;
        reopen();
        EXPECT_EQ(((*user).*c.read)(), c.expected);
        EXPECT_EQ(log.count(LogLevel::Error), 1u);
        EXPECT_EQ(store->getInt(c.key), c.stored) << "init writes nothing back";
        // Puts a sound value back, so that the next case's reopen reports its own error and not
        // this one as well.
        store->setInt(c.key, c.expected);
    }
    // The top is at least the highest turret the board holds.
    store->setString("turrets", "0:0:0:0:0:9:0:0:0:0:0:0:0:0:0");
    store->setInt("unLockTowerTopLevel", 4);
    LogCapture log;
    reopen();
    EXPECT_EQ(user->getUnLockTowerTopLevel(), 9);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

// Leading zeros, which the game never writes, would make a number compare by
// its length: 00000005 coins above a price of 1000.
TEST_F(UserTest, SavedAmountsWithLeadingZerosCountByTheirValue) {
    store->setString("coin", "00000005");
    store->setString("saveMoney", "0000000000");
    reopen();
    EXPECT_EQ(user->getCoin().getValueStr(), "5");
    EXPECT_TRUE(BigNum(1000) > user->getCoin());
    // A text of nothing but zeros keeps one digit: the amount reads as 0, not as an empty string.
    EXPECT_EQ(user->getSaveMoney().getValueStr(), "0");
}

TEST_F(UserTest, StarsBeyondSixtyFourBitsReadAsTheLargestCount) {
    store->setString("star", "99999999999999999999999");
    LogCapture log;
    reopen();
    // An overlong run of digits is still a number, so it is clamped to the maximum, unlike -5 or
    // 12a4, which read as 0.
    EXPECT_EQ(user->getStarCount(), INT64_MAX);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

TEST_F(UserTest, AHugeDamagedValueIsToldInAShortLine) {
    // 102400 nines and one x make 102401 bytes. The trailing x makes the value damaged, so coins
    // read as 0, and the log quotes just the start of the text with its full size.
    store->setString("coin", std::string(100 * 1024, '9') + "x");
    LogCapture log;
    reopen();
    EXPECT_EQ(user->getCoin().getValueStr(), "0");
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0].text;
    EXPECT_LT(line.size(), 200u) << line.substr(0, 200);
    EXPECT_NE(line.find("\"999999"), std::string::npos) << line;
    EXPECT_NE(line.find("...\" (102401 bytes)"), std::string::npos) << line;
}

TEST(User, WithoutDefaultsEverythingIsZero) {
    skytest::TempDir dir;
    sky::KeyValueStore store;
    ASSERT_TRUE(store.open(dir.path()).ok());
    LogCapture log;
    DefaultMgr none("");
    User user;
    user.init(store, none);
    EXPECT_EQ(user.getLevel(), 1) << "no level 0: the nearest sound level";
    // With no default the coin text is empty rather than 0, yet it must still compare as not above
    // zero.
    EXPECT_EQ(user.getCoin().getValueStr(), "");
    EXPECT_FALSE(user.getCoin() > 0);
    EXPECT_EQ(user.getStarCount(), 0);
    EXPECT_EQ(user.getTurrets(), std::vector<int>(15, 0));
}

}  // namespace

// The first-run guide's mark: a new player has not done the drag even when the defaults put a
// turret in front; a save from before the mark counts as done when its front row holds one.
TEST_F(UserTest, DragGuideMarkAndOlderSaves) {
    struct Case {
        const char* turrets;  // stored turrets, or null for a new player
        int mark;             // stored "dragGuideDone", or -1 for none
        bool done;
    };
    // A stored mark decides by itself: 1 is done with no turret in front, 0 is not done despite
    // turret 4 in slot 2. Without a mark the saved board decides, and turrets in slots 5 and 6 do
    // not count as front. A new player has no saved board, so the default turret 1 in slot 0 is
    // ignored.
    const Case cases[] = {
        {nullptr, -1, false},
        {"0:0:0:0:0:1:1:0:0:0:0:0:0:0:0", -1, false},
        {"0:0:4:0:0:1:1:0:0:0:0:0:0:0:0", -1, true},
        {"0:0:0:0:0:1:1:0:0:0:0:0:0:0:0", 1, true},
        {"0:0:4:0:0:0:0:0:0:0:0:0:0:0:0", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.turrets ? c.turrets : "new player") + " mark " + std::to_string(c.mark));
        // A folder of its own for each case keeps one case's keys from reaching the next, which
        // the cases without a board or mark depend on.
        skytest::TempDir save;
        sky::KeyValueStore earlier;
        ASSERT_TRUE(earlier.open(save.path()).ok());
        if (c.turrets) earlier.setString("turrets", c.turrets);
        if (c.mark >= 0) earlier.setInt("dragGuideDone", c.mark);
        User record;
        record.init(earlier, defaults);
        EXPECT_EQ(record.isDragGuideDone(), c.done);
    }
    user->setDragGuideDone();
    reopen();
    EXPECT_TRUE(user->isDragGuideDone());
    EXPECT_EQ(store->getInt("dragGuideDone"), 1);
}
