// The "no video ready" notice of a popup's video button: it rests behind the
// button and, when no video can be shown, slides out above it and back
// (GameMgr::adNotReadyAction).
//
// Thread rule: game thread only.
#pragma once

namespace sky {
class Node;
}

namespace AdTip {
/// Puts `tip` where `button` stands; either may be null (nothing happens).
void place(sky::Node* tip, const sky::Node* button);
/// Slides `tip` out to just above `button` (half of each height above the
/// button's centre), waits, and slides it back behind the button.
void show(sky::Node* tip, const sky::Node* button);
}  // namespace AdTip
