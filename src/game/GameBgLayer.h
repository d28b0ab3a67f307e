// The backdrop (view 120, z-order 1): two tall copies of the sky picture that
// slide down and leapfrog each other for ever, so the aircraft on the board
// seem to fly upward. Each copy is F visible heights tall and they overlap by
// v of that, so no gap opens at a wrap.
//
// Space: full screen at the world origin; picture positions are their lower
// edges in pixels. It scrolls by a fixed step per frame while on screen (the
// battle's pause does not stop it, the engine's does).
//
// Ownership: ViewMgr keeps the layer; the layer owns its layout.
//
// Thread rule: game thread only.
#pragma once

#include "game/ViewBase.h"

class GameBgLayer : public ViewBase {
public:
    static constexpr int ZORDER = 1;
    static constexpr float HEIGHTFACTOR = 4.5f;  ///< F: a picture's height in visible heights
    static constexpr float OVERLAP = 0.08f;      ///< v: the fraction of a picture under the other
    static constexpr int LOWERZORDER = 1;
    static constexpr int UPPERZORDER = 2;

    GameBgLayer() = default;

    /// Loads "layer/GameBgLayer.csb" of the current layout folder and lays out
    /// the two pictures; false (logged) without the layout or its "bg1" and "bg2".
    bool init();
    void enter() override;
    void exit() override;
    void onNotify(void*, int, void*) override {}
    /// One step down; the frame time is not used, the step is fixed.
    void update(float dt) override;

    sky::Node* getPicture(int which) const { return which == 0 ? m_bg1 : m_bg2; }
    /// Pixels per frame.
    float getStep() const { return m_step; }
    /// Lower-edge height a wrapped picture restarts at, and the height that wraps it.
    float getTop() const { return m_top; }
    float getLimit() const { return m_limit; }

    const char* typeName() const override { return "GameBgLayer"; }

private:
    void bgDialtion();
    /// Steps `picture`; a wrap sends it to the top, under `other`.
    void scroll(sky::Node* picture, sky::Node* other);

    sky::Node* m_bg1 = nullptr;  // in the layout tree
    sky::Node* m_bg2 = nullptr;
    float m_top = 0.f;
    float m_limit = 0.f;
    float m_step = 0.f;
};
