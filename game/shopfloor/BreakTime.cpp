#include "game/shopfloor/BreakTime.h"

#include "framework/graphics/Image.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <algorithm>

namespace Kite {

namespace {

constexpr int kLogoHoldMs = 500;
// The press: one small dip.
constexpr float kPressScale = 0.9f;
constexpr uint32_t kPressStepMs = 75;
// The countdown: one beat a second until it ends.
constexpr float kBeatScale = 1.2f;
constexpr uint32_t kBeatStepMs = 250;
constexpr int kTicksPerSecond = 100;

Image* FirstFrame(const Dulcetta3HelperLib::ImageObjectSingle& object)
{
    return object.GetFrameImage(0, 0);
}

int Whole(float value)
{
    return static_cast<int>(value);
}

} // namespace

BreakTime::BreakTime()
{
    mSecondTimer.mPeriod = kTicksPerSecond;
}

BreakTime::~BreakTime()
{
    BreakTime::Reset();
}

void BreakTime::Setup(Mark* icon, Mark* logo, Mark* mark1, Mark* mark2, Mark* mark3, Mark* mark4,
                      int workTime)
{
    Reset();
    mIcon = icon;
    mLogo = logo;
    mMarks = {mark1, mark2, mark3, mark4};
    Image* picture = icon != nullptr ? FirstFrame(*icon) : nullptr;
    if (picture != nullptr) {
        ResetAnimation();
        Clear();
        CreateCanvas(picture->GetWidth(), picture->GetHeight());
        AddPart(picture, 0, 0, 1.0f);
        SetPosition(Whole(icon->mX), Whole(icon->mY), true);
        // A missing mark leaves no part: the later ones move up one.
        for (Mark* mark : mMarks)
            if (mark != nullptr)
                AddPart(FirstFrame(*mark), Whole(mark->mX), Whole(mark->mY), 1.0f);
    }
    if (logo != nullptr) {
        // Without a picture the effect keeps none; its flight still ends.
        mLogoEffect.SetImage(FirstFrame(*logo), -1, -1);
        mLogoEffect.SetDefaultPath();
    }
    mWorkTime = workTime;
    mLevel = std::clamp(mLevel, 0, kMaxLevel);
    mStarted = false;
    mEnded = false;
    // The grey look is the icon alone.
    mPartsShown = 1;
    Compose(1);
    mHighlightMode = HIGHLIGHT_NONE;
    CreateGrayImage(255, 255, 255, 255, 0, 0);
    mPartsShown = mLevel + 1;
    mHighlightMode = mLevel > 0 ? HIGHLIGHT_NONE : HIGHLIGHT_GRAY;
    Compose(mPartsShown);
}

bool BreakTime::TryActivate(int x, int y)
{
    if (mLevel <= 0 || !HitTestPixel(x, y, 0, -1))
        return false;
    --mLevel;
    mPartsShown = mLevel + 1;
    Compose(mPartsShown);
    StartPulse(kPressScale, kPressStepMs, 1);
    // Not yet active: the press's pulse runs on.
    Reset();
    mCountdown = mWorkTime;
    mActive = true;
    mStarted = true;
    mEnded = false;
    mLogoEffect.Start(kLogoHoldMs);
    return true;
}

void BreakTime::Step(const Rect& viewport)
{
    Update(viewport);
    mLogoEffect.UpdateEffect(viewport);
    if (!mActive) {
        if (mLevel <= 0 && mHighlightMode == HIGHLIGHT_NONE)
            mHighlightMode = HIGHLIGHT_GRAY;
        else if (mLevel > 0 && mHighlightMode == HIGHLIGHT_GRAY)
            mHighlightMode = HIGHLIGHT_NONE;
        return;
    }
    // The countdown waits for the logo.
    if (mLogoEffect.IsActive())
        return;
    if (mCountdown <= 0) {
        // Nothing to count (a work time of 0): over, but not ended.
        Reset();
        StopPulse();
        return;
    }
    if (!mSecondTimer.Tick())
        return;
    if (mCountdown == mWorkTime)
        StartPulse(kBeatScale, kBeatStepMs, 0);
    if (--mCountdown == 0) {
        Reset();
        mEnded = true;
        StopPulse();
    }
}

void BreakTime::Reset()
{
    mPartsShown = 0;
    mHighlightMode = HIGHLIGHT_GRAY;
    if (mActive)
        StopPulse();
    mActive = false;
}

void BreakTime::StopPulse()
{
    if (mPulseActive)
        SetScale(mPulseSaved);
}

void BreakTime::Draw(Graphics* graphics)
{
    // A running power-up is never grey.
    if (mActive)
        mHighlightMode = HIGHLIGHT_NONE;
    ImageObjectStatic::Draw(graphics);
    mLogoEffect.Draw(graphics);
}

} // namespace Kite
