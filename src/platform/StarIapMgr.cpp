/*
 * Turns the config file into a checked catalogue and pays the stars for purchases and videos. A
 * completed purchase brings a product id, which is looked up in the catalogue. A video brings no
 * amount, so videoAsked stores it beforehand, and the done event pays it or the failed event drops
 * it. init comes first: it fills the catalogue, registers the store ids and subscribes to these
 * events.
 */
#include "platform/StarIapMgr.h"

#include <algorithm>

#include "base/Log.h"
#include "battle/ConfigRead.h"
#include "data/ConfigFile.h"
#include "data/TextData.h"
#include "event/GameEvent.h"
#include "game/GameMgr.h"
#include "game/Toast.h"
#include "event/GameSubject.h"
#include "platform/BIEvent.h"
#include "platform/PlatFormBridge.h"

using namespace battle_config;

namespace {
constexpr const char* kFile = "StarIap.json";

/// Why an entry cannot be offered, or null when it can.
const char* refusal(const StarIapInfo& info, const std::vector<StarIapInfo>& earlier) {
    // Comes first because the later tests take whatever is not Store for a video.
    if (info.purchaseType != StarIapInfo::Video && info.purchaseType != StarIapInfo::Store)
        return "has an unknown purchaseType";
    if (info.itemCount < 1) return "gives no stars";
    // Video entries are done here: their id is not used for paying, so it may be empty or
    // repeated.
    if (info.purchaseType != StarIapInfo::Store) return nullptr;
    if (info.id.empty()) return "is sold through the store without an id";
    // Of two store entries with the same id the first stays and the later is refused; a video
    // entry with that id does not count.
    const bool repeated = std::any_of(earlier.begin(), earlier.end(), [&](const StarIapInfo& e) {
        return e.purchaseType == StarIapInfo::Store && e.id == info.id;
    });
    return repeated ? "repeats the id of an earlier store entry" : nullptr;
}
}  // namespace

StarIapMgr* StarIapMgr::getInstance() {
    static StarIapMgr* const instance = new StarIapMgr();
    return instance;
}

void StarIapMgr::init() {
    // A second init replaces the catalogue instead of adding to it.
    m_infos.clear();
    rapidjson::Document doc;
    readConfigFile(kFile, doc);
    // A new rapidjson document is null, so a read that filled in nothing adds no message here and
    // leaves the catalogue empty.
    if (!doc.IsNull() && !doc.IsArray())
        sky::logError(std::string("config/") + kFile + ": not a list of entries");
    if (doc.IsArray()) {
        int index = 0;
        for (const rapidjson::Value& row : doc.GetArray()) {
            // Counted before any check, so the message names the place in the file, starting at 1.
            // If the second of three entries is refused, it reads "entry 2", while the rows shown
            // are still numbered 1 and 2.
            ++index;
            StarIapInfo info;
            // Stays the reason unless the row is an object; then the result of refusal replaces
            // it, and null lets the entry in.
            const char* why = "is not an object";
            if (row.IsObject()) {
                info.id = readString(row, IDKEY);
                info.itemType = readInt(row, ITEMTYPEKEY);
                info.itemCount = readInt(row, ITEMCOUNTKEY);
                info.flag = readInt(row, FLAGKEY);
                info.price = readFloat(row, PRICEKEY);
                info.purchaseType = readInt(row, PURCHASETYPEKEY);
                why = refusal(info, m_infos);
            }
            if (why) {
                sky::logError(std::string("config/") + kFile + ": entry " + std::to_string(index) + " " +
                              why + "; left out of the star store");
                continue;
            }
            m_infos.push_back(info);
        }
    }
    std::vector<std::string> ids;
    for (const StarIapInfo& info : m_infos)
        if (info.purchaseType == StarIapInfo::Store) ids.push_back(info.id);
    PlatFormBridge::getInstance()->initProductIds(ids);
    // Keeps a repeated init from subscribing the same observer again.
    if (!m_listening)
        for (int id : {GameEvent::IapPayComplete, GameEvent::StarBuyAdDone, GameEvent::StarBuyAdFailed})
            GameSubject::getInstance()->addObserver(id, this);
    m_listening = true;
}

void StarIapMgr::iapPurchaseComplete(const std::string& productId) {
    for (const StarIapInfo& info : m_infos) {
        // An id that matches no store entry falls through the loop: no stars, no analytics event
        // and no toast.
        if (info.purchaseType != StarIapInfo::Store || info.id != productId) continue;
        GameMgr::getInstance()->addStar(info.itemCount);
        BIEvent::getStar(GETMODE_PURCHASE, info.itemCount);
        // Comes after the payment, so the stars are given even when no toast can be made.
        if (Toast* toast = Toast::create())
            toast->setText(TextData::getInstance()->getPurchaseDoneText() + std::to_string(info.itemCount));
        return;  // ids are unique among store entries
    }
}

void StarIapMgr::videoAsked(int stars) {
    // Replaces the amount and does not add to it: asking for 5 and then 10 leaves 10 waiting. Zero
    // means that nothing waits, and a negative count becomes zero.
    m_pendingVideoStars = std::max(stars, 0);
}

// The wait ends before the stars are paid, so a repeated reward finds nothing.
void StarIapMgr::videoRewarded() {
    const int stars = m_pendingVideoStars;
    m_pendingVideoStars = 0;
    if (stars == 0) return;
    GameMgr::getInstance()->addStar(stars);
    BIEvent::getStar(GETMODE_VIDEO, stars);
}

void StarIapMgr::onNotify(void*, int id, void* data) {
    switch (id) {
        case GameEvent::IapPayComplete:
            // The sender must pass a std::string holding the product id, as the cast cannot check
            // it; null is ignored.
            if (data) iapPurchaseComplete(*static_cast<const std::string*>(data));
            break;
        case GameEvent::StarBuyAdDone:
            videoRewarded();
            break;
        case GameEvent::StarBuyAdFailed:
            // Otherwise the stars of a failed video would be paid by a later reward.
            m_pendingVideoStars = 0;
            break;
        default:
            break;
    }
}
