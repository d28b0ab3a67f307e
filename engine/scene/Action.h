// Actions: changes of a node's properties over time. An action is data: which
// property, over how many seconds, with which easing. Run one with
// Node::runAction; the node keeps it until it ends or is stopped.
//
// Timing is exact: an action of d seconds, stepped in frames, ends on the
// first frame whose accumulated time reaches d, and leaves the property at its
// exact end value. Time left over at the end of one part of a sequence goes to
// the next part in the same frame.
//
// An action object runs on one node at a time; build a new one per node (the
// factory functions below are cheap). Once it has ended or been stopped it may
// run again, from its start: that is how a repeated effect avoids allocating.
//
// Thread rule: game thread only.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace sky {

class Node;

class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    /// Total length in seconds (0 for instant actions; infinity for repeat forever).
    float getDuration() const { return m_duration; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    Node* getTarget() const { return m_target; }
    bool isDone() const;

    // Driven by the action manager and by composite actions.
    virtual void start(Node* target);
    /// Advances by dt seconds; returns the part of dt left unused once the action
    /// has ended (0 while it runs).
    virtual double step(double dt);
    /// Applies progress t in [0, 1] (eased actions pass eased values).
    virtual void update(float t) = 0;
    virtual void stop();

protected:
    explicit Action(float duration) : m_duration(duration) {}

    Node* m_target = nullptr;
    float m_duration;
    double m_elapsed = 0.0;
    bool m_done = false;

private:
    int m_tag = kNoTag;
};

using ActionPtr = RefPtr<Action>;

// --- Property actions (durations in seconds)
ActionPtr MoveTo(float duration, Vec2 position);
ActionPtr MoveBy(float duration, Vec2 delta);
ActionPtr ScaleTo(float duration, float scale);
ActionPtr ScaleTo(float duration, float scaleX, float scaleY);
ActionPtr ScaleBy(float duration, float factor);
/// Turns to an angle (degrees clockwise) the shorter way round.
ActionPtr RotateTo(float duration, float degrees);
ActionPtr RotateBy(float duration, float degrees);
/// Opacity 0..255.
ActionPtr FadeTo(float duration, uint8_t opacity);
ActionPtr FadeIn(float duration);
ActionPtr FadeOut(float duration);
ActionPtr DelayTime(float duration);
ActionPtr CallFunc(std::function<void()> callback);
/// Shows each image in turn, `delayPerFrame` seconds each, on a Sprite target
/// (or any node with an image: see Node subclasses overriding setImage).
ActionPtr Animate(std::vector<std::string> framePaths, float delayPerFrame);
ActionPtr Show();
ActionPtr Hide();
ActionPtr RemoveSelf();

// --- Composition
ActionPtr Sequence(std::vector<ActionPtr> actions);
/// Runs all at once; lasts as long as the longest.
ActionPtr Spawn(std::vector<ActionPtr> actions);
ActionPtr Repeat(ActionPtr action, unsigned times);
ActionPtr RepeatForever(ActionPtr action);
ActionPtr EaseSineIn(ActionPtr action);
ActionPtr EaseSineOut(ActionPtr action);
ActionPtr EaseSineInOut(ActionPtr action);

template <class... A>
ActionPtr Sequence(ActionPtr first, A... rest) { return Sequence(std::vector<ActionPtr>{first, rest...}); }
template <class... A>
ActionPtr Spawn(ActionPtr first, A... rest) { return Spawn(std::vector<ActionPtr>{first, rest...}); }

}  // namespace sky
