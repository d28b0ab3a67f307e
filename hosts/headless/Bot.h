// The headless player: it looks at the screen (BotSight) and plays through
// the touches a finger makes, queued on the Director, like any player:
//   - a popup on top is answered with its free way out (level up, claim,
//     close, cancel, back); videos and star spending are left alone;
//   - on the play screen, one move at a time: the level-up button when it
//     shows, a gift box to open, two equal turrets dragged together, the
//     strongest turrets kept on the front slots, the one-tap purchase
//     while it is enabled and an idle slot is free; and when none of these
//     is possible on a board with no free idle slot, the weakest idle turret
//     dragged to the garbage bin and the sale confirmed in its popup (a
//     sale popup it did not ask for is cancelled).
// It never reads or writes game state: what it knows is what the nodes show.
//
// Pace: a move every 0.3 s of game time at most; a tap holds the finger
// down for 3 frames, a drag takes 8 frames from pick-up to drop.
//
// Thread rule: game thread only (call it where the frames are stepped).
#pragma once

#include <cstdint>
#include <deque>

#include "BotSight.h"
#include "scene/Director.h"

namespace skybot {

class Bot {
public:
    /// What the bot did, for the run's summary.
    struct Tally {
        uint64_t taps = 0;
        uint64_t drags = 0;
        uint64_t merges = 0;   ///< drags of equal turrets seen to leave one of the next level
        uint64_t buyTaps = 0;  ///< taps on the one-tap purchase
        uint64_t levelUpTaps = 0;
        uint64_t sales = 0;         ///< sales confirmed in the sale popup
        uint64_t popupAnswers = 0;  ///< buttons pressed on a view over the play screen
        double popupStuck = 0.0;    ///< seconds a view lay on top with nothing the bot could press
    };

    /// Seconds of game time between two moves.
    static constexpr float kThinkInterval = 0.3f;

    explicit Bot(sky::Director& director = sky::Director::instance()) : m_director(director) {}

    /// Call once per frame, just before the frame is stepped by `dt` seconds.
    /// `topView` is the view on top (null for none). Queues the touches of
    /// this frame, and chooses the next move when the last one is over.
    void beforeFrame(const sky::Node& scene, const sky::Node* topView, float dt);

    /// A gesture is under way: a finger is down or about to go down.
    bool isBusy() const { return !m_gesture.empty(); }
    const Tally& tally() const { return m_tally; }

private:
    struct Step {
        int frame;  ///< frames after the gesture began
        sky::TouchEvent touch;
    };
    struct MergeCheck {
        bool pending = false;
        size_t source = 0, target = 0;  ///< slot positions in the sight
        int level = 0;
    };

    void think(const sky::Node& scene, const sky::Node* topView, float elapsed);
    void answerPopup(const Sight& sight, const sky::Node& topView, float elapsed);
    bool tryMerge(const Sight& sight);
    bool tryArrange(const Sight& sight);
    bool tryBuy(const Sight& sight);
    bool trySell(const Sight& sight);
    void confirmMerge(const Sight& sight);

    void tap(sky::Vec2 point);
    void drag(sky::Vec2 from, sky::Vec2 to);
    void playGesture();

    sky::Director& m_director;
    std::deque<Step> m_gesture;
    int m_gestureFrame = 0;
    double m_clock = 0.0;  // game seconds seen
    double m_lastThink = 0.0;
    bool m_levelUpTapped = false;    // the last move was a level-up tap
    double m_levelUpQuietUntil = 0;  // a level-up tap that opened nothing is not repeated before this
    MergeCheck m_merge;
    bool m_saleAsked = false;  // the last drag went to the bin: its popup is to be confirmed
    Tally m_tally;
};

/// The turret a player sells when nothing else can be done: the weakest
/// still idle turret (a front one fires; a gift box is opened, not sold),
/// passing over one of the level the one-tap purchase offers, since buying it
/// back would leave the board as it was. Null when the board has a free idle
/// slot (buying needs no sale), a pair to merge, or nothing that can be picked up.
const SlotSight* saleChoice(const Sight& sight);

}  // namespace skybot
