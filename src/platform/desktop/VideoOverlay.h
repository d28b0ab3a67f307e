// The desktop's rewarded video: a full-screen panel over the game that counts
// down the video's seconds, with a close button. It swallows every touch, so
// the game below cannot be played while it shows.
//
// It ends one of two ways, then removes itself: the countdown reaches zero
// (finished: the reward is earned) or the player presses "closeBtn" first
// (closed: no reward). Exactly one of the two callbacks runs, once. While it
// shows it takes the back key (Esc), which then does nothing at all: the
// views below never hear it.
//
// Drawn with the runtime's own widgets only, so headless screenshots show it.
//
// Ownership: the running scene holds it while it shows.
// Thread rule: game thread only.
#pragma once

#include <functional>

#include "ui/Layout.h"

namespace sky {
class Button;
class Text;
}  // namespace sky

class VideoOverlay : public sky::Layout {
public:
    /// Above every view and toast.
    static constexpr int ZORDER = 1000;

    /// Shows a video of `seconds` over the running scene, or returns null when
    /// no scene runs.
    static VideoOverlay* show(float seconds, std::function<void()> finished, std::function<void()> closed);

    /// Leaves the scene without running either callback (its owner is going away).
    void dismiss();

    float getRemaining() const { return m_remaining; }
    /// The close button, in the overlay's tree (tests press it).
    sky::Button* getCloseButton() const { return m_close; }

    void update(float dt) override;
    const char* typeName() const override { return "VideoOverlay"; }

    VideoOverlay(float seconds, std::function<void()> finished, std::function<void()> closed);
    ~VideoOverlay() override;

private:
    void build();
    void refresh();
    /// Leaves the scene, then runs `outcome`.
    void end(std::function<void()>& outcome);

    float m_seconds;
    float m_remaining;
    std::function<void()> m_finished;
    std::function<void()> m_closed;
    bool m_ended = false;
    sky::Text* m_countdown = nullptr;  // children of this tree
    sky::Layout* m_progress = nullptr;
    sky::Button* m_close = nullptr;
    float m_progressWidth = 0.f;
};
