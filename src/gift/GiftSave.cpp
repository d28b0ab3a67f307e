/*
 * Turns the gift boxes into one line of text and back, without touching the board. Both directions
 * share the same entry names, so a change to one needs the same change in the other. With 5 slots,
 * "2:0;owed:3;high:1" reads as a blue box in slot 2, three owed and a red box with slot -1.
 */
#include "gift/GiftSave.h"

#include "util/StringUtils.h"

namespace GiftSave {

namespace {
// Four digits at most: more boxes than that is no save the game wrote.
bool wholeNumber(const std::string& piece) {
    if (piece.empty() || piece.size() > 4) return false;
    for (char c : piece)
        if (c < '0' || c > '9') return false;
    return true;
}
}  // namespace

Boxes read(const std::string& text, int slots, int* damaged) {
    Boxes saved;
    *damaged = 0;
    if (text.empty()) return saved;
    int openRed = 0;
    for (const std::string& piece : Ko::StringUtils::split(text, ";")) {
        const size_t colon = piece.find(':');
        const std::string name = piece.substr(0, colon);
        const std::string value = colon == std::string::npos ? "" : piece.substr(colon + 1);
        // Checking the digits first keeps signs, letters and overlong numbers away from str2int;
        // -1 marks a value that is missing or unusable.
        const int number = wholeNumber(value) ? Ko::StringUtils::str2int(value) : -1;
        if (number < 0) {
            ++*damaged;
        } else if (name == "owed") {
            saved.owed = number;
        } else if (name == "high") {
            // openRed runs on across entries: with 5 slots, "high:3;high:4" gives five boxes, and
            // the surplus isn't counted as damage.
            for (int i = 0; i < number && openRed < slots; ++i, ++openRed)
                saved.boxes.push_back({-1, GiftLevel::High});
        } else if (wholeNumber(name) && Ko::StringUtils::str2int(name) < slots &&
                   number <= static_cast<int>(GiftLevel::High)) {
            saved.boxes.push_back({Ko::StringUtils::str2int(name), static_cast<GiftLevel>(number)});
        } else {
            ++*damaged;
        }
    }
    return saved;
}

std::string write(const Boxes& boxes) {
    std::string text;
    int redOpen = 0;
    for (const Box& box : boxes.boxes) {
        if (box.slot < 0) {
            // Adds one for a red box only; a blue box without a slot leaves no trace in the text.
            redOpen += box.level == GiftLevel::High;
            continue;
        }
        text += std::to_string(box.slot) + ":" + std::to_string(static_cast<int>(box.level)) + ";";
    }
    text += "owed:" + std::to_string(boxes.owed);
    if (redOpen > 0) text += ";high:" + std::to_string(redOpen);
    return text;
}

}  // namespace GiftSave
