// skymerge-headless: the game without a window (see HeadlessHost.h).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BotOptions.h"
#include "BotSession.h"
#include "HeadlessHost.h"
#include "platform/PlatFormBridge.h"
#include "platform/desktop/DesktopPlatForm.h"

namespace {
std::string usage() {
    return sky::hostUsage(sky::HostKind::Headless) + skybot::botUsage() + desktopServiceUsage();
}

std::string chartTitle(const sky::HostOptions& options) {
    std::string title = "Skymerge headless run";
    // The seed is optional, and the title names it only when one was given.
    if (options.seed) title += ", seed " + std::to_string(*options.seed);
    return title + ", frame " + std::to_string(static_cast<int>(options.frame.width)) + "x" +
           std::to_string(static_cast<int>(options.frame.height));
}
}  // namespace

int main(int argc, char** argv) {
    // The simulated platform's and the bot's options first; the host parses the rest.
    std::vector<std::string> args(argv, argv + argc);
    DesktopServices services;
    services.overlay = false;
    skybot::BotOptions botOptions;
    std::string error;
    // The second call is skipped when the first fails, so the error text still describes the first
    // problem.
    const bool ownOk = takeDesktopServiceOptions(&args, &services, &error) &&
                       skybot::takeBotOptions(&args, &botOptions, &error);
    // These pointers refer into the strings of args, which must stay unchanged until the host's
    // options are parsed.
    std::vector<const char*> rest;
    for (const std::string& a : args) rest.push_back(a.c_str());
    sky::HostOptions options;
    if (!ownOk || !sky::parseHostOptions(static_cast<int>(rest.size()), rest.data(), sky::HostKind::Headless,
                                         &options, &error)) {
        // Bad options print to stderr and exit with 2, while requested help goes to stdout and
        // exits with 0.
        std::fprintf(stderr, "skymerge-headless: %s\n%s", error.c_str(), usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", usage().c_str());
        return 0;
    }
    std::unique_ptr<skybot::BotSession> session;
    // Reports need a session even when the bot is off, since the session receives the report
    // options. With none of the three set, the host gets a null session.
    if (botOptions.bot || !botOptions.report.empty() || !botOptions.reportPng.empty())
        session = std::make_unique<skybot::BotSession>(botOptions, chartTitle(options));
    PlatFormBridge::getInstance()->setPlatform(std::make_unique<DesktopPlatForm>(services));
    // The status is kept in a variable because the session and the platform must be torn down, in
    // that order, before returning.
    const int status = sky::HeadlessHost::run(options, session.get());
    session.reset();                                      // stops listening before the platform goes
    PlatFormBridge::getInstance()->setPlatform(nullptr);  // ends its host thread before exit
    return status;
}
