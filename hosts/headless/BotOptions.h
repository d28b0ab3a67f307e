// The headless host's own options, taken off the command line before the
// options every host shares (HostOptions.h):
//
//   --bot                 a bot plays the game through touches (Bot.h)
//   --report FILE.csv     one row per game minute: level, top turret level, coins, stars,
//                         battle power, kills, merges, purchases, game overs
//   --report-png FILE.png the same rows drawn as a chart when the run ends
#pragma once

#include <string>
#include <vector>

namespace skybot {

struct BotOptions {
    bool bot = false;
    std::string report;     ///< CSV path; empty: none
    std::string reportPng;  ///< chart path; empty: none
};

/// Removes the options above from `args` (args[0] is the program and stays).
/// False, with one line in `error`, when a file option lacks its value.
bool takeBotOptions(std::vector<std::string>* args, BotOptions* options, std::string* error);
std::string botUsage();

}  // namespace skybot
