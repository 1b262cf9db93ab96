#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Kite {

class Graphics;
class Image;
class Particle;
class ParticleTrailOwner;

// The heroine's own sprite trail: while her trail is on, copies of her current cell, with the
// trail's image strip, spring up around it and fade.
class ParticalEffect
{
public:
    explicit ParticalEffect(ParticleTrailOwner* owner);
    virtual ~ParticalEffect();
    ParticalEffect(const ParticalEffect&) = delete;
    ParticalEffect& operator=(const ParticalEffect&) = delete;

    virtual void Update();
    virtual void Emit();
    virtual void SetImage(Image* image) { mImage = image; }
    virtual void Draw(Graphics* graphics);
    virtual void RemoveParticle(Particle* particle);
    virtual void ClearSlowFade() { mSlowFade = false; }

    uint8_t mFlag = 1;          // not read by the trail
    ParticleTrailOwner* mOwner; // not owned
    float mInterval = 0.005f;
    float mAccumulator = 0;
    Image* mImage = nullptr; // not owned
    std::vector<std::unique_ptr<Particle>> mParticles;
    bool mSlowFade = false;
};

} // namespace Kite
