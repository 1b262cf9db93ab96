/*
 * Produces random numbers from one shared state of 624 words, refilled in blocks and scrambled on
 * output. Callers draw from a single sequence, so one extra NextRandom call shifts the numbers
 * that later callers get.
 */
#include "framework/util/MersenneTwister.h"

namespace Kite {
namespace {

constexpr int kWords = 624;
constexpr int kShift = 397;
constexpr uint32_t kDefaultSeed = 4357;

struct State
{
    uint32_t mWords[kWords];
    int mIndex = kWords;

    State() { Seed(kDefaultSeed); }

    void Seed(uint32_t seed)
    {
        // Seed 0 stands for the default, so SeedRandom(0) and SeedRandom(4357) start the same
        // sequence.
        if (seed == 0)
            seed = kDefaultSeed;
        mWords[0] = seed;
        for (int i = 1; i < kWords; ++i)
            mWords[i] =
                1812433253u * (mWords[i - 1] ^ (mWords[i - 1] >> 30)) + static_cast<uint32_t>(i);
        // An index at the end makes the next draw regenerate before it reads a word.
        mIndex = kWords;
    }

    void Regenerate()
    {
        // The refill works in place and in ascending order: from i = 227 on, the word at i + 397
        // wraps round to one already renewed.
        for (int i = 0; i < kWords; ++i) {
            const uint32_t y = (mWords[i] & 0x80000000u) | (mWords[(i + 1) % kWords] & 0x7fffffffu);
            mWords[i] = mWords[(i + kShift) % kWords] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
        }
        mIndex = 0;
    }

    uint32_t Next()
    {
        if (mIndex >= kWords)
            Regenerate();
        uint32_t y = mWords[mIndex++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        return y;
    }
};

State& Generator()
{
    static State state;
    return state;
}

} // namespace

void SeedRandom(uint32_t seed)
{
    Generator().Seed(seed);
}

uint32_t NextRandom()
{
    return Generator().Next();
}

} // namespace Kite
