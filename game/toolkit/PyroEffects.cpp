/*
 * Runs one particle emitter from its creation until it stops or burns out. The constructor asks
 * the host for the effect file and makes an instance of its first emitter; a failed check returns
 * early and leaves the effect inactive. Update moves the instance by a fixed step and decides when
 * it ends, and Draw lends the graphics to the host's device for one render. The host is asked
 * again on each update and draw, so switching effects or 3D off also reaches running effects.
 */
#include "game/toolkit/PyroEffects.h"

#include "framework/graphics/Graphics.h"
#include "game/toolkit/CGraphics_Kite.h"
#include "game/toolkit/PyroHost.h"
#include "platform/particles/EmitterInstance.h"
#include "platform/particles/ParticleFile.h"

namespace Kite {

namespace {

constexpr float kStep = 0.01f;

bool EffectsRun(PyroHost& host)
{
    return host.EffectsOn() && host.ThreeDOn();
}

} // namespace

PyroEffects::PyroEffects(int effectIndex, float x, float y, float stopTime, float lifeTime)
{
    PyroHost& host = GetPyroHost();
    if (!EffectsRun(host) || effectIndex < 0 || effectIndex >= host.EffectCount())
        return;
    PyroParticles::ParticleFile* file = host.Effect(effectIndex);
    if (file == nullptr)
        return;
    mX = x;
    mY = y;
    const PyroParticles::EmitterTemplate* emitter = file->GetEmitter(0);
    if (emitter == nullptr)
        return;
    mInstance = file->CreateInstance(emitter->GetName());
    if (mInstance == nullptr)
        return;
    mActive = true;
    mStopTime = stopTime;
    mLifeTime = lifeTime;
}

PyroEffects::~PyroEffects()
{
    DestroyInstance();
}

void PyroEffects::DestroyInstance()
{
    if (mInstance != nullptr)
        mInstance->Destroy(1);
    // Cleared so that a later call, such as the destructor's after Update has ended the effect,
    // does nothing.
    mInstance = nullptr;
}

void PyroEffects::Update()
{
    if (!EffectsRun(GetPyroHost())) {
        // Owners poll IsActive to drop their effects: without its instance it is inactive.
        DestroyInstance();
        mActive = false;
    }
    if (mInstance != nullptr) {
        mInstance->Prepare(mTime, kStep);
        mInstance->Move(mTime, kStep, mX, mY, 0, !mStopEmitting);
    }
    // The time is compared before it is advanced: with a stop time of 0.02, the updates at 0 and
    // 0.01 pass and the third one ends the effect.
    if (mStopTime > 0 && mTime >= mStopTime) {
        DestroyInstance();
        mActive = false;
    }
    if (mLifeTime <= 0 || mTime < mLifeTime) {
        if (mInstance != nullptr) {
            // At time 0 the emitter may not have made a particle yet, so having none counts as
            // burned out only at later times.
            if (mTime <= 0 || mInstance->HasParticles() != 0)
                mTime += kStep;
            else
                mActive = false; // burned out
        }
    } else {
        mTime = 0;
    }
    if (mActive)
        UpdateMovement();
}

void PyroEffects::Draw(Graphics* g)
{
    PyroHost& host = GetPyroHost();
    if (g == nullptr || mInstance == nullptr || !EffectsRun(host))
        return;
    PyroParticles::CGraphics_Kite* device = host.Device();
    if (device == nullptr)
        return;
    g->SetColorizeImages(true);
    // The device holds the graphics only while Render runs, so it keeps no pointer to them after
    // this call.
    device->mGraphics = g;
    mInstance->Render();
    device->mGraphics = nullptr;
    g->SetColorizeImages(false);
}

void PyroEffects::SetPosition(float x, float y)
{
    mX = x;
    mY = y;
}

void PyroEffects::SetPosition(int x, int y)
{
    SetPosition(static_cast<float>(x), static_cast<float>(y));
}

bool PyroEffects::IsActive()
{
    return mActive;
}

} // namespace Kite
