#include "InOrder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

/// A few microseconds of work that differ from index to index, so that the
/// threads finish out of order.
void unevenPause(std::size_t index) {
    std::this_thread::sleep_for(std::chrono::microseconds((index * 7919) % 300));
}

TEST(InOrderTest, DeliversEveryResultOnceAndInOrder) {
    for (const unsigned workers : {1U, 2U, 3U, 8U}) {
        for (const std::size_t count : {0UL, 1UL, 2UL, 1000UL}) {
            SCOPED_TRACE("workers " + std::to_string(workers) + ", count " + std::to_string(count));
            std::vector<std::atomic<int>> worked(count);
            std::vector<std::size_t> delivered;
            tools::runInOrder<std::size_t>(
                count, workers,
                [&](std::size_t index) {
                    unevenPause(index);
                    ++worked[index];
                    return index * 3;
                },
                [&](std::size_t index, std::size_t& result) {
                    EXPECT_EQ(result, index * 3);
                    delivered.push_back(index);
                });
            ASSERT_EQ(delivered.size(), count);
            for (std::size_t index = 0; index < count; ++index) {
                EXPECT_EQ(delivered[index], index);
                EXPECT_EQ(worked[index].load(), 1);
            }
        }
    }
}

TEST(InOrderTest, WorkRunsNoFurtherAheadThanTheWindow) {
    constexpr unsigned WORKERS = 3;
    constexpr std::size_t COUNT = 2000;
    std::atomic<std::size_t> delivered{0};
    std::atomic<std::size_t> farthestAhead{0};
    tools::runInOrder<int>(
        COUNT, WORKERS,
        [&](std::size_t index) {
            const std::size_t ahead = index - delivered.load();
            std::size_t seen = farthestAhead.load();
            while (ahead > seen && !farthestAhead.compare_exchange_weak(seen, ahead)) {
            }
            return 0;
        },
        [&](std::size_t, int&) {
            std::this_thread::sleep_for(std::chrono::microseconds(20));  // a slow reader
            ++delivered;
        });
    EXPECT_EQ(delivered.load(), COUNT);
    // Results taken out for delivery make room at once, so work runs at most
    // one window past the results still to be delivered: two in all.
    EXPECT_LE(farthestAhead.load(), 2 * tools::RESULTS_AHEAD_PER_WORKER * WORKERS);
}

TEST(InOrderTest, AFailureArrivesAtItsTurnAndStopsTheRest) {
    constexpr std::size_t COUNT = 5000;
    constexpr std::size_t FAILING = 300;
    for (const bool inWork : {true, false}) {
        SCOPED_TRACE(inWork ? "work throws" : "deliver throws");
        std::atomic<std::size_t> started{0};
        std::vector<std::size_t> delivered;
        EXPECT_THROW(tools::runInOrder<std::size_t>(
                         COUNT, 4,
                         [&](std::size_t index) {
                             ++started;
                             if (inWork && index == FAILING) {
                                 throw std::runtime_error("bad message");
                             }
                             return index;
                         },
                         [&](std::size_t index, std::size_t&) {
                             if (!inWork && index == FAILING) {
                                 throw std::runtime_error("cannot print");
                             }
                             delivered.push_back(index);
                         }),
                     std::runtime_error);
        ASSERT_EQ(delivered.size(), FAILING);
        EXPECT_EQ(delivered.back(), FAILING - 1);
        // What was ready beside the failure is taken with it, and the work
        // may run one window past that before it stops.
        EXPECT_LE(started.load(), FAILING + 2 * tools::RESULTS_AHEAD_PER_WORKER * 4);
    }
}

}  // namespace
