#pragma once

#include <cstdint>

namespace Kite {

// The framework's process-wide MT19937 generator. It is seeded at start-up with 4357, by the
// application with its tick count, and by demo playback with the recorded seed.
void SeedRandom(uint32_t seed);
// The next 32-bit output of the generator.
uint32_t NextRandom();

} // namespace Kite
