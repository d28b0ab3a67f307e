/*
 * Checks the exact name and data of the analytics events that the BIEvent functions hand to the
 * platform. Each table row pairs one call with the keys and values it should produce, and a
 * parameterized test sends it from a launched game and compares the whole object, so an extra key
 * fails as surely as a missing one. Values that depend on the moment, the time and the battle
 * power, are handled apart. A last test shows that the network value comes from the platform.
 */
#include "platform/BIEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "GameHarness.h"
#include "RecordingPlatform.h"
#include "battle/Turret.h"
#include "battle/TurretMgr.h"
#include "data/User.h"
#include "platform/PlatFormBridge.h"

namespace {

using skytest::GameHarness;
using skytest::RecordingPlatform;

// One event: the call that sends it and what should arrive. The lambdas capture nothing, so they
// fit in a plain function pointer, and their arguments reappear as values in data.
struct Payload {
    const char* name;
    void (*send)();
    MyJson data;  ///< every value but "time"
    // The time differs on every run, so it is checked by its form and taken out before the
    // comparison. In rows where this is false a time key would stay in the data and fail the test.
    bool hasTime;
};

void PrintTo(const Payload& p, std::ostream* os) {
    *os << p.name;
}

// The player is at level 7; "atk" (written "0" here) is the turrets' battle power
// of the moment; the network is up.
const Payload kPayloads[] = {
    {"app_start", [] { BIEvent::gameStart(); }, MyJson::object(), true},
    {"app_background", [] { BIEvent::gameBackGround(); }, MyJson::object(), true},
    {"app_foreground", [] { BIEvent::gameFrontGround(); }, MyJson::object(), true},
    {"level_up", [] { BIEvent::levelUp(); }, {{"level", 7}, {"atk", "0"}}, true},
    {"level_down", [] { BIEvent::levelDown(); }, {{"level", 7}, {"atk", "0"}}, true},
    {"level_failed", [] { BIEvent::levelFaild(); }, {{"level", 7}, {"atk", "0"}}, true},
    {"warning_line", [] { BIEvent::touchWarningLine(); }, {{"level", 7}, {"atk", "0"}}, false},
    {"extract_coins", [] { BIEvent::extractCoin(); }, {{"level", 7}}, false},
    {"ufo_gift",
     [] { BIEvent::getUfoGift(-1, 2); },
     {{"level", 7}, {"gift_type", -1}, {"gift_method", 2}},
     false},
    {"offline_gift",
     [] { BIEvent::getOfflineReward(95, "123456789012345678901234567890"); },
     {{"level", 7}, {"offline_time", 95}, {"bonus_num", "123456789012345678901234567890"}},
     false},
    {"common_gift_box", [] { BIEvent::getNormalBoxGift(12); }, {{"level", 7}, {"aircraft_level", 12}}, false},
    {"pro_gift_box", [] { BIEvent::getHighBoxGift(2); }, {{"level", 7}, {"result", 2}}, false},
    {"coins_used", [] { BIEvent::usedStar(5, 40); }, {{"level", 7}, {"consume_mode", 5}, {"num", 40}}, false},
    {"coins_gotton", [] { BIEvent::getStar(4, 300); }, {{"level", 7}, {"get_mode", 4}, {"num", 300}}, false},
    {"aircraft_unlock", [] { BIEvent::turretUnLock(9); }, {{"level", 7}, {"aircraft_level", 9}}, false},
    {"aircraft_purchase",
     [] { BIEvent::turretPurchase(8, 3); },
     {{"level", 7}, {"aircraft_level", 8}, {"pruchase_mode", 3}},
     false},
    {"privilege_purchase",
     [] { BIEvent::privilegePurchase(4, 2); },
     {{"level", 7}, {"privilege_level", 4}, {"privilege_mode", 2}},
     false},
    {"ad_show", [] { BIEvent::adShow(2, 6); }, {{"level", 7}, {"ad_type", 2}, {"ad_trigger", 6}}, false},
    {"ad_show_failed",
     [] { BIEvent::adShowFail(2, -1, 1); },
     {{"level", 7}, {"ad_type", 2}, {"ad_trigger", -1}, {"reason", 1}},
     false},
    {"ad_request", [] { BIEvent::adRequest(2); }, {{"ad_type", 2}, {"netWork", true}}, false},
    {"ad_request_success", [] { BIEvent::adLoadComplete(2); }, {{"ad_type", 2}}, false},
    {"ad_request_failed",
     [] { BIEvent::adLoadError(2, 1001, "No fill"); },
     {{"ad_type", 2}, {"error_code", 1001}, {"error", "No fill"}, {"netword", true}},
     false},
    {"iap_click", [] { BIEvent::iapClick("stars_100"); }, {{"level", 7}, {"iap_id", "stars_100"}}, false},
    {"iap_result",
     [] { BIEvent::iapResult(true, "2024:5:6:7:8:9", "GPA.1", 0, ""); },
     {{"level", 7},
      {"result", true},
      {"purchase_time", "2024:5:6:7:8:9"},
      {"orderid", "GPA.1"},
      {"err_code", 0},
      {"err", ""}},
     false},
};

class BIEventPayload : public ::testing::TestWithParam<Payload> {};

// Brings the game to the state the table assumes, sends one event and compares it. The expected
// power is read from the turret manager just before sending, since it depends on the turret placed
// here.
TEST_P(BIEventPayload, CarriesExactlyItsKeys) {
    GameHarness game;
    auto recording = std::make_unique<RecordingPlatform>();
    // The bridge takes ownership of the platform, so this pointer is kept for inspection. It stays
    // valid only until setPlatform is called again at the end.
    RecordingPlatform* platform = recording.get();
    PlatFormBridge::getInstance()->setPlatform(std::move(recording));
    ASSERT_TRUE(game.launch());
    // Matches the level 7 written in the table rows.
    game.user().setLevel(7);
    // A strong turret standing by makes the battle power a long number.
    sky::RefPtr<Turret> turret = TurretMgr::getInstance()->creaTurret(40);
    ASSERT_TRUE(turret);
    TurretMgr::getInstance()->addToIdleTowerFoot(turret.get());
    const std::string power = TurretMgr::getInstance()->getAllTurretBattlePower().getValueStr();
    // Makes sure the power really is a long number; with a short one the rows with "atk" would
    // prove little about how large values are sent.
    ASSERT_GT(power.size(), 6u);
    // Launching and setting up the turret may have reported events of their own; from here on only
    // the tested call counts.
    platform->events.clear();

    const Payload& p = GetParam();
    p.send();
    ASSERT_EQ(platform->events.size(), 1u);
    EXPECT_EQ(platform->events[0].name, p.name);
    MyJson data = platform->events[0].data;
    MyJson expected = p.data;
    // Replaces the "0" of the table with the real power. Rows without the key are left alone, so
    // an unexpected "atk" still fails.
    if (expected.contains("atk")) expected["atk"] = power;
    if (p.hasTime) {
        ASSERT_TRUE(data.contains("time"));
        ASSERT_TRUE(data["time"].is_string());
        // Expects a four-digit year and five more numbers of one or two digits, joined by colons,
        // as in 2024:5:6:7:8:9. Zero padding is accepted but not required.
        EXPECT_TRUE(std::regex_match(data["time"].get<std::string>(), std::regex(R"(\d{4}(:\d{1,2}){5})")))
            << data["time"];
        data.erase("time");
    }
    EXPECT_EQ(data, expected);
    // The turret manager is a shared instance, so the turret is taken off its list while the
    // RefPtr still holds it.
    TurretMgr::getInstance()->remFromIdleTowerFoot(turret.get());
    // The bridge is shared too; resetting it keeps this platform from receiving events in later
    // tests.
    PlatFormBridge::getInstance()->setPlatform(nullptr);
}

INSTANTIATE_TEST_SUITE_P(AllEvents, BIEventPayload, ::testing::ValuesIn(kPayloads),
                         [](const ::testing::TestParamInfo<Payload>& info) { return info.param.name; });

// Runs without a launched game, since ad loading events do not need the player's level. The
// platform answers false here, the opposite of the table's true, so a fixed value could not pass
// both tests.
TEST(BIEvent, TheNetworkValueIsThePlatformsAnswer) {
    auto recording = std::make_unique<RecordingPlatform>();
    RecordingPlatform* platform = recording.get();
    platform->network = false;
    PlatFormBridge::getInstance()->setPlatform(std::move(recording));
    BIEvent::adRequest(2);
    BIEvent::adLoadError(2, 7, "x");
    ASSERT_EQ(platform->events.size(), 2u);
    EXPECT_EQ(platform->events[0].data["netWork"], false);
    // The two events spell the key differently, netWork in the request and netword in the error,
    // and each is checked as it is sent.
    EXPECT_EQ(platform->events[1].data["netword"], false);
    EXPECT_FALSE(platform->events[1].data.contains("level")) << "ad loading carries no level";
    PlatFormBridge::getInstance()->setPlatform(nullptr);
}

}  // namespace
