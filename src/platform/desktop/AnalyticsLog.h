// The desktop's analytics sink: one JSON object per line, appended to
// analytics.jsonl in the data folder:
//   {"name":"ad_request","time":1766458212345,"payload":{"ad_type":2,"netWork":true}}
// "time" is the wall clock in milliseconds since 1970 (UTC). Each line is
// flushed as it is written, so a crash loses nothing already sent.
//
// A file that cannot be opened or written is reported once; the events are
// then dropped (the game goes on).
//
// Thread rule: game thread only.
#pragma once

#include <fstream>
#include <string>

#include "platform/MyJson.h"

class AnalyticsLog {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    /// `dataDir` empty: the running host's data folder, looked up at the first event.
    explicit AnalyticsLog(std::string dataDir) : m_dataDir(std::move(dataDir)) {}

    void append(const std::string& name, const MyJson& payload);
    /// The file written to; empty until the first event found a folder.
    const std::string& path() const { return m_path; }

private:
    bool open();

    std::string m_dataDir;
    std::string m_path;
    std::ofstream m_out;
    bool m_failed = false;
};
