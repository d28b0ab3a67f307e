// The headless game against saves it cannot use as they stand: held by another
// game, a file where the folder should be, a throwaway run on purpose, and a
// table of damaged stored values played through a real start.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "store/KeyValueStore.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

using skytest::Outcome;
using skytest::runHeadless;

// Puts a save folder into a bad state, runs the headless program on it, and checks both what the
// program reports and what is left on disk. The first tests cover a save already held, a path that
// is a file, and a run without a save. The rest is a parameterised test: for each row of
// damages(), a save is made with KeyValueStore, one value is overwritten through plain SQLite, the
// bot plays a minute, and the stored values are read back and judged by sound(). The store has to
// be closed before each raw access.
class SaveProblemTest : public skytest::ScratchFolderTest {};

TEST_F(SaveProblemTest, ASaveHeldByAnotherGameIsNeverPlayedAround) {
    KeyValueStore held;  // this process is the other game
    // held must stay open until the child run has ended, because its hold on the save is what the
    // program has to run into.
    ASSERT_TRUE(held.open(dir).ok());
    held.setString("coin", "123456");
    const std::string shot = dir + "/held.png";
    Outcome r = runHeadless("--seconds 2 --data-dir " + dir + " --screenshot " + shot + " --at 1");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("This save is in use by another Skymerge window"), std::string::npos) << r.output;
    // The run ends with status 1 and still has to draw a screen and save it, so a refusal is not
    // an early exit.
    EXPECT_TRUE(fs::exists(shot)) << "the message screen is what a window shows";
    EXPECT_EQ(held.getString("coin"), "123456");
    // The check above asks the store that was open all along. Closing it and opening another reads
    // the value again from the file, where a write by the other program would show.
    held.close();
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(dir).ok());
    EXPECT_EQ(reopened.getString("coin"), "123456") << "nothing was played into the save";
}

TEST_F(SaveProblemTest, AFolderThatCannotBeWrittenIsNamed) {
    const std::string notAFolder = dir + "/data";
    // The stream is a temporary destroyed at the end of this statement, so the file is written and
    // closed before the program starts.
    std::ofstream(notAFolder) << "a file where the save folder should be";
    Outcome r = runHeadless("--seconds 1 --data-dir " + notAFolder);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("Cannot write to " + notAFolder), std::string::npos) << r.output;
    // The colon and space in front matter: "0 frames, " alone would also be found inside "120
    // frames, ".
    EXPECT_NE(r.output.find(": 0 frames, "), std::string::npos) << "no game was stepped\n" << r.output;
}

TEST_F(SaveProblemTest, NoSavePlaysAThrowawayGameOnPurpose) {
    // The variable names a folder where a save could go, so the last check can tell that --no-save
    // wins over it.
    Outcome r = runHeadless("--no-save --seconds 2", "SKYMERGE_DATA_DIR=" + dir + "/unused");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("playing without a save, as asked"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(" error: "), std::string::npos) << "a save nobody asked for is no fault\n"
                                                            << r.output;
    EXPECT_FALSE(fs::exists(dir + "/unused/save.db"));
}

// --- Damaged stored values through a real start

struct Stored {
    int type;  // SQLITE_INTEGER, SQLITE_TEXT, SQLITE_FLOAT, SQLITE_BLOB or SQLITE_NULL
    std::string text;
};

// False means there was nothing to read: no file, no kv table or no such key. Opening read-only
// keeps SQLite from creating an empty save.db just because a test looked.
bool readKey(const std::string& dir, const std::string& key, Stored* out) {
    sqlite3* db = nullptr;
    bool found = false;
    if (sqlite3_open_v2((dir + "/save.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // A failed prepare leaves s null, and then the step is skipped. Finalizing a null
        // statement does nothing.
        if (s && sqlite3_step(s) == SQLITE_ROW) {
            // The type is taken before the text, because sqlite3_column_text may convert the value
            // and the type is not defined after that.
            out->type = sqlite3_column_type(s, 0);
            const unsigned char* t = sqlite3_column_text(s, 0);
            // SQL NULL comes back as a null pointer and is kept as empty text, told apart from ''
            // by its type. Text also ends at the first zero byte, so x'00ff' reads as empty too.
            out->text = t ? reinterpret_cast<const char*>(t) : "";
            found = true;
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return found;
}

// The value is pasted in as SQL, not bound, so that the literal picks its type: 5 is a number and
// '5' is text. The kv table must already exist. A failed ASSERT leaves this helper only, not the
// test that called it.
void storeRaw(const std::string& dir, const std::string& key, const char* sqlValue) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/save.db").c_str(), &db), SQLITE_OK);
    const std::string sql = "INSERT OR REPLACE INTO kv(key, value) VALUES('" + key + "', " + sqlValue + ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

bool isDigits(const std::string& t, size_t maxDigits) {
    return !t.empty() && t.size() <= maxDigits && t.find_first_not_of("0123456789") == std::string::npos;
}

bool intIn(const Stored& v, long long low, long long high) {
    // The type counts as much as the range: the text '12' is no sound level, although 12 lies
    // within 1 to 50.
    if (v.type != SQLITE_INTEGER) return false;
    const long long n = std::atoll(v.text.c_str());
    return n >= low && n <= high;
}

// Sound means exactly 15 numbers from 0 to 50 with colons between them. '99:99' fails on its first
// piece, and an empty text or a colon at the end gives an empty piece, which isDigits refuses.
bool soundTurrets(const Stored& v) {
    if (v.type != SQLITE_TEXT) return false;
    int entries = 0;
    size_t start = 0;
    for (;;) {
        size_t end = v.text.find(':', start);
        const std::string piece =
            v.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!isDigits(piece, 2) || std::atoi(piece.c_str()) > 50) return false;
        ++entries;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return entries == 15;
}

// A sound value of each key the table damages, as the game writes it.
bool sound(const std::string& key, const Stored& v) {
    if (key == "level" || key == "unLockTowerTopLevel") return intIn(v, 1, 50);
    if (key == "curExepressValue") return intIn(v, 0, INT_MAX);
    if (key == "signInWeekKey") return intIn(v, 0, 7);
    if (key == "sound" || key == "vibration") return intIn(v, 1, 2);
    if (key == "coinBuyOwedTurret") return intIn(v, 0, 50);
    if (key == "coin" || key == "saveMoney") return v.type == SQLITE_TEXT && isDigits(v.text, 2000);
    if (key == "star") return v.type == SQLITE_TEXT && isDigits(v.text, 19);
    if (key == "turrets") return soundTurrets(v);
    return v.type == SQLITE_TEXT;  // the texts with formats of their own are read by their managers
}

struct Damage {
    const char* key;
    std::string sqlValue;  // as SQL: 5, '5', 5.5, x'00', NULL
};

std::vector<Damage> damages() {
    // 2500 digits are more than the 2000 that sound() allows, so a value merely grown from this
    // one fails.
    const std::string hugeDigits = "'" + std::string(2500, '9') + "'";
    // Rows go wrong by range, by type or by format. The 2147483647 for curExepressValue is INT_MAX
    // and still passes sound(); adding to it and wrapping to a negative number would not.
    return {
        {"level", "0"},
        {"level", "-5"},
        {"level", "51"},
        {"level", "2147483647"},
        {"level", "'12'"},
        {"level", "'abc'"},
        {"level", "''"},
        {"level", "2.5"},
        {"curExepressValue", "-1"},
        {"curExepressValue", "2147483647"},
        {"curExepressValue", "'x'"},
        {"unLockTowerTopLevel", "0"},
        {"unLockTowerTopLevel", "56"},
        {"unLockTowerTopLevel", "2147483647"},
        {"unLockTowerTopLevel", "-3"},
        {"unLockTowerTopLevel", "'9'"},
        {"unLockTowerTopLevel", "NULL"},
        {"coin", "52"},
        {"coin", "''"},
        {"coin", "'-5'"},
        {"coin", hugeDigits},
        {"coin", "x'00ff'"},
        {"star", "'9999999999999999999999999'"},
        {"star", "40"},
        {"star", "'-1'"},
        {"saveMoney", hugeDigits},
        {"turrets", "5"},
        {"turrets", "''"},
        {"turrets", "'99:99'"},
        {"signInWeekKey", "99"},
        {"signInWeekKey", "-1"},
        {"sound", "7"},
        {"sound", "'on'"},
        {"vibration", "0"},
        {"turretPrices", "'garbage'"},
        {"privilege", "'discount:99;strength:-4'"},
        {"lastOffLine", "'garbage'"},
        {"lastOffLine", "5"},
        {"signInDateKey", "'9999:99:99:99:99:99'"},
        {"buff", "'speed:-5;merge:99999999999'"},
        {"coinBuyOwedTurret", "99"},
        {"iapCreditedOrders", "3"},
        {"iapRefusedOrders", "'{not json'"},
    };
}

// GoogleTest finds this by argument type and uses it to print a row in its messages. The cut at 40
// characters keeps the 2500 digits out of them.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.key << " = " << d.sqlValue.substr(0, 40);
}

class DamagedValue : public SaveProblemTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedValue, TheGameStartsAndPlaysAndTheSaveEndsSound) {
    const Damage& d = GetParam();
    {
        // The block ends the store's life before storeRaw opens the same file. Opening it first is
        // also what creates the save and its kv table.
        KeyValueStore save;  // a save as the game leaves it, then one value damaged
        ASSERT_TRUE(save.open(dir).ok());
        save.setInt("level", 3);
    }
    storeRaw(dir, d.key, d.sqlValue.c_str());
    Stored seeded;
    // The damaged value is read back instead of taken from the row, so the later comparison uses
    // the type and text SQLite reports. It also stops the test if storeRaw failed.
    ASSERT_TRUE(readKey(dir, d.key, &seeded));

    Outcome r = runHeadless("--bot --seconds 60 --seed 3 --data-dir " + dir);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("terminate"), std::string::npos) << r.output;
    // The damaged key holds a sound value now, or still the damaged one when
    // the minute of play did not change it (a bad value is only read around).
    Stored now;
    // A key that is gone after the run is accepted. For a level damaged to 0, ending at 0 passes
    // as untouched and 4 passes as sound, while 51 fails.
    if (readKey(dir, d.key, &now)) {
        const bool untouched = now.type == seeded.type && now.text == seeded.text;
        EXPECT_TRUE(untouched || sound(d.key, now)) << d.key << " ended as " << now.text.substr(0, 60);
    }
    // Everything the game wrote over the minute is sound.
    for (const char* key : {"coin", "star", "level", "curExepressValue", "unLockTowerTopLevel", "turrets"}) {
        Stored v;
        // The damaged key was judged above, where staying as it was is allowed, and a key that was
        // never written has nothing to check.
        if (key == std::string(d.key) || !readKey(dir, key, &v)) continue;
        EXPECT_TRUE(sound(key, v)) << key << " = " << v.text.substr(0, 60);
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(dir).ok());
    std::string problem;
    // Looks at the database as a whole, after the checks on single values.
    EXPECT_TRUE(reopened.checkIntegrity(&problem)) << problem;
}

// ValuesIn copies the rows, so the temporary vector may go away. Each row becomes a test of its
// own with its own scratch folder.
INSTANTIATE_TEST_SUITE_P(Keys, DamagedValue, ::testing::ValuesIn(damages()));

}  // namespace
}  // namespace sky
