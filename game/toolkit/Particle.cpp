#include "game/toolkit/Particle.h"

namespace Kite {

void Particle::Update(const Rect& viewport)
{
    if (mAge < mDelay) {
        // Added in double precision: the delay of 0.05 then lasts five updates.
        mAge += 0.01;
        return;
    }
    ImageObjectCell::Update(viewport);
    if (mAlpha == 0)
        mParticleFinished = true;
}

void Particle::Draw(Graphics* graphics)
{
    if (mAge < mDelay)
        return;
    ImageObjectCell::Draw(graphics);
}

} // namespace Kite
