/*
 * Runs a one-handed countdown clock as a small state machine: Start queues the drop into view,
 * Update moves on to the shown state in which Step turns the hand, and SlideOut queues the way
 * back up. Both slides are path moves whose end is read from mArrived through TakeArrival. Reset
 * changes only the numbers, so the canvas shows the old hand until Recompose runs.
 */
#include "game/shopfloor/CustomClock.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

#include <numbers>

namespace Kite {

namespace {

// The slides' path points: 4 pixels apart, each held 50 ms.
constexpr int kSlideStep = 4;
constexpr int kSlidePointMs = 50;
constexpr float kFullTurn = 360.0f;

} // namespace

CustomClock::CustomClock()
{
    mTickTimer.mPeriod = kTicksPerStep;
}

CustomClock::~CustomClock() = default;

// Here y is the line on which the parked clock's bottom edge stands: with a height of 80 and y 0
// it waits at -80. Without a height nothing is stored, not even the home, so the call has to be
// repeated later.
void CustomClock::SetHome(int x, int y)
{
    const int height = GetHeight();
    if (height <= 0)
        return;
    mHomeX = x;
    mHomeY = y;
    ImageObjectStatic::SetPosition(static_cast<float>(x), static_cast<float>(y - height), true);
}

void CustomClock::SetPosition(int x, int y, bool)
{
    SetHome(x, y);
}

void CustomClock::SetPosition(float x, float y, bool)
{
    SetHome(static_cast<int>(x), static_cast<int>(y));
}

void CustomClock::Reset()
{
    mHandAngle = 0.0f;
    mStarted = false;
    mStepAngle = 0.0f;
    mStepsLeft = 0;
    mTickTimer.mPeriod = kTicksPerStep;
    mTickTimer.mCounter = 0;
}

void CustomClock::Start(int seconds)
{
    Reset();
    if (seconds <= 0)
        return;
    // One step more than a full turn: the last one ends the countdown.
    mStepsLeft = seconds * 10 + 1;
    // For 60 seconds this gives 601 steps of 0.6 degrees: step 600 brings the hand round to about
    // -360, and step 601 ends the countdown.
    mStepAngle = static_cast<float>(360.0 / (seconds * 10.0));
    mStarted = true;
    mState = STATE_SLIDING_IN;
    mPath.clear();
    // An arrival left over from an earlier move would end the slide at the first update, just as
    // old path points would delay it.
    mArrived = false;
    MoveTo(mHomeX, mHomeY + 4, 0, 0, kSlidePointMs, kSlideStep);
    MoveTo(mHomeX, mHomeY, 0, 0, kSlidePointMs, kSlideStep);
}

void CustomClock::SlideOut()
{
    if (!mStarted || mState != STATE_SHOWN)
        return;
    mState = STATE_SLIDING_OUT;
    const int height = GetHeight();
    MoveTo(mHomeX, mHomeY - height, 0, height, kSlidePointMs, kSlideStep);
}

bool CustomClock::TakeArrival()
{
    // Reading clears the flag, so one arrival cannot advance two states.
    const bool arrived = mArrived;
    mArrived = false;
    return arrived;
}

void CustomClock::Update(const Rect& viewport)
{
    if (mState == STATE_HIDDEN)
        return;
    ImageObjectStatic::Update(viewport);
    if (!mStarted) {
        // A hand or a count left over from outside a countdown goes back to rest.
        if (mHandAngle > 0.0f) {
            Reset();
            Recompose();
        }
        // Reset also zeroes the steps, so after the branch above this one finds nothing to do.
        if (mStepsLeft != 0) {
            Reset();
            Recompose();
        }
        return;
    }
    switch (mState) {
    case STATE_SLIDING_IN:
        if (TakeArrival())
            mState = STATE_SHOWN;
        break;
    case STATE_SLIDING_OUT:
        if (TakeArrival()) {
            mState = STATE_HIDDEN;
            // The hand goes back to rest only once the clock is out of view.
            Reset();
            Recompose();
        }
        break;
    case STATE_SHOWN:
        // The timer ticks only in the shown state, so neither slide uses up any of the countdown.
        if (mTickTimer.Tick())
            Step();
        break;
    default:
        break;
    }
}

void CustomClock::Step()
{
    --mStepsLeft;
    // The negated test also catches an angle that is not a number. Without a usable angle the
    // countdown is dropped.
    if (!(mStepAngle > 0.0f)) {
        Reset();
        return;
    }
    mHandAngle -= mStepAngle;
    // A completed turn starts again from 0, which keeps the angle between -360 and 0.
    if (mHandAngle <= -kFullTurn)
        mHandAngle = 0.0f;
    if (mStepsLeft == 0)
        Reset(); // the countdown is over: the hand at rest, the clock still shown
    Recompose();
}

void CustomClock::Draw(Graphics* graphics)
{
    if (mState == STATE_HIDDEN)
        return;
    ImageObjectStatic::Draw(graphics);
}

void CustomClock::Compose(int)
{
    Recompose();
}

void CustomClock::Recompose()
{
    // Both parts are indexed below, so the face and the hand must have been added, in that order,
    // before anything is drawn.
    if (!mCanvasGraphics || mParts.size() < 2)
        return;
    Graphics& g = *mCanvasGraphics;
    g.SetColor(Color::White);
    g.SetColorizeImages(true);
    const Dulcetta3HelperLib::StaticPart& face = mParts[0];
    const Dulcetta3HelperLib::StaticPart& hand = mParts[1];
    g.DrawImage(face.mImage, face.mX, face.mY);
    // The hand turns about the middle of its bottom edge.
    g.DrawImageRotatedSubpixel(hand.mImage, static_cast<float>(hand.mX),
                               static_cast<float>(hand.mY),
                               static_cast<double>(mHandAngle) * std::numbers::pi / 180.0,
                               static_cast<float>(hand.mImage->GetWidth()) * 0.5f,
                               static_cast<float>(hand.mImage->GetHeight()));
    g.SetColor(Color::White);
    g.SetColorizeImages(false);
}

} // namespace Kite
