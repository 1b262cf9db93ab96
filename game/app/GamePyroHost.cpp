// The particle effects' view of the game application.
#include "game/app/GameApp.h"
#include "game/toolkit/PyroHost.h"

namespace Kite {

namespace {

// Holds no state: each call looks at gGameApp again, so once the application clears that pointer
// the effects read as off, the count as 0 and the device as null.
class GamePyroHost : public PyroHost
{
public:
    bool EffectsOn() override { return gGameApp != nullptr && gGameApp->mHighDetail; }
    bool ThreeDOn() override { return gGameApp != nullptr && gGameApp->Is3DEnabled(); }
    int EffectCount() override
    {
        return gGameApp != nullptr ? static_cast<int>(gGameApp->GetParticleEffects().size()) : 0;
    }
    PyroParticles::ParticleFile* Effect(int index) override
    {
        // Without an application EffectCount is 0, so every index fails here and gGameApp is not
        // dereferenced below.
        if (index < 0 || index >= EffectCount())
            return nullptr;
        return gGameApp->GetParticleEffects()[static_cast<size_t>(index)];
    }
    PyroParticles::CGraphics_Kite* Device() override
    {
        return gGameApp != nullptr ? gGameApp->GetPyroDevice() : nullptr;
    }
};

} // namespace

void GameApp::InstallPyroHost()
{
    // Static, so the registered pointer stays valid after the GameApp that installed it is gone.
    static GamePyroHost host;
    SetApplicationPyroHost(&host);
}

} // namespace Kite
