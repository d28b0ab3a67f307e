// What a configuration document means, read independently of the readers
// under test: the same strict parse, and a member looked up the way every
// reader of the game's files means it (with a name given twice the first one
// counts).
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace fuzzdata {

inline std::string text(const rapidjson::Value& v) {
    return std::string(v.GetString(), v.GetStringLength());
}

/// The first member named `name`; null when there is none or `object` is not an object.
inline const rapidjson::Value* firstMember(const rapidjson::Value& object, const std::string& name) {
    if (!object.IsObject()) return nullptr;
    for (auto m = object.MemberBegin(); m != object.MemberEnd(); ++m)
        if (text(m->name) == name) return &m->value;
    return nullptr;
}

/// The member's string, or empty when it is missing or not a string.
inline std::string stringMember(const rapidjson::Value& object, const std::string& name) {
    const rapidjson::Value* v = firstMember(object, name);
    return v && v->IsString() ? text(*v) : std::string();
}

/// Strict JSON with valid UTF-8, as the game parses its files; false (doc null)
/// for an empty or bad text. A whole UTF-8 byte order mark may lead; a text
/// that starts with a byte of one but not the whole mark is bad UTF-8 (RapidJSON
/// alone would drop those bytes).
inline bool parseStrict(const std::string& json, rapidjson::Document& doc) {
    constexpr unsigned kFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;
    doc.Parse<kFlags>(json.data(), json.size());
    const unsigned char lead = json.empty() ? 0 : static_cast<unsigned char>(json[0]);
    const bool brokenMark =
        (lead == 0xEF || lead == 0xBB || lead == 0xBF) && json.compare(0, 3, "\xEF\xBB\xBF") != 0;
    if (json.empty() || brokenMark || doc.HasParseError()) {
        doc.SetNull();
        return false;
    }
    return true;
}

}  // namespace fuzzdata
