// One of the three static lines of the battle area: a plain node carrying a
// box body as wide as the screen and LINEHEIGHT high, centred on the node.
//
// Thread rule: game thread only.
#pragma once

#include "base/Ref.h"
#include "scene/Node.h"

class CollideLine : public sky::Node {
public:
    /// Pixels; thick enough that a bullet at full speed is seen overlapping it.
    static constexpr float LINEHEIGHT = 30.f;

    /// A line of kind group `group` (KindGroup), `width` pixels wide.
    static sky::RefPtr<CollideLine> create(int group, float width);
    CollideLine() = default;

    int getGroup() const { return m_group; }
    const char* typeName() const override { return "CollideLine"; }

private:
    int m_group = 0;
};
