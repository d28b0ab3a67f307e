// The price buttons of the shop rows: the grey cover of a price the player
// cannot pay takes the button's own picture (so it is as round as the button),
// and the price text sits above the cover with a dark rim, so it stays readable
// on every button colour, enabled or not.
//
// Thread rule: game thread only.
#pragma once

namespace sky {
class Button;
class Node;
class Text;
}  // namespace sky

namespace PriceButton {

/// Tint and opacity of the cover over the button's picture.
constexpr unsigned char COVERGREY = 60;
constexpr unsigned char COVEROPACITY = 150;

/// Lifts `price` above `mask` and outlines it; once, after loading the row. Null parts are skipped.
void keepReadable(sky::Text* price, const sky::Node* mask);

/// Shows or hides `mask` over `button`; shown, its first image child ("maskBg") becomes the
/// button's current picture, tinted grey, covering the button exactly.
void cover(const sky::Button* button, sky::Node* mask, bool show);

}  // namespace PriceButton
