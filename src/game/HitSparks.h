// The sparks where bullets hit: "res/bullet/blast.png" at the point, at half
// size and turned by a whole number of degrees from 0 to 90, growing to full
// size in 0.1 s and then gone.
//
// A busy battle makes some fifty hits a frame, so the sparks are kept rather
// than made: each sprite is created the first time every existing one is busy,
// hidden when its spark ends and shown again for a later hit. They are driven
// by this node's per-frame update, not by actions, so a hit allocates nothing
// once the pool has grown to the battle's needs.
//
// Bound: at most MAXSPARKS sprites; the heaviest battle we measure (300
// bullets, 30 obstacles) keeps about 320 showing at once. A hit while all of
// them are showing restarts the oldest spark (the one closest to its end) at
// the new point, so an even busier screen loses the tails of old sparks, never
// a new one.
//
// Timing follows the actions' rule: a spark ends, at full size and hidden, on
// the first frame whose summed time reaches 0.1 s. The node updates only while
// it is running and not paused, so the sparks freeze with the engine in the
// background and, like the HUD's other effects, keep playing behind a popup.
//
// Space: the sprites are children of this node's parent, drawn among the
// parent's other children at z-order 0; points are world pixels.
//
// Ownership: the parent holds this node and, with it, the sprites; this node
// keeps its own references to the sprites so that it can reuse them.
//
// Thread rule: game thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/Node.h"

namespace sky {
class Sprite;
}

class HitSparks final : public sky::Node {
public:
    static constexpr size_t MAXSPARKS = 512;
    static constexpr float BEGINSCALE = 0.5f;
    static constexpr float ENDSCALE = 1.f;
    static constexpr int MAXTURN = 90;        ///< degrees clockwise
    static constexpr float SPARKTIME = 0.1f;  ///< seconds

    HitSparks();
    ~HitSparks() override;

    /// Shows a spark at `worldPoint` (pixels); the node must have a parent.
    void addSpark(sky::Vec2 worldPoint);
    /// Sprites made so far (shown and idle).
    size_t getSpriteCount() const { return m_sparks.size(); }
    /// Sparks showing now.
    size_t getLiveCount() const { return m_live; }

    void update(float dt) override;
    const char* typeName() const override { return "HitSparks"; }

private:
    struct Spark {
        sky::RefPtr<sky::Sprite> sprite;
        double elapsed;  // seconds, summed as the actions sum them
    };
    Spark& nextSpark(sky::Node& layer);

    // A ring in the order the sparks started: the m_live showing ones run from
    // m_oldest, the idle ones follow them. Every spark lasts as long, so they
    // also end in this order.
    std::vector<Spark> m_sparks;
    size_t m_oldest = 0;
    size_t m_live = 0;
};
