// The first-run guide: until the player has once put a turret on the front row,
// a hand carries a faint copy of a waiting plane from its idle slot to a free
// front slot, over and over, under the line "Drag a plane to the front row".
//
// The guide checks the board ten times a second: while a turret is being
// dragged it hides; as soon as a front slot holds a turret it marks the player
// record (User::setDragGuideDone) and removes itself. With no plane waiting in
// the idle rows it shows nothing until one arrives.
//
// Ownership: added to the HUD's effect layer, which owns it.
//
// Thread rule: game thread only.
#pragma once

#include "scene/Node.h"

namespace sky {
class Sprite;
class Text;
}  // namespace sky

class TowerFoot;

class DragGuide : public sky::Node {
public:
    /// Seconds of one pass of the hand from the plane to the front slot.
    static constexpr float MOVETIME = 1.2f;
    /// Node name, for finding the guide on screen.
    static constexpr const char* NAME = "dragGuide";

    /// A guide for the board of TowerFootMgr; null when the player has done the
    /// drag already.
    static sky::RefPtr<DragGuide> create();

    /// The slots the hand currently goes from and to (null while hidden).
    const TowerFoot* getFrom() const { return m_from; }
    const TowerFoot* getTo() const { return m_to; }

    const char* typeName() const override { return "DragGuide"; }

protected:
    void onEnter() override;
    void onExit() override;

private:
    DragGuide() = default;
    void build();
    void check();
    void startPass();

    sky::Sprite* m_hand = nullptr;  // children of this node
    sky::Sprite* m_ghost = nullptr;
    sky::Text* m_text = nullptr;
    const TowerFoot* m_from = nullptr;  // board slots, alive for the whole run
    const TowerFoot* m_to = nullptr;
};
