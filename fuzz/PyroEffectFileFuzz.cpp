// Feeds arbitrary bytes to the particle library's effect-file reader through a memory reader:
// only its own exception may escape. A file that loads is prepared on a recording device, and
// an instance of its first emitter runs for 300 steps and renders.
#include "platform/particles/EmitterInstance.h"
#include "platform/particles/ParticleFile.h"
#include "platform/particles/ParticleLibrary.h"
#include "tests/support/RecordingPyroDevice.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    PyroParticles::ParticleLibrary* library = PyroParticles::CreateParticleLibrary(0x10109);
    TestSupport::RecordingPyroDevice device;
    library->Init(&device);
    TestSupport::MemoryPyroReader reader(data, size);
    PyroParticles::ParticleFile* file = nullptr;
    try {
        file = library->LoadFile(reader);
    } catch (const PyroParticles::CPyroException&) {
        PyroParticles::DestroyParticleLibrary(library);
        return 0;
    }
    file->Prepare();
    PyroParticles::EmitterInstance* instance = file->CreateInstance(file->GetEmitter(0)->GetName());
    if (instance == nullptr)
        __builtin_trap();
    for (int step = 0; step < 300; ++step) {
        instance->Prepare(step * 0.01f, 0.01f);
        instance->Move(step * 0.01f, 0.01f, 400, 300, 0, step < 200);
        if (instance->GetParticleCount() > instance->GetTemplate().GetDesc().mMaxParticles)
            __builtin_trap();
        // Keep the recording small: only the last draw is of interest.
        device.mDraws.clear();
        instance->Render();
    }
    instance->Destroy(1);
    file->Release();
    PyroParticles::DestroyParticleLibrary(library);
    return 0;
}
