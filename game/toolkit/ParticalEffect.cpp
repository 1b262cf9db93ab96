/*
 * Runs the emitter behind a sprite trail. Update adds a fixed step to an accumulator, calls Emit
 * for each full interval, then updates the particles and erases the finished ones; Draw paints the
 * rest in the order they were emitted. The owner supplies the on/off state and the cell to spawn
 * around. Switching the trail off stops only new particles, while those already out go on fading.
 */
#include "game/toolkit/ParticalEffect.h"

#include "framework/app/Random.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/toolkit/Particle.h"
#include "game/toolkit/ParticleTrailOwner.h"

#include <algorithm>

namespace Kite {

namespace {

constexpr Rect kDesignViewport(0, 0, 800, 600);
constexpr int kFrameMs = 33;
constexpr uint32_t kFastFadeMs = 20;
constexpr uint32_t kSlowFadeMs = 100;

// 0 to 8 pixels, either way. The calls come in a fixed order (value, then sign) so that demo
// replays stay the same.
int Scatter()
{
    const int value = Rand() % 9;
    return Rand() % 100 < 50 ? -value : value;
}

} // namespace

ParticalEffect::ParticalEffect(ParticleTrailOwner* owner) : mOwner(owner) {}

ParticalEffect::~ParticalEffect() = default;

void ParticalEffect::Update()
{
    if (mOwner != nullptr && mOwner->IsTrailOn() && mImage != nullptr) {
        // The step is per update, not per elapsed time: at the default interval of 0.005 it gives
        // about two Emit calls. mInterval must stay above 0, or the loop below would not end.
        mAccumulator += 0.01f;
        while (mAccumulator >= mInterval) {
            mAccumulator -= mInterval;
            Emit();
        }
    }
    for (auto& particle : mParticles)
        particle->Update(kDesignViewport);
    std::erase_if(mParticles, [](const std::unique_ptr<Particle>& particle) {
        return particle->mParticleFinished;
    });
}

void ParticalEffect::Emit()
{
    Dulcetta3HelperLib::ImageObjectCell* source =
        mOwner != nullptr ? mOwner->GetTrailSource() : nullptr;
    auto* pixels = dynamic_cast<MemoryImage*>(mImage);
    if (source == nullptr || pixels == nullptr || pixels->GetBits() == nullptr)
        return;
    auto particle = std::make_unique<Particle>(this);
    particle->AddImage(mImage, nullptr);
    particle->mFrameTimeMs = kFrameMs;
    particle->SetLoopRange(0, particle->GetFrameCount() - 1);
    particle->mLoopRangeActive = true;
    particle->Play(true);
    particle->SetAlpha(255);
    particle->SetFadeSpeed(mSlowFade ? kSlowFadeMs : kFastFadeMs);
    particle->mFadingOut = true;
    // Image index 3 of the source gives a rotation of 135.
    particle->mRotation = source->mCurrentImage * 45;

    const Rect cell = source->GetRect();
    const int width = particle->GetWidth();
    const int height = particle->GetHeight();
    const int dx = Scatter();
    const int dy = Scatter();
    // Centred on the source cell before the scatter: a cell at x 100 and 60 wide with a particle
    // 20 wide gives 100 + 30 - 10 = 120, plus dx.
    particle->SetRect(cell.mX + cell.mWidth / 2 - width / 2 + dx,
                      cell.mY + cell.mHeight / 2 - height / 2 + dy, width, height);
    mParticles.push_back(std::move(particle));
}

void ParticalEffect::Draw(Graphics* graphics)
{
    for (auto& particle : mParticles)
        particle->Draw(graphics);
}

// Destroys the particle, which mParticles owns. Calling this from a particle's own update would
// break the loop in Update that is walking the vector.
void ParticalEffect::RemoveParticle(Particle* particle)
{
    std::erase_if(mParticles, [particle](const std::unique_ptr<Particle>& held) {
        return held.get() == particle;
    });
}

} // namespace Kite
