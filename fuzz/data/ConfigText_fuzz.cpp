// Any bytes as a configuration file, through both ways in: the text as given
// and the same text read from an asset folder. Each must give a document and
// stay quiet, or give no document (null, whatever it held before) and exactly
// one logged line naming the source. It must accept what a second, strict
// JSON reader accepts and refuse what it refuses (comments, trailing commas,
// bad UTF-8); they may differ only on numbers beyond the double range, whose
// handling JSON leaves to the reader.
//
// Input: a mode byte, then the text. Mode bit 0 clear: a document built from
// the bytes. Bits 0, 1 and 2 set: nesting far beyond what -max_len allows: a
// byte times 1024 levels of arrays or objects (third byte), closed or left open
// (fourth byte), around the rest as the innermost value.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "JsonFromBytes.h"
#include "LogTally.h"
#include "TempAssets.h"
#include "data/ConfigFile.h"

namespace {

std::string textFrom(const uint8_t* data, size_t size) {
    if (size >= 4 && (data[0] & 7) == 7) {
        const size_t depth = 1024 * static_cast<size_t>(data[1]);
        const bool objects = data[2] & 1, closed = data[3] & 1;
        std::string text;
        for (size_t i = 0; i < depth; ++i) text += objects ? "{\"a\":" : "[";
        text.append(reinterpret_cast<const char*>(data + 4), size - 4);
        if (closed) text.append(depth, objects ? '}' : ']');
        return text;
    }
    return fuzzdata::documentFrom(data, size, [](const uint8_t* d, size_t n) {
        fuzzdata::JsonFromBytes json(d, n, {"id", "level", "value", "text"});
        return json.value(0);
    });
}

// The second reader: nlohmann's, which never recurses. Keeps only the verdict.
struct Verdict : nlohmann::json_sax<nlohmann::json> {
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.id;
        return false;
    }
    int error = 0;
};

// A document that already holds something, so that a refusal must clear it.
void fill(rapidjson::Document& doc) {
    doc.SetArray();
    doc.PushBack(7, doc.GetAllocator());
}

// Member by member in file order (RapidJSON's own == looks members up by name,
// which tells nothing about a name given twice), without recursing: a
// document may be nested a million deep.
bool same(const rapidjson::Value& first, const rapidjson::Value& second) {
    std::vector<std::pair<const rapidjson::Value*, const rapidjson::Value*>> todo = {{&first, &second}};
    while (!todo.empty()) {
        const rapidjson::Value& a = *todo.back().first;
        const rapidjson::Value& b = *todo.back().second;
        todo.pop_back();
        if (a.GetType() != b.GetType()) return false;
        if (a.IsObject()) {
            if (a.MemberCount() != b.MemberCount()) return false;
            for (auto i = a.MemberBegin(), j = b.MemberBegin(); i != a.MemberEnd(); ++i, ++j) {
                todo.push_back({&i->name, &j->name});
                todo.push_back({&i->value, &j->value});
            }
        } else if (a.IsArray()) {
            if (a.Size() != b.Size()) return false;
            for (rapidjson::SizeType i = 0; i < a.Size(); ++i) todo.push_back({&a[i], &b[i]});
        } else if (a.IsString()) {
            if (std::string(a.GetString(), a.GetStringLength()) !=
                std::string(b.GetString(), b.GetStringLength()))
                return false;
        } else if (a != b) {  // numbers, booleans, null
            return false;
        }
    }
    return true;
}

bool startsWith(const std::string& s, const std::string& head) {
    return s.compare(0, head.size(), head) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = textFrom(data, size);

    fuzzdata::LogTally& log = fuzzdata::resetLogTally();
    rapidjson::Document direct;
    fill(direct);
    const bool ok = parseConfigText("fuzz text", text, direct);
    if (ok) {
        FUZZ_CHECK(!text.empty());
        FUZZ_CHECK(log.errors == 0 && log.warnings == 0);
    } else {
        FUZZ_CHECK(direct.IsNull());
        FUZZ_CHECK(log.errors == 1 && log.warnings == 0);
        FUZZ_CHECK(startsWith(log.firstError, "fuzz text: "));
    }

    Verdict verdict;
    const bool strict = nlohmann::json::sax_parse(text, &verdict);
    const int kNumberOverflow = 406;  // nlohmann's out_of_range id for a number beyond the double range
    if (ok && !strict) FUZZ_CHECK(verdict.error == kNumberOverflow);
    if (strict && !ok) FUZZ_CHECK(log.firstError.find("Number too big") != std::string::npos);

    fuzzdata::TempAssets::shared().write("config/fuzz.json", text);
    fuzzdata::resetLogTally();
    rapidjson::Document fromFile;
    fill(fromFile);
    FUZZ_CHECK(readConfigFile("fuzz.json", fromFile) == ok);
    FUZZ_CHECK(log.errors == (ok ? 0 : 1) && log.warnings == 0);
    if (!ok) FUZZ_CHECK(startsWith(log.firstError, "config/fuzz.json: "));
    FUZZ_CHECK(same(fromFile, direct));
    return 0;
}
