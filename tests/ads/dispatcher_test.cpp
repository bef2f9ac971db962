// The dispatcher: events posted from many threads at once each run once, on the main thread, in the
// order each thread posted them; delayed handlers wait for their time.

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ads/core/Dispatcher.h"

namespace {

TEST(Dispatcher, EightThreadsPostingAtOnceEachHandlerRunsOnceOnTheMainThread) {
    constexpr int kThreads = 8;
    constexpr int kEach = 2000;
    Korrin::Dispatcher dispatcher;
    const auto main_thread = std::this_thread::get_id();
    // Handlers run inside drain on the main thread, so seen and off_main need no lock. A handler
    // run elsewhere would break that rule and be counted in off_main.
    std::vector<std::vector<int>> seen(kThreads);  // main thread only
    int off_main = 0;
    std::atomic<int> started = 0;
    std::atomic<bool> go = false;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // The threads report in and spin until go is set, so their posts overlap instead of
            // running one thread after another.
            ++started;
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i)
                dispatcher.post([&, t, i] {
                    if (std::this_thread::get_id() != main_thread) ++off_main;
                    seen[std::size_t(t)].push_back(i);
                });
        });
    while (started < kThreads) std::this_thread::yield();
    go = true;
    std::size_t ran = 0;
    // Drain while they post, as frames would.
    bool posting = true;
    // Posting counts as finished once the eight lists hold 2000 entries each. The total of 16000
    // ends the loop as well.
    while (posting || !dispatcher.idle()) {
        posting = false;
        for (const auto& s : seen) posting = posting || s.size() < std::size_t(kEach);
        ran += dispatcher.drain(0);
        if (ran == std::size_t(kThreads * kEach)) break;
    }
    // After the joins nothing more can be posted, so the last drain would reveal any surplus
    // handler.
    for (auto& th : threads) th.join();
    ran += dispatcher.drain(0);
    EXPECT_EQ(ran, std::size_t(kThreads * kEach));
    EXPECT_EQ(off_main, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[std::size_t(t)].size(), std::size_t(kEach)) << t;
        // Value i at index i rules out loss, repeats and reordering within one thread. Order
        // between threads is left open.
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[std::size_t(t)][std::size_t(i)], i) << "thread " << t;
    }
    EXPECT_TRUE(dispatcher.idle());
}

TEST(Dispatcher, DelayedHandlersRunAtTheFirstDrainAfterTheirTimeInTimeOrder) {
    Korrin::Dispatcher dispatcher;
    std::vector<int> order;
    // The due time is the given time plus the delay: 10.2 here and 10.1 for the next, posted in
    // reverse on purpose.
    dispatcher.post_after(10.0, 0.2, [&] { order.push_back(2); });
    dispatcher.post_after(10.0, 0.1, [&] { order.push_back(1); });
    dispatcher.post([&] {
        order.push_back(0);
        dispatcher.post([&] { order.push_back(3); });  // posted while draining: next drain
    });
    EXPECT_EQ(dispatcher.drain(10.05), 1u);
    EXPECT_EQ(order, (std::vector{0}));
    // At 10.25 both delayed handlers are due. The plain one left from the last drain runs first,
    // then 10.1, then 10.2.
    EXPECT_EQ(dispatcher.drain(10.25), 3u);
    EXPECT_EQ(order, (std::vector{0, 3, 1, 2}));
    EXPECT_EQ(dispatcher.drain(11), 0u);
}

}  // namespace
