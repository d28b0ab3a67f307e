/*
 * Moves an inner container between minY() (top of the list) and 0 (bottom), both in the view's
 * space, and clips and culls what falls outside. Touch handlers drag the container directly, while
 * update() samples its position each frame, turns the samples into a release speed and then runs
 * the inertia. Updates are scheduled only once a touch becomes a drag, and update() unschedules
 * itself when the motion ends.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "render/Renderer.h"

namespace sky {

namespace {
constexpr float kClaimDistance = 12.f;  // pixels of vertical travel before a touch counts as a drag
constexpr double kSpeedWindow = 0.1;    // seconds of travel the release speed is measured over
constexpr float kFriction = 4.f;        // per second: inertia loses 1/e of its speed every 0.25 s
constexpr float kStopSpeed = 10.f;      // pixels per second under which inertia ends
constexpr float kBarWidth = 8.f;
constexpr float kBarMargin = 6.f;
constexpr Color4B kBarColor{0, 0, 0, 110};
}  // namespace

ScrollView::ScrollView() {
    setTouchEnabled(true);
    setClippingEnabled(true);
    m_inner = Layout::create();
    addChild(m_inner, 0);
}

RefPtr<ScrollView> ScrollView::create(Size size, float innerHeight) {
    RefPtr<ScrollView> view(new ScrollView());
    view->m_requestedInnerHeight = innerHeight;
    view->setContentSize(size);
    return view;
}

void ScrollView::setContentSize(Size size) {
    Layout::setContentSize(size);
    layoutInner();
}

void ScrollView::setInnerContainerSize(Size size) {
    m_requestedInnerHeight = size.height;
    layoutInner();
}

// The inner size has to be set before jumpToTop(), which reads it through minY(). Taking the
// larger height keeps minY() at or below 0, as the clamp in moveBy() requires.
void ScrollView::layoutInner() {
    Size view = getContentSize();
    m_inner->setContentSize({view.width, std::max(m_requestedInnerHeight, view.height)});
    jumpToTop();
}

// A 400-pixel view over 1600 pixels of content gives -1200: the container's bottom sits that far
// below the view's, so the tops line up.
float ScrollView::minY() const {
    return getContentSize().height - m_inner->getContentSize().height;
}

float ScrollView::getScrollOffset() const {
    return m_inner->getPositionY() - minY();
}

void ScrollView::jumpToTop() {
    stopScroll();
    m_inner->setPosition(0.f, minY());
}

void ScrollView::jumpToBottom() {
    stopScroll();
    m_inner->setPosition(0.f, 0.f);
}

// Leaves the update scheduled; the next update() finds no speed and unschedules itself.
void ScrollView::stopScroll() {
    m_speed = 0.f;
    m_released = false;
}

bool ScrollView::moveBy(float dy) {
    float wanted = m_inner->getPositionY() + dy;
    float y = std::clamp(wanted, minY(), 0.f);
    m_inner->setPositionY(y);
    return y != wanted;
}

bool ScrollView::onTouchBegan(Touch& touch) {
    // A touch on a moving list stops it, as a finger does on a phone.
    stopScroll();
    m_dragging = false;
    m_samples.clear();
    m_lastTouchY = convertToNodeSpace(touch.startLocation).y;
    unscheduleUpdate();
    return true;
}

void ScrollView::onTouchMoved(Touch& touch) {
    if (!m_dragging) {
        // Until the drag starts m_lastTouchY still holds the touch's start, so the first move
        // below also covers the distance spent on claiming, and the content catches up with the
        // finger.
        float travel = convertToNodeSpace(touch.location).y - m_lastTouchY;
        if (std::fabs(travel) <= kClaimDistance) return;
        touch.claim();
        m_dragging = true;
        // Each drag keeps its own clock, so the same drag always gives the same speed.
        m_clock = 0.0;
        m_samples.push_back({m_clock, m_inner->getPositionY()});
        scheduleUpdate();
    }
    float y = convertToNodeSpace(touch.location).y;
    moveBy(y - m_lastTouchY);
    m_lastTouchY = y;
}

// The update stays scheduled on purpose: the next one takes a last sample and works out the speed.
void ScrollView::onTouchEnded(Touch&) {
    if (!m_dragging) return;
    m_dragging = false;
    m_released = true;
}

void ScrollView::onTouchCancelled(Touch&) {
    m_dragging = false;
    stopScroll();
    unscheduleUpdate();
}

void ScrollView::update(float dt) {
    m_clock += dt;
    if (m_dragging || m_released) {
        // Sampling goes on while the finger rests, so a pause before lifting brings the speed
        // down. The front sample goes only when the second is itself old enough: with samples
        // every 0.04 s up to 0.16, the one at 0 is dropped and the one at 0.04 stays, a span of
        // 0.12 s.
        m_samples.push_back({m_clock, m_inner->getPositionY()});
        while (m_samples.size() > 2 && m_clock - m_samples[1].time >= kSpeedWindow) m_samples.pop_front();
        if (!m_released) return;
        m_released = false;
        const Sample& first = m_samples.front();
        const Sample& last = m_samples.back();
        double span = last.time - first.time;
        float speed = span > 0.0 ? static_cast<float>((last.y - first.y) / span) : 0.f;
        m_samples.clear();
        m_speed = std::fabs(speed) >= kStopSpeed ? speed : 0.f;
        if (m_speed == 0.f) unscheduleUpdate();
        return;
    }
    if (m_speed == 0.f) {
        unscheduleUpdate();
        return;
    }
    bool hitEnd = moveBy(m_speed * dt);
    // Exponential decay makes the loss of speed independent of how time is cut into frames: 400
    // pixels per second become about 147 after 0.25 s.
    m_speed *= std::exp(-kFriction * dt);
    if (hitEnd || std::fabs(m_speed) < kStopSpeed) {
        m_speed = 0.f;
        unscheduleUpdate();
    }
}

// Long lists (the shop's) hold hundreds of pictures and texts, most of them
// scrolled out of the clip at any time.
void ScrollView::visitBegin(Renderer& renderer, const Affine& world, float opacity) {
    Layout::visitBegin(renderer, world, opacity);
    const Size size = getContentSize();
    const Rect view{0.f, 0.f, size.width, size.height};
    const Affine& innerToView = m_inner->nodeToParentTransform();
    for (const RefPtr<Node>& item : m_inner->getChildren()) {
        const Size itemSize = item->getContentSize();
        // Only direct children of the container are tested, with their boxes brought into the
        // view's space.
        const bool sized = itemSize.width > 0.f && itemSize.height > 0.f;
        setCulled(*item, sized && !innerToView.apply(item->getBoundingBox()).intersects(view));
    }
}

void ScrollView::visitEnd(Renderer& renderer, const Affine& world, float opacity) {
    // The marks last for one visit, so code outside drawing doesn't find items culled.
    for (const RefPtr<Node>& item : m_inner->getChildren()) setCulled(*item, false);
    Layout::visitEnd(renderer, world, opacity);
}

void ScrollView::drawOverlay(Renderer& renderer, const Affine& world, float opacity) {
    Size view = getContentSize();
    float innerHeight = m_inner->getContentSize().height;
    // Content no taller than the view needs no bar, and leaving here also avoids dividing by zero
    // below.
    if (!m_scrollBar || innerHeight <= view.height || opacity <= 0.f) return;
    // With a view of 400 and content of 1600 the bar is 100 tall; scrolled halfway (600 of 1200),
    // it spans 150 to 250. The minimum keeps it visible on very long lists.
    float barHeight = std::max(view.height * view.height / innerHeight, 2.f * kBarWidth);
    float scrolled = getScrollOffset() / (innerHeight - view.height);  // 0 at the top, 1 at the bottom
    float barTop = view.height - scrolled * (view.height - barHeight);
    Affine at = world * Affine{1.f, 0.f, 0.f, 1.f, view.width - kBarMargin - kBarWidth, barTop - barHeight};
    Color4B color = kBarColor;
    color.a = static_cast<uint8_t>(static_cast<float>(color.a) * opacity + 0.5f);
    renderer.fillRect(at, {kBarWidth, barHeight}, color);
}

}  // namespace sky
