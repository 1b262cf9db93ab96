#pragma once

#include <cstdint>

namespace PyroParticles {

// A small seeded generator (SplitMix64), so that an instance's particles are the same on every
// machine and in every run.
class ParticleRandom
{
public:
    explicit ParticleRandom(uint64_t seed) : mState(seed) {}

    uint64_t Next()
    {
        uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [-1, 1].
    double Signed() { return static_cast<double>(Next() >> 11) * (2.0 / 9007199254740992.0) - 1.0; }

    // The seed of the instance made `number`-th from a base seed.
    static uint64_t Mix(uint64_t base, uint64_t number)
    {
        ParticleRandom mixer(base ^ (number * 0xD1B54A32D192ED03ull));
        return mixer.Next();
    }

private:
    uint64_t mState;
};

} // namespace PyroParticles
