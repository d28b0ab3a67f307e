// Sections: set-up · offers · prices · turret purchases · best level · privileges
#include "progress/ShopMgr.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/Assert.h"
#include "base/Log.h"
#include "battle/ConfigRead.h"
#include "battle/Turret.h"
#include "battle/TurretFac.h"
#include "battle/TurretMgr.h"
#include "board/TowerFoot.h"
#include "board/TowerFootMgr.h"
#include "data/ConfigFile.h"
#include "data/User.h"
#include "event/GameEvent.h"
#include "event/GameSubject.h"
#include "game/GameMgr.h"
#include "game/Toast.h"
#include "game/ViewMgr.h"
#include "platform/ADMgr.h"
#include "platform/BIEvent.h"
#include "progress/SavedPairs.h"
#include "store/KeyValueStore.h"
#include "store/StoreBatch.h"

namespace {
constexpr int kLastCountedLevel = ShopMgr::MAXLEVEL - 1;  // level 50 is never sold for coins
constexpr const char* kDiscountId = "discount";
constexpr const char* kStrengthId = "strength";

User& user() {
    return *GameMgr::getInstance()->getUser();
}

void send(int id, void* data = nullptr) {
    GameSubject::getInstance()->notify(nullptr, id, data);
}

// Caps the text at nine digits so that std::stoi cannot throw or overflow: the largest accepted
// text, 999999999, fits a 32-bit int. Empty text, signs and blanks are refused as well.
bool isWholeNumber(const std::string& text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool contains(const std::vector<int>& list, int level) {
    return std::find(list.begin(), list.end(), level) != list.end();
}
}  // namespace

ShopMgr* ShopMgr::getInstance() {
    static ShopMgr* const instance = new ShopMgr();
    return instance;
}

// ------------------------------------------------------------------ set-up

void ShopMgr::init() {
    privilegeInit();
    turretInit();
    // Runs last because it reads the coin levels, base prices and buy counts that turretInit
    // fills.
    updateBestTurretByCostPrice();
}

void ShopMgr::turretInit() {
    const TurretFac* catalogue = TurretFac::getInstance();
    for (int level = 1; level <= MAXLEVEL; ++level) {
        const TurretInfo info = catalogue->getTurretInfo(level);
        m_basePrice[level] = info.priceCoinBuy;
        m_starPrice[level] = info.priceStarBuy;
        m_priceMul[level] = info.priceMul;
    }
    readTurretBuyCount();
    updateTurretContent();
}

// Rebuilds m_buyCount from the saved text so that each level from 1 to 49 ends up with a count of
// at least 1. The price methods assert that such an entry exists, so this has to run before a
// price is asked for.
void ShopMgr::readTurretBuyCount() {
    m_buyCount.clear();
    const std::string text = sky::KeyValueStore::shared().getString(TURRETPRICESKEY);
    bool damaged = false;
    for (const SavedPair& pair : readSavedPairs(text, &damaged)) {
        // A name that is not a plain number becomes level 0, which the range check below rejects
        // together with real out-of-range levels.
        const int level = isWholeNumber(pair.name) ? std::stoi(pair.name) : 0;
        if (level < 1 || level > kLastCountedLevel || pair.value < 1) {
            damaged = true;
            continue;
        }
        m_buyCount.emplace(level, pair.value);  // the first entry of a level wins
    }
    // Fills the gaps only: emplace leaves an existing key alone, so the counts read above survive
    // and the missing levels get 1, which means no purchase yet.
    for (int level = 1; level <= kLastCountedLevel; ++level) m_buyCount.emplace(level, 1);
    if (damaged)
        sky::logError(std::string("saved \"") + TURRETPRICESKEY + "\" is damaged: " + sky::quoteForLog(text) +
                      "; the unreadable levels start again at their base price");
}

void ShopMgr::saveTurretBuyCount() const {
    std::vector<SavedPair> pairs;
    for (const auto& [level, count] : m_buyCount) pairs.push_back({std::to_string(level), count});
    sky::KeyValueStore::shared().setString(TURRETPRICESKEY, writeSavedPairs(pairs));
}

// Counts start at 1, so the first coin purchase of a level stores 2 and the next price is the base
// price times the multiplier once. The price to charge must be computed before this call.
void ShopMgr::turretBuyCountChange(int level) {
    auto it = m_buyCount.find(level);
    SKY_ASSERT(it != m_buyCount.end(), "only levels 1 to 49 are bought for coins");
    ++it->second;
    saveTurretBuyCount();
}

// Returns 0 for a level without an entry, such as 50, whereas a sellable level that was never
// bought returns 1.
int ShopMgr::getTurretBuyCount(int level) const {
    auto it = m_buyCount.find(level);
    return it == m_buyCount.end() ? 0 : it->second;
}

// ------------------------------------------------------------------ offers

void ShopMgr::updateTurretContent() {
    // For a top level from 1 to 50, the five steps below put each turret level in exactly one
    // offer. With top 10, levels 1 to 5 cost coins, 6 is the video level, 7 and 8 cost stars, 9
    // and 10 cannot be bought, and 11 to 50 are locked. The lists are cleared first because the
    // steps append or leave a value untouched. m_bestLevel is not recomputed here, though it is
    // chosen from m_coinLevels.
    const int top = user().getUnLockTowerTopLevel();
    m_coinLevels.clear();
    m_starLevels.clear();
    m_canntBuyLevels.clear();
    m_lockedLevels.clear();
    m_adLevel = -1;
    calculateTurretByCoin(top);
    calculateTurretByAD(top);
    calculateTurretByStar(top);
    calculateTurretCanntBuy(top);
    calculateTurretUnLock(top);
}

// Level 1 is on sale whatever the top is: below 6, top - 5 would be zero or negative and the loop
// would leave the list empty. The levels are pushed in ascending order, and
// updateBestTurretByCostPrice relies on that when it takes the end of the list as the highest
// levels.
void ShopMgr::calculateTurretByCoin(int top) {
    if (top <= 6) {
        m_coinLevels.push_back(1);
        return;
    }
    for (int level = 1; level <= top - 5; ++level) m_coinLevels.push_back(level);
}

// Below top 6 the -1 set by updateTurretContent stays, meaning no video offer. At top 6 the offer
// is level 2, just above the only coin level.
void ShopMgr::calculateTurretByAD(int top) {
    if (top >= 6) m_adLevel = top - 4;
}

// A top of 1 or less matches no branch, so the star list stays empty.
void ShopMgr::calculateTurretByStar(int top) {
    if (top == 2)
        m_starLevels = {2};
    else if (top >= 3 && top <= 5)
        m_starLevels = {2, 3};
    else if (top >= 6)
        m_starLevels = {top - 3, top - 2};
}

void ShopMgr::calculateTurretCanntBuy(int top) {
    if (top == 4)
        m_canntBuyLevels = {4};
    else if (top == 5)
        m_canntBuyLevels = {4, 5};
    else if (top >= 6)
        m_canntBuyLevels = {top - 1, top};
}

void ShopMgr::calculateTurretUnLock(int top) {
    // The lower bound of 1 keeps level 0 and negative levels out of the list if top is below 0. At
    // top 50 the loop does not run and nothing is locked.
    for (int level = std::max(top + 1, 1); level <= MAXLEVEL; ++level) m_lockedLevels.push_back(level);
}

// ------------------------------------------------------------------ prices

BigNum ShopMgr::calculateTurretCoinByBuyCount(int level) const {
    auto count = m_buyCount.find(level);
    SKY_ASSERT(count != m_buyCount.end(), "coin prices exist for levels 1 to 49 only");
    // The exponent is the number of purchases already made, one less than the stored count. With
    // multiplier 2 and count 4 the factor is 2 to the power 3, so 8 times the base price; with
    // count 1 it is 1 and the base price stands.
    const double factor = std::pow(static_cast<double>(m_priceMul.at(level)), count->second - 1);
    // Narrowing a double beyond the float range is undefined; infinity makes the price saturate.
    const float scale = factor > FLT_MAX ? INFINITY : static_cast<float>(factor);
    return m_basePrice.at(level) * scale;
}

int ShopMgr::calculateTurretStarByBuyCount(int level) const {
    // The buy count serves only as a range check here, since it has an entry for exactly the
    // levels 1 to 49; its value does not enter the star price.
    SKY_ASSERT(m_buyCount.count(level), "star prices exist for levels 1 to 49 only");
    return m_starPrice.at(level);
}

bool ShopMgr::includeEmptyTowerFoot() const {
    return TowerFootMgr::getInstance()->includeEmptyTowerFoot();
}

// ------------------------------------------------------- turret purchases

void ShopMgr::userBuyTurret(int level) {
    SKY_ASSERT(level >= 1 && level <= MAXLEVEL, "turret levels run from 1 to 50");
    // The price, the buy count and the placed (or owed) turret commit together.
    sky::StoreBatch batch(sky::KeyValueStore::shared());
    // Set before the branches because the three purchase methods take their level from here, not
    // from a parameter.
    m_pendingLevel = level;
    // Tested before any payment, so a full board costs the player nothing.
    if (!includeEmptyTowerFoot()) {
        Toast::show("No More Parking Space");
        send(GameEvent::TurretPurchaseFailed);
        m_pendingLevel = -1;
        return;
    }
    if (contains(m_coinLevels, level))
        userPurchaseTurretByCoin();
    else if (contains(m_starLevels, level))
        userPurchaseTurretByStar();
    else if (!contains(m_canntBuyLevels, level))
        userPurchaseTurretByAD();
}

// Charges for the pending level, then either places it at once or leaves it owed to the upgrade
// popup. It relies on the batch opened by userBuyTurret to keep the payment, the count and the
// debt together.
void ShopMgr::userPurchaseTurretByCoin() {
    const int level = m_pendingLevel;
    GameMgr* game = GameMgr::getInstance();
    // The listed price passes through calculatePriceCoin once, and that same value is both
    // compared with the coins and deducted, so the check and the charge cannot differ.
    const BigNum price = game->calculatePriceCoin(calculateTurretCoinByBuyCount(level));
    if (price > user().getCoin()) {
        send(GameEvent::TurretPurchaseFailed);
        m_pendingLevel = -1;
        return;
    }
    game->deductCoin(price);
    // Comes after the price was taken: this purchase pays the old price and the next one of this
    // level pays the raised one.
    turretBuyCountChange(level);
    // Both the raised count and the smaller coin balance can change which level is best.
    updateBestTurretByCostPrice();
    // Failed purchases return earlier and do not count. The tenth success takes the counter from 9
    // to 10, opens the popup and resets it to 0.
    if (++m_coinBuyCounter >= COINBUYPERIOD) {
        // The popup places the turret, upgraded or not, when it closes.
        m_coinBuyCounter = 0;
        sky::KeyValueStore::shared().setInt(OWEDTURRETKEY, level);
        ViewMgr::getInstance()->addView(CoinBuyUpgradeView);
        // The event carries the address of a local variable, so a receiver has to copy the level
        // during the call and must not keep the pointer.
        int bought = level;
        send(GameEvent::CoinBuyUpgradeOffer, &bought);
        // Leaves m_pendingLevel set on purpose: coinBuyUpgradeClose needs it to know which turret
        // to place.
        return;
    }
    placeCoinPurchase();
}

// Star purchases touch neither the buy count nor the coin purchase counter, so they make nothing
// dearer and bring the popup no closer. The pending level is cleared only after TurretPurchased,
// because the receiver reads it to place the turret.
void ShopMgr::userPurchaseTurretByStar() {
    const int level = m_pendingLevel;
    const int price = calculateTurretStarByBuyCount(level);
    if (user().getStarCount() < price) {
        send(GameEvent::TurretPurchaseFailed);
    } else {
        GameMgr::getInstance()->deductStar(price);
        send(GameEvent::TurretPurchased);
        BIEvent::usedStar(3, price);
        BIEvent::turretPurchase(level, 3);
    }
    m_pendingLevel = -1;
}

// Only starts the video. Nothing is charged or placed here, and this method leaves m_pendingLevel
// as it is.
void ShopMgr::userPurchaseTurretByAD() {
    if (!ADMgr::getInstance()->playAD(ADSource::ShopTurret)) send(GameEvent::ShopAdNotReady);
}

// Shared by the ordinary coin purchase and the successful upgrade. The payment and the count are
// already settled by then; m_pendingLevel must still hold the level to place while the events go
// out, so it is reset last.
void ShopMgr::placeCoinPurchase() {
    send(GameEvent::ShopTurretContentChanged);
    send(GameEvent::TurretPurchased);
    send(GameEvent::ShopCoinItemsChanged);
    BIEvent::turretPurchase(m_pendingLevel, 1);
    m_pendingLevel = -1;
}

void ShopMgr::coinBuyUpgradeClose() {
    sky::StoreBatch batch(sky::KeyValueStore::shared());  // the placed turret with the settled debt
    sky::KeyValueStore::shared().setInt(OWEDTURRETKEY, 0);
    // Copied before the events so that the analytics call reports this level even if a receiver
    // changes m_pendingLevel.
    const int level = m_pendingLevel;
    send(GameEvent::ShopTurretContentChanged);
    send(GameEvent::TurretPurchased);
    send(GameEvent::ShopCoinItemsChanged);
    updateBestTurretByCostPrice();
    BIEvent::turretPurchase(level, 1);
    m_pendingLevel = -1;
}

void ShopMgr::coinBuyUpgradeSuccess(int level) {
    sky::StoreBatch batch(sky::KeyValueStore::shared());
    sky::KeyValueStore::shared().setInt(OWEDTURRETKEY, 0);
    // Replaces the level that was paid for, so the events place and the analytics report `level`.
    // The buy count stays raised for the level originally bought.
    m_pendingLevel = level;
    placeCoinPurchase();
}

// Puts the turret straight into a slot without the purchase events, a charge or a count, since all
// of that was saved when it was bought. Zero in the store means no debt.
void ShopMgr::placeOwedTurret() {
    sky::KeyValueStore& store = sky::KeyValueStore::shared();
    const int level = store.getInt(OWEDTURRETKEY, 0);
    if (level == 0) return;
    sky::StoreBatch batch(store);
    if (level < 1 || level > MAXLEVEL) {
        sky::logError(std::string("saved \"") + OWEDTURRETKEY + "\" " + std::to_string(level) +
                      " is not a turret level; it is dropped");
        store.setInt(OWEDTURRETKEY, 0);
        return;
    }
    // Without a free slot the method returns before the debt is cleared, which is what keeps the
    // turret owed.
    TowerFoot* slot = TowerFootMgr::getInstance()->getEmptyTowerFoot();
    if (!slot) {
        sky::logInfo("the level " + std::to_string(level) +
                     " turret bought before the last run ended waits for a free slot at the next start");
        return;
    }
    sky::RefPtr<Turret> turret = TurretMgr::getInstance()->creaTurret(level);
    if (turret) slot->addItem(turret.get(), false);
    store.setInt(OWEDTURRETKEY, 0);
}

// ------------------------------------------------------------------ best level

void ShopMgr::updateBestTurretByCostPrice() {
    const size_t n = m_coinLevels.size();
    // With one coin level there is nothing to compare, and that level is always 1.
    if (n <= 1) {
        m_bestLevel = 1;
        return;
    }
    // Takes the last four coin levels, or all of them when there are fewer; the smaller size keeps
    // the start iterator inside the list.
    const std::vector<int> candidates(m_coinLevels.end() - std::min<size_t>(n, BESTCANDIDATES),
                                      m_coinLevels.end());
    int best = candidates.front();
    BigNum bestWeighted;
    for (size_t i = 0; i < candidates.size(); ++i) {
        BigNum weighted = calculateTurretCoinByBuyCount(candidates[i]);
        // Doubles once for each candidate above this one, so four candidates weigh 8, 4, 2 and 1
        // times their price. Prices 100, 150, 400 and 900 become 800, 600, 800 and 900, and the
        // second candidate wins.
        for (size_t above = i + 1; above < candidates.size(); ++above) weighted = weighted * 2.f;
        // The first candidate seeds the comparison. The strict test lets the lower level keep a
        // tie.
        if (i == 0 || bestWeighted > weighted) {
            best = candidates[i];
            bestWeighted = weighted;
        }
    }
    // Compares the listed price, before any discount, with the coins. In the example above a
    // player with 120 coins cannot pay 150, so the plain prices decide and the first candidate, at
    // 100, is offered. The result may still be more than the player has.
    if (calculateTurretCoinByBuyCount(best) > user().getCoin()) {
        // Short of coins: offer the cheapest candidate instead.
        BigNum cheapest = calculateTurretCoinByBuyCount(candidates.front());
        best = candidates.front();
        for (int level : candidates) {
            const BigNum price = calculateTurretCoinByBuyCount(level);
            if (cheapest > price) {
                cheapest = price;
                best = level;
            }
        }
    }
    m_bestLevel = best;
}

// ------------------------------------------------------------------ privileges

void ShopMgr::privilegeInit() {
    rapidjson::Document doc;
    readConfigFile("Privilege.json", doc);
    initPrivilegeAtr(doc);
    initUserOwnedPrivilege();
}

void ShopMgr::privilegeInitFromText(const std::string& jsonText) {
    rapidjson::Document doc;
    parseConfigText("privilege table", jsonText, doc);
    initPrivilegeAtr(doc);
    initUserOwnedPrivilege();
}

void ShopMgr::initPrivilegeAtr(const rapidjson::Document& doc) {
    // Emptied first because emplace below never overwrites: without this a second load would keep
    // the old rows.
    for (Privilege& p : m_privileges) {
        p.percent.clear();
        p.price.clear();
    }
    // A document that is not an array leaves both tables empty, and the getters then return 0.
    if (!doc.IsArray()) return;
    for (const rapidjson::Value& row : doc.GetArray()) {
        const std::string id = battle_config::readString(row, "id");
        Privilege* p = id == kDiscountId   ? &privilege(PrivilegeType::Discount)
                       : id == kStrengthId ? &privilege(PrivilegeType::Strength)
                                           : nullptr;
        if (!p) continue;
        const int level = battle_config::readInt(row, "level");
        p->percent.emplace(level, battle_config::readFloat(row, "percent"));  // the first row wins
        p->price.emplace(level, battle_config::readBigNum(row, "price"));
    }
}

void ShopMgr::initUserOwnedPrivilege() {
    const std::string text = sky::KeyValueStore::shared().getString(PRIVILEGEKEY);
    bool damaged = false;
    bool seen[2] = {false, false};
    for (Privilege& p : m_privileges) p.owned = 0;
    for (const SavedPair& pair : readSavedPairs(text, &damaged)) {
        // The numbers are indexes into m_privileges and have to match the values of PrivilegeType.
        // Unknown names are skipped without being reported as damage.
        const int type = pair.name == kDiscountId ? 0 : pair.name == kStrengthId ? 1 : -1;
        if (type < 0 || seen[type]) continue;
        // Marked before the value is checked, so the first entry of a privilege decides even when
        // its level is too high; a later duplicate is not used in its place.
        seen[type] = true;
        if (pair.value > MAXPRIVILEGELEVEL) {
            damaged = true;
            continue;
        }
        m_privileges[type].owned = pair.value;
    }
    if (damaged)
        sky::logError(std::string("saved \"") + PRIVILEGEKEY + "\" is damaged: " + sky::quoteForLog(text) +
                      "; the unreadable privileges count as not owned");
}

void ShopMgr::savePrivilege() const {
    sky::KeyValueStore::shared().setString(
        PRIVILEGEKEY, writeSavedPairs({{kDiscountId, privilege(PrivilegeType::Discount).owned},
                                       {kStrengthId, privilege(PrivilegeType::Strength).owned}}));
}

ShopMgr::Privilege& ShopMgr::privilege(PrivilegeType type) {
    // Works because the enumerators are 0 and 1 and the array has two elements; a new privilege
    // type needs a larger array.
    return m_privileges[static_cast<int>(type)];
}

const ShopMgr::Privilege& ShopMgr::privilege(PrivilegeType type) const {
    return m_privileges[static_cast<int>(type)];
}

float ShopMgr::getPrivilegeValue(PrivilegeType type, int level) const {
    SKY_ASSERT(level >= 1 && level <= MAXPRIVILEGELEVEL, "privilege levels run from 1 to 9");
    const auto& table = privilege(type).percent;
    auto it = table.find(level);
    return it == table.end() ? 0.f : it->second;
}

BigNum ShopMgr::getPrivilegePrice(PrivilegeType type, int level) const {
    SKY_ASSERT(level >= 1 && level <= MAXPRIVILEGELEVEL, "privilege levels run from 1 to 9");
    const auto& table = privilege(type).price;
    auto it = table.find(level);
    return it == table.end() ? BigNum(0) : it->second;
}

int ShopMgr::getOwnedPrivilegeLevel(PrivilegeType type) const {
    return privilege(type).owned;
}

float ShopMgr::getOwnedDiscount() const {
    const int owned = privilege(PrivilegeType::Discount).owned;
    // Level 0 means not owned and has no table row, and getPrivilegeValue asserts on it, so it is
    // answered here.
    return owned > 0 ? getPrivilegeValue(PrivilegeType::Discount, owned) : 0.f;
}

float ShopMgr::getOwnedStrength() const {
    const int owned = privilege(PrivilegeType::Strength).owned;
    return owned > 0 ? getPrivilegeValue(PrivilegeType::Strength, owned) : 0.f;
}

// Takes no payment: userBuyPrivilege checks and deducts the price around this call.
void ShopMgr::setPrivilegeLevel(PrivilegeType type) {
    Privilege& p = privilege(type);
    p.owned = std::min(p.owned + 1, MAXPRIVILEGELEVEL);
    savePrivilege();
}

void ShopMgr::userBuyPrivilege(PrivilegeType type) {
    // A copy from before the purchase. It stays valid after setPrivilegeLevel raises the stored
    // level, so owned + 1 names the bought level both for the price and for the analytics.
    const int owned = privilege(type).owned;
    if (owned >= MAXPRIVILEGELEVEL) return;
    const BigNum price = getPrivilegePrice(type, owned + 1);
    if (price > user().getCoin()) return;
    sky::StoreBatch whole(sky::KeyValueStore::shared());  // the level and its price together
    setPrivilegeLevel(type);
    GameMgr::getInstance()->deductCoin(price);
    send(GameEvent::PrivilegeBought);
    BIEvent::privilegePurchase(owned + 1, type == PrivilegeType::Discount ? 1 : 2);
}
