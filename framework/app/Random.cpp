#include "framework/app/Random.h"

#include <atomic>

namespace Kite {
namespace {

// The classic linear congruential generator of the C runtimes, seeded with 1 until SRand.
std::atomic<uint32_t> gState{1};

uint32_t Step(uint32_t state)
{
    return state * 214013u + 2531011u;
}

} // namespace

void SRand(uint32_t seed)
{
    gState.store(seed);
}

int Rand()
{
    uint32_t state = gState.load();
    uint32_t next = Step(state);
    // Each caller takes a distinct step of the one sequence.
    while (!gState.compare_exchange_weak(state, next))
        next = Step(state);
    return static_cast<int>((next >> 16) & 0x7fff);
}

} // namespace Kite
