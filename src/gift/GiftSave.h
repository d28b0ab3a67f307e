// The stored text of the player's gift boxes ("giftBoxes"): "<slot>:<level>"
// for each box on the board (level 0 blue, 1 red), "owed:<n>" for the blue
// boxes still owed and "high:<n>" for red boxes whose popup was open, joined
// by ";". Reading takes any text: what is not one of these entries is counted
// as damage and left out.
//
// Thread rule: any thread (pure functions).
#pragma once

#include <string>
#include <vector>

#include "gift/GiftTypes.h"

namespace GiftSave {

/// A box of the save; `slot` is -1 for a red box behind its open popup.
struct Box {
    int slot = -1;
    GiftLevel level = GiftLevel::Normal;
};

struct Boxes {
    std::vector<Box> boxes;  // in text order
    int owed = 0;            // 0 to 9999
};

/// Reads `text` for a board of `slots` slots: slot entries name 0 to slots-1,
/// the "high" entries together count at most `slots` boxes. `damaged` gets the number of entries
/// left out. An empty text reads as no boxes.
Boxes read(const std::string& text, int slots, int* damaged);
/// The text that reads back as `boxes`.
std::string write(const Boxes& boxes);

}  // namespace GiftSave
