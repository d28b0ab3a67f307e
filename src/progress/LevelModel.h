// The level badge: one of ten backgrounds, one per band of five levels, with
// the level number on it. Built from "model/LevelModel.csb" of the current
// layout folder; the HUD and both level popups show one.
//
// Ownership: the parent that adds the badge owns it; the badge owns its layout.
//
// Thread rule: game thread only.
#pragma once

#include "base/Ref.h"
#include "scene/Node.h"

namespace sky {
class TextAtlas;
}

class LevelModel : public sky::Node {
public:
    static constexpr int BACKGROUNDS = 10;
    static constexpr int LEVELSPERBACKGROUND = 5;

    /// A badge that shows nothing yet; null (logged by the loader) without its layout.
    static sky::RefPtr<LevelModel> create();

    /// Shows `level`: background ceil(level / 5), the number on it. Ignored
    /// when that level is shown already.
    void update(int level);
    using sky::Node::update;  // the per-frame update(float) stays in reach
    int getShownLevel() const { return m_level; }
    /// The background shown now, 1 to 10, or 0 before the first update.
    int getShownBackground() const;

    const char* typeName() const override { return "LevelModel"; }

private:
    LevelModel() = default;
    bool init();

    sky::Node* m_backgrounds[BACKGROUNDS] = {};  // in the layout tree
    sky::TextAtlas* m_number = nullptr;          // in the layout tree
    int m_level = -1;
};
