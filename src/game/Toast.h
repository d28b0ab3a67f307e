// A short message over everything: fades in, stays a second, fades out and
// removes itself (1.4 s in all). Shows the layout "model/Toast.csb" of the
// screen's layout folder, whose "desText" carries the message.
//
// Ownership: the running scene holds the toast until it removes itself.
//
// Thread rule: game thread only.
#pragma once

#include <string>

#include "scene/Node.h"

namespace sky {
class Text;
}

class Toast : public sky::Node {
public:
    static constexpr float FADEINTIME = 0.2f;   ///< seconds
    static constexpr float DELAYTIME = 1.0f;    ///< seconds
    static constexpr float FADEOUTTIME = 0.2f;  ///< seconds

    /// A toast at the centre of the visible area, added to the running scene at
    /// z-order 100. Without a running scene it has nowhere to show: null. A
    /// missing layout is reported once by the loader; the toast then shows nothing.
    static Toast* create();

    /// Shows `text` and starts the fade in, wait and fade out.
    void setText(const std::string& text);

    /// A toast showing `text`: the one call for a short notice ("Wave lost",
    /// "No More Parking Space"). Null without a running scene.
    static Toast* show(const std::string& text);

    const char* typeName() const override { return "Toast"; }

private:
    Toast() = default;

    sky::Text* m_desText = nullptr;  // part of this node's tree
};
