#pragma once

#include "game/toolkit/CGraphics_Kite.h"
#include "game/toolkit/PyroHost.h"
#include "platform/particles/ParticleFile.h"
#include "platform/particles/ParticleLibrary.h"
#include "tests/support/RecordingPyroDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// A particle host without a game application: its own device and library, effects loaded
// from texts, and the two switches. Installed while it lives.
class FakePyroHost : public Kite::PyroHost
{
public:
    FakePyroHost()
        : mLibrary(PyroParticles::CreateParticleLibrary(0x10109),
                   PyroParticles::DestroyParticleLibrary)
    {
        mLibrary->Init(&mDevice);
        Kite::SetPyroHost(this);
    }
    ~FakePyroHost() override
    {
        Kite::SetPyroHost(nullptr);
        for (PyroParticles::ParticleFile* file : mFiles)
            file->Release();
    }

    // Loads and prepares an effect; it takes the next effect number.
    void AddEffect(const std::string& text)
    {
        MemoryPyroReader reader(text);
        PyroParticles::ParticleFile* file = mLibrary->LoadFile(reader);
        file->Prepare();
        mFiles.push_back(file);
    }

    bool EffectsOn() override { return mEffectsOn; }
    bool ThreeDOn() override { return mThreeDOn; }
    int EffectCount() override { return static_cast<int>(mFiles.size()); }
    PyroParticles::ParticleFile* Effect(int index) override
    {
        return index >= 0 && index < EffectCount() ? mFiles[static_cast<size_t>(index)] : nullptr;
    }
    PyroParticles::CGraphics_Kite* Device() override { return &mDevice; }

    PyroParticles::CGraphics_Kite mDevice;
    std::unique_ptr<PyroParticles::ParticleLibrary, void (*)(PyroParticles::ParticleLibrary*)>
        mLibrary;
    std::vector<PyroParticles::ParticleFile*> mFiles;
    bool mEffectsOn = true;
    bool mThreeDOn = true;
};

// An effect text with one emitter of the given rate, life and blend.
inline std::string PyroEffectText(double rate, double life, const char* blend = "additive",
                                  int maxParticles = 200)
{
    return "<PyroEffect><Emitter name=\"test\" blend=\"" + std::string(blend) + "\" rate=\"" +
           std::to_string(rate) + "\" maxParticles=\"" + std::to_string(maxParticles) +
           "\"><Life value=\"" + std::to_string(life) +
           "\"/><Speed value=\"20\"/><Direction value=\"0\" spread=\"360\"/>"
           "<Size birth=\"6\" death=\"6\"/><Color birth=\"FFFFFFFF\" death=\"80FFFFFF\"/>"
           "<Texture shape=\"dot\" size=\"8\"/></Emitter></PyroEffect>";
}

} // namespace TestSupport
