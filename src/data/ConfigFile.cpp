#include "data/ConfigFile.h"

#include <rapidjson/error/en.h>

#include "base/Log.h"
#include "store/FileReader.h"

bool parseConfigText(const std::string& what, const std::string& text, rapidjson::Document& doc) {
    doc.SetNull();
    if (text.empty()) {
        sky::logError(what + ": missing or empty; it reads as having no entries");
        return false;
    }
    // Iterative: the recursive parser overflows the stack on a text nested some
    // tens of thousands deep, and a damaged file must not crash the game.
    constexpr unsigned kFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;
    rapidjson::Document parsed;
    parsed.Parse<kFlags>(text.data(), text.size());
    if (parsed.HasParseError()) {
        sky::logError(what + ": not valid JSON at byte " + std::to_string(parsed.GetErrorOffset()) + " (" +
                      rapidjson::GetParseError_En(parsed.GetParseError()) + "); it reads as having no entries");
        return false;
    }
    doc.Swap(parsed);
    return true;
}

bool readConfigFile(const std::string& fileName, rapidjson::Document& doc) {
    const std::string path = "config/" + fileName;
    return parseConfigText(path, sky::FileReader::shared().readText(path), doc);
}
