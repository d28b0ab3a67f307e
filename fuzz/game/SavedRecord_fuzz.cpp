// Any stored player record through a real start: every key the save holds,
// each with any SQLite type and value, written into a fresh save.db; then the
// whole game boots headless, plays two seconds, goes to the background and
// back, plays one more, and ends. Nothing may crash, and the record the game
// plays with, and the one the save then reads back as, is sound: level 1 to
// 50, experience 0 or more, the unlocked top level 1 to 50, fifteen board
// slots of levels 0 to 50, no negative coins, savings or stars.
//
// The game's managers live for the process, so each input boots in a fresh
// process of this program (started anew, not forked: a fork copies locks that
// libFuzzer's threads hold). Its coverage does not reach libFuzzer, which
// therefore mutates blindly here, and each input costs a whole start: run it
// with far fewer inputs than the other targets (scripts/fuzz-short does).
//
// Input: entries of a key byte, a type byte and a value pick; texts and blobs
// take a length byte and that many bytes. The record is then completed from a
// generator seeded by the input (see Bytes).
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "GameHarness.h"
#include "TempDir.h"
#include "data/DefaultMgr.h"
#include "data/User.h"
#include "store/KeyValueStore.h"
#include "util/BigNum.h"

namespace {

// Tables read better in rows.
// clang-format off
const char* const kKeys[] = {"level",         "curExepressValue",  "unLockTowerTopLevel", "coin",
                             "saveMoney",     "star",              "turrets",             "buff",
                             "turretPrices",  "privilege",         "lastOffLine",         "signInDateKey",
                             "signInWeekKey", "sound",             "vibration",           "giftBoxes",
                             "iapPendingProduct", "iapRefusedOrders", "coinBuyOwedTurret", "dragGuideDone",
                             "iapCreditedOrders", "adLoadRetry"};
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

const long long kInts[] = {0, 1, -1, 2, 7, 15, 49, 50, 51, 56, 100, -5, 2147483647, -2147483648LL,
                           2147483648LL, 9223372036854775807LL, -9223372036854775807LL - 1};
const double kReals[] = {0.0, 1.5, -1.5, 50.0, 1e300, -1e300, 3.0e10, 0.1};
// clang-format on
const char* const kTexts[] = {"",
                              "1",
                              "50",
                              "51",
                              "-5",
                              "abc",
                              "9999999999999999999",
                              "1:2:3",
                              "1:0:0:0:0:0:0:0:0:0:0:0:0:0:0",
                              "50:50:50:50:50:50:50:50:50:50:50:50:50:50:50",
                              "51:0:0:0:0:0:0:0:0:0:0:0:0:0:0",
                              "1.5e+3",
                              "2026-12-31 12:00:00",
                              "[]",
                              "[{\"order\":\"a\"}]",
                              "discount:3;strength:9",
                              "star_60"};

// The input's bytes, then an endless tail drawn from a generator seeded by
// them: blind mutation of short inputs still gives whole records.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {
        for (size_t i = 0; i < size; ++i) m_state = (m_state ^ data[i]) * 0x100000001b3ULL;
    }
    bool inInput() const { return m_pos < m_size; }
    uint8_t take() {
        if (m_pos < m_size) return m_data[m_pos++];
        m_state += 0x9e3779b97f4a7c15ULL;  // splitmix64
        uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return static_cast<uint8_t>(z ^ (z >> 31));
    }
    std::string text() {
        const uint8_t pick = take();
        if (pick < 128) return kTexts[pick % (sizeof kTexts / sizeof kTexts[0])];
        std::string out;
        for (int n = take(); n > 0; --n) out += static_cast<char>(take());
        return out;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    uint64_t m_state = 0xcbf29ce484222325ULL;  // FNV-1a of the input
};

// One value of any SQLite type for `key`.
void putEntry(sqlite3_stmt* put, const char* key, Bytes& in) {
    sqlite3_bind_text(put, 1, key, -1, SQLITE_TRANSIENT);
    switch (in.take() % 5) {
        case 0:
            sqlite3_bind_null(put, 2);
            break;
        case 1:
            sqlite3_bind_int64(put, 2, kInts[in.take() % (sizeof kInts / sizeof kInts[0])]);
            break;
        case 2:
            sqlite3_bind_double(put, 2, kReals[in.take() % (sizeof kReals / sizeof kReals[0])]);
            break;
        case 3: {
            const std::string t = in.text();
            sqlite3_bind_text(put, 2, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const std::string b = in.text();
            sqlite3_bind_blob(put, 2, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
    }
    sqlite3_step(put);
    sqlite3_reset(put);
}

// Writes the entries the way any program could have left them: those the input
// spells out, then one for each key, of which one in four is left as it was.
bool writeRecord(const std::string& dir, const uint8_t* data, size_t size) {
    {
        sky::KeyValueStore store;  // a real save of ours: its table, mark and version
        if (!store.open(dir).ok()) return false;
        store.setInt("fuzzMark", 1);
    }
    sqlite3* db = nullptr;
    if (sqlite3_open((dir + "/save.db").c_str(), &db) != SQLITE_OK) return false;
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", -1, &put, nullptr);
    Bytes in(data, size);
    while (in.inInput()) putEntry(put, kKeys[in.take() % kKeyCount], in);
    for (const char* key : kKeys)
        if (in.take() % 4 != 0) putEntry(put, key, in);
    sqlite3_finalize(put);
    sqlite3_close(db);
    return true;
}

bool nonNegative(const BigNum& x) {
    return x.getValueStr().find('-') == std::string::npos;
}

void checkSound(const User& user) {
    FUZZ_CHECK(user.getLevel() >= 1 && user.getLevel() <= 50);
    FUZZ_CHECK(user.getCurExepressValue() >= 0);
    FUZZ_CHECK(user.getUnLockTowerTopLevel() >= 1 && user.getUnLockTowerTopLevel() <= User::MAX_TURRET_LEVEL);
    FUZZ_CHECK(user.getTurrets().size() == 15);
    for (int level : user.getTurrets()) FUZZ_CHECK(level >= 0 && level <= User::MAX_TURRET_LEVEL);
    FUZZ_CHECK(nonNegative(user.getCoin()) && nonNegative(user.getSaveMoney()));
    FUZZ_CHECK(user.getStarCount() >= 0);
}

void playOnce(const uint8_t* data, size_t size) {
    skytest::TempDir dir;
    if (!writeRecord(dir.path(), data, size)) {
        std::fprintf(stderr, "cannot write the fuzzed save\n");
        std::abort();
    }
    {
        skytest::GameHarness::Options options;
        options.dataDir = dir.path();
        skytest::GameHarness game(options);
        FUZZ_CHECK(game.launch());
        checkSound(game.user());
        game.stepSeconds(2.0);
        checkSound(game.user());
        game.enterBackground();
        FUZZ_CHECK(game.store().checkIntegrity());
        game.enterForeground();
        game.stepSeconds(1.0);
        checkSound(game.user());
    }
    // What the next start reads: the record loaded again from the save left behind.
    sky::KeyValueStore store;
    FUZZ_CHECK(store.open(dir.path()).ok());
    User again;
    again.init(store, *DefaultMgr::getInstance());
    checkSound(again);
    store.close();
}

// Set in the started process: the file holding the input it plays.
constexpr const char* kInputVariable = "SKY_SAVED_RECORD_INPUT";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* input = std::getenv(kInputVariable);
    if (!input) return 0;
    std::ifstream in(input, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    playOnce(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    std::_Exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const skytest::TempDir inputs;
    const std::string file = inputs.path() + "/input";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        FUZZ_CHECK(static_cast<bool>(out.flush()));
    }
    // The started process keeps this one's environment (the sanitizers' options
    // among it) and learns its input from one more variable.
    std::string setting = std::string(kInputVariable) + "=" + file;
    std::vector<char*> env;
    for (char** v = environ; *v; ++v) env.push_back(*v);
    env.push_back(setting.data());
    env.push_back(nullptr);
    char* const argv[] = {const_cast<char*>("fuzz_saved_record"), nullptr};
    pid_t child = 0;
    FUZZ_CHECK(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, env.data()) == 0);
    int status = 0;
    FUZZ_CHECK(waitpid(child, &status, 0) == child);
    FUZZ_CHECK(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return 0;
}
