/*
 * Chooses the host that effects read: the one installed through SetPyroHost first, then the
 * application's, then a built-in one that reports everything off. Both pointers are atomic and
 * read on each call, so a change applies from the next GetPyroHost on.
 */
#include "game/toolkit/PyroHost.h"

#include <atomic>

namespace Kite {

namespace {

// What the effects see without an application.
class NoApplication : public PyroHost
{
public:
    bool EffectsOn() override { return false; }
    bool ThreeDOn() override { return false; }
    int EffectCount() override { return 0; }
    PyroParticles::ParticleFile* Effect(int index) override
    {
        (void)index;
        return nullptr;
    }
    PyroParticles::CGraphics_Kite* Device() override { return nullptr; }
};

std::atomic<PyroHost*> gInstalled{nullptr};
std::atomic<PyroHost*> gApplication{nullptr};

} // namespace

PyroHost& GetPyroHost()
{
    // Static, so the returned reference stays valid after the call.
    static NoApplication none;
    if (PyroHost* installed = gInstalled.load())
        return *installed;
    PyroHost* application = gApplication.load();
    return application != nullptr ? *application : none;
}

void SetPyroHost(PyroHost* host)
{
    gInstalled.store(host);
}

void SetApplicationPyroHost(PyroHost* host)
{
    gApplication.store(host);
}

} // namespace Kite
