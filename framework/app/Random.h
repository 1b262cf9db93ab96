#pragma once

#include <cstdint>

namespace Kite {

// The program's C-style random generator: one sequence per process, 15-bit results, safe to
// call from any thread. The application seeds it in Init with the seed a demo records, so game
// code that draws from it replays exactly.
constexpr int kRandMax = 32767;

void SRand(uint32_t seed);
// The next value, 0 to kRandMax.
int Rand();

} // namespace Kite
