// A writer process reports every write the store acknowledged, and is killed
// with SIGKILL at a random moment: mid-write, mid-checkpoint or while the log
// starts over. Every acknowledged write must be in the reopened save, and the
// keys written in one batch must hold values of the same batch.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "StoreTestSupport.h"
#include "store/KeyValueStore.h"
#include "store/StoreBatch.h"

namespace sky {
namespace {

constexpr int kKills = 20;

std::string itemKey(int i) {
    return "item" + std::to_string(i);
}

// Runs in the child until killed. Odd items are texts, even ones integers;
// "last" follows them, and the number goes to the parent only once both
// writes returned.
[[noreturn]] void runWriter(const std::string& dir, int ackFd) {
    KeyValueStore store;
    StoreOptions options;
    options.checkpointPages = 8;  // many checkpoints and restarts between kills
    if (!store.open(dir, options).ok()) _exit(2);
    for (int i = store.getInt("last") + 1;; ++i) {
        if (i % 2) {
            store.setString(itemKey(i), std::to_string(i));
        } else {
            store.setInt(itemKey(i), i);
        }
        store.setInt("last", i);
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        // Short pauses give the checkpointer the quiet moments it starts the log over in.
        if (i % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
}

// Like runWriter, with each step's three keys in one batch: two integers and a
// text between them, all holding the step's number.
[[noreturn]] void runBatchWriter(const std::string& dir, int ackFd) {
    KeyValueStore store;
    StoreOptions options;
    options.checkpointPages = 8;
    if (!store.open(dir, options).ok()) _exit(2);
    for (int i = store.getInt("first") + 1;; ++i) {
        {
            StoreBatch batch(store);
            store.setInt("first", i);
            store.setString("middle", std::to_string(i) + std::string(3000, '.'));  // spans pages
            store.setInt("last", i);
        }
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        if (i % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
}

// Reads acknowledgements until `until` (or end of pipe); returns the highest.
int readAcks(int fd, int highest, std::chrono::steady_clock::time_point until, bool stopAtFirst) {
    char buffer[4096];
    size_t pending = 0;
    for (;;) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() < 0) return highest;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return highest;
        ssize_t n = read(fd, buffer + pending, sizeof buffer - pending);
        if (n <= 0) return highest;
        pending += static_cast<size_t>(n);
        size_t whole = pending / sizeof(int) * sizeof(int);
        if (whole > 0) {
            std::memcpy(&highest, buffer + whole - sizeof(int), sizeof(int));
            std::memmove(buffer, buffer + whole, pending - whole);
            pending -= whole;
            if (stopAtFirst) return highest;
        }
    }
}

// Starts `writer` in a child, kills it at a random moment once it has
// acknowledged a write, and hands back the highest acknowledgement.
template <typename Writer>
void killWriterAtRandom(const std::string& dir, std::mt19937& rng, int* acknowledged, Writer writer) {
    std::uniform_int_distribution<int> killDelayMicros(0, 30000);
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    std::fflush(nullptr);  // or the child repeats what the parent has buffered
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        writer(dir, acks[1]);
    }
    close(acks[1]);
    auto now = std::chrono::steady_clock::now();
    int before = *acknowledged;
    *acknowledged = readAcks(acks[0], *acknowledged, now + std::chrono::seconds(10), true);
    ASSERT_GT(*acknowledged, before) << "the writer acknowledged nothing";
    auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(killDelayMicros(rng));
    *acknowledged = readAcks(acks[0], *acknowledged, killAt, false);
    kill(child, SIGKILL);
    // Acknowledgements already in the pipe were made before the kill.
    *acknowledged =
        readAcks(acks[0], *acknowledged, std::chrono::steady_clock::now() + std::chrono::seconds(10), false);
    close(acks[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended with " << status;
}

TEST(KeyValueStoreCrash, KilledWriterLosesNoAcknowledgedWrite) {
    test::ScratchDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    int acknowledged = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(killWriterAtRandom(dir.path(), rng, &acknowledged, runWriter));

        KeyValueStore store;
        ASSERT_TRUE(store.open(dir.path()).ok());
        std::string problem;
        ASSERT_TRUE(store.checkIntegrity(&problem)) << problem;
        ASSERT_GE(store.getInt("last"), acknowledged);
        for (int i = 1; i <= acknowledged; ++i) {
            if (i % 2) {
                ASSERT_EQ(store.getString(itemKey(i)), std::to_string(i)) << "lost item " << i;
            } else {
                ASSERT_EQ(store.getInt(itemKey(i), -1), i) << "lost item " << i;
            }
        }
    }
}

TEST(KeyValueStoreCrash, KilledBatchWriterLeavesWholeBatches) {
    test::ScratchDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    int acknowledged = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(killWriterAtRandom(dir.path(), rng, &acknowledged, runBatchWriter));

        KeyValueStore store;
        ASSERT_TRUE(store.open(dir.path()).ok());
        std::string problem;
        ASSERT_TRUE(store.checkIntegrity(&problem)) << problem;
        const int first = store.getInt("first");
        ASSERT_GE(first, acknowledged);
        ASSERT_EQ(store.getString("middle"), std::to_string(first) + std::string(3000, '.'));
        ASSERT_EQ(store.getInt("last"), first);
    }
}

}  // namespace
}  // namespace sky
