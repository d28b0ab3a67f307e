/*
 * Draws the countdown panel in code and drives it from the per-frame update: each step lowers the
 * remaining seconds, redraws the text and the bar, and at zero ends the video with the finished
 * callback. The close button and dismiss() go through the same end(), which a flag lets pass once.
 * show() is the way in: it attaches the overlay to the scene, starts the updates and takes the
 * back key, and end() undoes all three before it runs a callback.
 */
#include "platform/desktop/VideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "scene/Director.h"
#include "scene/Scene.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

constexpr sky::Size kPanel{860.f, 560.f};
constexpr float kCloseSide = 96.f;
constexpr float kBarHeight = 24.f;

sky::RefPtr<sky::Layout> filledBox(sky::Size size, sky::Color4B color) {
    sky::RefPtr<sky::Layout> box = sky::Layout::create(size);
    box->setBackgroundColor(color);
    return box;
}

}  // namespace

VideoOverlay* VideoOverlay::show(float seconds, std::function<void()> finished,
                                 std::function<void()> closed) {
    sky::Scene* scene = sky::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    sky::RefPtr<VideoOverlay> overlay =
        sky::make<VideoOverlay>(seconds, std::move(finished), std::move(closed));
    scene->addChild(overlay, ZORDER);
    overlay->scheduleUpdate();
    // A phone's back key does not cut a rewarded video short either: while
    // the video plays the key is taken here and does nothing, so no popup
    // below closes and the reward still lands.
    sky::Director::instance().setBackKeyTaker(overlay.get(), [] {});
    // The local reference goes with this return and the scene's one remains, so a caller that uses
    // the pointer after the video has ended needs a reference of its own.
    return overlay.get();
}

// An overlay destroyed together with its scene has not gone through end(), so the key is given
// back here as well.
VideoOverlay::~VideoOverlay() {
    sky::Director::instance().clearBackKeyTaker(this);
}

VideoOverlay::VideoOverlay(float seconds, std::function<void()> finished, std::function<void()> closed)
    : m_seconds(seconds), m_remaining(seconds), m_finished(std::move(finished)), m_closed(std::move(closed)) {
    setName("videoOverlay");
    build();
    // Needs build() first, because it writes through m_countdown and m_progress without a check.
    // It also fills the still empty text before the first frame.
    refresh();
}

void VideoOverlay::build() {
    const sky::Size visible = sky::Director::instance().getVisibleSize();
    setContentSize(visible);
    setBackgroundColor({0, 0, 0, 210});
    setTouchEnabled(true);  // swallows: the game below waits

    sky::RefPtr<sky::Layout> panel = filledBox(kPanel, {28, 40, 62, 255});
    panel->setName("panel");
    panel->setPosition((visible.width - kPanel.width) * 0.5f, (visible.height - kPanel.height) * 0.5f);
    addChild(panel);

    sky::RefPtr<sky::Text> title = sky::Text::create("Rewarded video", 52.f);
    title->setPosition(kPanel.width * 0.5f, kPanel.height - 90.f);
    panel->addChild(title);

    sky::RefPtr<sky::Text> countdown = sky::Text::create("", 72.f);
    countdown->setName("countdown");
    countdown->setTextColor({255, 204, 64});
    countdown->setPosition(kPanel.width * 0.5f, kPanel.height * 0.5f + 10.f);
    m_countdown = countdown.get();
    panel->addChild(countdown);

    // 860 - 120 = 740, which leaves 60 free on both sides of the track placed at x = 60. refresh()
    // scales the bar from this full width.
    m_progressWidth = kPanel.width - 120.f;
    sky::RefPtr<sky::Layout> track = filledBox({m_progressWidth, kBarHeight}, {70, 84, 112, 255});
    track->setPosition(60.f, 150.f);
    panel->addChild(track);
    sky::RefPtr<sky::Layout> bar = filledBox({m_progressWidth, kBarHeight}, {255, 204, 64, 255});
    bar->setName("progress");
    m_progress = bar.get();
    track->addChild(bar);

    sky::RefPtr<sky::Text> hint = sky::Text::create("Close now and the reward is lost", 34.f);
    hint->setTextColor({170, 184, 210});
    hint->setPosition(kPanel.width * 0.5f, 80.f);
    panel->addChild(hint);

    sky::RefPtr<sky::Button> close = sky::Button::create();
    close->setName("closeBtn");
    close->setContentSize({kCloseSide, kCloseSide});
    close->setTitleText("X");
    close->setTitleFontSize(56.f);
    // The negative order keeps the red box behind the title instead of over it.
    close->addChild(filledBox({kCloseSide, kCloseSide}, {214, 64, 72, 255}), -1);
    close->setPosition(kPanel.width - kCloseSide * 0.5f - 20.f, kPanel.height - kCloseSide * 0.5f - 20.f);
    close->setClickListener([this](sky::Widget*) { end(m_closed); });
    m_close = close.get();
    panel->addChild(close);
}

// Rounds the seconds up, so 4.2 reads as 5 and 0 appears only when the time is over. The bar
// shrinks with the time left: 2 of 5 seconds give 0.4 * 740 = 296. A video of zero length skips
// the division and shows an empty bar.
void VideoOverlay::refresh() {
    char text[48];
    std::snprintf(text, sizeof text, "Reward in %d s", static_cast<int>(std::ceil(m_remaining)));
    m_countdown->setString(text);
    const float done = m_seconds > 0.f ? m_remaining / m_seconds : 0.f;
    m_progress->setContentSize({m_progressWidth * done, kBarHeight});
}

void VideoOverlay::update(float dt) {
    if (m_ended) return;
    // A frame longer than the time left stops at zero, so the bar never gets a negative width.
    m_remaining = std::max(0.f, m_remaining - dt);
    refresh();
    // Stays the last statement: end() may release the last reference to this overlay.
    if (m_remaining <= 0.f) end(m_finished);
}

void VideoOverlay::dismiss() {
    // end() takes a reference it can move from, so an empty function stands for "no outcome" and
    // is skipped there.
    std::function<void()> nothing;
    end(nothing);
}

void VideoOverlay::end(std::function<void()>& outcome) {
    if (m_ended) return;
    // Set before anything else happens, so a call that comes back in from the callback finds the
    // video already ended.
    m_ended = true;
    unscheduleUpdate();
    sky::Director::instance().clearBackKeyTaker(this);
    std::function<void()> run = std::move(outcome);
    sky::RefPtr<VideoOverlay> keep(this);  // the scene may hold the last reference
    removeFromParent();
    // Runs last, with the overlay off the scene and the back key released. The callback may drop
    // its owner's reference, since `keep` holds the overlay until this function returns.
    if (run) run();
}
