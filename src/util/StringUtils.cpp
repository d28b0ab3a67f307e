#include "util/StringUtils.h"

#include <climits>
#include <cstdio>

#include "base/Assert.h"

namespace Ko {

namespace {

// The white space that stream extraction skips in the classic locale.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// BigNum holds 2000 digits; longer number texts only cost memory.
constexpr long long kMaxDigits = 2000;

// Keeps a digit text that fits a BigNum exactly; a longer one loses the
// leading zeros that make it long, or, if its digits alone are too many,
// becomes the largest BigNum text.
std::string capToBigNum(std::string digits) {
    if (static_cast<long long>(digits.size()) <= kMaxDigits) return digits;
    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    if (static_cast<long long>(digits.size() - first) > kMaxDigits) return std::string(kMaxDigits, '9');
    return digits.substr(first);
}

}  // namespace

std::vector<std::string> StringUtils::split(const std::string& s, const std::string& sep) {
    if (sep.empty()) return {s};
    // The end of the text closes the last piece like a separator would; a
    // separator that overlaps itself ("aa" in "aaa") loses no character.
    std::vector<std::string> pieces;
    size_t i = 0;
    for (size_t p = s.find(sep); p != std::string::npos; p = s.find(sep, i)) {
        pieces.push_back(s.substr(i, p - i));
        i = p + sep.size();
    }
    pieces.push_back(s.substr(i));
    return pieces;
}

std::vector<std::string> StringUtils::split(const std::string& s, int n) {
    if (n <= 0 || s.size() <= static_cast<size_t>(n)) return {s};
    std::vector<std::string> groups;
    size_t end = s.size();
    const size_t width = static_cast<size_t>(n);
    while (end > width) {
        groups.push_back(s.substr(end - width, width));
        end -= width;
    }
    groups.push_back(s.substr(0, end));
    return groups;
}

int StringUtils::str2int(const std::string& t) {
    size_t i = 0;
    while (i < t.size() && isSpace(t[i])) ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i >= t.size() || !isDigit(t[i])) return 0;
    // The magnitude saturates just past INT_MAX, which is enough to clamp either sign.
    const long long limit = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; i < t.size() && isDigit(t[i]); ++i) {
        magnitude = magnitude * 10 + (t[i] - '0');
        if (magnitude > limit) magnitude = limit;
    }
    if (negative) return magnitude >= limit ? INT_MIN : static_cast<int>(-magnitude);
    return magnitude >= limit ? INT_MAX : static_cast<int>(magnitude);
}

bool StringUtils::str2bool(const std::string& t) { return t == "true"; }

std::string StringUtils::long2string(long long n) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%lld", n);
    return buf;
}

long long StringUtils::string2long(const std::string& t) {
    long long value = 0;
    for (char c : t) {
        const int digit = isDigit(c) ? c - '0' : 0;
        if (value > (LLONG_MAX - digit) / 10) return LLONG_MAX;
        value = value * 10 + digit;
    }
    return value;
}

std::string StringUtils::intAry2string(const std::vector<int>& list) {
    SKY_ASSERT(!list.empty(), "intAry2string needs at least one entry");
    std::string s;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) s += ':';
        s += std::to_string(list[i]);
    }
    return s;
}

std::vector<int> StringUtils::string2intAry(const std::string& t) {
    std::vector<int> values;
    for (const std::string& piece : split(t, ":")) values.push_back(str2int(piece));
    return values;
}

std::string StringUtils::charToString(char c) { return std::string(1, c); }

std::vector<std::string> StringUtils::stringToVectorString(const std::string& s) {
    std::vector<std::string> chars;
    chars.reserve(s.size());
    for (char c : s) chars.push_back(charToString(c));
    return chars;
}

std::string StringUtils::splitFromTail(const std::string& s, const std::string& c) {
    if (c.size() != 1) return s;
    const size_t keep = s.find_last_not_of(c[0]);
    return keep == std::string::npos ? std::string() : s.substr(0, keep + 1);
}

std::string StringUtils::long2StringWithUnitByTwoStep(long long n) {
    static const char* const kUnits[] = {"K", "M", "B", "T", "q", "Q"};
    const std::string s = long2string(n);
    const std::vector<std::string> groups = split(s, 3);
    const size_t k = groups.size();
    if (k == 1) return s;
    const std::string head = groups[k - 1] + "," + groups[k - 2];
    if (k == 2) return head;
    // A 64-bit integer has at most 7 groups, so the letter list never runs out.
    return head + kUnits[k - 3];
}

std::string StringUtils::scienceNumToStringNum(const std::string& t) {
    const size_t dot = t.find('.');
    if (dot == std::string::npos) return t;
    const std::string integerPart = t.substr(0, dot);
    const size_t e = t.find('e', dot);
    if (e == std::string::npos) return integerPart;
    const std::string fraction = t.substr(dot + 1, e - dot - 1);
    // str2int reads "+3" and "3" alike, and "-3" as a shift to the right.
    const long long k = str2int(t.substr(e + 1));
    if (k < 0) {
        const long long keep = static_cast<long long>(integerPart.size()) + k;
        return keep <= 0 ? "0" : integerPart.substr(0, static_cast<size_t>(keep));
    }
    if (static_cast<long long>(fraction.size()) >= k) {
        return capToBigNum(integerPart + fraction.substr(0, static_cast<size_t>(k)));
    }
    const std::string digits = integerPart + fraction;
    const long long zeros = k - static_cast<long long>(fraction.size());
    const size_t first = digits.find_first_not_of('0');
    const long long leading = first == std::string::npos ? static_cast<long long>(digits.size())
                                                          : static_cast<long long>(first);
    const long long length = static_cast<long long>(digits.size()) + zeros;
    if (length > kMaxDigits) {
        if (leading == static_cast<long long>(digits.size())) return "0";
        if (length - leading > kMaxDigits) return std::string(kMaxDigits, '9');
        return digits.substr(static_cast<size_t>(leading)) + std::string(static_cast<size_t>(zeros), '0');
    }
    return digits + std::string(static_cast<size_t>(zeros), '0');
}

std::string StringUtils::withoutLeadingZeros(const std::string& t) {
    const size_t first = t.find_first_not_of('0');
    if (first == std::string::npos) return t.empty() ? t : "0";
    return t.substr(first);
}

}  // namespace Ko
