/*
 * Turns, fades and draws one day of a location and passes a click on it to the screen flow. A new
 * icon is unreachable and has no pictures, so SetState and SetImages must both run before anything
 * can show. StartAppear resets a timer that Update advances by 10 ms a call; the alpha and the
 * slowing spin of a done day both come from that timer, and Draw only reads the results. Both
 * mouse methods go through one hit test, which answers for the playable state alone.
 */
#include "game/screens/MapScreenSubLevel.h"

#include "framework/app/DebugPrint.h"
#include "framework/app/Random.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenManager.h"
#include "game/screens/MapScreenElement.h"

#include <cstdint>

namespace Kite {

namespace {

constexpr float kStep = 0.01f;
constexpr float kFullTurn = 360.0f;
constexpr float kPi = 3.1415927f;

} // namespace

MapScreenSubLevel::MapScreenSubLevel(MapScreenElement* owner) : mOwner(owner)
{
    mSpinInTime = 6.0f - static_cast<float>(Rand() % 20) / 10.0f;
    // Each day starts at its own angle, so neighbouring days do not turn in step.
    mAngle = static_cast<float>(Rand() % 180);
}

void MapScreenSubLevel::StartAppear()
{
    mAppearing = true;
    mAppearTimer = 0.0f;
}

void MapScreenSubLevel::SetPosition(int x, int y)
{
    mCentreX = x;
    mCentreY = y;
}

void MapScreenSubLevel::SetImages(Image* open, Image* done, Image* superGoal)
{
    mOpenImage = open;
    mDoneImage = done;
    mSuperGoalImage = superGoal;
}

void MapScreenSubLevel::SetState(int state)
{
    // The range test relies on the State values running without a gap from kPlayable to
    // kUnreachable.
    if (state >= kPlayable && state <= kUnreachable)
        mState = state;
}

void MapScreenSubLevel::Turn(float amount)
{
    mAngle += amount;
    while (mAngle >= kFullTurn)
        mAngle -= kFullTurn;
}

void MapScreenSubLevel::Update()
{
    if (mState == kUnreachable)
        return;
    // This stands before the appearance test because a playable day keeps spinning after its fade
    // has ended.
    if (mState == kPlayable)
        Turn(mSpinSpeed * kStep);
    if (mAppearing) {
        mAppearTimer += kStep;
        // The longer of the two spans ends the appearance. That last update returns below without
        // touching the alpha, which with the default fade of 0.2 s has long been 255.
        if (mAppearTimer >= mSpinInTime && mAppearTimer >= mFadeInTime)
            mAppearing = false;
    }
    if (!mAppearing)
        return;
    // The done days spin in and slow to a stop.
    const bool done = mState == kDone || mState == kDoneSuperGoal;
    // With a spin-in of 5 s, the turn at 2.5 s is half a full step. The time test keeps the factor
    // from going negative, which would turn the picture backwards.
    if (done && mSpinInTime != 0.0f && mAppearTimer <= mSpinInTime)
        Turn(mSpinSpeed * kStep * (1.0f - mAppearTimer / mSpinInTime));
    // At 0.1 s of a 0.2 s fade the alpha is 127; the zero test avoids a division by zero and shows
    // the day at once.
    if (mFadeInTime != 0.0f && mAppearTimer <= mFadeInTime)
        mAlpha = static_cast<int>(mAppearTimer * 255.0f / mFadeInTime);
    else
        mAlpha = 255;
}

void MapScreenSubLevel::Draw(Graphics* g)
{
    Image* picture = nullptr;
    if (mState == kPlayable)
        picture = mOpenImage;
    else if (mState == kDone)
        picture = mDoneImage;
    else if (mState == kDoneSuperGoal)
        picture = mSuperGoalImage;
    if (picture == nullptr)
        return;
    // The same halves give the corner and the pivot, so the picture turns about the icon's centre.
    const int halfWidth = picture->GetWidth() / 2;
    const int halfHeight = picture->GetHeight() / 2;
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, mAlpha));
    // The stored angle turns through 180 / pi: a playable day makes about 1.8 turns a second.
    const float left = static_cast<float>(mCentreX) - static_cast<float>(halfWidth);
    const float top = static_cast<float>(mCentreY) - static_cast<float>(halfHeight);
    g->DrawImageRotatedSubpixel(picture, MapScreenElement::ClampPixel(left),
                                MapScreenElement::ClampPixel(top),
                                static_cast<double>(mAngle * 180.0f / kPi),
                                static_cast<float>(halfWidth), static_cast<float>(halfHeight));
    g->SetColorizeImages(false);
}

// The box does not turn with the picture: one 50 pixels wide centred at x 100 takes x from 75 to
// 125 at every angle.
bool MapScreenSubLevel::IsOnPlayablePicture(int x, int y) const
{
    if (mState != kPlayable || mOpenImage == nullptr)
        return false;
    // In 64 bits: a centre far off the screen overflows nothing.
    const int64_t halfWidth = mOpenImage->GetWidth() / 2;
    const int64_t halfHeight = mOpenImage->GetHeight() / 2;
    const int64_t dx = static_cast<int64_t>(x) - mCentreX;
    const int64_t dy = static_cast<int64_t>(y) - mCentreY;
    return dx >= -halfWidth && dx <= halfWidth && dy >= -halfHeight && dy <= halfHeight;
}

void MapScreenSubLevel::MouseMove(int x, int y)
{
    if (IsOnPlayablePicture(x, y))
        MapScreenElement::SetCursor(MapScreenElement::kHandCursor);
}

void MapScreenSubLevel::MouseDown(int x, int y)
{
    if (!IsOnPlayablePicture(x, y))
        return;
    int level = 0;
    int subLevel = 0;
    int layer = 0;
    // The icon holds no day number of its own; the owner's selection supplies it, so mOwner must
    // not be null here.
    mOwner->GetSelection(&level, &subLevel, &layer);
    ScreenManager* screens = ScreenManager::Instance();
    screens->mRequestedLevelId = level;
    screens->mRequestedSubLevel = subLevel;
    screens->mRequestedLayer = layer;
    DebugPrint("Map: day %d of level %d chosen, layer %d\n", subLevel, level, layer);
    PlayerManager::Instance()->NotifyCurrentPlayer(level);
    screens->AdvanceFlow();
    screens->RequestFlowScreen();
}

} // namespace Kite
