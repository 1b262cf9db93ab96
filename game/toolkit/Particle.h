#pragma once

#include "game/toolkit/ImageObjectCell.h"

namespace Kite {

class ParticalEffect;

// One sprite of the heroine's trail: invisible for its first updates, then animated and
// fading until its alpha reaches 0.
class Particle : public Dulcetta3HelperLib::ImageObjectCell
{
public:
    explicit Particle(ParticalEffect* emitter) : mEmitter(emitter) {}

    void Draw(Graphics* graphics) override;
    void Update(const Rect& viewport) override;

    bool mParticleFinished = false;
    float mAge = 0;
    float mDelay = 0.05f;
    ParticalEffect* mEmitter; // not owned
};

} // namespace Kite
