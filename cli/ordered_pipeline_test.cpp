#include "ordered_pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <random>
#include <vector>

namespace {

struct Job {
    int number;
    unsigned spin;  // work of varied length, so that later jobs often end first
    int result = 0;
};

// Jobs are finished in the order submitted, whatever order they end in, and never more than the window are in flight.
TEST(OrderedPipeline, FinishesInOrderWithinTheWindow)
{
    for (const std::size_t workers : {0u, 1u, 8u}) {
        constexpr std::size_t window = 6;
        std::atomic<int> inFlight = 0;
        int mostInFlight = 0;
        std::vector<int> finished;
        {
            OrderedPipeline<Job> pipeline(
                workers, window,
                [](Job& job, std::size_t) {
                    volatile unsigned sink = 0;
                    for (unsigned i = 0; i < job.spin; ++i)
                        sink = sink + i;
                    job.result = job.number * 2;
                },
                [&](Job& job) {
                    EXPECT_EQ(job.number * 2, job.result);
                    finished.push_back(job.number);
                    --inFlight;
                });
            std::mt19937 random(7);
            for (int number = 0; number < 2'000; ++number) {
                mostInFlight = std::max(mostInFlight, ++inFlight);
                pipeline.submit(std::make_unique<Job>(Job{number, static_cast<unsigned>(random() % 20'000)}));
            }
            pipeline.drain();
        }
        std::vector<int> expected(2'000);
        for (int number = 0; number < 2'000; ++number)
            expected[number] = number;
        EXPECT_EQ(expected, finished) << workers;
        EXPECT_GE(static_cast<int>(window), mostInFlight) << workers;
        EXPECT_EQ(0, inFlight.load()) << workers;
    }
}

// Each worker has its own number, the submitting thread the last, so that each can keep what it works with.
TEST(OrderedPipeline, NumbersTheWorkers)
{
    constexpr std::size_t workers = 4;
    std::vector<std::atomic<int>> used(workers + 1);
    OrderedPipeline<Job> pipeline(
        workers, 16, [&used](Job&, std::size_t worker) { ++used.at(worker); }, [](Job&) {});
    for (int number = 0; number < 1'000; ++number)
        pipeline.submit(std::make_unique<Job>(Job{number, 0}));
    pipeline.drain();
    int total = 0;
    for (const auto& count : used)
        total += count;
    EXPECT_EQ(1'000, total);
}

}  // namespace
