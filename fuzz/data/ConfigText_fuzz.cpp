// Any bytes as a configuration file, through both ways in: the text as given
// and the same text read from an asset folder. Each must give a document and
// stay quiet, or give no document (null, whatever it held before) and exactly
// one logged line naming the source. It must accept what a second, strict
// JSON reader accepts and refuse what it refuses (comments, trailing commas,
// bad UTF-8); they may differ only on numbers beyond the double range, whose
// handling JSON leaves to the reader.
//
// Nesting deeper than -max_len allows is left to the unit tests.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzCheck.h"
#include "JsonFromBytes.h"
#include "LogTally.h"
#include "TempAssets.h"
#include "data/ConfigFile.h"

namespace {

// The second reader: nlohmann's. Keeps only its verdict.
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

// Member by member in file order: RapidJSON's own == looks members up by name,
// which tells nothing about a document with a name given twice.
bool same(const rapidjson::Value& a, const rapidjson::Value& b) {
    if (a.GetType() != b.GetType()) return false;
    if (a.IsObject()) {
        if (a.MemberCount() != b.MemberCount()) return false;
        for (auto i = a.MemberBegin(), j = b.MemberBegin(); i != a.MemberEnd(); ++i, ++j)
            if (!same(i->name, j->name) || !same(i->value, j->value)) return false;
        return true;
    }
    if (a.IsArray()) {
        if (a.Size() != b.Size()) return false;
        for (rapidjson::SizeType i = 0; i < a.Size(); ++i)
            if (!same(a[i], b[i])) return false;
        return true;
    }
    if (a.IsString())
        return std::string(a.GetString(), a.GetStringLength()) ==
               std::string(b.GetString(), b.GetStringLength());
    return a == b;  // numbers, booleans, null
}

bool startsWith(const std::string& s, const std::string& head) {
    return s.compare(0, head.size(), head) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzzdata::documentFrom(data, size, [](const uint8_t* d, size_t n) {
        fuzzdata::JsonFromBytes json(d, n, {"id", "level", "value", "text"});
        return json.value(0);
    });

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

    fuzzdata::resetLogTally();
    rapidjson::Document fromFile;
    fill(fromFile);
    bool fileOk = false;
    fuzzdata::TempAssets::shared().withFile("config/fuzz.json", text,
                                            [&] { fileOk = readConfigFile("fuzz.json", fromFile); });
    FUZZ_CHECK(fileOk == ok);
    FUZZ_CHECK(log.errors == (ok ? 0 : 1) && log.warnings == 0);
    if (!ok) FUZZ_CHECK(startsWith(log.firstError, "config/fuzz.json: "));
    FUZZ_CHECK(same(fromFile, direct));
    return 0;
}
