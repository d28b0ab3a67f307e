#include "data/ConfigFile.h"

#include <rapidjson/error/en.h>

#include "base/Log.h"
#include "store/FileReader.h"

namespace {

// RapidJSON skips each byte of a UTF-8 byte order mark on its own, so a text
// that starts with a broken mark would pass with those bytes dropped.
bool startsWithBrokenMark(const std::string& text) {
    static const unsigned char kMark[] = {0xEF, 0xBB, 0xBF};
    size_t skipped = 0;
    for (unsigned char mark : kMark)
        if (skipped < text.size() && static_cast<unsigned char>(text[skipped]) == mark) ++skipped;
    return skipped > 0 && skipped < 3;
}

}  // namespace

bool parseConfigText(const std::string& what, const std::string& text, rapidjson::Document& doc) {
    doc.SetNull();
    if (text.empty()) {
        sky::logError(what + ": missing or empty; it reads as having no entries");
        return false;
    }
    if (startsWithBrokenMark(text)) {
        sky::logError(
            what + ": not valid UTF-8 at byte 0 (a broken byte order mark); it reads as having no entries");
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
