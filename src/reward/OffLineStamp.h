// The stored "lastOffLine" stamp: the moment the game last left the front, as
// the date text "year:month:day:hour:minute:second". A stamp that cannot be a
// real earlier visit (not six whole numbers naming a real date and time, or
// before the year the game first ran) is damage.
//
// Thread rule: any thread (pure functions).
#pragma once

#include <string>

#include "util/DateUtils.h"

namespace OffLineStamp {

/// No stamp can be older than the game: one before this year is damage.
constexpr int EARLIESTYEAR = 2024;

enum class Reading {
    Missing,   ///< an empty text: never stamped
    Good,      ///< `stamp` holds it
    NotADate,  ///< damaged: not a date and time
    TooEarly,  ///< damaged: before EARLIESTYEAR
};

/// Reads `text`; `stamp` is set only for Good.
Reading read(const std::string& text, Ko::DATE* stamp);

}  // namespace OffLineStamp
