// Sections: pace · popups · the play screen · gestures
#include "Bot.h"

#include <string>
#include <vector>

#include "scene/Node.h"

namespace skybot {

namespace {

constexpr int kPlayScreen = 115;  // the touch layer's view id: nothing covers the battle
constexpr int kSaleView = 135;    // the sale popup over a turret dropped on the bin
constexpr int kTapFrames = 3;
constexpr int kDragFrames = 8;
constexpr int kHighestLevel = 50;          // two turrets of the highest level do not merge
constexpr double kLevelUpPatience = 10.0;  // seconds

// A popup's free ways out, best first: go on to the level-up, take what is
// given, then close, cancel (a sale the bot never asked for) or go back.
// The bot's own sale is confirmed instead (`okBtn`).
const std::vector<std::string>& popupAnswers() {
    static const std::vector<std::string> names = {"levelUpBtn", "claimBtn", "closeBtn",
                                                   "cancleBtn",  "backBtn",  "exitBtn"};
    return names;
}

}  // namespace

// ------------------------------------------------------------------- pace

void Bot::beforeFrame(const sky::Node& scene, const sky::Node* topView, float dt) {
    m_clock += dt;
    if (isBusy()) {
        playGesture();
        return;
    }
    const double elapsed = m_clock - m_lastThink;
    if (elapsed + 1e-9 < kThinkInterval) return;
    m_lastThink = m_clock;
    think(scene, topView, static_cast<float>(elapsed));
    if (isBusy()) playGesture();
}

void Bot::think(const sky::Node& scene, const sky::Node* topView, float elapsed) {
    const Sight sight = look(scene, topView);
    confirmMerge(sight);
    if (!topView) return;
    // A level-up tap opens the level popup; one that left the play screen on top did nothing.
    if (m_levelUpTapped && sight.topView == kPlayScreen && sight.levelUp.usable)
        m_levelUpQuietUntil = m_clock + kLevelUpPatience;
    m_levelUpTapped = false;
    if (m_saleAsked && sight.topView == kPlayScreen) m_saleAsked = false;  // the drop opened no sale
    if (sight.topView != kPlayScreen) {
        answerPopup(sight, *topView, elapsed);
        return;
    }
    if (sight.levelUp.usable && m_clock >= m_levelUpQuietUntil) {
        ++m_tally.levelUpTaps;
        m_levelUpTapped = true;
        tap(sight.levelUp.centre);
        return;
    }
    for (const SlotSight& slot : sight.slots) {
        if (!slot.giftReady) continue;
        tap(slot.giftTap);
        return;
    }
    if (tryMerge(sight) || tryArrange(sight) || tryBuy(sight)) return;
    trySell(sight);
}

// ----------------------------------------------------------------- popups

void Bot::answerPopup(const Sight& sight, const sky::Node& topView, float elapsed) {
    if (sight.topMoving) return;  // its buttons take nothing until it stands still
    ButtonSight answer;
    if (m_saleAsked && sight.topView == kSaleView && findButton(topView, {"okBtn"}, &answer)) {
        m_saleAsked = false;
        ++m_tally.sales;
        ++m_tally.popupAnswers;
        tap(answer.centre);
        return;
    }
    if (!findButton(topView, popupAnswers(), &answer)) {
        m_tally.popupStuck += elapsed;
        return;
    }
    ++m_tally.popupAnswers;
    tap(answer.centre);
}

// ------------------------------------------------------- the play screen

// The highest pair first; the result lands on the target, so a front slot is
// the target whenever one of the pair stands there.
bool Bot::tryMerge(const Sight& sight) {
    for (int level = kHighestLevel - 1; level >= 1; --level) {
        std::vector<size_t> pair;
        for (size_t i = 0; i < sight.slots.size(); ++i)
            if (sight.slots[i].ready && sight.slots[i].turretLevel == level) pair.push_back(i);
        if (pair.size() < 2) continue;
        // Board order puts front slots first: pair[0] is the front one if there is one.
        const size_t target = pair[0];
        const size_t source = pair.back();
        m_merge = MergeCheck{true, source, target, level};
        drag(sight.slots[source].centre, sight.slots[target].centre);
        return true;
    }
    return false;
}

// The strongest waiting turret takes the place of the weakest front one (or
// of an empty front slot); the two swap.
bool Bot::tryArrange(const Sight& sight) {
    const SlotSight* weakest = nullptr;
    const SlotSight* strongest = nullptr;
    for (const SlotSight& slot : sight.slots) {
        if (slot.active) {
            const bool usable = slot.empty || slot.ready;
            if (usable && (!weakest || slot.turretLevel < weakest->turretLevel)) weakest = &slot;
        } else if (slot.ready && (!strongest || slot.turretLevel > strongest->turretLevel)) {
            strongest = &slot;
        }
    }
    if (!weakest || !strongest || strongest->turretLevel <= weakest->turretLevel) return false;
    drag(strongest->centre, weakest->centre);
    return true;
}

bool Bot::tryBuy(const Sight& sight) {
    if (!sight.buy.usable) return false;
    bool room = false;
    for (const SlotSight& slot : sight.slots) room = room || (!slot.active && slot.empty);
    if (!room) return false;  // the purchase would only say there is no parking space
    ++m_tally.buyTaps;
    tap(sight.buy.centre);
    return true;
}

bool Bot::trySell(const Sight& sight) {
    const SlotSight* sold = sight.binShown ? saleChoice(sight) : nullptr;
    if (!sold) return false;
    m_saleAsked = true;
    drag(sold->centre, sight.bin);
    return true;
}

const SlotSight* saleChoice(const Sight& sight) {
    std::vector<int> count(kHighestLevel + 1, 0);
    const SlotSight* weakest = nullptr;
    for (const SlotSight& slot : sight.slots) {
        if (!slot.active && slot.empty) return nullptr;
        if (!slot.ready || slot.turretLevel < 1 || slot.turretLevel > kHighestLevel) continue;
        ++count[slot.turretLevel];
        if (slot.active || slot.turretLevel == sight.offerLevel) continue;
        if (!weakest || slot.turretLevel < weakest->turretLevel) weakest = &slot;
    }
    for (int level = 1; level < kHighestLevel; ++level)
        if (count[level] > 1) return nullptr;
    return weakest;
}

void Bot::confirmMerge(const Sight& sight) {
    if (!m_merge.pending) return;
    m_merge.pending = false;
    const size_t n = sight.slots.size();
    if (m_merge.source >= n || m_merge.target >= n) return;
    if (sight.slots[m_merge.target].turretLevel == m_merge.level + 1 &&
        sight.slots[m_merge.source].turretLevel == 0)
        ++m_tally.merges;
}

// --------------------------------------------------------------- gestures

void Bot::tap(sky::Vec2 point) {
    ++m_tally.taps;
    m_gesture.push_back({0, {sky::TouchPhase::Began, point}});
    m_gesture.push_back({kTapFrames, {sky::TouchPhase::Ended, point}});
    m_gestureFrame = 0;
}

// The finger glides in even steps, one per frame, and lets go over the target.
void Bot::drag(sky::Vec2 from, sky::Vec2 to) {
    ++m_tally.drags;
    m_gesture.push_back({0, {sky::TouchPhase::Began, from}});
    for (int f = 1; f < kDragFrames; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(kDragFrames - 1);
        m_gesture.push_back({f, {sky::TouchPhase::Moved, from + (to - from) * t}});
    }
    m_gesture.push_back({kDragFrames, {sky::TouchPhase::Ended, to}});
    m_gestureFrame = 0;
}

void Bot::playGesture() {
    while (!m_gesture.empty() && m_gesture.front().frame <= m_gestureFrame) {
        m_director.queueTouch(m_gesture.front().touch);
        m_gesture.pop_front();
    }
    ++m_gestureFrame;
    if (m_gesture.empty()) m_lastThink = m_clock;  // the pause between moves starts when the finger lifts
}

}  // namespace skybot
