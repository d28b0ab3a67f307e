// A gift box standing in an idle slot. A blue (normal) box opens by a tap, or
// by itself after the auto-open time, into a turret of a level near half of
// the highest unlocked one, in the same slot; a red (high) box opens the high
// gift popup (view 145). While it waits it wobbles every few seconds.
//
// The slot drops the box in from the top; when it lands the slot calls
// dropInOver(), which makes it Idle. Only an Idle box opens.
//
// Times in seconds, angles in degrees clockwise.
//
// Ownership: the slot holding the box owns it; the box holds its layout as a
// child. Thread rule: game thread only.
#pragma once

#include "base/Ref.h"
#include "board/TowerItemBase.h"
#include "gift/GiftTypes.h"

namespace sky {
class Button;
class Sprite;
}  // namespace sky

class GiftBox : public TowerItemBase {
public:
    static constexpr const char* LAYOUT = "model/Gift.csb";
    static constexpr const char* NORMALIMAGE = "res/gift/case_blue.png";
    static constexpr const char* HIGHIMAGE = "res/gift/case_red.png";
    static constexpr const char* AUTOOPENKEY = "giftAutoOpenTimer";
    static constexpr float ROTATETIME = 0.1f;  ///< seconds per wobble step
    static constexpr float ROTATEVALUE = 10.f;  ///< degrees per wobble step
    static constexpr float WOBBLEREST = 3.f;    ///< seconds between wobbles
    /// Seconds after which an Idle blue box opens itself; set by GiftMgr::init.
    static int m_autoOpenTime;

    /// A box of `level` with its layout; null (reported by the loader) without it.
    static sky::RefPtr<GiftBox> create(GiftLevel level);

    bool init() override;
    sky::Size getItemSize() const override { return {100.f, 100.f}; }
    int getGiftLevel() const override { return static_cast<int>(m_level); }
    void dropInOver() override { changeState(GiftState::Idle); }

    void changeState(GiftState state);
    GiftState getState() const { return m_state; }
    void setLevel(GiftLevel level);
    GiftLevel getLevel() const { return m_level; }
    /// Shows the picture of the level on "giftBg".
    void changeBg();
    void startAutoOpenTimer();
    void autoOpenTimerCallBack(float dt);
    /// Opens an Idle box; anything else is ignored.
    void openGift();
    /// Puts an Idle box to rest without opening it.
    void closeGift();
    /// A turret level drawn evenly from a range around half the highest
    /// unlocked level: 1 up to level 3, 1 to 2 at 4 and 5, 2 to 4 at 8, 8 to 10 at 20.
    static int calculateTurretLevel();

    const char* typeName() const override { return "GiftBox"; }

private:
    void btnCallBack();
    void enterIdle();
    void enterOpen();
    void stopWobble();
    void openIntoTurret();

    GiftState m_state = GiftState::Invalid;
    GiftLevel m_level = GiftLevel::Normal;
    sky::Node* m_csbNode = nullptr;  // child
    sky::Button* m_giftBtn = nullptr;  // in the layout tree
    sky::Sprite* m_giftBg = nullptr;
};
