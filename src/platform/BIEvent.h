// The game's analytics events, one function each. Every function builds its
// payload from the values of this moment and hands name and payload to
// PlatFormBridge::bi; nothing is kept, batched or retried here.
//
// Common values: "level" (integer, the player's level), "time" (text, local
// time as "year:month:day:hour:minute:second"), "atk" (text, the summed battle
// power in full digits), "netWork"/"netword" (boolean, the network check). The
// key spellings are the analytics back end's own and must not be corrected.
//
// Codes of the payloads: "ad_type" 2 = rewarded video; "ad_trigger" 1 shop
// turret, 2 UFO, 3 speed-up buff, 4 auto-merge buff, 5 coin-buy upgrade, 6
// money box, 7 level-up tip, 8 level-up, 9 turret unlock, -1 any other;
// "reason" 1 = no video ready; "consume_mode" 1 speed-up, 2 auto-merge, 3
// turret, 4 UFO gift, 5 offline reward doubled; "get_mode" 1 sign-in, 2
// level-up, 3 turret unlock, 4 store purchase, 5 star-store video;
// "pruchase_mode" 1 coins, 2 video, 3 stars; "gift_type" 1 gift, 2 coin buff,
// -1 none; "gift_method" 1 video, 2 stars; "result" of "pro_gift_box" 1 closed
// unopened, 2 opened by video; "privilege_mode" 1 for privilege type 0, else 2.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "util/BigNum.h"

namespace BIEvent {

// Value readers.
int getUserLevel();
bool getNetWorkStatus();
BigNum getTowerBattle();

void gameStart();                                                ///< "app_start": time
void gameBackGround();                                           ///< "app_background": time
void gameFrontGround();                                          ///< "app_foreground": time
void levelUp();                                                  ///< "level_up": level, atk, time
void levelDown();                                                ///< "level_down": level, atk, time
void levelFaild();                                               ///< "level_failed": level, atk, time
void touchWarningLine();                                         ///< "warning_line": level, atk
void extractCoin();                                              ///< "extract_coins": level
void getUfoGift(int type, int method);                           ///< "ufo_gift"
void getOfflineReward(int minutes, const std::string& amount);   ///< "offline_gift"
void getNormalBoxGift(int turretLevel);                          ///< "common_gift_box"
void getHighBoxGift(int result);                                 ///< "pro_gift_box"
void usedStar(int mode, int num);                                ///< "coins_used"
void getStar(int mode, int num);                                 ///< "coins_gotton"
void turretUnLock(int turretLevel);                              ///< "aircraft_unlock"
void turretPurchase(int turretLevel, int mode);                  ///< "aircraft_purchase"
void privilegePurchase(int privilegeLevel, int mode);            ///< "privilege_purchase"
void adShow(int type, int trigger);                              ///< "ad_show"
void adShowFail(int type, int trigger, int reason);              ///< "ad_show_failed"
void adRequest(int type);                                        ///< "ad_request": ad_type, netWork
void adLoadComplete(int type);                                   ///< "ad_request_success": ad_type
void adLoadError(int type, int code, const std::string& error);  ///< "ad_request_failed"
void iapClick(const std::string& productId);                     ///< "iap_click"
void iapResult(bool result, const std::string& purchaseTime, const std::string& orderId, int errCode,
               const std::string& err);  ///< "iap_result"

}  // namespace BIEvent
