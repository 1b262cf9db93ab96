#pragma once

namespace PyroParticles {
class CGraphics_Kite;
class ParticleFile;
} // namespace PyroParticles

namespace Kite {

// What the particle effects read of the application: whether effects and 3D are on, the
// loaded effect files (an effect number is a position in that list) and the drawing device.
class PyroHost
{
public:
    virtual ~PyroHost() = default;
    // The high-detail flag, which switches transitions and particle effects.
    virtual bool EffectsOn() = 0;
    virtual bool ThreeDOn() = 0;
    virtual int EffectCount() = 0;
    // Null outside the list.
    virtual PyroParticles::ParticleFile* Effect(int index) = 0;
    virtual PyroParticles::CGraphics_Kite* Device() = 0;
};

// The host every effect uses: the game application's, unless a test installed another;
// before the application sets its own, one with effects and 3D off, no effect files and no
// device.
PyroHost& GetPyroHost();
// Installs `host` (not owned); nullptr restores the application's.
void SetPyroHost(PyroHost* host);
// The game application's host (not owned), which the application sets as it is made.
void SetApplicationPyroHost(PyroHost* host);

} // namespace Kite
