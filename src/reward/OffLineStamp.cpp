#include "reward/OffLineStamp.h"

#include <algorithm>
#include <vector>

#include "util/StringUtils.h"

namespace OffLineStamp {

namespace {

bool wholeNumber(const std::string& piece) {
    if (piece.empty() || piece.size() > 9) return false;
    return std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Reading read(const std::string& text, Ko::DATE* stamp) {
    if (text.empty()) return Reading::Missing;
    const std::vector<std::string> pieces = Ko::StringUtils::split(text, ":");
    if (pieces.size() != 6 || !std::all_of(pieces.begin(), pieces.end(), wholeNumber))
        return Reading::NotADate;
    const Ko::DATE d = Ko::DateUtils::stringToMyDate(text);
    // Within the calendar the time arithmetic knows (years 1 to 9999): a later
    // year would read as good here and then measure no absence. The game
    // never writes a leap second.
    if (!Ko::DateUtils::isRealDate(d) || d.second > 59) return Reading::NotADate;
    if (d.year < EARLIESTYEAR) return Reading::TooEarly;
    *stamp = d;
    return Reading::Good;
}

}  // namespace OffLineStamp
