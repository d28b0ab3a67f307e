/*
 * Checks the queue through which other threads hand calls to the game thread. Calls posted from
 * anywhere wait until the director steps a frame and then run there, ahead of the timers. The
 * fixture's frame stepping plays the game thread, so nothing posted runs until a test advances a
 * frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "SceneFixture.h"

namespace sky {
namespace {

class GameThreadQueueTest : public testing::SceneFixture {};

TEST_F(GameThreadQueueTest, EightThreadsPostAndEveryCallRunsOnceInPostingOrderPerThread) {
    constexpr int kThreads = 8, kPerThread = 2000;
    std::vector<std::vector<int>> seen(kThreads);  // touched by the game thread only
    // Holds the threads back until all eight exist, so their posts really overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i)
                Director::instance().gameThreadQueue().post([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    go = true;
    // Frames run while the threads post, as in the game.
    for (int f = 0; f < 50; ++f) frames(1);
    // Joining first guarantees that every call has been posted, so the single frame after it must
    // empty the queue.
    for (auto& th : threads) th.join();
    frames(1);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST_F(GameThreadQueueTest, RunsAtTheStartOfTheNextFrameBeforeTimers) {
    RefPtr<Node> n = addNode();
    std::vector<std::string> order;
    n->schedule("t", [&](float) { order.push_back("timer"); }, 0.f);
    // A call posted from inside a queued call waits for the next frame. Running it at once would
    // let a call that reposts itself hold up the frame forever.
    Director::instance().gameThreadQueue().post([&] {
        order.push_back("queued");
        Director::instance().gameThreadQueue().post([&] { order.push_back("next frame"); });
    });
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "timer"}));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "timer", "next frame", "timer"}));
}

// Pausing the director holds the timers back but still drains the queue, so calls from other
// threads are not held up.
TEST_F(GameThreadQueueTest, BackgroundPauseStopsTimersButNotTheQueue) {
    RefPtr<Node> n = addNode();
    int ticks = 0, queued = 0;
    n->schedule("t", [&](float) { ++ticks; }, 0.f);
    Director::instance().pause();
    Director::instance().gameThreadQueue().post([&] { ++queued; });
    frames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(queued, 1);
    Director::instance().resume();
    frames(1);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace sky
