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

bool leapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

Reading read(const std::string& text, Ko::DATE* stamp) {
    if (text.empty()) return Reading::Missing;
    const std::vector<std::string> pieces = Ko::StringUtils::split(text, ":");
    if (pieces.size() != 6 || !std::all_of(pieces.begin(), pieces.end(), wholeNumber))
        return Reading::NotADate;
    const Ko::DATE d = Ko::DateUtils::stringToMyDate(text);
    static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.month < 1 || d.month > 12 || d.day < 1) return Reading::NotADate;
    const int monthDays = d.month == 2 && leapYear(d.year) ? 29 : kMonthDays[d.month - 1];
    if (d.day > monthDays || d.hour > 23 || d.minute > 59 || d.second > 59) return Reading::NotADate;
    if (d.year < EARLIESTYEAR) return Reading::TooEarly;
    *stamp = d;
    return Reading::Good;
}

}  // namespace OffLineStamp
