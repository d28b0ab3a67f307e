/*
 * Keeps the parsed language document and answers lookups from it. Both loaders parse into m_doc
 * and go on to checkKeys only when the parse succeeded, since the parser has already logged a
 * failure. The load check and getText share findText, so each key reported at load is one that
 * getText answers with an empty text.
 */
#include "data/TextData.h"

#include "base/Log.h"
#include "data/ConfigFile.h"

namespace {

// The result points into doc, so it holds only until the document is parsed again. IsObject is
// tested before each FindMember, which requires an object; a failed load leaves doc null.
const rapidjson::Value* findText(const rapidjson::Document& doc, const char* key) {
    if (!doc.IsObject()) return nullptr;
    auto entry = doc.FindMember(key);
    if (entry == doc.MemberEnd() || !entry->value.IsObject()) return nullptr;
    auto text = entry->value.FindMember("text");
    if (text == entry->value.MemberEnd() || !text->value.IsString()) return nullptr;
    return &text->value;
}

}  // namespace

const std::vector<const char*>& TextData::keys() {
    static const std::vector<const char*> kKeys = {
        "level",      "shopStrengthTitle", "shopDiscountTitle", "shopStrengthContent", "shopDiscountContent",
        "leaveTitle", "leaveQuestion",     "leaveBtn",          "stayBtn",             "moneyBoxEmpty",
        "purchaseDone", "buffFull", "dragGuide", "waveLost"};
    return kKeys;
}

TextData* TextData::getInstance() {
    static TextData* const instance = new TextData();
    return instance;
}

void TextData::init() {
    if (readConfigFile("Language.json", m_doc)) checkKeys("config/Language.json");
}

void TextData::initFromText(const std::string& jsonText) {
    if (parseConfigText("texts", jsonText, m_doc)) checkKeys("texts");
}

void TextData::checkKeys(const std::string& what) const {
    std::string missing;
    for (const char* key : keys())
        if (!findText(m_doc, key)) missing += std::string(missing.empty() ? "" : ", ") + key;
    if (!missing.empty()) sky::logError(what + ": no string \"text\" for " + missing + "; shown empty");
}

std::string TextData::getText(const char* key) const {
    const rapidjson::Value* text = findText(m_doc, key);
    return text ? std::string(text->GetString(), text->GetStringLength()) : std::string();
}
