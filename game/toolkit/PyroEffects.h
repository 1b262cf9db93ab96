#pragma once

#include "game/toolkit/ObjectPosition.h"

namespace PyroParticles {
class EmitterInstance;
}

namespace Kite {

class Graphics;

// One running particle emitter placed in the game: the first emitter of the effect file at
// `effectIndex`, run at 0.01 s per update. It runs only while effects and 3D are on, and is
// inactive from the moment its instance is gone.
class PyroEffects : public Dulcetta3HelperLib::ObjectPosition
{
public:
    // `stopTime` > 0: the instance is destroyed once the time reaches it; `lifeTime` > 0: the
    // time restarts at 0 on reaching it.
    PyroEffects(int effectIndex, float x, float y, float stopTime, float lifeTime);
    ~PyroEffects() override;
    PyroEffects(const PyroEffects&) = delete;
    PyroEffects& operator=(const PyroEffects&) = delete;

    virtual void Update();
    virtual void Draw(Graphics* g);
    virtual void SetPosition(float x, float y);
    virtual void SetPosition(int x, int y);
    virtual bool IsActive();

    PyroParticles::EmitterInstance* mInstance = nullptr; // owned
    bool mActive = false;
    float mStopTime = 0;
    float mLifeTime = 0;
    float mTime = 0;
    // Particles keep moving, but no new ones are made.
    bool mStopEmitting = false;

private:
    void DestroyInstance();
};

} // namespace Kite
