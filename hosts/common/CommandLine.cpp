/*
 * Holds a table of options and walks argv against it. The add functions fill the table, parse()
 * looks each argument up and hands its value to that option's reader or sets its flag, and usage()
 * prints the same table. Options must be added before parse() runs, since a name not in the table
 * is an error. Two strict number readers serve the callers' own readers.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sky {

namespace {
// An empty range is refused, which is what rejects "", ".5" and "2." in the number readers below.
bool allDigits(const char* first, const char* last) {
    return first != last && std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

bool readDecimal(const std::string& text, double* value) {
    const char* first = text.data();
    const char* last = first + text.size();
    const char* point = std::find(first, last, '.');
    // Checks the shape before converting, because from_chars alone would accept a minus sign,
    // "inf" or "nan". "2.5.1" fails here too: the part after the first point is "5.1", which is
    // not all digits.
    if (!allDigits(first, point) || (point != last && !allDigits(point + 1, last))) return false;
    double v = 0.0;
    auto [end, ec] = std::from_chars(first, last, v, std::chars_format::fixed);
    if (ec != std::errc() || end != last || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

bool readWhole(const std::string& text, uint64_t max, uint64_t* value) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (!allDigits(first, last)) return false;
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    // A number too large for 64 bits sets ec instead of wrapping, so it cannot slip under max.
    if (ec != std::errc() || end != last || v > max) return false;
    *value = v;
    return true;
}

void CommandLine::addFlag(const std::string& name, bool* set, const std::string& help) {
    m_options.push_back({name, std::string(), help, set, nullptr});
}

void CommandLine::addValue(const std::string& name, const std::string& valueName, const std::string& help,
                           Reader read) {
    m_options.push_back({name, valueName, help, nullptr, std::move(read)});
}

void CommandLine::addText(const std::string& name, const std::string& valueName, std::string* text,
                          const std::string& help) {
    addValue(name, valueName, help, [text](const std::string& value, std::string*) {
        *text = value;
        return !value.empty();
    });
}

// The first match wins if a name was added twice. The pointer goes into m_options and is good only
// until another option is added.
const CommandLine::Option* CommandLine::find(const std::string& name) const {
    for (const Option& option : m_options)
        if (option.name == name) return &option;
    return nullptr;
}

// Values are stored as they are read, so after a failure the options before the bad one have
// already been written. --help does not end the loop: a later bad argument still makes the parse
// fail.
bool CommandLine::parse(int argc, const char* const* argv, std::string* error) {
    m_help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            m_help = true;
            continue;
        }
        const size_t equals = arg.find('=');
        // Splits at the first '=', so "--assets=a=b" gives the name "--assets" and the value
        // "a=b".
        const bool joined = arg.rfind("--", 0) == 0 && equals != std::string::npos;
        const std::string name = joined ? arg.substr(0, equals) : arg;
        const Option* option = find(name);
        if (!option) {
            *error =
                arg.rfind("-", 0) == 0 ? "unknown option " + name : "unexpected argument \"" + arg + "\"";
            return false;
        }
        // An empty reader marks a flag; addFlag stores nullptr there.
        if (!option->read) {
            if (joined) {
                *error = name + " takes no value";
                return false;
            }
            *option->flag = true;
            continue;
        }
        // A following option is not taken for the value: "--report --bot" lacks its file.
        if (!joined && (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0)) {
            *error = name + " needs a value (" + option->valueName + ")";
            return false;
        }
        // The increment consumes the value, so the loop does not read it again as an option.
        const std::string value = joined ? arg.substr(equals + 1) : argv[++i];
        std::string why;
        if (!option->read(value, &why)) {
            *error = "bad value for " + name + ": \"" + value + "\"" + (why.empty() ? "" : " (" + why + ")");
            return false;
        }
    }
    return true;
}

std::string CommandLine::usage() const {
    // Stands outside m_options because parse() handles --help itself; it is listed here only for
    // the usage.
    const Option help{"--help, -h", "", "this list", nullptr, nullptr};
    size_t width = help.name.size();
    for (const Option& option : m_options)
        width = std::max(width,
                         option.name.size() + (option.valueName.empty() ? 0 : option.valueName.size() + 1));
    std::vector<const Option*> all;
    for (const Option& option : m_options) all.push_back(&option);
    all.push_back(&help);
    std::string text;
    for (const Option* option : all) {
        std::string left = option->name + (option->valueName.empty() ? "" : " " + option->valueName);
        // Pads to the widest left column: "--seed N" has 8 characters and gets at least 2 spaces,
        // as "--help, -h" has 10.
        left.resize(width, ' ');
        text += "  " + left + "  " + option->help + "\n";
    }
    return text;
}

}  // namespace sky
