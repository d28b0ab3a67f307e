// The headless game with the bot playing is killed with SIGKILL at random
// moments, again and again on the same save, each run starting where the
// killed one ended.
//
// The kill: the run is frozen (SIGSTOP) at a random moment, the save is read
// as it stands, which is every write the game has made so far, then the run
// is killed. After each kill: the save opens without complaint, passes
// SQLite's integrity check and holds what it held at the kill. One commit may
// have been on its way when the run froze; a commit that had not returned yet
// may land or not, so the reopened save may differ from the frozen one in that
// commit's keys (one key, or the keys of one whole action) and nowhere else. The next run then starts from
// the save: its first report row (written at launch, before any frame) shows the saved level, coins, stars
// and board, and its log shows no error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "store/KeyValueStore.h"

namespace {

constexpr int kKillsPerSeed = 6;
using Save = std::map<std::string, std::string>;  // key -> "i:<integer>" or "t:<text>"
using Clock = std::chrono::steady_clock;

// Every key of the save, read straight from the file by a second reader.
bool readSave(const std::string& dir, Save* save, std::string* problem) {
    sqlite3* db = nullptr;
    save->clear();
    int rc = sqlite3_open_v2((dir + "/save.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &select, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(select);
        if (rc != SQLITE_ROW) break;
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const bool isInt = sqlite3_column_type(select, 1) == SQLITE_INTEGER;
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        (*save)[key] = (isInt ? "i:" : "t:") + std::string(text ? text : "");
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok) *problem = sqlite3_errmsg(db);
    sqlite3_finalize(select);
    sqlite3_close(db);
    return ok;
}

std::vector<std::string> differingKeys(const Save& a, const Save& b) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (it == b.end() || it->second != value) keys.push_back(key);
    }
    for (const auto& [key, value] : b)
        if (!a.count(key)) keys.push_back(key);
    return keys;
}

// The keys one commit of the game writes together, for each whole action a
// bot run makes.
const std::set<std::string> kOneCommit[] = {
    {"curExepressValue", "coin", "star"},                              // a kill
    {"coin", "turretPrices", "turrets", "coinBuyOwedTurret", "star"},  // a purchase, a sale
    {"turrets", "unLockTowerTopLevel", "giftBoxes"},                   // a move, a merge, a gift box
    {"level", "curExepressValue", "star"},                             // a level-up
    {"signInDateKey", "signInWeekKey", "star"},                        // the sign-in
    {"lastOffLine", "coin", "star", "buff"},                           // the offline reward, leaving
    {"buff", "star"},                                                  // a buff bought
    {"giftBoxes", "star"},                                             // the UFO's boxes
    {"privilege", "coin"},                                             // a privilege level
    {"saveMoney", "coin"},                                             // the money box
};

bool oneCommit(const std::vector<std::string>& keys) {
    if (keys.size() <= 1) return true;
    for (const std::set<std::string>& group : kOneCommit)
        if (std::all_of(keys.begin(), keys.end(), [&](const std::string& k) { return group.count(k) > 0; }))
            return true;
    return false;
}

std::string joined(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& key : keys) out += " " + key;
    return out;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first data row of a report as column name -> value, or empty while it is not written.
std::map<std::string, std::string> firstRow(const std::string& csv) {
    std::istringstream in(fileText(csv));
    std::string header, row;
    std::map<std::string, std::string> fields;
    if (!std::getline(in, header) || !std::getline(in, row) || in.eof()) return fields;  // a whole line only
    std::istringstream names(header), values(row);
    for (std::string name, value; std::getline(names, name, ',') && std::getline(values, value, ',');)
        fields[name] = value;
    return fields;
}

// A bot run of the headless game on `dir`; killed and reaped when it goes out of scope.
class GameRun {
public:
    GameRun(const std::string& dir, uint32_t seed, const std::string& report, const std::string& log,
            const char* seconds = "36000") {
        const std::vector<std::string> args = {
            SKY_HEADLESS_EXE,     "--bot",      "--seconds", seconds,    "--seed",
            std::to_string(seed), "--data-dir", dir,         "--report", report};
        std::fflush(nullptr);
        m_pid = fork();
        if (m_pid == 0) {
            const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~GameRun() {
        if (m_pid > 0) killNow();
    }
    bool started() const { return m_pid > 0; }
    bool alive() const { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }
    /// Waits for a run that ends by itself; true when it exited with status 0.
    bool endedWell() {
        int status = 0;
        const bool reaped = waitpid(m_pid, &status, 0) == m_pid;
        m_pid = -1;
        return reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    bool freeze() {
        int status = 0;
        return kill(m_pid, SIGSTOP) == 0 && waitpid(m_pid, &status, WUNTRACED) == m_pid && WIFSTOPPED(status);
    }
    void thaw() { kill(m_pid, SIGCONT); }
    /// True when the run died of the kill (and not of anything else before it).
    bool killNow() {
        int status = 0;
        kill(m_pid, SIGKILL);
        const bool reaped = waitpid(m_pid, &status, 0) == m_pid;
        m_pid = -1;
        return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t m_pid = -1;
};

// What a restarted game shows of the save: the level, coins, stars and top
// turret level it reports at launch, as the save holds them.
void expectLoaded(const std::map<std::string, std::string>& row, const Save& save) {
    auto text = [&save](const std::string& key) {
        auto it = save.find(key);
        return it == save.end() ? std::string() : it->second.substr(2);
    };
    const struct {
        const char* key;
        const char* column;
    } shown[] = {{"level", "level"}, {"coin", "coins"}, {"star", "stars"}};
    for (const auto& s : shown) {
        if (!save.count(s.key)) continue;
        EXPECT_EQ(row.at(s.column), text(s.key)) << s.key;
    }
    if (save.count("turrets")) {
        int top = 0;
        std::istringstream levels(text("turrets"));
        for (std::string level; std::getline(levels, level, ':');) top = std::max(top, std::stoi(level));
        EXPECT_EQ(row.at("top_turret_level"), std::to_string(top));
    }
}

class CrashTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(CrashTest, AKilledRunLosesNothingAndTheNextOneStartsFromTheSave) {
    skytest::TempDir dir;
    const std::string data = dir.path() + "/data";
    std::mt19937 random(GetParam());
    std::uniform_int_distribution<int> playMillis(150, 1200);  // wall time between launch and kill
    Save restored;                                             // the save after the last kill
    int exact = 0;
    for (int round = 0; round < kKillsPerSeed; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string report = dir.path() + "/run" + std::to_string(round) + ".csv";
        const std::string log = dir.path() + "/run" + std::to_string(round) + ".log";
        GameRun run(data, GetParam() + round, report, log);
        ASSERT_TRUE(run.started());

        std::map<std::string, std::string> row;
        for (auto until = Clock::now() + std::chrono::seconds(30); row.empty() && Clock::now() < until;) {
            ASSERT_TRUE(run.alive()) << fileText(log);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            row = firstRow(report);
        }
        ASSERT_FALSE(row.empty()) << "the game did not start: " << fileText(log);
        expectLoaded(row, restored);

        std::this_thread::sleep_for(std::chrono::milliseconds(playMillis(random)));
        ASSERT_TRUE(run.alive()) << fileText(log);
        Save frozen;
        std::string problem;
        bool read = false;
        // A reader may find the log's index in mid-update; let the run finish that and freeze again.
        for (int attempt = 0; attempt < 20 && !read; ++attempt) {
            ASSERT_TRUE(run.freeze());
            read = readSave(data, &frozen, &problem);
            if (!read) {
                run.thaw();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        ASSERT_TRUE(read) << problem;
        ASSERT_TRUE(run.killNow());
        const std::string output = fileText(log);
        EXPECT_EQ(output.find("error"), std::string::npos) << output;

        sky::KeyValueStore store;
        const sky::StoreOpenResult opened = store.open(data);
        ASSERT_TRUE(opened.ok()) << opened.message;
        EXPECT_TRUE(opened.movedAside.empty());
        ASSERT_TRUE(store.checkIntegrity(&problem)) << problem;
        store.close();
        ASSERT_TRUE(readSave(data, &restored, &problem)) << problem;

        const std::vector<std::string> changed = differingKeys(frozen, restored);
        EXPECT_TRUE(oneCommit(changed)) << "keys that differ from the frozen save:" << joined(changed);
        exact += changed.empty();
        ASSERT_TRUE(frozen.count("turrets")) << "the run was killed before it wrote anything";
    }
    RecordProperty("kills_with_the_frozen_save_exactly", exact);

    // The save of the last kill, loaded once more by a run that ends by itself.
    const std::string report = dir.path() + "/last.csv", log = dir.path() + "/last.log";
    GameRun last(data, GetParam(), report, log, "1");
    ASSERT_TRUE(last.started() && last.endedWell()) << fileText(log);
    const std::map<std::string, std::string> row = firstRow(report);
    ASSERT_FALSE(row.empty()) << fileText(log);
    expectLoaded(row, restored);
    EXPECT_EQ(fileText(log).find("error"), std::string::npos) << fileText(log);
}

// One save per seed; each seed's runs are killed kKillsPerSeed times.
INSTANTIATE_TEST_SUITE_P(Seeds, CrashTest, ::testing::Values(11u, 23u, 37u, 59u));

}  // namespace
