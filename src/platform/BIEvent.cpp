/*
 * Sends analytics events by filling a new JSON object per call and passing it, with the event's
 * name, through send() to the platform bridge. Small helpers start the payload with the values
 * that several events share, and each event function then adds its own keys. Level, battle power
 * and network state are read during the call, so an event shows the state the caller has reached
 * by then: report before or after a change according to which value is wanted.
 */
#include "platform/BIEvent.h"

#include "battle/TurretMgr.h"
#include "data/User.h"
#include "game/GameMgr.h"
#include "platform/MyJson.h"
#include "platform/PlatFormBridge.h"
#include "util/DateUtils.h"

namespace BIEvent {

namespace {

void send(const char* name, const MyJson& data) {
    PlatFormBridge::getInstance()->bi(name, data);
}

std::string now() {
    return Ko::DateUtils::getSysCurTimeByStr();
}

// The level-and-power events share their first two values.
MyJson levelAndPower() {
    MyJson data = MyJson::object();
    data["level"] = getUserLevel();
    // Power goes out as text because a BigNum can have more digits than a JSON number keeps
    // exactly.
    data["atk"] = getTowerBattle().getValueStr();
    return data;
}

MyJson withLevel() {
    MyJson data = MyJson::object();
    data["level"] = getUserLevel();
    return data;
}

// Reads only the clock, so the three app events do not depend on a player record or on turrets.
MyJson timeOnly() {
    MyJson data = MyJson::object();
    data["time"] = now();
    return data;
}

}  // namespace

// Without a player record the level is 0, so events sent that early still go out and level 0 in
// the data marks them.
int getUserLevel() {
    const User* user = GameMgr::getInstance()->getUser();
    return user ? user->getLevel() : 0;
}

bool getNetWorkStatus() {
    return PlatFormBridge::getInstance()->checkNetWork();
}

BigNum getTowerBattle() {
    return TurretMgr::getInstance()->getAllTurretBattlePower();
}

void gameStart() {
    send("app_start", timeOnly());
}

void gameBackGround() {
    send("app_background", timeOnly());
}

void gameFrontGround() {
    send("app_foreground", timeOnly());
}

// The level is not a parameter: a caller that raises the level first reports the new one, a caller
// that raises it afterwards reports the old one.
void levelUp() {
    MyJson data = levelAndPower();
    data["time"] = now();
    send("level_up", data);
}

void levelDown() {
    MyJson data = levelAndPower();
    data["time"] = now();
    send("level_down", data);
}

void levelFaild() {
    MyJson data = levelAndPower();
    data["time"] = now();
    send("level_failed", data);
}

void touchWarningLine() {
    send("warning_line", levelAndPower());
}

void extractCoin() {
    send("extract_coins", withLevel());
}

void getUfoGift(int type, int method) {
    MyJson data = withLevel();
    data["gift_type"] = type;
    data["gift_method"] = method;
    send("ufo_gift", data);
}

// The amount is passed on as the caller's text, so its formatting is decided there and not here.
void getOfflineReward(int minutes, const std::string& amount) {
    MyJson data = withLevel();
    data["offline_time"] = minutes;
    data["bonus_num"] = amount;
    send("offline_gift", data);
}

void getNormalBoxGift(int turretLevel) {
    MyJson data = withLevel();
    data["aircraft_level"] = turretLevel;
    send("common_gift_box", data);
}

void getHighBoxGift(int result) {
    MyJson data = withLevel();
    data["result"] = result;
    send("pro_gift_box", data);
}

// Stars travel under event names that say coins, here and in getStar(). Renaming either string to
// match its function would split the collected data into two events.
void usedStar(int mode, int num) {
    MyJson data = withLevel();
    data["consume_mode"] = mode;
    data["num"] = num;
    send("coins_used", data);
}

void getStar(int mode, int num) {
    MyJson data = withLevel();
    data["get_mode"] = mode;
    data["num"] = num;
    send("coins_gotton", data);
}

void turretUnLock(int turretLevel) {
    MyJson data = withLevel();
    data["aircraft_level"] = turretLevel;
    send("aircraft_unlock", data);
}

// The mode, like the other integer codes in these payloads, is sent without a range check, so a
// new code needs no change here but must be known to whoever reads the data.
void turretPurchase(int turretLevel, int mode) {
    MyJson data = withLevel();
    data["aircraft_level"] = turretLevel;
    data["pruchase_mode"] = mode;
    send("aircraft_purchase", data);
}

void privilegePurchase(int privilegeLevel, int mode) {
    MyJson data = withLevel();
    data["privilege_level"] = privilegeLevel;
    data["privilege_mode"] = mode;
    send("privilege_purchase", data);
}

void adShow(int type, int trigger) {
    MyJson data = withLevel();
    data["ad_type"] = type;
    data["ad_trigger"] = trigger;
    send("ad_show", data);
}

void adShowFail(int type, int trigger, int reason) {
    MyJson data = withLevel();
    data["ad_type"] = type;
    data["ad_trigger"] = trigger;
    data["reason"] = reason;
    send("ad_show_failed", data);
}

// Starts from an empty object instead of withLevel(), so the three ad_request events carry no
// level, unlike ad_show and ad_show_failed.
void adRequest(int type) {
    MyJson data = MyJson::object();
    data["ad_type"] = type;
    data["netWork"] = getNetWorkStatus();
    send("ad_request", data);
}

void adLoadComplete(int type) {
    MyJson data = MyJson::object();
    data["ad_type"] = type;
    send("ad_request_success", data);
}

void adLoadError(int type, int code, const std::string& error) {
    MyJson data = MyJson::object();
    data["ad_type"] = type;
    data["error_code"] = code;
    data["error"] = error;
    // This key differs by its last letter from the one adRequest() sends, so a query over both
    // events has to look for both names.
    data["netword"] = getNetWorkStatus();
    send("ad_request_failed", data);
}

void iapClick(const std::string& productId) {
    MyJson data = withLevel();
    data["iap_id"] = productId;
    send("iap_click", data);
}

// All keys are present for success and failure alike. The bridge passes empty time and order id
// for a failure, and code 0 with an empty error text for a success, so "result" is what tells them
// apart.
void iapResult(bool result, const std::string& purchaseTime, const std::string& orderId, int errCode,
               const std::string& err) {
    MyJson data = withLevel();
    data["result"] = result;
    data["purchase_time"] = purchaseTime;
    data["orderid"] = orderId;
    data["err_code"] = errCode;
    data["err"] = err;
    send("iap_result", data);
}

}  // namespace BIEvent
