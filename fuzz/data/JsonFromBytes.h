// Raw bytes seldom make valid JSON, so a few seconds of fuzzing would mostly
// see the parser's refusals. The targets of this folder therefore read half of
// their inputs as raw text and turn the other half into well-formed JSON with
// this builder: each byte picks the next piece (a kind of value, a member name
// from the reader's own keys, a number or text that sits on some rule's edge),
// so the readers behind the parser get documents shaped like their own files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace fuzzdata {

/// `text` as a JSON string literal. Bytes from 0x80 up are kept as they are:
/// a stray one makes the document invalid UTF-8, which readers must refuse.
inline std::string quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

class JsonFromBytes {
public:
    /// `words` name the reader's members and values (its keys, its ids).
    JsonFromBytes(const uint8_t* data, size_t size, std::vector<std::string> words)
        : m_data(data), m_size(size), m_words(std::move(words)) {}

    /// An array of rows, most of them objects: a catalogue file.
    std::string rows() {
        std::string out = "[";
        while (!empty()) {
            if (out.size() > 1) out += ',';
            out += take() % 16 == 0 ? value(1) : object(1);
        }
        return out + ']';
    }

    /// One object whose members are mostly named from the words.
    std::string object(int depth) {
        std::string out = "{";
        for (int n = take() % 8; n > 0 && !empty(); --n) {
            if (out.size() > 1) out += ',';
            out += (take() % 4 != 0 ? quote(word()) : text()) + ':' + value(depth);
        }
        return out + '}';
    }

    std::string value(int depth) {
        switch (take() % 9) {
            case 0:
                return "null";
            case 1:
                return "true";
            case 2:
                return "false";
            case 3:
            case 4:
                return number();
            case 5:
            case 6:
                return text();
            case 7:
                return depth < 4 ? array(depth + 1) : number();
            default:
                return depth < 4 ? object(depth + 1) : text();
        }
    }

    bool empty() const { return m_pos >= m_size; }

private:
    uint8_t take() { return empty() ? 0 : m_data[m_pos++]; }

    const std::string& word() { return m_words[take() % m_words.size()]; }

    std::string array(int depth) {
        std::string out = "[";
        for (int n = take() % 6; n > 0 && !empty(); --n) {
            if (out.size() > 1) out += ',';
            out += value(depth);
        }
        return out + ']';
    }

    std::string number() {
        static const char* const kEdges[] = {"0",
                                             "1",
                                             "-1",
                                             "2",
                                             "3",
                                             "5",
                                             "9",
                                             "10",
                                             "15",
                                             "49",
                                             "50",
                                             "51",
                                             "100",
                                             "-0",
                                             "0.5",
                                             "1.05",
                                             "1.3",
                                             "-2.5",
                                             "0.001",
                                             "1e-50",
                                             "2147483647",
                                             "2147483648",
                                             "-2147483648",
                                             "-2147483649",
                                             "4294967296",
                                             "9223372036854775807",
                                             "9223372036854775808",
                                             "18446744073709551616",
                                             "1e10",
                                             "3.4028234e38",
                                             "3.5e38",
                                             "1e39",
                                             "1e308",
                                             "-1e308",
                                             "4.9e-324",
                                             "1e400"};
        const uint8_t pick = take();
        if (pick < 160) return kEdges[pick % (sizeof kEdges / sizeof kEdges[0])];
        std::string out = pick & 1 ? "-" : "";
        const int digits = 1 + take() % 24;
        out += static_cast<char>('1' + take() % 9);
        for (int i = 1; i < digits; ++i) out += static_cast<char>('0' + take() % 10);
        if (pick & 2) out += "." + std::to_string(take());
        if (pick & 4) out += (pick & 8 ? "e-" : "e+") + std::to_string(take() % 64 * (pick & 16 ? 7 : 1));
        return out;
    }

    std::string text() {
        static const std::string kEdges[] = {"",          "0",
                                             "1",         "5",
                                             "9",         "10",
                                             "15",        "50",
                                             "51",        "007",
                                             "-5",        "+5",
                                             " 5",        "12a4",
                                             "true",      "True",
                                             "1.5e+3",    "1.5e3",
                                             "2.5e-1",    "1.2345e+2",
                                             "9.9e+1999", "1.0e+5000",
                                             "1.e+3",     ".5e2",
                                             "1.5e",      "0.0e+0",
                                             "-1.5e+3",   "99999999999999999999",
                                             "bullet_15", "b_1",
                                             "b_50",      "b_51",
                                             "b_015",     "x_",
                                             "_7",        "a_b_c",
                                             "1:2",       "1:0:0:0:0:0:0:0:0:0:0:0:0:0:50",
                                             "\xc3\xa9",  std::string("a\0b", 3)};
        const uint8_t pick = take();
        if (pick < 96) return quote(word());
        if (pick < 192) return quote(kEdges[pick % (sizeof kEdges / sizeof kEdges[0])]);
        // Built from the bytes, mostly from the characters that stored numbers and lists use.
        static const char kAlphabet[] = "0123456789:;_.e+- abAZ\"\\\n";
        std::string out;
        for (int n = take() % 32; n > 0 && !empty(); --n) {
            const uint8_t b = take();
            out += b < 0xF0 ? kAlphabet[b % (sizeof kAlphabet - 1)] : static_cast<char>(b);
        }
        return quote(out);
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    std::vector<std::string> m_words;
};

/// The document a target reads: the input's first byte chooses between the
/// raw text of the rest and a document built from it by `build`.
template <typename Build>
std::string documentFrom(const uint8_t* data, size_t size, Build build) {
    if (size == 0) return std::string();
    if (data[0] & 1) return std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    return build(data + 1, size - 1);
}

}  // namespace fuzzdata
