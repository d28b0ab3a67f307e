// What --bot, --report and --report-png add to a headless run: the bot at
// the controls, a sample of the game's figures every game minute (the CSV
// rows, the chart) and the run's summary. The figures are read from the
// game's managers here, for the record only; the bot's choices never see them.
//
// Thread rule: the host's thread, which is the game thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Bot.h"
#include "BotOptions.h"
#include "HeadlessHost.h"
#include "RunReport.h"
#include "event/VexObserver.h"

namespace skybot {

class BotSession final : public sky::RunCompanion, private VexObserver {
public:
    /// `title` heads the chart.
    BotSession(BotOptions options, std::string title);
    ~BotSession() override;
    BotSession(const BotSession&) = delete;
    BotSession& operator=(const BotSession&) = delete;

    void launched() override;
    void beforeFrame(float dt) override;
    void afterFrame(double gameSeconds) override;
    std::string finish(double gameSeconds, double wallSeconds, uint64_t frames) override;

    /// The game's figures now, `minute` game minutes into the run.
    RunSample sample(double minute) const;

private:
    /// Counts the turrets the shop hands over (placed on the board).
    void onNotify(void* sender, int id, void* data) override;

    BotOptions m_options;
    std::string m_title;
    std::unique_ptr<Bot> m_bot;
    CsvReport m_csv;
    std::vector<RunSample> m_samples;
    bool m_listening = false;
    uint64_t m_purchases = 0;
    uint64_t m_killsBefore = 0;  // counters of the battle at launch
    uint64_t m_gameOversBefore = 0;
    int m_nextMinute = 1;
};

}  // namespace skybot
