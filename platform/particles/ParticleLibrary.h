#pragma once

#include "platform/particles/CPyroException.h"
#include "platform/particles/PyroInterfaces.h"

#include <cstdint>

namespace PyroParticles {

class ParticleFile;

// The particle library: loads effect files and hands out seeds to the instances they make.
// Made by CreateParticleLibrary, freed by DestroyParticleLibrary. Its files must be released
// before it is destroyed; destroying it never calls the device.
class ParticleLibrary
{
public:
    static constexpr unsigned kVersion = 0x10109;
    static constexpr uint64_t kDefaultSeed = 0x5EED0D1CE7A3ull;

    void Init(PyroGraphics::IDevice* device) { mDevice = device; }
    PyroGraphics::IDevice* GetDevice() const { return mDevice; }

    // Reads a whole effect file from the reader; throws CPyroException when it is refused.
    ParticleFile* LoadFile(IPyroFileIO& reader);

    // The base of every instance's seed; instances made afterwards count from 0 again.
    void SetBaseSeed(uint64_t seed);
    uint64_t NextInstanceSeed();

private:
    PyroGraphics::IDevice* mDevice = nullptr; // not owned
    uint64_t mBaseSeed = kDefaultSeed;
    uint64_t mInstancesMade = 0;
};

// Null unless `version` is the one this library speaks (0x10109).
ParticleLibrary* CreateParticleLibrary(unsigned version);
void DestroyParticleLibrary(ParticleLibrary* library);

} // namespace PyroParticles
