// One row of the shop's turret list: a level's aircraft, its fire-rate and
// attack bars against the catalogue's best, and a buy button whose colour,
// icon and price say how the level can be had now. Built from
// "model/ShopFlighetItem.csb" of the current layout folder. The row only shows
// what the shop economy decided; its button hands the level to ShopMgr.
//
// Ownership: the list that adds the row owns it; the row owns its layout.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "base/Ref.h"
#include "scene/Node.h"
#include "util/BigNum.h"

namespace sky {
class Button;
class Sprite;
class Text;
}  // namespace sky

/// How a turret row can be bought; a new row starts as CanntBuy.
enum class FlighetMode : int { Coin = 0, Star = 1, AD = 2, CanntBuy = 3, Locked = 4 };

struct ShopFlighetInfo {
    int level = 1;   ///< 1 to 50
    int speed = 0;   ///< shots per second, truncated to a whole number
    BigNum attack;
    BigNum price;    ///< the coin price last shown (coin mode only)
    int purchaseMode = static_cast<int>(FlighetMode::CanntBuy);
};

class ShopFlighetModel : public sky::Node {
public:
    /// A row that shows nothing yet; null (logged by the loader) without its layout.
    static sky::RefPtr<ShopFlighetModel> create();

    /// Shows the level, its picture and both bars.
    void setInfo(const ShopFlighetInfo& info);
    const ShopFlighetInfo& getInfo() const { return m_info; }

    /// The modes, each with its button colour, icon and price text.
    void updateByCoin(const BigNum& price, bool canBuy);
    void updateByStar(int price);
    void updateByAD();
    void updateByCannt();
    void updateByUnLock();
    /// Enables the button, or disables it under the dimming mask.
    void updateCanBuy(bool can);
    /// The "no video yet" hint slides out of the button and back.
    void adNotReadyWhenPlay();

    /// Pixels: the height of the row's background.
    float getItemHeight() const;
    FlighetMode getMode() const { return static_cast<FlighetMode>(m_info.purchaseMode); }

    const char* typeName() const override { return "ShopFlighetModel"; }

private:
    struct Bar {
        sky::Node* background = nullptr;
        sky::Node* left = nullptr;
        sky::Node* rect = nullptr;
        sky::Node* right = nullptr;
    };

    ShopFlighetModel() = default;
    bool init();
    void updateTurretInfo();
    void updateSpeed();
    void updateATK();
    void updateTurretFlag();
    /// Button colour by GameData's shop image key, mode icon (empty hides it),
    /// price text and the marker node it is centred on.
    void updatePurchaseFlag(FlighetMode mode, int imageKey, const char* icon, const std::string& price,
                            const sky::Node* pricePos);
    /// Disabled without the mask.
    void showUnavailable();
    static void fillBar(const Bar& bar, long long value, long long best);
    void btnCallBack();

    ShopFlighetInfo m_info;
    // All in the layout tree.
    sky::Text* m_levelText = nullptr;
    sky::Sprite* m_turretFlag = nullptr;
    sky::Button* m_buyBtn = nullptr;
    sky::Node* m_unableMask = nullptr;
    sky::Text* m_price = nullptr;
    sky::Sprite* m_flag = nullptr;
    sky::Node* m_coinTextPos = nullptr;
    sky::Node* m_otherTextPos = nullptr;
    sky::Node* m_tipBg = nullptr;
    sky::Node* m_whiteBg = nullptr;
    Bar m_speedBar, m_atkBar;
};
