// skymerge-headless: the game without a window (see HeadlessHost.h).
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "BotOptions.h"
#include "BotSession.h"
#include "HeadlessHost.h"
#include "OutputFile.h"
#include "ServiceOptions.h"
#include "platform/PlatFormBridge.h"
#include "platform/desktop/DesktopPlatForm.h"

namespace {
// A seed of 7 and a 720 by 1280 frame give "Skymerge headless run, seed 7, frame 720x1280";
// without a seed that part is left out.
std::string chartTitle(const sky::HostOptions& options) {
    std::string title = "Skymerge headless run";
    if (options.seed) title += ", seed " + std::to_string(*options.seed);
    return title + ", frame " + std::to_string(static_cast<int>(options.frame.width)) + "x" +
           std::to_string(static_cast<int>(options.frame.height));
}

// An empty path means the output was not asked for. The output files are checked before the run
// starts, so a bad path does not surface only after a long session. The first failure ends the
// check with its message in `error`.
bool checkOptions(const sky::HostOptions& options, const skybot::BotOptions& bot, std::string* error) {
    const std::pair<const char*, const std::string*> outputs[] = {{"--report", &bot.report},
                                                                  {"--report-png", &bot.reportPng}};
    for (const auto& [option, path] : outputs)
        if (!path->empty() && !sky::checkOutputFile(option, *path, error)) return false;
    return sky::checkHostOptions(options, error);
}
}  // namespace

int main(int argc, char** argv) {
    sky::HostOptions options;
    skybot::BotOptions botOptions;
    DesktopServices services;
    services.overlay = false;
    sky::CommandLine line;
    sky::addHostOptions(&line, sky::HostKind::Headless, &options);
    skybot::addBotOptions(&line, &botOptions);
    sky::addServiceOptions(&line, &services);
    std::string error;
    const bool parsed = line.parse(argc, argv, &error);
    // Help is answered before the options are checked, so it prints even beside an unusable report
    // path.
    if (parsed && line.helpAsked()) {
        std::printf("%s%s", sky::usageTitle(sky::HostKind::Headless).c_str(), line.usage().c_str());
        return 0;
    }
    // The short circuit keeps the parser's message: checkOptions() runs only after a good parse.
    // Status 2 marks a bad command line, apart from the 1 that HeadlessHost::run returns when it
    // cannot start.
    if (!parsed || !checkOptions(options, botOptions, &error)) {
        std::fprintf(stderr, "skymerge-headless: %s; see skymerge-headless --help\n", error.c_str());
        return 2;
    }
    std::unique_ptr<skybot::BotSession> session;
    // Asking for a report is enough to need a session, even with the bot off. With none of the
    // three, the pointer stays null and the host runs without a companion.
    if (botOptions.bot || !botOptions.report.empty() || !botOptions.reportPng.empty())
        session = std::make_unique<skybot::BotSession>(botOptions, chartTitle(options));
    PlatFormBridge::getInstance()->setPlatform(std::make_unique<DesktopPlatForm>(services));
    // The session is only lent to the host, so it must stay alive until run() returns.
    const int status = sky::HeadlessHost::run(options, session.get());
    session.reset();                                      // stops listening before the platform goes
    PlatFormBridge::getInstance()->setPlatform(nullptr);  // ends its host thread before exit
    return status;
}
