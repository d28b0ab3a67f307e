// The rules of the gifts that come on their own while the game runs: a box
// now and then drops into an empty idle slot (a blue one opens into a turret,
// a red one opens the high gift popup, whose video rains four blue boxes), and
// a UFO flies over the HUD until tapped (its popup gives a coin buff or four
// blue boxes, for stars or a video).
//
// Two countdowns share one timer, "itemDropTimer", a 1 s tick on the running
// scene that is never stopped. The box countdown is off while a box waits on
// the board; the UFO countdown is off while a UFO flies or its popup is open.
// The ticks skip while the battle is paused (a popup or a full page is in
// front), as the obstacle generator's do, so no gift arrives behind a popup.
//
// Chances go through MathUtils::probability, so a test config with 0 or 1
// makes every draw certain; the level draws use the shared random engine,
// which the host (and the test harness) seeds.
//
// Guards the plain rules lack: a high gift or UFO answered twice (a video
// reward reported twice, a late failure after a close) pays once; stars are
// taken only from a player who has them.
//
// The boxes are part of what the player owns: every box on the board (by slot),
// every red box whose popup was still open, and the blue boxes still owed are
// kept under "giftBoxes" whenever they change, as "<slot>:<level>" pairs
// (level 0 blue, 1 red) and "owed:<n>" and "high:<n>", joined by ";". A save
// without the key has none. At start they come back to their slots; a box
// whose slot is taken goes to the first empty idle slot, a blue box that finds
// none is owed again.
//
// Ownership: the manager holds no node; boxes live in their slots, the UFO on
// the HUD. Thread rule: game thread only.
#pragma once

#include <string>

#include "gift/GiftConfig.h"
#include "gift/GiftTypes.h"

class TowerFoot;

class GiftMgr {
public:
    static constexpr const char* DROPTIMERKEY = "itemDropTimer";
    static constexpr const char* STOREKEY = "giftBoxes";
    static constexpr float DROPINTERVAL = 1.f;  ///< seconds between ticks
    static constexpr int NORMALGIFTCOUNT = 4;   ///< blue boxes an opened high gift gives
    /// UFO gift types.
    static constexpr int UFOGIFTNONE = 0;
    static constexpr int UFOGIFTBOXES = 1;
    static constexpr int UFOGIFTCOIN = 2;
    /// UFO claim methods.
    static constexpr int CLAIMSTARS = 0;
    static constexpr int CLAIMVIDEO = 1;

    /// Created on first use, never destroyed.
    static GiftMgr* getInstance();

    GiftMgr(const GiftMgr&) = delete;
    GiftMgr& operator=(const GiftMgr&) = delete;

    /// Reads "config/Gift.json" (GameMgr::init); also sets the boxes' auto-open time.
    void init();

    /// Switch a countdown on from 0 and make sure the tick runs (play starts,
    /// a box is opened, a popup closes). Need the running scene.
    void startBoxGiftTimer();
    void startUFOTimer();
    /// The 1 s tick; dt is ignored (a tick is one second of play).
    void scheduleCallBack(float dt);

    /// A box may drop now: the create chance passes, no blue box lies on the
    /// board and an idle slot is empty. Otherwise re-arms the box countdown.
    bool boxGiftCanDrop();
    void dropBoxGift();
    /// A UFO takes off unless a red box lies on the board or blue boxes are owed.
    void dropUFO();

    /// The high gift popup's video was watched.
    void highBoxGiftOpend();
    /// The high gift popup closes: an opened gift owes four blue boxes, placed
    /// now as far as slots allow. Re-arms the box countdown.
    void highBoxGiftClosed();
    /// Places one owed blue box in the first empty idle slot; false when none
    /// is owed or no slot is empty. The board calls it whenever a slot frees.
    bool dropNormalGiftByHighGift();

    /// The UFO popup takes its gift by `method` (CLAIMSTARS / CLAIMVIDEO) for
    /// `cost` stars; ignored when no UFO gift is pending.
    void ufoGet(int method, int cost);
    /// The UFO popup closes: a claimed gift is paid (stars taken first), and
    /// the UFO countdown starts again. A second call for the same UFO does nothing.
    void ufoClosed();

    /// Writes the boxes on the board, the red boxes out of it and the owed
    /// boxes under STOREKEY.
    void saveBoxes() const;
    /// Puts the saved boxes back on the board (GameMgr::start, after the
    /// turrets). A damaged entry is reported once and left out.
    void restoreBoxes();

    /// Freeze and thaw the boxes on the board and the UFO with the battle
    /// (GameMgr::pause and resume): their wobble, flight and auto-open wait.
    void pause();
    void resume();

    // State, for the popups and the tests.
    int getUfoGiftType() const { return m_ufoGiftType; }
    int getPendingNormalGifts() const { return m_pendingNormal; }
    bool isHighGiftOpened() const { return m_highGiftOpened; }
    bool isUfoClaimed() const { return m_ufoClaimed; }
    bool isBoxTimerOn() const { return m_boxTimerOn; }
    int getBoxTicks() const { return m_boxTicks; }
    bool isUFOTimerOn() const { return m_ufoTimerOn; }
    int getUFOTicks() const { return m_ufoTicks; }
    /// A UFO flies or its popup is open.
    bool isUFOOut() const { return m_ufoOut; }
    const GiftConfig& getConfig() const { return m_config; }

private:
    GiftMgr() = default;
    void scheduleDropTimer();
    /// Adds a box of `level` to the first empty idle slot; false without one.
    bool placeBox(GiftLevel level);
    /// Adds a box of `level` to `slot` (an empty idle one) and saves the boxes.
    bool placeBoxIn(TowerFoot* slot, GiftLevel level);
    void payUfoGift();
    /// Every gift node on screen: the boxes in the slots and the UFO.
    template <class F>
    void forEachGiftNode(F f) const;

    bool m_dropTimerStarted = false;
    bool m_highGiftOpened = false;
    int m_highGiftsOut = 0;  // red boxes dropped whose popup has not closed yet
    bool m_ufoClaimed = false;
    bool m_ufoOut = false;
    GiftConfig m_config;
    bool m_boxTimerOn = false;
    int m_boxTicks = 0;
    bool m_ufoTimerOn = false;
    int m_ufoTicks = 0;
    int m_pendingNormal = 0;
    int m_ufoGiftType = UFOGIFTNONE;
    int m_ufoClaimMethod = CLAIMSTARS;
    int m_ufoClaimCost = 0;
};
