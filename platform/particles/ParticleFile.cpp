/*
 * Holds the emitter templates of one loaded effect file and makes running instances from them by
 * name. Each instance shares ownership of its template and takes the library's next seed, so the
 * order of creation decides which seed it gets.
 */
#include "platform/particles/ParticleFile.h"

#include "platform/particles/EmitterInstance.h"
#include "platform/particles/ParticleLibrary.h"

namespace PyroParticles {

ParticleFile::ParticleFile(ParticleLibrary& library, EffectDesc effect) : mLibrary(library)
{
    for (EmitterDesc& desc : effect.mEmitters)
        mEmitters.push_back(std::make_shared<EmitterTemplate>(std::move(desc)));
}

void ParticleFile::Prepare()
{
    PyroGraphics::IDevice* device = mLibrary.GetDevice();
    if (device == nullptr)
        return;
    for (const auto& emitter : mEmitters)
        emitter->Prepare(*device);
}

void ParticleFile::Release()
{
    delete this;
}

const EmitterTemplate* ParticleFile::GetEmitter(int index) const
{
    if (index < 0 || index >= GetEmitterCount())
        return nullptr;
    return mEmitters[static_cast<size_t>(index)].get();
}

EmitterInstance* ParticleFile::CreateInstance(const std::string& name)
{
    for (const auto& emitter : mEmitters) {
        // Names may repeat within a file; the first match wins. A failed lookup uses up no seed.
        if (emitter->GetName() == name)
            return new EmitterInstance(emitter, mLibrary.GetDevice(), mLibrary.NextInstanceSeed());
    }
    return nullptr;
}

} // namespace PyroParticles
