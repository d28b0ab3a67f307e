// Draws the life labels of the obstacles in battle once more, above the HUD, so
// that no gauge or HUD piece standing in the battle field ever covers a life
// number. The labels stay in their obstacles (which draw them below the HUD as
// before); this node only repeats them where they already are.
//
// Ownership: a child of the HUD's effect layer; it points at nothing between
// frames (the obstacle registry is read at every draw).
//
// Thread rule: game thread only.
#pragma once

#include "scene/Node.h"

class LifeOverlay : public sky::Node {
public:
    static constexpr const char* NAME = "lifeOverlay";

    static sky::RefPtr<LifeOverlay> create();

    void draw(sky::Renderer& renderer, const sky::Affine& world, float opacity) override;
    const char* typeName() const override { return "LifeOverlay"; }

private:
    LifeOverlay() = default;
};
