#include "data/ConfigFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "LogCapture.h"

namespace {

using sky::LogLevel;
using skytest::LogCapture;

std::string repeated(const std::string& piece, size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

static_assert(RAPIDJSON_ALIGN(1) == 8, "the build defines RapidJSON's alignment (sky::rapidjson)");

size_t misaligned(const rapidjson::Value& v) {
    size_t count = reinterpret_cast<std::uintptr_t>(&v) % alignof(rapidjson::Value) != 0;
    if (v.IsArray())
        for (const rapidjson::Value& item : v.GetArray()) count += misaligned(item);
    if (v.IsObject())
        for (const auto& member : v.GetObject()) count += misaligned(member.name) + misaligned(member.value);
    return count;
}

// A value holds doubles and 64-bit integers: on a 32-bit phone it needs 8-byte
// alignment, which RapidJSON's pool gives only when the build asks for it.
TEST(ConfigFile, EveryValueIsAlignedForItsWidestMember) {
    std::string text = "[";
    for (int i = 0; i < 64; ++i) {
        // Strings of odd lengths between the values shift the pool's next address.
        text += (i ? "," : "") + std::string("{\"n") + std::string(static_cast<size_t>(i % 7), 'x') +
                "\": " + std::to_string(i) + ".5, \"s\": \"" + std::string(static_cast<size_t>(i % 5), 'y') +
                "\"}";
    }
    text += "]";
    rapidjson::Document doc;
    ASSERT_TRUE(parseConfigText("aligned.json", text, doc));
    EXPECT_GE(alignof(rapidjson::Value), alignof(double));
    EXPECT_EQ(misaligned(doc), 0u);
}

// Far deeper than any stack holds with one call per level: a damaged file nested
// this deep must be read or refused like any other, never crash the game.
TEST(ConfigFile, NestingOfAnyDepthIsReadOrRefusedOnce) {
    const size_t depth = 200000;
    const struct {
        const char* what;
        std::string text;
        bool readable;
    } cases[] = {
        {"arrays", repeated("[", depth) + repeated("]", depth), true},
        {"objects", repeated("{\"a\":", depth) + "0" + repeated("}", depth), true},
        {"arrays left open", repeated("[", depth), false},
        {"objects left open", repeated("{\"a\":", depth), false},
    };
    for (const auto& c : cases) {
        LogCapture log;
        rapidjson::Document doc;
        EXPECT_EQ(parseConfigText("deep", c.text, doc), c.readable) << c.what;
        EXPECT_EQ(log.count(LogLevel::Error), c.readable ? 0u : 1u) << c.what;
        EXPECT_EQ(doc.IsNull(), !c.readable) << c.what;
        if (!c.readable) continue;
        size_t levels = 1;  // the whole document is there, down to the innermost value
        for (const rapidjson::Value* v = &doc; v->IsArray() ? !v->Empty() : v->IsObject(); ++levels)
            v = v->IsArray() ? &(*v)[0] : &v->MemberBegin()->value;
        EXPECT_EQ(levels, c.text[0] == '[' ? depth : depth + 1) << c.what;
    }
}

// RapidJSON alone drops any of the three bytes of a UTF-8 byte order mark from
// the start, so a lone 0xEF before "6" used to read as 6.
TEST(ConfigFile, OnlyAWholeByteOrderMarkMayLead) {
    const struct {
        const char* text;
        bool readable;
    } cases[] = {
        {"\xEF\xBB\xBF[1]", true},
        {"\xEF 6", false},
        {"\xBB[1]", false},
        {"\xBF[1]", false},
        {"\xEF\xBB[1]", false},
        {"\xEF\xBF[1]", false},
        {"\xEF\xBB\xBF\xBB[1]", false},
        {"[1]\xEF", false},
    };
    for (const auto& c : cases) {
        LogCapture log;
        rapidjson::Document doc;
        EXPECT_EQ(parseConfigText("marked", c.text, doc), c.readable) << c.text;
        EXPECT_EQ(log.count(LogLevel::Error), c.readable ? 0u : 1u) << c.text;
        EXPECT_EQ(doc.IsArray() && doc.Size() == 1 && doc[0] == 1, c.readable) << c.text;
    }
}

}  // namespace
