/*
 * Simulates one running emitter and draws it as textured quads. Move ages the particles and drops
 * the expired ones, moves the rest, then spawns the births owed in mEmission. Render has
 * WriteQuads turn the current particles into vertices and issues a single draw, leaving the
 * simulation untouched. The settings come from the shared template and the variation from the
 * instance's own generator.
 */
#include "platform/particles/EmitterInstance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace PyroParticles {

namespace {

constexpr int kVerticesPerQuad = 4;

// Blends each 8-bit channel by itself, so nothing carries into its neighbour; f must lie in 0 to
// 1. Halfway from 0xFFFFFFFF to 0x00FFFFFF the alpha is 127.5, which rounds to 128 and gives
// 0x80FFFFFF.
uint32_t Lerp(uint32_t from, uint32_t to, double f)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double a = (from >> shift) & 0xFF;
        const double b = (to >> shift) & 0xFF;
        const auto channel = static_cast<uint32_t>(std::lround(a + (b - a) * f));
        result |= std::min(channel, 255u) << shift;
    }
    return result;
}

} // namespace

EmitterInstance::EmitterInstance(std::shared_ptr<const EmitterTemplate> emitter,
                                 PyroGraphics::IDevice* device, uint64_t seed)
    : mEmitter(std::move(emitter)), mDevice(device), mRandom(seed)
{
    const int capacity = mEmitter->GetDesc().mMaxParticles;
    if (mEmitter->GetDesc().mRate <= 0)
        mEmission = 0;
    // Move never lets the count pass this capacity, so spawning does not reallocate.
    mParticles.reserve(static_cast<size_t>(capacity));
    if (mDevice == nullptr)
        return;
    PyroGraphics::IVertexBuffer* buffer = nullptr;
    mDevice->CreateVertexBuffer(&buffer, capacity * kVerticesPerQuad,
                                static_cast<int>(sizeof(PyroGraphics::QuadVertex)), 0, 0);
    // May be null when the device made no buffer; the simulation still runs and Render draws
    // nothing.
    mVertices.reset(buffer);
}

void EmitterInstance::Prepare(float time, float step)
{
    (void)step;
    mTime = time;
}

void EmitterInstance::Move(float time, float step, float x, float y, float z, bool emit)
{
    (void)z;
    mTime = time;
    const EmitterDesc& desc = mEmitter->GetDesc();
    const double dt = step;

    // The predicate also does the ageing, which works because erase_if applies it exactly once to
    // each particle.
    std::erase_if(mParticles, [dt](Particle& p) {
        p.mAge += dt;
        return p.mAge >= p.mLife;
    });
    for (Particle& p : mParticles) {
        // Velocity changes before position: from rest, with gravity 100 and a step of 0.1, a
        // particle gains speed 10 and moves 1 pixel in that same step.
        p.mVelocityX += desc.mGravityX * dt;
        p.mVelocityY += desc.mGravityY * dt;
        p.mX += p.mVelocityX * dt;
        p.mY += p.mVelocityY * dt;
    }

    if (!emit)
        return;
    // A small tolerance, so that a rate times a float step of 1/100 s still counts whole.
    constexpr double kWhole = 1.0 - 1e-6;
    // Births earned in a step are added after this loop and spawn in the next emitting one. At
    // rate 25 and step 0.1, the first call spawns the initial 1 and then owes 2.5; the second
    // spawns 2 and carries 0.5 over.
    while (mEmission >= kWhole && mParticles.size() < static_cast<size_t>(desc.mMaxParticles)) {
        Spawn(x, y);
        mEmission -= 1.0;
    }
    // A full emitter owes no burst for the time it was full.
    mEmission = std::min(std::max(mEmission, 0.0), 1.0) + desc.mRate * dt;
}

void EmitterInstance::Spawn(double x, double y)
{
    const EmitterDesc& desc = mEmitter->GetDesc();
    Particle p{};
    p.mX = x;
    p.mY = y;
    // The variation may exceed the life itself, so the floor keeps the life positive for the
    // division in WriteQuads. The order of the three draws is part of what a seed reproduces.
    p.mLife = std::max(desc.mLife + desc.mLifeVariation * mRandom.Signed(), 0.001);
    const double speed = desc.mSpeed + desc.mSpeedVariation * mRandom.Signed();
    // The spread is the full width of the cone: direction 90 with spread 40 gives 70 to 110
    // degrees.
    const double degrees = desc.mDirection + desc.mSpread / 2.0 * mRandom.Signed();
    const double radians = degrees * std::numbers::pi / 180.0;
    p.mVelocityX = speed * std::cos(radians);
    p.mVelocityY = speed * std::sin(radians);
    mParticles.push_back(p);
    ++mBirths;
}

int EmitterInstance::WriteQuads(PyroGraphics::QuadVertex* vertices) const
{
    const EmitterDesc& desc = mEmitter->GetDesc();
    int quads = 0;
    for (const Particle& p : mParticles) {
        const double f = std::clamp(p.mAge / p.mLife, 0.0, 1.0);
        const uint32_t colour = Lerp(desc.mColorBirth, desc.mColorDeath, f);
        // A particle that has faded out gets no quad, so a vertex colour is never 0.
        if ((colour >> 24) == 0)
            continue;
        const double half = (desc.mSizeBirth + (desc.mSizeDeath - desc.mSizeBirth) * f) / 2.0;
        const auto left = static_cast<float>(p.mX - half);
        const auto right = static_cast<float>(p.mX + half);
        const auto top = static_cast<float>(p.mY - half);
        const auto bottom = static_cast<float>(p.mY + half);
        // Around the quad: top-left, top-right, bottom-right, bottom-left.
        PyroGraphics::QuadVertex* v = vertices + static_cast<size_t>(quads) * kVerticesPerQuad;
        v[0] = {left, top, 0, 1, colour, 0, 0};
        v[1] = {right, top, 0, 1, colour, 1, 0};
        v[2] = {right, bottom, 0, 1, colour, 1, 1};
        v[3] = {left, bottom, 0, 1, colour, 0, 1};
        ++quads;
    }
    return quads;
}

void EmitterInstance::Render()
{
    if (mDevice == nullptr || !mVertices || mParticles.empty())
        return;
    auto* vertices = static_cast<PyroGraphics::QuadVertex*>(mVertices->GetData());
    if (vertices == nullptr)
        return;
    const int quads = WriteQuads(vertices);
    if (quads == 0)
        return;
    // The render state persists on the device across instances, so it is set for every draw.
    mDevice->SetRenderState(PyroGraphics::kRenderStateBlend, mEmitter->GetDesc().mAdditive ? 1 : 0);
    mDevice->SetTexture(0, mEmitter->GetTexture());
    mDevice->DrawQuads(mVertices.get(), 0, quads);
}

void EmitterInstance::Destroy(int how)
{
    (void)how;
    // The instance must have come from new, as in ParticleFile::CreateInstance, and must not be
    // touched afterwards.
    delete this;
}

} // namespace PyroParticles
