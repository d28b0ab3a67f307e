/*
 * Turns run samples into CSV text and reduces long digit strings to logarithms for plotting. A
 * report must be opened before rows count: open() writes the header, and add() silently drops
 * samples while no file is open. The columns of header() and row() are matched by position only,
 * so change them together.
 */
#include "RunReport.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "base/Log.h"

namespace skybot {

double decimalLog10(const std::string& digits) {
    size_t first = 0;
    for (char c : digits)
        if (c < '0' || c > '9') return 0.0;
    while (first < digits.size() && digits[first] == '0') ++first;
    if (first == digits.size()) return 0.0;
    // A double holds 15 digits exactly; the rest only shift the decimal point.
    const size_t lead = std::min<size_t>(15, digits.size() - first);
    const double leading = std::stod(digits.substr(first, lead));
    // A 1 followed by 20 zeros has 21 digits: the first 15 give log10 = 14, and the 6 left over
    // bring it to 20.
    return std::log10(leading) + static_cast<double>(digits.size() - first - lead);
}

const char* CsvReport::header() {
    return "minute,level,top_turret_level,coins,stars,battle_power,kills,merges,purchases,game_overs";
}

std::string CsvReport::row(const RunSample& s) {
    char minute[32];
    std::snprintf(minute, sizeof minute, "%g", s.minute);
    return std::string(minute) + "," + std::to_string(s.level) + "," + std::to_string(s.topTurretLevel) +
           "," + s.coins + "," + std::to_string(s.stars) + "," + s.battlePower + "," +
           std::to_string(s.kills) + "," + std::to_string(s.merges) + "," + std::to_string(s.purchases) +
           "," + std::to_string(s.gameOvers);
}

CsvReport::~CsvReport() {
    if (m_file) std::fclose(m_file);
}

bool CsvReport::open(const std::string& path) {
    // Opening again closes the earlier file first, so the handle is not leaked.
    if (m_file) std::fclose(m_file);
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) {
        sky::logError("report " + path + " cannot be written: " + std::strerror(errno));
        return false;
    }
    std::fprintf(m_file, "%s\n", header());
    std::fflush(m_file);
    return true;
}

void CsvReport::add(const RunSample& sample) {
    if (!m_file) return;
    std::fprintf(m_file, "%s\n", row(sample).c_str());
    std::fflush(m_file);
}

}  // namespace skybot
