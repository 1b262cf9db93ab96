/*
 * Creates the library for a matching version, loads effect files through EffectFileReader and
 * derives a seed for each instance.
 */
#include "platform/particles/ParticleLibrary.h"

#include "platform/particles/EffectFileReader.h"
#include "platform/particles/ParticleFile.h"
#include "platform/particles/ParticleRandom.h"

#include <new>

namespace PyroParticles {

ParticleFile* ParticleLibrary::LoadFile(IPyroFileIO& reader)
{
    EffectDesc effect = EffectFileReader::Read(reader);
    try {
        return new ParticleFile(*this, std::move(effect));
    } catch (const std::bad_alloc&) {
        // The reader already translates its own allocation failures; this covers building the file
        // object and its templates.
        throw CPyroException("effect file: out of memory");
    }
}

void ParticleLibrary::SetBaseSeed(uint64_t seed)
{
    mBaseSeed = seed;
    // Restarting the count makes the same base seed yield the same sequence of instance seeds.
    mInstancesMade = 0;
}

uint64_t ParticleLibrary::NextInstanceSeed()
{
    return ParticleRandom::Mix(mBaseSeed, mInstancesMade++);
}

ParticleLibrary* CreateParticleLibrary(unsigned version)
{
    if (version != ParticleLibrary::kVersion)
        return nullptr;
    return new (std::nothrow) ParticleLibrary();
}

void DestroyParticleLibrary(ParticleLibrary* library)
{
    delete library;
}

} // namespace PyroParticles
