// Reading the members of one configuration row the way every battle catalogue
// does: a missing member, or one of another JSON type, reads as 0 (or empty);
// big values are strings in plain digits or scientific notation.
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "util/BigNum.h"

namespace battle_config {

int readInt(const rapidjson::Value& row, const char* key);
float readFloat(const rapidjson::Value& row, const char* key);
std::string readString(const rapidjson::Value& row, const char* key);
/// "2.5e3" reads as 2500; a missing or empty text, or one that is not a number,
/// reads as 0.
BigNum readBigNum(const rapidjson::Value& row, const char* key);

}  // namespace battle_config
