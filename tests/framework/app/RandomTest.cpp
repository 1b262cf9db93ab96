/*
 * Checks the seeded random generator: a seed fixes the whole sequence, values stay within 0 to
 * kRandMax, and threads drawing at once share one state without losing or repeating a step. Both
 * tests work by reseeding and comparing with an earlier run.
 */
#include "framework/app/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

TEST(Random, SeededSequencesRepeatAndStayInFifteenBits)
{
    Kite::SRand(1);
    // The classic C runtime sequence for seed 1.
    EXPECT_EQ(Kite::Rand(), 41);
    EXPECT_EQ(Kite::Rand(), 18467);
    EXPECT_EQ(Kite::Rand(), 6334);

    Kite::SRand(123456789);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(Kite::Rand());
    Kite::SRand(123456789);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(Kite::Rand(), first[i]) << i;
    EXPECT_GE(*std::min_element(first.begin(), first.end()), 0);
    EXPECT_LE(*std::max_element(first.begin(), first.end()), Kite::kRandMax);
    // Of 1000 draws the largest should come near the top of the fifteen-bit range, 32767; a
    // generator stuck in a narrower range fails here.
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 30000);
}

// Draws from several threads take distinct steps of the one sequence: together they are
// exactly the values one thread would have drawn.
TEST(RandomThreads, ConcurrentDrawsShareOneSequence)
{
    constexpr int kThreads = 4;
    constexpr int kDraws = 20000;
    Kite::SRand(99);
    std::vector<int> expected;
    for (int i = 0; i < kThreads * kDraws; ++i)
        expected.push_back(Kite::Rand());

    Kite::SRand(99);
    std::vector<std::vector<int>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&drawn, t] {
            for (int i = 0; i < kDraws; ++i)
                drawn[t].push_back(Kite::Rand());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::vector<int> all;
    for (const auto& values : drawn)
        all.insert(all.end(), values.begin(), values.end());
    // Scheduling decides which thread gets which value, so order is dropped by sorting. The 80000
    // values must still match, duplicates included.
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
}

} // namespace
