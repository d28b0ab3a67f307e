// A counter's text that must stay between its icon and the end of its
// background: the room is measured once from the layout, and every new text
// shrinks to it when it is too long ("$123,456B"), keeping the authored font
// size otherwise. The text stays centred where the layout put it.
//
// Thread rule: game thread only.
#pragma once

namespace sky {
class Node;
class Text;
}  // namespace sky

class CounterFit {
public:
    /// Design pixels kept free between the text and the icon or the background's end.
    static constexpr float GAP = 10.f;

    CounterFit() = default;
    /// Reads the room of `text` from where `icon` and `background` stand now; any of them
    /// null (a layout without them) leaves the text alone.
    CounterFit(const sky::Text* text, const sky::Node* icon, const sky::Node* background);

    /// Gives `text` the authored font size, or a smaller one that fits the room.
    void fit(sky::Text* text) const;

    /// The widest text, in the text's parent's space; 0 when there is no room to keep.
    float getMaxWidth() const { return m_maxWidth; }

private:
    float m_maxWidth = 0.f;
    float m_fontSize = 0.f;
};
