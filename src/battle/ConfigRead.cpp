#include "battle/ConfigRead.h"

#include <algorithm>
#include <limits>

#include "util/StringUtils.h"

namespace battle_config {

namespace {
const rapidjson::Value* member(const rapidjson::Value& row, const char* key) {
    if (!row.IsObject()) return nullptr;
    auto it = row.FindMember(key);
    return it == row.MemberEnd() ? nullptr : &it->value;
}
}  // namespace

int readInt(const rapidjson::Value& row, const char* key) {
    const rapidjson::Value* v = member(row, key);
    return v && v->IsInt() ? v->GetInt() : 0;
}

float readFloat(const rapidjson::Value& row, const char* key) {
    const rapidjson::Value* v = member(row, key);
    if (!v || !v->IsNumber()) return 0.f;
    // Beyond the float range the conversion is undefined: such a value saturates.
    const double limit = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v->GetDouble(), -limit, limit));
}

std::string readString(const rapidjson::Value& row, const char* key) {
    const rapidjson::Value* v = member(row, key);
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : std::string();
}

BigNum readBigNum(const rapidjson::Value& row, const char* key) {
    // An empty text would make an empty number, one that prints as nothing; a
    // text like ".0" turns into an empty one on the way.
    const std::string digits =
        Ko::StringUtils::withoutLeadingZeros(Ko::StringUtils::scienceNumToStringNum(readString(row, key)));
    return digits.empty() ? BigNum(0) : BigNum(digits);
}

}  // namespace battle_config
