// A batch's writes reach the file together or not at all; failed writes stay
// unsaved until a later write or a retry gets them in.
#include "store/StoreBatch.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "FaultyVfs.h"
#include "StoreTestSupport.h"
#include "store/KeyValueStore.h"

namespace sky {
namespace {

using test::FaultyVfs;
using test::LogCapture;
using test::ScratchDir;

// What the file holds right now, read by a connection of its own (WAL lets it
// read beside the store's writer).
std::map<std::string, std::string> fileContents(const std::string& dir) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dir + "/save.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &select, nullptr);
        while (select && sqlite3_step(select) == SQLITE_ROW) {
            rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return rows;
}

TEST(StoreBatch, WritesReachTheFileTogetherWhenTheOutermostBatchEnds) {
    ScratchDir dir;
    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.open(dir.path()).ok());
    store.setInt("star", 30);
    {
        StoreBatch outer(store);
        store.setInt("star", 90);
        {
            StoreBatch inner(store);
            store.setString("creditedOrders", "order-1");
        }
        // The inner batch joined the outer one: nothing is written yet, but
        // the game reads its own values at once.
        EXPECT_EQ(store.getInt("star"), 90);
        EXPECT_EQ(store.getString("creditedOrders"), "order-1");
        auto mid = fileContents(dir.path());
        EXPECT_EQ(mid["star"], "30");
        EXPECT_EQ(mid.count("creditedOrders"), 0u);
        EXPECT_FALSE(store.hasUnsavedValues()) << "values waiting in a batch are not failures";
    }
    auto after = fileContents(dir.path());
    EXPECT_EQ(after["star"], "90");
    EXPECT_EQ(after["creditedOrders"], "order-1");
    EXPECT_TRUE(log.errors().empty());
}

TEST(StoreBatch, BatchOnAStoreThatIsNotOpenKeepsValuesInMemory) {
    LogCapture log;
    KeyValueStore store;
    {
        StoreBatch batch(store);
        store.setInt("level", 3);
        store.setInt("curExepressValue", 12);
    }
    EXPECT_EQ(store.getInt("level"), 3);
    EXPECT_EQ(store.getInt("curExepressValue"), 12);
    EXPECT_FALSE(store.hasUnsavedValues());
    EXPECT_EQ(log.errors().size(), 1u);
}

// A full disk fails the commit: the batch stays unsaved, whole, and the next
// write that succeeds takes it along in the same transaction.
TEST(StoreBatch, FailedCommitStaysUnsavedUntilALaterWriteSucceeds) {
    ScratchDir dir;
    LogCapture log;
    FaultyVfs vfs;
    KeyValueStore store;
    ASSERT_TRUE(store.open(dir.path()).ok());
    store.setInt("star", 30);
    store.setString("coin", "800");

    vfs.setDiskFull(true);
    {
        StoreBatch batch(store);
        store.setInt("star", 90);
        store.setString("creditedOrders", "order-1");
    }
    store.setString("coin", "48");  // fails too
    EXPECT_GT(vfs.refused(), 0);
    EXPECT_TRUE(store.hasUnsavedValues());
    EXPECT_EQ(store.getInt("star"), 90) << "the game plays on with what it set";
    auto during = fileContents(dir.path());
    EXPECT_EQ(during["star"], "30");
    EXPECT_EQ(during["coin"], "800");
    EXPECT_EQ(during.count("creditedOrders"), 0u);
    EXPECT_EQ(log.errors().size(), 1u) << "one message for the whole outage";

    vfs.setDiskFull(false);
    store.setInt("level", 2);
    EXPECT_FALSE(store.hasUnsavedValues());
    auto after = fileContents(dir.path());
    EXPECT_EQ(after["star"], "90");
    EXPECT_EQ(after["creditedOrders"], "order-1");
    EXPECT_EQ(after["coin"], "48");
    EXPECT_EQ(after["level"], "2");
    std::string problem;
    EXPECT_TRUE(store.checkIntegrity(&problem)) << problem;
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST(StoreBatch, RetryAtAQuietMomentWritesWhatFailed) {
    ScratchDir dir;
    LogCapture log;
    FaultyVfs vfs;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(dir.path()).ok());
        vfs.setDiskFull(true);
        store.setString("coin", "52");
        EXPECT_FALSE(store.retryUnsaved());
        vfs.setDiskFull(false);
        EXPECT_TRUE(store.retryUnsaved());
        EXPECT_FALSE(store.hasUnsavedValues());
        EXPECT_EQ(fileContents(dir.path())["coin"], "52");
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(dir.path()).ok());
    EXPECT_EQ(reopened.getString("coin"), "52");
}

// The crash hook ends the process right after the chosen set: inside a batch
// nothing of the batch is in the file yet.
TEST(StoreBatch, ProcessStoppedInsideABatchLeavesTheSaveAsBefore) {
    struct Case {
        bool batched;
        long stopAfter;
        int starInFile;
        const char* ordersInFile;
    };
    const Case cases[] = {
        {true, 1, 30, ""},
        {true, 2, 30, ""},
        {false, 1, 90, ""},  // unbatched, a kill between the two loses the order
        {false, 2, 90, "order-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.batched ? "batched" : "unbatched") + ", stop after " +
                     std::to_string(c.stopAfter));
        ScratchDir dir;
        {
            KeyValueStore store;
            ASSERT_TRUE(store.open(dir.path()).ok());
            store.setInt("star", 30);
        }
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KeyValueStore store;
            if (!store.open(dir.path()).ok()) _exit(2);
            store.stopProcessAfterWrites(c.stopAfter);
            if (c.batched) {
                StoreBatch batch(store);
                store.setInt("star", 90);
                store.setString("creditedOrders", "order-1");
            } else {
                store.setInt("star", 90);
                store.setString("creditedOrders", "order-1");
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), KeyValueStore::kStoppedExitCode);
        KeyValueStore store;
        ASSERT_TRUE(store.open(dir.path()).ok());
        EXPECT_EQ(store.getInt("star"), c.starInFile);
        EXPECT_EQ(store.getString("creditedOrders"), c.ordersInFile);
    }
}

}  // namespace
}  // namespace sky
