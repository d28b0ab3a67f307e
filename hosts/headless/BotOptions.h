// The headless host's own options, added to its command line beside the
// options every host shares (HostOptions.h):
//
//   --bot                 a bot plays the game through touches (Bot.h)
//   --report FILE.csv     one row per game minute: level, top turret level, coins, stars,
//                         battle power, kills, merges, purchases, game overs
//   --report-png FILE.png the same rows drawn as a chart when the run ends
#pragma once

#include <string>

#include "CommandLine.h"

namespace skybot {

struct BotOptions {
    bool bot = false;
    std::string report;     ///< CSV path; empty: none
    std::string reportPng;  ///< chart path; empty: none
};

/// Adds the options above to `line`, writing into *options, which must outlive `line`.
void addBotOptions(sky::CommandLine* line, BotOptions* options);

}  // namespace skybot
