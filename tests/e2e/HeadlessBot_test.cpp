// skymerge-headless --bot as a designer runs it: the summary, the CSV rows
// and the chart; and the run report's number handling.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunReport.h"
#include "TempDir.h"

namespace {

struct Outcome {
    // Stays -1 when the pipe can't be opened, and is set to -1 when the process dies from a
    // signal, so neither case can pass for the exit codes 0 and 2 the tests expect.
    int status = -1;
    std::string output;
};

Outcome runHeadless(const std::string& args) {
    Outcome r;
    // The shell splits this string, so args must hold no path with spaces; 2>&1 folds error
    // messages into the same pipe, which lets the tests search one output.
    const std::string command = std::string(SKY_HEADLESS_EXE) + " " + args + " 2>&1";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
        // The output is drained before this call, since a child blocked on a full pipe would never
        // exit; the result is a wait status, from which the exit code still has to be unpacked.
        const int status = pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

std::vector<std::vector<std::string>> readCsv(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        // Splits on bare commas with no notion of quotes: "a,,b" gives three fields, but "a,b,"
        // only two. A file that can't be opened gives no rows.
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
        rows.push_back(fields);
    }
    return rows;
}

// Width and height from a PNG's header chunk; zeros when the file is no PNG.
std::pair<int, int> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, the type at 12, the
    // width at 16 and the height at 20. A shorter file fails the read.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (!in || std::string(reinterpret_cast<char*>(head) + 12, 4) != "IHDR") return {0, 0};
    auto be32 = [&head](int at) {
        // Most significant byte first: 1000 is stored as 00 00 03 E8, so 3 * 256 + 232. The bytes
        // must be unsigned, or E8 would turn negative and spoil the result.
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    return {be32(16), be32(20)};
}

TEST(HeadlessBot, PrintsTheSummaryAndWritesARowPerGameMinuteAndTheChart) {
    skytest::TempDir dir;
    const std::string csv = dir.path() + "/run.csv", png = dir.path() + "/run.png";
    const Outcome r = runHeadless("--bot --seconds 150 --seed 3 --data-dir " + dir.path() +
                                  "/data --report " + csv + " --report-png " + png);
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* figure : {"run: 150.0 s of game time in", "s of wall time", "frames/s", "level ",
                               "top turret level", "coins $", "stars ", "kills ", "merges ", "purchases ",
                               "game overs ", "bot: ", " sales, ", "chart: "})
        EXPECT_NE(r.output.find(figure), std::string::npos) << figure << " in\n" << r.output;

    const auto rows = readCsv(csv);
    // Must stop the test on failure, because the checks below index up to rows[3].
    ASSERT_EQ(rows.size(), 4u) << "a header and the minutes 0, 1 and 2";
    EXPECT_EQ(rows[0][0], "minute");
    for (size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), rows[0].size());
        EXPECT_EQ(rows[i][0], std::to_string(i - 1));
    }
    // Columns count from zero in the header order pinned by the last test here: 6 is kills, 8 is
    // purchases. Moving a column means changing these indices too.
    EXPECT_EQ(rows[1][6], "0") << "no kills at launch";
    EXPECT_LE(std::stoull(rows[2][6]), std::stoull(rows[3][6])) << "kills only grow";
    EXPECT_GT(std::stoull(rows.back()[8]), 0u) << "the bot bought turrets";
    EXPECT_EQ(pngSize(png), std::make_pair(1600, 1000));
}

TEST(HeadlessBot, AReportNeedsAFileName) {
    const Outcome r = runHeadless("--bot --report");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--report needs a value (FILE); see skymerge-headless --help"), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("--report-png FILE"), std::string::npos) << "the usage is for --help only";
}

TEST(RunReport, DecimalLogarithmsOfLongNumbers) {
    // Zero, empty and malformed text all give 0, the same as "1", and leading zeros don't count:
    // "00100" is 2. The last case has 26 digits, too many for 64 bits: 3.162 * 10^25 gives 25.5.
    const struct {
        std::string digits;
        double log10;
    } cases[] = {{"0", 0.0},
                 {"", 0.0},
                 {"1", 0.0},
                 {"1000", 3.0},
                 {"00100", 2.0},
                 {"999", 2.99957},
                 {"12a", 0.0},
                 {"-5", 0.0},
                 {"1" + std::string(300, '0'), 300.0},
                 {"31622776601683793319988935", 25.5}};
    for (const auto& c : cases) EXPECT_NEAR(skybot::decimalLog10(c.digits), c.log10, 1e-4) << c.digits;
}

TEST(RunReport, ARowHoldsEveryFigureInHeaderOrder) {
    skybot::RunSample s;
    s.minute = 3;
    s.level = 4;
    s.topTurretLevel = 9;
    // Thirty digits fit no built-in integer, so the row has to carry coins as text. The figures
    // all differ, so two swapped columns would show.
    s.coins = "123456789012345678901234567890";
    s.stars = 77;
    s.battlePower = "4200";
    s.kills = 310;
    s.merges = 21;
    s.purchases = 30;
    s.gameOvers = 2;
    EXPECT_EQ(std::string(skybot::CsvReport::header()),
              "minute,level,top_turret_level,coins,stars,battle_power,kills,merges,purchases,game_overs");
    EXPECT_EQ(skybot::CsvReport::row(s), "3,4,9,123456789012345678901234567890,77,4200,310,21,30,2");
}

}  // namespace
