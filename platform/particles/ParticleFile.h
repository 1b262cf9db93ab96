#pragma once

#include "platform/particles/EmitterDesc.h"
#include "platform/particles/EmitterTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace PyroParticles {

class EmitterInstance;
class ParticleLibrary;

// A loaded effect file: its emitters, from which instances are made. Release frees it; the
// instances it made keep running on their shared emitter data.
class ParticleFile
{
public:
    ParticleFile(ParticleLibrary& library, EffectDesc effect);

    // Makes every emitter's bitmap and texture through the library's device.
    void Prepare();
    void Release();
    int GetEmitterCount() const { return static_cast<int>(mEmitters.size()); }
    // The emitter template at `index`, or null.
    const EmitterTemplate* GetEmitter(int index) const;
    // A new instance of the emitter called `name`, or null when there is none.
    EmitterInstance* CreateInstance(const std::string& name);

private:
    ~ParticleFile() = default;

    ParticleLibrary& mLibrary;
    std::vector<std::shared_ptr<EmitterTemplate>> mEmitters;
};

} // namespace PyroParticles
