/*
 * Splits a command line in two: the bot's switch and report file names go into a struct, and
 * everything else stays in the argument list, in order, for the next parser.
 */
#include "BotOptions.h"

namespace skybot {

// On failure args is left as it was, because the swap comes last, though options may already be
// partly filled. A repeated file option keeps its last value.
bool takeBotOptions(std::vector<std::string>* args, BotOptions* options, std::string* error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args->size(); ++i) {
        const std::string& name = (*args)[i];
        if (i > 0 && name == "--bot") {
            options->bot = true;
            continue;
        }
        std::string* file = nullptr;
        if (i > 0 && name == "--report") file = &options->report;
        if (i > 0 && name == "--report-png") file = &options->reportPng;
        if (!file) {
            rest.push_back(name);
            continue;
        }
        // A following option does not count as a value: "--report --bot" fails here instead of
        // writing to a file called "--bot".
        if (i + 1 >= args->size() || (*args)[i + 1].empty() || (*args)[i + 1].rfind("--", 0) == 0) {
            *error = name + " needs a file name";
            return false;
        }
        *file = (*args)[++i];
    }
    args->swap(rest);
    return true;
}

std::string botUsage() {
    return "  --bot               a bot plays through touches and the run ends with its summary\n"
           "  --report FILE       one CSV row per game minute (level, top turret level, coins, ...)\n"
           "  --report-png FILE   the same as a chart (PNG), drawn when the run ends\n";
}

}  // namespace skybot
