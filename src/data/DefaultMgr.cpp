/*
 * Serves the player record's starting values straight from the parsed JSON array: nothing is
 * indexed, so each getter scans from the front and converts the text it finds. Construction parses
 * the text and, only if that worked, checks the content once. The check and the scan share
 * isEntry, so an element reported as ignored is exactly one that lookups skip.
 */
#include "data/DefaultMgr.h"

#include <set>

#include "base/Log.h"
#include "data/ConfigFile.h"
#include "store/FileReader.h"
#include "util/StringUtils.h"

namespace {

const char* const kFile = "config/Default.json";

bool isEntry(const rapidjson::Value& e) {
    // The order matters: rapidjson's operator[] asserts on a member that is not there, so
    // HasMember has to come before each access.
    return e.IsObject() && e.HasMember("attritude") && e["attritude"].IsString() && e.HasMember("value") &&
           e["value"].IsString();
}

}  // namespace

DefaultMgr* DefaultMgr::getInstance() {
    // Built on the first call and never deleted, so the pointer stays good until the process ends.
    static DefaultMgr* const instance = new DefaultMgr(kFile, sky::FileReader::shared().readText(kFile));
    return instance;
}

DefaultMgr::DefaultMgr(const std::string& jsonText) : DefaultMgr("defaults", jsonText) {}

DefaultMgr::DefaultMgr(const std::string& what, const std::string& jsonText) {
    // After a failed parse the document is null and already reported; getValue's array test then
    // makes each lookup empty.
    if (parseConfigText(what, jsonText, m_doc)) check(what);
}

// Content mistakes are told once here, so that the lookups stay quiet.
void DefaultMgr::check(const std::string& what) const {
    if (!m_doc.IsArray()) {
        sky::logError(what + ": the defaults must be an array; every default reads as empty");
        return;
    }
    std::set<std::string> seen;
    std::string malformed, duplicates;
    for (rapidjson::SizeType i = 0; i < m_doc.Size(); ++i) {
        const rapidjson::Value& e = m_doc[i];
        if (!isEntry(e)) {
            malformed += (malformed.empty() ? "" : ", ") + std::to_string(i);
            continue;
        }
        // Quoted, so that an empty name given twice is told as well.
        std::string name(e["attritude"].GetString(), e["attritude"].GetStringLength());
        // insert reports false for a name already in the set, so "a", "b", "a" lists "a" once and
        // three uses list it twice.
        if (!seen.insert(name).second) duplicates += (duplicates.empty() ? "\"" : ", \"") + name + "\"";
    }
    if (!malformed.empty())
        sky::logError(what + ": elements " + malformed +
                      " lack a string \"attritude\" or \"value\" and are ignored");
    if (!duplicates.empty())
        sky::logWarning(what + ": names given more than once (the first one counts): " + duplicates);
}

std::string DefaultMgr::getValue(const std::string& name) const {
    if (!m_doc.IsArray()) return std::string();
    for (const rapidjson::Value& e : m_doc.GetArray()) {
        if (!isEntry(e)) continue;
        const rapidjson::Value& n = e["attritude"];
        // Lengths are compared first, so "coin" never matches "coins", and the explicit sizes keep
        // a zero character inside a name from ending the comparison early.
        if (n.GetStringLength() == name.size() && name.compare(0, name.size(), n.GetString(), name.size()) == 0)
            return std::string(e["value"].GetString(), e["value"].GetStringLength());
    }
    return std::string();
}

int DefaultMgr::getDefaultIntValue(const std::string& name) const {
    return Ko::StringUtils::str2int(getValue(name));
}

bool DefaultMgr::getDefaultBoolValue(const std::string& name) const {
    return Ko::StringUtils::str2bool(getValue(name));
}
