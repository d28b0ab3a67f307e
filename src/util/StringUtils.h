// Text conversions behind every stored value: colon-separated lists, numbers
// read from the store or from configuration files, and counts shown with unit
// letters. Stored texts can be damaged, so every reader here accepts any text
// and returns a defined value: none of them fails, loops forever or overflows.
//
// Thread rule: pure functions; any thread.
#pragma once

#include <string>
#include <vector>

namespace Ko {

class StringUtils {
public:
    /// The pieces of `s` between occurrences of `sep`, empty pieces kept: "a::b"
    /// gives a, "", b; "" gives one empty piece; a trailing `sep` gives a last
    /// empty piece. An empty `sep` gives `s` as the one piece.
    static std::vector<std::string> split(const std::string& s, const std::string& sep);
    /// `s` cut into groups of `n` characters counted from the right, the
    /// rightmost group first; the last (leftmost) group holds the 1 to n
    /// characters left over. A text of at most `n` characters, or `n` <= 0,
    /// gives `s` as the one piece.
    static std::vector<std::string> split(const std::string& s, int n);

    /// The leading decimal number of `t` (leading white space skipped, optional
    /// sign), as stream extraction reads it; 0 when `t` does not start with a
    /// number. Out-of-range numbers clamp to INT_MIN / INT_MAX.
    static int str2int(const std::string& t);
    /// True only for the exact text "true".
    static bool str2bool(const std::string& t);
    static std::string long2string(long long n);
    /// Digit by digit (value x 10 + digit), every non-digit counting as the
    /// digit 0; so the result is never negative. Clamps at LLONG_MAX.
    static long long string2long(const std::string& t);

    /// Entries joined by ":" (3:0:0:1). The list must not be empty.
    static std::string intAry2string(const std::vector<int>& list);
    /// `str2int` of every ":"-separated piece; one entry per piece, so "" gives {0}.
    static std::vector<int> string2intAry(const std::string& t);

    static std::string charToString(char c);
    /// One one-character text per character of `s`.
    static std::vector<std::string> stringToVectorString(const std::string& s);
    /// `s` without its trailing copies of the one-character text `c`
    /// ("12.500" with "0" gives "12.5"); any other `c` leaves `s` as it is.
    static std::string splitFromTail(const std::string& s, const std::string& c);

    /// Display form with a comma and a unit letter, digits cut without rounding:
    /// 999, 1,234, 1,234K, 123,456M. Matches BigNum::simpleToTwoStepsWithUnit.
    static std::string long2StringWithUnitByTwoStep(long long n);

    /// Digit text of a configuration number in scientific notation: "1.5e+3"
    /// gives 1500, "1.2345e+2" gives 123, "12.5" gives 12 (decimals cut), a text
    /// without "." is returned unchanged. A negative exponent shifts the other
    /// way ("15.0e-1" gives 1, "1.5e-3" gives 0). A result that would hold more
    /// significant digits than a BigNum can (2000) is the largest BigNum text,
    /// 2000 nines, so a huge exponent never builds a huge text.
    static std::string scienceNumToStringNum(const std::string& t);
    /// The text without its leading zeros, keeping one digit: "0012" gives 12,
    /// "000" gives 0, "" stays "". A BigNum keeps leading zeros as written, and
    /// "00001200" would compare above 99999; numbers from files and saves go
    /// through this first, so they count by their value.
    static std::string withoutLeadingZeros(const std::string& t);
};

}  // namespace Ko
