#pragma once

#include "platform/particles/EmitterTemplate.h"
#include "platform/particles/ParticleRandom.h"
#include "platform/particles/PyroInterfaces.h"

#include <memory>
#include <vector>

namespace PyroParticles {

// One running emitter: its particles, its seeded generator and its vertex buffer of four
// vertices per particle it may have alive. It holds its template by shared ownership, so the
// file may be released or reloaded while it runs.
class EmitterInstance
{
public:
    EmitterInstance(std::shared_ptr<const EmitterTemplate> emitter, PyroGraphics::IDevice* device,
                    uint64_t seed);

    // Records the host's clock; the simulation advances only in Move.
    void Prepare(float time, float step);
    // Ages and moves the particles by `step` seconds, then, with `emit`, spawns new ones at
    // (x, y) while there is room.
    void Move(float time, float step, float x, float y, float z, bool emit);
    // One quad per visible particle, drawn through the device.
    void Render();
    int HasParticles() const { return mParticles.empty() ? 0 : 1; }
    // Frees the instance.
    void Destroy(int how);

    int GetParticleCount() const { return static_cast<int>(mParticles.size()); }
    long GetBirthCount() const { return mBirths; }
    float GetTime() const { return mTime; }
    const EmitterTemplate& GetTemplate() const { return *mEmitter; }

private:
    struct Particle
    {
        double mX;
        double mY;
        double mVelocityX;
        double mVelocityY;
        double mAge;
        double mLife;
    };

    void Spawn(double x, double y);
    // Writes the quads into the buffer; the number written.
    int WriteQuads(PyroGraphics::QuadVertex* vertices) const;

    std::shared_ptr<const EmitterTemplate> mEmitter;
    PyroGraphics::IDevice* mDevice; // not owned; only Render calls it
    std::unique_ptr<PyroGraphics::IVertexBuffer> mVertices;
    ParticleRandom mRandom;
    std::vector<Particle> mParticles;
    // Births owed; it starts full (unless the rate is 0) so that the first emitting step makes
    // a particle.
    double mEmission = 1.0;
    long mBirths = 0;
    float mTime = 0;
};

} // namespace PyroParticles
