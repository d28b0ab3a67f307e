// One row of the shop's privilege list: a level of Discount or Strength, its
// percent and description, and a buy button that says whether the level is
// owned, the next one to buy, or locked behind the levels below it. Built
// from "model/ShopPrivilegeItem.csb" of the current layout folder; its button
// asks ShopMgr for the next level of its type.
//
// Ownership: the list that adds the row owns it; the row owns its layout.
//
// Thread rule: game thread only.
#pragma once

#include "base/Ref.h"
#include "progress/ShopMgr.h"
#include "scene/Node.h"
#include "util/BigNum.h"

namespace sky {
class Button;
class Sprite;
class Text;
}  // namespace sky

struct ShopPrivilegeInfo {
    int level = 1;  ///< 1 to 9
    BigNum price;
    float percent = 0.f;  ///< 0.05 is 5 %
    PrivilegeType type = PrivilegeType::Discount;
};

class ShopPrivilegeModel : public sky::Node {
public:
    /// A row that shows nothing yet; null (logged by the loader) without its layout.
    static sky::RefPtr<ShopPrivilegeModel> create();

    /// Shows the title, level, percent, description and price.
    void setInfo(const ShopPrivilegeInfo& info);
    const ShopPrivilegeInfo& getInfo() const { return m_info; }

    /// Owned rows show "Owned", locked rows a lock, the rest their price.
    void updatePrivilegeModel(bool owned, bool locked);
    /// Only the row that can be bought next follows the coins.
    void updateBuyBtn(bool canBuy);

    bool isOwned() const { return m_owned; }
    bool isLocked() const { return m_locked; }
    /// Pixels: the height of the row's background.
    float getItemHeight() const;

    const char* typeName() const override { return "ShopPrivilegeModel"; }

private:
    ShopPrivilegeModel() = default;
    bool init();
    void updatePrivilegeInfo();
    void btnCallBack();

    ShopPrivilegeInfo m_info;
    bool m_owned = false;
    bool m_locked = false;
    // All in the layout tree.
    sky::Text* m_namText = nullptr;
    sky::Text* m_levelText = nullptr;
    sky::Text* m_mulText = nullptr;
    sky::Text* m_desText = nullptr;
    sky::Sprite* m_flagSp = nullptr;
    sky::Text* m_price = nullptr;
    sky::Node* m_priceFlag = nullptr;
    sky::Node* m_lockSp = nullptr;
    sky::Button* m_buyBtn = nullptr;
    sky::Node* m_unableMask = nullptr;
    sky::Node* m_whiteBg = nullptr;
};
