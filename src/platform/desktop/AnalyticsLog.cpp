#include "platform/desktop/AnalyticsLog.h"

#include <chrono>

#include "base/Log.h"
#include "scene/Application.h"

bool AnalyticsLog::open() {
    if (m_out.is_open()) return true;
    if (m_failed) return false;
    std::string dir = m_dataDir;
    const sky::Host* host = sky::Host::current();
    if (dir.empty() && host) dir = host->dataDir();
    if (dir.empty()) {
        m_failed = true;
        // A game that keeps nothing on purpose has already said so.
        if (!host || !host->playsWithoutSave())
            sky::logError("analytics: no data folder, so events are not kept");
        return false;
    }
    m_path = dir + "/" + FILE_NAME;
    m_out.open(m_path, std::ios::app | std::ios::binary);
    if (!m_out) {
        m_failed = true;
        sky::logError("analytics: cannot write " + m_path + ", so events are not kept");
        return false;
    }
    return true;
}

void AnalyticsLog::append(const std::string& name, const MyJson& payload) {
    if (!open()) return;
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    // Texts from outside may hold broken UTF-8: replaced, never thrown on.
    const auto text = [](const MyJson& value) {
        return value.dump(-1, ' ', false, MyJson::error_handler_t::replace);
    };
    // The name goes through MyJson too, so a quote in it is escaped: a"b is written as "a\"b".
    m_out << "{\"name\":" << text(MyJson(name)) << ",\"time\":" << ms << ",\"payload\":" << text(payload)
          << "}\n";
    m_out.flush();
    if (!m_out) {
        m_failed = true;
        // open tests is_open before m_failed, so a stream left open here would be used again by
        // the next event.
        m_out.close();
        sky::logError("analytics: writing " + m_path + " failed, so events are no longer kept");
    }
}
