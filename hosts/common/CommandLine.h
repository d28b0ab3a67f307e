// The command-line reader both hosts use: each part of a host (the shared
// options, the bot, the simulated platform) adds its options to one table,
// which reads argv and writes the usage. An option is "--name VALUE",
// "--name=VALUE" or a bare "--flag"; --help (or -h) is always there. Errors
// are one line naming the option; the usage is for --help only.
//
// Thread rule: main thread, before the first frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sky {

class CommandLine {
public:
    /// Reads an option's value; false refuses it. May set `why` to say what a
    /// good value looks like (it follows "bad value for --name: "VALUE"").
    using Reader = std::function<bool(const std::string& value, std::string* why)>;

    /// `--name` alone sets *set. `set` must outlive parse().
    void addFlag(const std::string& name, bool* set, const std::string& help);
    /// `--name VALUE`; `valueName` is how the usage shows the value (FILE, S, WxH).
    void addValue(const std::string& name, const std::string& valueName, const std::string& help,
                  Reader read);
    /// `--name TEXT`, kept as given; an empty text is refused.
    void addText(const std::string& name, const std::string& valueName, std::string* text,
                 const std::string& help);

    /// Reads argv[1..] in order (argv[0] is the program). False, with one line
    /// in `error` naming the option, at the first unknown option, missing
    /// value or refused value.
    bool parse(int argc, const char* const* argv, std::string* error);
    /// Whether the last parse met --help or -h.
    bool helpAsked() const { return m_help; }
    /// One aligned line per option, in the order they were added, then --help.
    std::string usage() const;

private:
    struct Option {
        std::string name;
        std::string valueName;  // empty: a flag
        std::string help;
        bool* flag = nullptr;
        Reader read;
    };
    const Option* find(const std::string& name) const;

    std::vector<Option> m_options;
    bool m_help = false;
};

/// A plain decimal number: digits, optionally a point and more digits ("90",
/// "2.5"). Signs, exponents, hexadecimal, spaces, "inf" and "nan" are refused.
bool readDecimal(const std::string& text, double* value);
/// A whole number of decimal digits alone, at most `max`.
bool readWhole(const std::string& text, uint64_t max, uint64_t* value);

}  // namespace sky
