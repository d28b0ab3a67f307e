// A battery gauge of a long buff: four cells that fill by width, minutes and
// seconds under it, and the buff's icon. The HUD shows two (kind SPEEDUP and
// AUTOMERGE) that open the buff's popup when tapped; the popup shows one more
// with its button switched off.
//
// Layout "model/BuffPorgressTimer.csb": image views "battery1".."battery4",
// texts "time1" (minutes), "time2" (seconds), "time3" (left as it is), sprite
// "flag", button "battery" (the whole gauge).
//
// Ownership: the parent owns the gauge; the gauge owns its layout.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "base/Color.h"
#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/Node.h"

namespace sky {
class Button;
class ImageView;
class Sprite;
class Text;
}  // namespace sky

class BuffTimer : public sky::Node {
public:
    static constexpr int SPEEDUP = 0;
    static constexpr int AUTOMERGE = 1;
    static constexpr int CELLS = 4;

    /// A gauge of `kind`, or null (logged) without its layout.
    static sky::RefPtr<BuffTimer> create(int kind);

    /// A gauge of `kind` that takes the place (parent, position, scale, z-order)
    /// and the name of the placeholder `name` below `root`, the placeholder removed, with
    /// `secondsPerCell`; null (nothing changed) without either.
    static BuffTimer* replacePlaceholder(sky::Node* root, const std::string& name, int kind, int secondsPerCell);

    /// Loads the layout, empties the cells, shows "00" "00" and wires the button.
    bool init();
    /// Seconds each cell stands for; a full gauge holds four times as many.
    void setDurProgressBarTime(int seconds);
    /// Shows `secs` whole seconds and `millis` milliseconds left; negative values are ignored.
    void timerUpdate(int secs, int millis);
    /// Shows `seconds` left, split as timerUpdate takes them.
    void showTime(float seconds);
    /// The icon of the buff, an image path.
    void updateFlag(const std::string& path);
    /// The colour of the time texts: light on the HUD, dark on a light panel.
    void setTextColor(sky::Color3B color);
    /// Whether tapping the gauge opens the popup.
    void openListener(bool open);

    int getKind() const { return m_kind; }
    int getCapacity() const { return m_capacity; }
    /// Pixels of the cell's own space: 0 (empty) to the full cell width.
    float getCellWidth(int index) const;

    const char* typeName() const override { return "BuffTimer"; }

private:
    explicit BuffTimer(int kind) : m_kind(kind) {}
    void btnCallBack();
    void setCell(int index, float fraction);

    int m_kind;
    int m_secondsPerCell = 0;
    int m_capacity = 0;
    sky::ImageView* m_cells[CELLS] = {};  // all in the layout tree
    sky::Size m_cellSize;
    sky::Text* m_times[3] = {};
    sky::Sprite* m_flag = nullptr;
    sky::Button* m_button = nullptr;
};
