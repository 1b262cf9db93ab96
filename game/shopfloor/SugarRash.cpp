#include "game/shopfloor/SugarRash.h"

#include "framework/graphics/Image.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Kite {

namespace {

constexpr int kChainLength = 3;
constexpr int kLogoHoldMs = 500;
constexpr int kTicksPerSecond = 100;
// A point: one small beat; the rush's start: two large ones.
constexpr float kPointScale = 1.2f;
constexpr uint32_t kPointStepMs = 87;
constexpr float kRushScale = 1.3f;
constexpr uint32_t kRushStepMs = 125;
constexpr Color kCollectingColor{0, 0, 255, 255};
constexpr Color kRushColor{255, 0, 0, 255};

// The part of the bar that `value` of `whole` fills; a bar of no size counts as full, so
// that a configuration of 0 or less never divides by it.
float Share(int value, int whole)
{
    return whole > 0 ? static_cast<float>(value) / static_cast<float>(whole) : 1.0f;
}

// A count worked out in 64 bits, held within the int range: the rules come from a file and are
// stored as read, so that a count plus or minus one of them must not overflow.
int Limited(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

} // namespace

SugarRash::SugarRash()
    : mChains(kActionKinds), mActiveFlags(kActionKinds), mResetsFlags(kActionKinds)
{
    mSecondTimer.mPeriod = kTicksPerSecond;
}

SugarRash::~SugarRash()
{
    SugarRash::Reset();
}

void SugarRash::Setup(Dulcetta3HelperLib::ImageObjectSingle* bar,
                      Dulcetta3HelperLib::ImageObjectSingle* logo)
{
    Reset();
    mBar = bar;
    mLogo = logo;
    Image* picture = bar != nullptr ? bar->GetFrameImage(0, 0) : nullptr;
    if (picture != nullptr) {
        ImageObjectStatic::Reset(picture->GetWidth(), picture->GetHeight());
        AddPart(picture, 0, 0, 1.0f);
        SetPosition(static_cast<int>(bar->mX), static_cast<int>(bar->mY), true);
    }
    if (logo != nullptr) {
        // Without a picture the effect keeps none; its flight still ends.
        mLogoEffect.SetImage(logo->GetFrameImage(0, 0), -1, -1);
        mLogoEffect.SetDefaultPath();
    }
    mStarted = false;
    mEnded = false;
    mResetsFlags.assign(kActionKinds, 1);
    mChains.resize(kActionKinds);
    mActiveFlags.assign(kActionKinds, 1);
    SetAlpha(0);
}

void SugarRash::SetActionActive(unsigned kind, bool on)
{
    if (kind < mActiveFlags.size())
        mActiveFlags[kind] = on ? 1 : 0;
}

void SugarRash::SetActionResets(unsigned kind, bool on)
{
    if (kind < mResetsFlags.size())
        mResetsFlags[kind] = on ? 1 : 0;
}

void SugarRash::OnAction(unsigned kind)
{
    const bool active = kind < mActiveFlags.size() && mActiveFlags[kind] != 0;
    const bool resets = kind < mResetsFlags.size() && mResetsFlags[kind] != 0;
    if (kind < mActiveFlags.size() && (!active || !resets))
        return;
    if (kind >= mChains.size())
        return;
    // An action of another kind breaks every chain.
    for (size_t other = 0; other < mChains.size(); ++other) {
        if (other != kind && !mChains[other].empty()) {
            ClearChains();
            break;
        }
    }
    if (!active)
        return;
    std::vector<uint8_t>& chain = mChains[kind];
    chain.push_back(0);
    if (chain.size() < kChainLength)
        return;
    ++mLevel;
    mGrow = true;
    ClearChains();
    AddPoint();
}

void SugarRash::FadeInIfHidden()
{
    if (mAlpha == 0) {
        mFadingOut = false;
        mFadingIn = true;
    }
}

void SugarRash::AddPoint()
{
    if (mEnded)
        return;
    if (mState == STATE_RUSH) {
        // The bar stays full while the rush runs.
        mWork = std::min(Limited(int64_t{mWork} + mPointsPlus), mPointsToWork);
        return;
    }
    FadeInIfHidden();
    mPoints = std::min(Limited(int64_t{mPoints} + mPointsPlus), mPointsToStart);
    mBarColor = kCollectingColor;
    SetFill(Share(mPoints, mPointsToStart));
    if (mPoints >= mPointsToStart)
        StartRush();
    else
        StartPulse(kPointScale, kPointStepMs, 1);
}

void SugarRash::StartRush()
{
    FadeInIfHidden();
    ClearChains();
    mWork = mPointsToWork;
    mBarColor = kRushColor;
    mPoints = 0;
    SetFill(1.0f);
    mSecondTimer.mCounter = 0;
    mSecondTimer.mPeriod = kTicksPerSecond;
    mState = STATE_RUSH;
    mEnded = false;
    StartPulse(kRushScale, kRushStepMs, 2);
    mLogoEffect.Start(kLogoHoldMs);
}

void SugarRash::ClearChains()
{
    for (std::vector<uint8_t>& chain : mChains)
        chain.clear();
}

void SugarRash::Step(const Rect& viewport)
{
    Update(viewport);
    mLogoEffect.UpdateEffect(viewport);
    if (mState != STATE_RUSH)
        return;
    // The work starts draining once the pulses and the logo are over.
    if (!mRunning && !mPulseActive && !mLogoEffect.IsActive()) {
        mRunning = true;
        mStarted = true;
    }
    if (!mRunning || mWork == 0 || !mSecondTimer.Tick())
        return;
    mWork = std::max(Limited(int64_t{mWork} - mPointsMinus), 0);
    if (mPointsToStart != 0) {
        mBarColor = kRushColor;
        SetFill(Share(mWork, mPointsToWork));
    }
    if (mWork != 0)
        return;
    Reset();
    if (mPointsToStart != 0) {
        mBarColor = kCollectingColor;
        SetFill(Share(mPoints, mPointsToStart));
    }
    mEnded = true;
    ClearChains();
}

void SugarRash::Reset()
{
    mFill = 0.0f;
    mState = STATE_COLLECTING;
    mRunning = false;
    mPoints = 0;
    mWork = 0;
    mLevel = 0;
}

void SugarRash::Draw(Graphics* graphics)
{
    ImageObjectStatic::Draw(graphics);
    mLogoEffect.Draw(graphics);
}

} // namespace Kite
