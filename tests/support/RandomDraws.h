#pragma once

#include "framework/app/Random.h"

#include <cstdint>
#include <vector>

namespace TestSupport {

// The first `count` values of the random sequence seeded with `seed`; the sequence is seeded
// again afterwards, so the code under test draws the same values.
inline std::vector<int> Draws(uint32_t seed, int count)
{
    Kite::SRand(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Kite::Rand());
    Kite::SRand(seed);
    return values;
}

} // namespace TestSupport
