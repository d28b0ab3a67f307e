/*
 * Turns parsed JSON into a GiftConfig, with 0 standing in for whatever cannot be used. Reader
 * looks up each value by group and key, checks its kind, and notes the name of a bad one.
 * loadGiftConfig() reads the file, runs that pass and logs the collected names in one line.
 */
#include "gift/GiftConfig.h"

#include <algorithm>
#include <limits>

#include "base/Log.h"
#include "data/ConfigFile.h"

namespace {
const char* const kFile = "Gift.json";

const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    // FindMember may only be called on an object; a value of another kind, such as an array or
    // null, counts as lacking the key.
    if (!object.IsObject()) return nullptr;
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

class Reader {
public:
    Reader(const rapidjson::Value& doc, std::string* problems) : m_doc(doc), m_problems(problems) {}

    float chance(const char* group, const char* key) {
        const rapidjson::Value* v = find(group, key);
        if (!v || !v->IsNumber()) {
            bad(group, key);
            return 0.f;
        }
        // Beyond the float range the conversion is undefined: such a value saturates.
        const double limit = std::numeric_limits<float>::max();
        return static_cast<float>(std::clamp(v->GetDouble(), -limit, limit));
    }

    int seconds(const char* group, const char* key) {
        const rapidjson::Value* v = find(group, key);
        // IsInt also turns away 30.0, which is stored as a double, and 3000000000, which is too
        // big for an int; -5 passes it and fails the second test.
        if (!v || !v->IsInt() || v->GetInt() < 0) {
            bad(group, key);
            return 0;
        }
        return v->GetInt();
    }

private:
    // A missing group yields null for each of its keys, so without "ufo" the problems name both
    // ufo.unGetTime and ufo.getTime.
    const rapidjson::Value* find(const char* group, const char* key) const {
        const rapidjson::Value* g = member(m_doc, group);
        return g ? member(*g, key) : nullptr;
    }
    void bad(const char* group, const char* key) {
        if (!m_problems) return;
        if (!m_problems->empty()) *m_problems += ", ";
        *m_problems += std::string(group) + "." + key;
    }

    // Borrowed, like m_problems: both must outlive the Reader.
    const rapidjson::Value& m_doc;
    std::string* m_problems;
};
}  // namespace

GiftConfig readGiftConfig(const rapidjson::Value& doc, std::string* problems) {
    Reader read(doc, problems);
    GiftConfig c;
    c.createProbability = read.chance("box", "create");
    c.autoOpenTime = read.seconds("box", "autoOpenTime");
    c.normalProbability = read.chance("box", "normal");
    c.higherProbability = read.chance("box", "higher");
    c.boxInterval = read.seconds("box", "time");
    c.ufoUnclaimedInterval = read.seconds("ufo", "unGetTime");
    c.ufoClaimedInterval = read.seconds("ufo", "getTime");
    return c;
}

GiftConfig loadGiftConfig() {
    rapidjson::Document doc;
    // An unreadable file has been reported by the reader: its zeros need no second line.
    if (!readConfigFile(kFile, doc)) return readGiftConfig(doc, nullptr);
    std::string problems;
    GiftConfig c = readGiftConfig(doc, &problems);
    if (!problems.empty())
        sky::logError(std::string("config/") + kFile + ": " + problems +
                      " missing or not valid (chances are numbers, times whole seconds >= 0); read as 0");
    return c;
}
