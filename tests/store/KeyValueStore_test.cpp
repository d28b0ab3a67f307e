/*
 * Exercises the store on real files in a scratch folder: values are set, the store closes, and
 * another store opens the same folder to show what reached the disk. Around that core, save.db is
 * replaced by junk, foreign databases or a newer format to see whether open refuses it or moves it
 * aside, and a second store or process competes for it. LogCapture counts the errors, so the
 * number of messages is part of the contract. The inner blocks matter: a store must be closed or
 * destroyed before its folder can be opened again.
 */
#include "store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "StoreTestSupport.h"

namespace sky {
namespace {

using test::LogCapture;
using test::ScratchDir;

struct IntCase {
    const char* key;
    int value;
};
struct TextCase {
    const char* key;
    std::string value;
};

// Both ends of the int range, with 0 and -1 as values that code might mistake for "no value".
const IntCase kInts[] = {{"zero", 0}, {"level", 37}, {"negative", -1}, {"max", INT_MAX}, {"min", INT_MIN}};
// Texts that careless handling would change: the 39 digits must not become a number, the zero byte
// must not end the text, and the quotes must not reach SQL as syntax.
const TextCase kTexts[] = {
    {"empty", ""},
    {"coin", "123456789012345678901234567890123456789"},
    {"utf8", "\xe6\x98\x9f\xe6\x98\x9f \xe2\x9c\x93"},
    {"embeddedNul", std::string("a\0b", 3)},
    {"quotes", "it's \"quoted\"; DROP TABLE kv;--"},
    {"long", std::string(100000, 'x')},
};

// The defaults 12345 and "default" occur in neither table, so a lost key shows as a mismatch even
// where the expected value is 0 or empty.
void expectAllValues(const KeyValueStore& store) {
    for (const IntCase& c : kInts) EXPECT_EQ(store.getInt(c.key, 12345), c.value) << c.key;
    for (const TextCase& c : kTexts) EXPECT_EQ(store.getString(c.key, "default"), c.value) << c.key;
}

TEST(KeyValueStore, ValuesSurviveCloseAndReopen) {
    ScratchDir dir;
    LogCapture log;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(dir.path()).ok());
        for (const IntCase& c : kInts) store.setInt(c.key, c.value);
        for (const TextCase& c : kTexts) store.setString(c.key, c.value);
        // Checked before closing too, so a value lost at once can be told from one lost on the way
        // through the file.
        expectAllValues(store);
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(dir.path()).ok());
    expectAllValues(reopened);
    EXPECT_EQ(reopened.getInt("missing", 7), 7);
    EXPECT_EQ(reopened.getString("missing", "none"), "none");
    EXPECT_FALSE(reopened.has("missing"));
    EXPECT_TRUE(reopened.checkIntegrity());
    EXPECT_TRUE(log.errors().empty());
}

TEST(KeyValueStore, LastSetDecidesValueAndType) {
    ScratchDir dir;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(dir.path()).ok());
        store.setInt("star", 1);
        store.setInt("star", 2);
        store.setString("coin", "10");
        // From text to integer, and turrets below goes the other way: a key holds one value, of
        // the type set last.
        store.setInt("coin", 11);
        store.setInt("turrets", 5);
        store.setString("turrets", "1:0:0");
    }
    KeyValueStore store;
    ASSERT_TRUE(store.open(dir.path()).ok());
    EXPECT_EQ(store.getInt("star"), 2);
    EXPECT_EQ(store.getInt("coin"), 11);
    EXPECT_EQ(store.getString("turrets"), "1:0:0");
}

// A value of the other type (a save edited by hand) keeps its digits where it
// has any; each such key is reported once.
TEST(KeyValueStore, ValueOfTheOtherTypeReadsAsTheSameDigits) {
    ScratchDir dir;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(dir.path()).ok());
        store.setInt("coin", 52);
        store.setString("level", "12");
        store.setString("curExepressValue", "-3");
        store.setString("turrets", "1:0:0");
        store.setString("huge", "99999999999");
        store.setString("empty", "");
    }
    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.open(dir.path()).ok());
    EXPECT_EQ(store.getString("coin", "800"), "52");
    // Read a second time on purpose: the repeat must not add a message to the count below.
    EXPECT_EQ(store.getString("coin", "800"), "52");
    EXPECT_EQ(store.getInt("level", 1), 12);
    EXPECT_EQ(store.getInt("curExepressValue", 0), -3);
    // Digits at the start are not enough: 1:0:0 gives the default, not 1.
    EXPECT_EQ(store.getInt("turrets", -1), -1);
    // 99999999999 is above INT_MAX (2147483647), so the default comes back instead of a wrapped
    // number.
    EXPECT_EQ(store.getInt("huge", 7), 7);
    EXPECT_EQ(store.getInt("empty", 7), 7);
    // The six are coin, level, curExepressValue, turrets, huge and empty: keys that converted are
    // reported just like those that fell back to the default.
    EXPECT_EQ(log.errors().size(), 6u) << "one message per key";
}

TEST(KeyValueStore, StoreThatIsNotOpenKeepsValuesInMemoryAndSaysSoOnce) {
    LogCapture log;
    KeyValueStore store;
    store.setInt("level", 3);
    store.setString("coin", "99");
    EXPECT_EQ(store.getInt("level"), 3);
    EXPECT_EQ(store.getString("coin"), "99");
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST(KeyValueStore, SaveOfANewerFormatIsRefusedAndLeftUntouched) {
    ScratchDir dir;
    const std::string path = dir.file("save.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The user_version of 2 is what makes this save newer; one with version 1 is opened normally
    // further down.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE kv(key TEXT PRIMARY KEY, value);"
                           "INSERT INTO kv VALUES('level', 40);"
                           "PRAGMA user_version = 2;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string before = test::readFile(path);

    LogCapture log;
    KeyValueStore store;
    StoreOpenResult result = store.open(dir.path());
    EXPECT_EQ(result.status, StoreStatus::NewerVersion);
    EXPECT_NE(result.message.find("newer"), std::string::npos) << result.message;
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(store.getInt("level", 1), 1);
    store.setInt("level", 2);  // kept in memory only

    // The refusal comes first and repeats result.message; using the store while it is not open
    // adds the second.
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_EQ(log.errors()[0], result.message);
    EXPECT_EQ(test::readFile(path), before);
    // A change could sit in the log while save.db keeps its bytes, so the log's absence is checked
    // as well.
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
}

// Saves that are not readable databases, each made from the bytes of a good one.
struct Damage {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they know
    // is the good save's bytes.
    std::string (*apply)(const std::string& good);
};
const Damage kDamages[] = {
    {"text", [](const std::string&) { return std::string("this is not a database\n"); }},
    {"random bytes",
     [](const std::string& good) {
         // The fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::string bytes(good.size(), '\0');
         for (char& b : bytes) b = static_cast<char>(rng());
         return bytes;
     }},
    {"damaged pages",
     [](const std::string& good) {
         // The header page stays intact, so the file still opens as SQLite;
         // every page after it is overwritten.
         std::string bytes = good;
         // Starts at the second page, taking 4096 bytes, SQLite's default, as the page size.
         for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
         return bytes;
     }},
};

// 400 values of 200 bytes make about 80 KB, so there are many pages after the first to damage. The
// store is closed before the file is read, because values still in the write-ahead log would be
// missing from save.db.
std::string goodSaveBytes(const ScratchDir& dir) {
    KeyValueStore store;
    EXPECT_TRUE(store.open(dir.path()).ok());
    for (int i = 0; i < 400; ++i) store.setString("item" + std::to_string(i), std::string(200, 'a' + i % 26));
    store.close();
    return test::readFile(dir.file("save.db"));
}

TEST(KeyValueStore, UnreadableSaveIsMovedAsideAndAFreshOneStarts) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        ScratchDir dir;
        const std::string bad = damage.apply(goodSaveBytes(dir));
        test::writeFile(dir.file("save.db"), bad);

        LogCapture log;
        {
            KeyValueStore store;
            StoreOpenResult result = store.open(dir.path());
            ASSERT_TRUE(result.ok()) << result.message;
            ASSERT_FALSE(result.movedAside.empty());
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(result.movedAside.rfind(dir.file("save.db.corrupt-"), 0), 0u) << result.movedAside;
            EXPECT_EQ(test::readFile(result.movedAside), bad);
            ASSERT_EQ(log.errors().size(), 1u);
            EXPECT_NE(log.errors()[0].find(result.movedAside), std::string::npos) << log.errors()[0];

            // The good save held item1; its absence shows that the new save starts empty.
            EXPECT_FALSE(store.has("item1"));
            store.setInt("level", 2);
        }
        // Drops the message about the move, so the final check covers the reopening alone.
        log.clear();
        KeyValueStore reopened;
        StoreOpenResult again = reopened.open(dir.path());
        ASSERT_TRUE(again.ok());
        EXPECT_TRUE(again.movedAside.empty());
        EXPECT_EQ(reopened.getInt("level"), 2);
        EXPECT_TRUE(log.errors().empty());
    }
}

TEST(KeyValueStore, TwoCorruptionsInOneSecondKeepBothFiles) {
    ScratchDir dir;
    LogCapture log;
    std::vector<std::string> aside;
    // The rounds follow each other without a pause and so usually share a second; the second move
    // must then find another name instead of replacing the first file. Each store is destroyed at
    // the end of its round, which frees the folder for the next.
    for (const char* junk : {"first junk", "second junk"}) {
        test::writeFile(dir.file("save.db"), junk);
        KeyValueStore store;
        StoreOpenResult result = store.open(dir.path());
        ASSERT_TRUE(result.ok());
        aside.push_back(result.movedAside);
    }
    ASSERT_NE(aside[0], aside[1]);
    EXPECT_EQ(test::readFile(aside[0]), "first junk");
    EXPECT_EQ(test::readFile(aside[1]), "second junk");
}

TEST(KeyValueStore, SecondStoreInTheSameProcessIsRefused) {
    ScratchDir dir;
    LogCapture log;
    KeyValueStore first;
    ASSERT_TRUE(first.open(dir.path()).ok());
    first.setInt("level", 4);

    KeyValueStore second;
    StoreOpenResult refused = second.open(dir.path());
    EXPECT_EQ(refused.status, StoreStatus::Locked);
    EXPECT_NE(refused.message.find("in use"), std::string::npos) << refused.message;
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_FALSE(second.isOpen());

    // A refusal does not use up the object: once the first store has closed, the same second store
    // opens the save and sees its value.
    first.close();
    ASSERT_TRUE(second.open(dir.path()).ok());
    EXPECT_EQ(second.getInt("level"), 4);
}

TEST(KeyValueStore, SaveHeldByAnotherProcessIsRefused) {
    ScratchDir dir;
    // The two pipes fix the order without sleeps: ready tells the parent that the child has the
    // save open, and release holds the child there until the parent is done.
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    std::fflush(nullptr);  // or the child repeats what the parent has buffered
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // Needed for more than tidiness: if the child kept this write end, its own read on release
        // would never see the end of the pipe.
        close(release[1]);
        KeyValueStore store;
        bool opened = store.open(dir.path()).ok();
        if (opened) store.setInt("owner", static_cast<int>(getpid()));
        char signal = opened ? 'y' : 'n';
        if (write(ready[1], &signal, 1) != 1) _exit(2);
        char ignored;
        // No byte is ever sent; the parent closing its end makes read return 0, and that ends the
        // wait.
        while (read(release[0], &ignored, 1) > 0) {
        }
        // Closed by hand because _exit runs no destructors. Leaving through _exit also keeps the
        // child from returning into the test runner.
        store.close();
        _exit(opened ? 0 : 1);
    }
    close(ready[1]);
    close(release[0]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    // From here on the child is known to hold the save, so the refusal below does not depend on
    // timing.
    ASSERT_EQ(signal, 'y');

    LogCapture log;
    KeyValueStore store;
    StoreOpenResult refused = store.open(dir.path());
    EXPECT_EQ(refused.status, StoreStatus::Locked);
    EXPECT_NE(refused.message.find(std::to_string(child)), std::string::npos) << refused.message;
    EXPECT_EQ(log.errors().size(), 1u);

    close(release[1]);
    int status = 0;
    // The child has to be gone before the next open, which would otherwise race with its close.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(ready[0]);

    ASSERT_TRUE(store.open(dir.path()).ok());
    EXPECT_EQ(store.getInt("owner"), static_cast<int>(child));
}

TEST(KeyValueStore, BackgroundThreadStartsTheLogOverAndLosesNothing) {
    ScratchDir dir;
    LogCapture log;
    StoreOptions options;
    // With 600 commits of at least one page each, a limit of 16 pages is reached many times over.
    options.checkpointPages = 16;
    const int kWrites = 600;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(dir.path(), options).ok());
        // Writes in frame-like bursts, so the thread finds quiet moments.
        for (int i = 0; i < kWrites; ++i) {
            store.setInt("item" + std::to_string(i), i);
            if (i % 50 == 49) std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        // Restarts happen on another thread, so this polls and goes on at the first one; the 10
        // seconds only bound a failing run.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (store.logRestarts() == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_GT(store.checkpointsCompleted(), 0);
        EXPECT_GT(store.logRestarts(), 0);
        // Written after a restart, so the reopened store also shows that the log started over
        // accepts new values.
        store.setInt("afterRestart", 1);
        EXPECT_TRUE(store.checkIntegrity());
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(dir.path()).ok());
    for (int i = 0; i < kWrites; ++i) ASSERT_EQ(reopened.getInt("item" + std::to_string(i), -1), i);
    EXPECT_EQ(reopened.getInt("afterRestart"), 1);
    EXPECT_TRUE(log.errors().empty());
}

// The log keeps its largest size while the game runs; going to the background
// cuts it back, and every value stays where it was, in the file as in memory.
TEST(KeyValueStore, CompactingCutsTheLogBackAndLosesNothing) {
    ScratchDir dir;
    LogCapture log;
    const std::string wal = dir.path() + "/save.db-wal";
    const std::string big(2000, 'x');
    const int kWrites = 400;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(dir.path()).ok());
        for (int i = 0; i < kWrites; ++i)
            store.setString("item" + std::to_string(i), big + std::to_string(i));
        // The values come to about 800 KB, less than the 1 MiB asked for here; the log passes it
        // because each commit adds whole pages.
        ASSERT_GT(std::filesystem::file_size(wal), 1u << 20) << "the log should have grown first";
        EXPECT_TRUE(store.compactLog());
        EXPECT_EQ(std::filesystem::file_size(wal), 0u);
        store.setInt("afterCompaction", 1);
        // One small write needs only a few pages; a larger file would mean that the log had
        // returned to its old size.
        EXPECT_LT(std::filesystem::file_size(wal), 64u * 1024);
        EXPECT_EQ(store.getString("item7"), big + "7");
        EXPECT_TRUE(store.checkIntegrity());

        // Before the game starts a save, there is nothing to cut back.
        KeyValueStore notOpen;
        EXPECT_TRUE(notOpen.compactLog());
    }
    {
        // Right after a stream of writes the background thread is often still
        // checkpointing; the cut waits for it instead of giving up.
        KeyValueStore store;
        ASSERT_TRUE(store.open(dir.path()).ok());
        const std::string bigger(4000, 'y');
        for (int round = 0; round < 5; ++round) {
            // 1100 writes over 50 keys overwrite each key 22 times, so the log takes in far more
            // than the database has to keep.
            for (int i = 0; i < 1100; ++i) store.setString("stream" + std::to_string(i % 50), bigger);
            ASSERT_TRUE(store.compactLog()) << "round " << round;
            EXPECT_EQ(std::filesystem::file_size(wal), 0u);
        }
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(dir.path()).ok());
    // These values have been through six cuts by now, one in the first block and five in the
    // second.
    for (int i = 0; i < kWrites; ++i)
        ASSERT_EQ(reopened.getString("item" + std::to_string(i)), big + std::to_string(i));
    EXPECT_EQ(reopened.getInt("afterCompaction"), 1);
    EXPECT_TRUE(log.errors().empty());
}

TEST(KeyValueStore, BackgroundThreadSyncsTheGrowingLogBeforeAnyCheckpoint) {
    ScratchDir dir;
    LogCapture log;
    StoreOptions options;
    options.checkpointPages = 100000;  // out of reach: only the small syncs run
    KeyValueStore store;
    ASSERT_TRUE(store.open(dir.path(), options).ok());
    // Each commit adds at least one page to the log.
    for (int i = 0; i < 400; ++i) store.setInt("item" + std::to_string(i % 20), i);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (store.logSyncs() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GT(store.logSyncs(), 0);
    // With no checkpoint completed, the syncs counted above cannot be a by-product of one.
    EXPECT_EQ(store.checkpointsCompleted(), 0);
    EXPECT_EQ(store.getInt("item19"), 399);
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

// Runs `sql` on a database file of its own, as another program would.
void makeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on and fails later
    // for want of a proper file.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

long long pragmaOf(const std::string& path, const char* pragma) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, (std::string("PRAGMA ") + pragma).c_str(), -1, &s, nullptr);
    long long value = s && sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
}

TEST(KeyValueStore, AnotherProgramsDatabaseIsMovedAsideUntouched) {
    struct Case {
        const char* name;
        const char* sql;
    };
    // Three ways to be foreign: no kv table at all, an extra table beside kv, and the right table
    // under another application_id. The last also has user_version 7, above the 2 that is refused
    // as newer elsewhere, yet it is moved aside: a foreign mark outweighs the version.
    const Case cases[] = {
        {"other tables", "CREATE TABLE contacts(name TEXT); INSERT INTO contacts VALUES('Ada');"},
        {"other tables beside ours",
         "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; CREATE TABLE notes(t TEXT);"},
        {"another mark",
         "PRAGMA application_id = 1234; PRAGMA user_version = 7;"
         "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        makeDatabase(dir.file("save.db"), c.sql);
        const std::string before = test::readFile(dir.file("save.db"));
        LogCapture log;
        KeyValueStore store;
        StoreOpenResult result = store.open(dir.path());
        ASSERT_TRUE(result.ok()) << result.message;
        ASSERT_FALSE(result.movedAside.empty());
        // Equal bytes mean that open reached its decision without first writing a mark or a
        // version into the foreign file.
        EXPECT_EQ(test::readFile(result.movedAside), before) << "left as it was found";
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("is not a Skymerge save"), std::string::npos) << log.errors()[0];
        store.setInt("level", 2);
        store.close();
        EXPECT_EQ(pragmaOf(dir.file("save.db"), "application_id"), KeyValueStore::kApplicationId);
    }
}

TEST(KeyValueStore, SaveFromBeforeTheMarkKeepsItsValuesAndGetsTheMark) {
    ScratchDir dir;
    // No application_id is set, and SQLite reports that as 0. An unset mark is adopted along with
    // the values, whereas the 1234 of the test above made the file foreign.
    makeDatabase(
        dir.file("save.db"),
        "PRAGMA user_version = 1; CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
        "INSERT INTO kv VALUES('coin', '4200');");
    LogCapture log;
    {
        KeyValueStore store;
        StoreOpenResult result = store.open(dir.path());
        ASSERT_TRUE(result.ok()) << result.message;
        EXPECT_TRUE(result.movedAside.empty());
        EXPECT_EQ(store.getString("coin"), "4200");
    }
    EXPECT_EQ(pragmaOf(dir.file("save.db"), "application_id"), KeyValueStore::kApplicationId);
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
}  // namespace sky
