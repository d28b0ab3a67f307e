/*
 * Binds the headless host's own options to the fields of a caller's struct; parsing the command
 * line later fills them in through the stored pointers.
 */
#include "BotOptions.h"

namespace skybot {

void addBotOptions(sky::CommandLine* line, BotOptions* options) {
    line->addFlag("--bot", &options->bot, "a bot plays through touches and the run ends with its summary");
    line->addText("--report", "FILE", &options->report,
                  "one CSV row per game minute (level, top turret level, coins, ...)");
    line->addText("--report-png", "FILE", &options->reportPng,
                  "the same as a chart (PNG), drawn when the run ends");
}

}  // namespace skybot
