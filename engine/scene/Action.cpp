// Sections: base timing · property actions · instant actions · composition · easing
#include "scene/Action.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scene/Node.h"

namespace sky {

// Frames of 1/60 s summed in floating point fall a hair short of round
// durations; this much counts as having arrived.
static constexpr double kTimeEpsilon = 1e-6;

// ---------------------------------------------------------------- base timing

bool Action::isDone() const { return m_done; }

// Clears all progress, so a finished action can run again, as RepeatAction needs. Overrides call
// this first because their update() works through m_target. Elapsed time and target live in the
// action itself, so one instance can drive only one node at a time.
void Action::start(Node* target) {
    m_target = target;
    m_elapsed = 0.0;
    m_done = false;
}

// Returns the part of dt left after the end, for a sequence to pass on: with a duration of 0.5 and
// 0.48 elapsed, a step of 0.05 returns 0.03. A duration of zero or less finishes on the first step
// and hands back the whole dt. The last update always gets exactly 1, and the max hides the tiny
// shortfall that kTimeEpsilon permits.
double Action::step(double dt) {
    m_elapsed += dt;
    if (m_duration <= 0.f || m_elapsed + kTimeEpsilon >= m_duration) {
        update(1.f);
        m_done = true;
        return std::max(0.0, m_elapsed - std::max(0.f, m_duration));
    }
    update(static_cast<float>(m_elapsed / m_duration));
    return 0.0;
}

// The null target is also a signal: composites test it after stepping a part to learn that they
// were stopped meanwhile.
void Action::stop() { m_target = nullptr; }

namespace {

// Returning b itself at the end avoids the rounding error of a + (b - a), so actions land exactly
// on their goal.
float lerp(float a, float b, float t) { return t >= 1.f ? b : a + (b - a) * t; }

// ---------------------------------------------------------- property actions

class MoveAction final : public Action {
public:
    MoveAction(float d, Vec2 v, bool relative) : Action(d), m_value(v), m_relative(relative) {}
    void start(Node* target) override {
        Action::start(target);
        // The origin is read at start, not at construction, so a move inside a sequence sets out
        // from wherever the previous part left the node, and a repeated MoveBy adds up.
        m_from = target->getPosition();
        m_to = m_relative ? m_from + m_value : m_value;
    }
    void update(float t) override {
        // Writes an absolute position each time, so anything else that moves the node during the
        // action is overwritten.
        m_target->setPosition(Vec2{lerp(m_from.x, m_to.x, t), lerp(m_from.y, m_to.y, t)});
    }

private:
    Vec2 m_value, m_from, m_to;
    bool m_relative;
};

class ScaleAction final : public Action {
public:
    ScaleAction(float d, float sx, float sy, bool relative)
        : Action(d), m_sx(sx), m_sy(sy), m_relative(relative) {}
    void start(Node* target) override {
        Action::start(target);
        m_fromX = target->getScaleX();
        m_fromY = target->getScaleY();
        // The relative form multiplies: a factor of 2 on a scale of 1.5 ends at 3.
        m_toX = m_relative ? m_fromX * m_sx : m_sx;
        m_toY = m_relative ? m_fromY * m_sy : m_sy;
    }
    void update(float t) override { m_target->setScale(lerp(m_fromX, m_toX, t), lerp(m_fromY, m_toY, t)); }

private:
    float m_sx, m_sy, m_fromX = 1.f, m_fromY = 1.f, m_toX = 1.f, m_toY = 1.f;
    bool m_relative;
};

class RotateAction final : public Action {
public:
    RotateAction(float d, float degrees, bool relative) : Action(d), m_value(degrees), m_relative(relative) {}
    void start(Node* target) override {
        Action::start(target);
        m_from = target->getRotation();
        if (m_relative) {
            m_delta = m_value;
            m_end = m_from + m_value;
        } else {
            // Picks the shorter way round. fmod leaves a value strictly between -360 and 360, so
            // one correction is enough: from 350 to 10 the difference is -340, which becomes +20.
            float diff = std::fmod(m_value - m_from, 360.f);
            if (diff > 180.f) diff -= 360.f;
            if (diff < -180.f) diff += 360.f;
            m_delta = diff;
            m_end = m_value;  // the angle asked for, not an equivalent one
        }
    }
    // In the example above the angle climbs towards 370 and the last update sets 10, the same
    // direction on screen.
    void update(float t) override { m_target->setRotation(t >= 1.f ? m_end : m_from + m_delta * t); }

private:
    float m_value, m_from = 0.f, m_delta = 0.f, m_end = 0.f;
    bool m_relative;
};

class FadeAction final : public Action {
public:
    FadeAction(float d, uint8_t to) : Action(d), m_to(to) {}
    void start(Node* target) override {
        Action::start(target);
        m_from = target->getOpacity();
    }
    void update(float t) override {
        float v = lerp(static_cast<float>(m_from), static_cast<float>(m_to), t);
        // Rounds to the nearest level instead of cutting off, and clamps first because the value
        // must fit in a uint8_t.
        m_target->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 255.f))));
    }

private:
    uint8_t m_to, m_from = 255;
};

class AnimateAction final : public Action {
public:
    // The base class is initialised before m_frames, so frames.size() is read before the vector is
    // moved from. The composites and EaseAction rely on the same order.
    AnimateAction(std::vector<std::string> frames, float delay)
        : Action(delay * static_cast<float>(frames.size())), m_frames(std::move(frames)) {}
    void start(Node* target) override {
        Action::start(target);
        // No frame has index -1, so the first update after every start sets an image, even on a
        // repeat.
        m_shown = -1;
    }
    void update(float t) override {
        if (m_frames.empty()) return;
        int n = static_cast<int>(m_frames.size());
        // Equal shares of the duration per frame: of 4 frames, t = 0.5 shows index 2. At t = 1 the
        // product is 4, which min pulls back to the last index, 3.
        int index = std::min(n - 1, static_cast<int>(t * static_cast<float>(n)));
        if (index != m_shown) {
            m_shown = index;
            m_target->setImage(m_frames[static_cast<size_t>(index)]);
        }
    }

private:
    std::vector<std::string> m_frames;
    int m_shown = -1;
};

class DelayAction final : public Action {
public:
    explicit DelayAction(float d) : Action(d) {}
    void update(float) override {}
};

// ----------------------------------------------------------- instant actions

class InstantAction final : public Action {
public:
    explicit InstantAction(std::function<void(Node*)> fn) : Action(0.f), m_fn(std::move(fn)) {}
    void update(float) override {
        // An easing wrapper calls update() directly and bypasses m_done, so this flag is what
        // limits the callback to one call per start. It is set before the call so that a callback
        // leading back here cannot fire twice.
        if (!m_fired) {
            m_fired = true;
            m_fn(m_target);
        }
    }
    void start(Node* target) override {
        Action::start(target);
        m_fired = false;
    }

private:
    std::function<void(Node*)> m_fn;
    bool m_fired = false;
};

// --------------------------------------------------------------- composition

// Composites move their parts by stepping them, so time left over by one part
// flows into the next. update(t) (used when a composite is eased) advances to
// the matching time.
class Composite : public Action {
protected:
    using Action::Action;
    // Turns progress into a time step: with a duration of 2 and 0.3 elapsed, t = 0.25 asks for 0.5
    // and steps 0.2. A t that does not advance is ignored, since parts cannot run backwards.
    void update(float t) override {
        double wanted = static_cast<double>(t) * m_duration;
        if (wanted > m_elapsed) step(wanted - m_elapsed);
    }
};

class SequenceAction final : public Composite {
public:
    explicit SequenceAction(std::vector<ActionPtr> parts) : Composite(total(parts)), m_parts(std::move(parts)) {}
    void start(Node* target) override {
        Action::start(target);
        m_current = 0;
        if (!m_parts.empty()) m_parts[0]->start(target);
    }
    // One step can cross several parts. With parts of 0.5 s and 1 s, a first step of 0.6 finishes
    // the first, which returns 0.1, and the second starts and receives that 0.1. An empty sequence
    // is done at once and returns all of dt.
    double step(double dt) override {
        m_elapsed += dt;
        double left = dt;
        while (m_current < m_parts.size()) {
            Action* part = m_parts[m_current].get();
            left = part->step(left);
            if (!m_target) return 0.0;  // a callback stopped this sequence
            if (!part->isDone()) return 0.0;
            part->stop();
            // The next part starts only after the previous one has ended, so it reads the node's
            // state as that part left it.
            if (++m_current < m_parts.size()) m_parts[m_current]->start(m_target);
        }
        m_done = true;
        return left;
    }
    void stop() override {
        // Only the current part is live: earlier ones were stopped in step() and later ones never
        // started. After the last part m_current equals the size and nothing is left to stop.
        if (m_current < m_parts.size()) m_parts[m_current]->stop();
        Action::stop();
    }

private:
    static float total(const std::vector<ActionPtr>& parts) {
        float sum = 0.f;
        for (const auto& p : parts) sum += p->getDuration();
        return sum;
    }
    std::vector<ActionPtr> m_parts;
    size_t m_current = 0;
};

class SpawnAction final : public Composite {
public:
    explicit SpawnAction(std::vector<ActionPtr> parts) : Composite(longest(parts)), m_parts(std::move(parts)) {}
    void start(Node* target) override {
        Action::start(target);
        for (auto& p : m_parts) p->start(target);
    }
    // Each unfinished part gets the full dt, and the spawn is done when none remains. The time
    // left over is measured against the longest part, not taken from the parts: with 0.2 s and 0.5
    // s, a first step of 0.6 returns 0.1.
    double step(double dt) override {
        m_elapsed += dt;
        bool all = true;
        for (auto& p : m_parts) {
            if (p->isDone()) continue;
            p->step(dt);
            // A part's callback may have stopped the whole spawn, which already stopped the
            // remaining parts, so the loop must not step them.
            if (!m_target) return 0.0;
            if (p->isDone()) p->stop(); else all = false;
        }
        if (!all) return 0.0;
        m_done = true;
        return std::max(0.0, m_elapsed - m_duration);
    }
    void stop() override {
        // Finished parts were stopped in step() when they ended, so they are skipped here.
        for (auto& p : m_parts)
            if (!p->isDone()) p->stop();
        Action::stop();
    }

private:
    static float longest(const std::vector<ActionPtr>& parts) {
        float m = 0.f;
        for (const auto& p : parts) m = std::max(m, p->getDuration());
        return m;
    }
    std::vector<ActionPtr> m_parts;
};

class RepeatAction final : public Composite {
public:
    // Repeating forever gives an infinite duration, which carries into the total of an enclosing
    // sequence or spawn.
    RepeatAction(ActionPtr inner, unsigned times)
        : Composite(times == kForever ? std::numeric_limits<float>::infinity()
                                      : inner->getDuration() * static_cast<float>(times)),
          m_inner(std::move(inner)), m_times(times) {}
    static constexpr unsigned kForever = 0xFFFFFFFFu;

    void start(Node* target) override {
        Action::start(target);
        m_count = 0;
        // Zero repeats are done before any step and never start the inner action; step() then
        // passes its dt through untouched.
        if (m_times == 0) m_done = true; else m_inner->start(target);
    }
    double step(double dt) override {
        if (m_done) return dt;
        m_elapsed += dt;
        double left = dt;
        // A long dt can hold several rounds: with an inner action of 0.1 s, a step of 0.25
        // completes two and puts 0.05 into the third.
        while (true) {
            left = m_inner->step(left);
            if (!m_target) return 0.0;
            if (!m_inner->isDone()) return 0.0;
            m_inner->stop();
            // The short circuit leaves m_count alone when repeating forever, so it cannot
            // overflow.
            if (m_times != kForever && ++m_count >= m_times) {
                m_done = true;
                return left;
            }
            // A fresh start makes relative actions measure from the node's present state, so each
            // round continues from the last.
            m_inner->start(m_target);
            // An instant body repeats once per frame, never in a tight loop.
            if (m_inner->getDuration() <= 0.f) return 0.0;
        }
    }
    void stop() override {
        if (!m_inner->isDone()) m_inner->stop();
        Action::stop();
    }

private:
    ActionPtr m_inner;
    unsigned m_times;
    unsigned m_count = 0;
};

// -------------------------------------------------------------------- easing

enum class Ease { In, Out, InOut };

// Takes its inner action's duration and bends only the progress. The inner action is driven
// through update(), never through step(), so a property action inside keeps no time of its own,
// while a composite turns the progress back into steps.
class EaseAction final : public Action {
public:
    EaseAction(ActionPtr inner, Ease ease) : Action(inner->getDuration()), m_inner(std::move(inner)), m_ease(ease) {}
    void start(Node* target) override {
        Action::start(target);
        m_inner->start(target);
    }
    // Halfway through, In has covered about 0.29 of the way, Out about 0.71 and InOut 0.5. The end
    // is passed on as exactly 1, free of sine rounding, so the inner action reaches its precise
    // goal.
    void update(float t) override {
        constexpr float kHalfPi = 1.57079632679f;
        float e = t;
        if (t >= 1.f) e = 1.f;
        else if (m_ease == Ease::In) e = 1.f - std::cos(t * kHalfPi);
        else if (m_ease == Ease::Out) e = std::sin(t * kHalfPi);
        else e = -0.5f * (std::cos(2.f * kHalfPi * t) - 1.f);
        m_inner->update(e);
    }
    void stop() override {
        m_inner->stop();
        Action::stop();
    }

private:
    ActionPtr m_inner;
    Ease m_ease;
};

template <class T, class... A>
ActionPtr makeAction(A&&... args) { return ActionPtr(new T(std::forward<A>(args)...)); }

}  // namespace

ActionPtr MoveTo(float d, Vec2 p) { return makeAction<MoveAction>(d, p, false); }
ActionPtr MoveBy(float d, Vec2 v) { return makeAction<MoveAction>(d, v, true); }
ActionPtr ScaleTo(float d, float s) { return makeAction<ScaleAction>(d, s, s, false); }
ActionPtr ScaleTo(float d, float sx, float sy) { return makeAction<ScaleAction>(d, sx, sy, false); }
ActionPtr ScaleBy(float d, float f) { return makeAction<ScaleAction>(d, f, f, true); }
ActionPtr RotateTo(float d, float deg) { return makeAction<RotateAction>(d, deg, false); }
ActionPtr RotateBy(float d, float deg) { return makeAction<RotateAction>(d, deg, true); }
ActionPtr FadeTo(float d, uint8_t o) { return makeAction<FadeAction>(d, o); }
ActionPtr FadeIn(float d) { return makeAction<FadeAction>(d, uint8_t{255}); }
ActionPtr FadeOut(float d) { return makeAction<FadeAction>(d, uint8_t{0}); }
ActionPtr DelayTime(float d) { return makeAction<DelayAction>(d); }
// The callback must not be empty: calling an empty std::function throws std::bad_function_call,
// and that would happen when the action runs, not here.
ActionPtr CallFunc(std::function<void()> cb) {
    return makeAction<InstantAction>([cb = std::move(cb)](Node*) { cb(); });
}
ActionPtr Animate(std::vector<std::string> frames, float delay) {
    return makeAction<AnimateAction>(std::move(frames), delay);
}
ActionPtr Show() { return makeAction<InstantAction>([](Node* n) { n->setVisible(true); }); }
ActionPtr Hide() { return makeAction<InstantAction>([](Node* n) { n->setVisible(false); }); }
ActionPtr RemoveSelf() { return makeAction<InstantAction>([](Node* n) { n->removeFromParent(); }); }
ActionPtr Sequence(std::vector<ActionPtr> a) { return makeAction<SequenceAction>(std::move(a)); }
ActionPtr Spawn(std::vector<ActionPtr> a) { return makeAction<SpawnAction>(std::move(a)); }
// The largest unsigned value equals kForever, so passing it repeats without end.
ActionPtr Repeat(ActionPtr a, unsigned times) { return makeAction<RepeatAction>(std::move(a), times); }
ActionPtr RepeatForever(ActionPtr a) { return makeAction<RepeatAction>(std::move(a), RepeatAction::kForever); }
ActionPtr EaseSineIn(ActionPtr a) { return makeAction<EaseAction>(std::move(a), Ease::In); }
ActionPtr EaseSineOut(ActionPtr a) { return makeAction<EaseAction>(std::move(a), Ease::Out); }
ActionPtr EaseSineInOut(ActionPtr a) { return makeAction<EaseAction>(std::move(a), Ease::InOut); }

}  // namespace sky
