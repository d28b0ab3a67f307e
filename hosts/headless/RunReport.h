// The figures of a headless run, sampled once per game minute, and the two
// ways they leave the run: a CSV file written row by row (so that a run
// killed half-way keeps every row it reached) and a chart drawn with Cairo at
// the end, for a designer to see the economy's curve at a glance.
//
// Thread rule: one thread (the host's).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace skybot {

struct RunSample {
    double minute = 0.0;      ///< game minutes since the run began
    int level = 0;            ///< the player's level
    int topTurretLevel = 0;   ///< the highest turret level on the board
    std::string coins = "0";  ///< decimal digits
    int64_t stars = 0;
    std::string battlePower = "0";  ///< decimal digits
    uint64_t kills = 0;             ///< counts since the run began
    uint64_t merges = 0;
    uint64_t purchases = 0;
    uint64_t gameOvers = 0;
};

/// log10 of a non-negative decimal written in digits, good to a few digits
/// however long the number; 0 for "0", an empty or a malformed text.
double decimalLog10(const std::string& digits);

class CsvReport {
public:
    static const char* header();
    static std::string row(const RunSample& sample);

    CsvReport() = default;
    ~CsvReport();
    CsvReport(const CsvReport&) = delete;
    CsvReport& operator=(const CsvReport&) = delete;

    /// Creates or truncates `path` and writes the header; false after one logged line.
    bool open(const std::string& path);
    /// Appends one row and flushes it to the file.
    void add(const RunSample& sample);

private:
    std::FILE* m_file = nullptr;
};

/// Draws the samples (at least two) over game minutes, 1600 x 1000 pixels:
/// above, the player's level and the top turret level; below, coins and
/// battle power on a log scale. False after one logged line.
bool drawReportChart(const std::vector<RunSample>& samples, const std::string& title,
                     const std::string& path);

}  // namespace skybot
