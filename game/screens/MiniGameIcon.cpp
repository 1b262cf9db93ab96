/*
 * Fades in and draws one mini-game invitation and starts its game through the owning location
 * icon. It begins hidden and without pictures, so it needs SetState and SetImages before it can
 * show. StartAppear and Update move a timer from which Draw works out the alpha directly, so an
 * invitation not yet started is drawn fully transparent.
 */
#include "game/screens/MiniGameIcon.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/screens/MapScreenElement.h"

#include <cstdint>

namespace Kite {

namespace {

constexpr float kStep = 0.01f;

} // namespace

MiniGameIcon::MiniGameIcon(MapScreenElement* owner, int miniGameId, int showAfter)
    : mOwner(owner), mMiniGameId(miniGameId), mShowAfter(showAfter)
{
}

void MiniGameIcon::SetImages(Image* picture, Image* invite, Image* checkMark)
{
    mImage = picture;
    mInviteImage = invite;
    mCheckMark = checkMark;
}

// Each call restarts the fade from alpha 0. The location repeats the call while the day's share of
// the appearance time lasts, so the fade completes after that.
void MiniGameIcon::StartAppear()
{
    mAppearing = true;
    mAppearTimer = 0.0f;
}

void MiniGameIcon::SetSubLevel(int subLevel)
{
    if (subLevel >= 0)
        mSubLevel = subLevel;
}

void MiniGameIcon::SetState(int state)
{
    // The values are tested one by one because 2 lies between kWon and kHidden but is no state
    // here.
    if (state == kAvailable || state == kWon || state == kHidden)
        mState = state;
}

void MiniGameIcon::Update()
{
    if (!mAppearing || mAppearTime == 0.0f)
        return;
    mAppearTimer += kStep;
    if (mAppearTimer >= mAppearTime) {
        mAppearing = false;
        // Holding the timer at the full time keeps Draw's alpha from passing 255.
        mAppearTimer = mAppearTime;
    }
}

void MiniGameIcon::Draw(Graphics* g)
{
    if (mState == kHidden || mImage == nullptr || mAppearTime == 0.0f)
        return;
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, static_cast<int>(mAppearTimer * 255.0f / mAppearTime)));
    // Held within the pixel range: a place far off the screen overflows nothing.
    const int x = MapScreenElement::ToPixel(static_cast<float>(mX));
    const int y = MapScreenElement::ToPixel(static_cast<float>(mY));
    g->DrawImage(mImage, x, y);
    // Hidden icons have already returned, so this means won. A mark 40 wide on a picture 101 wide
    // starts 50 - 20 = 30 pixels in.
    if (mCheckMark != nullptr && mState != kAvailable)
        g->DrawImage(mCheckMark, x + mImage->GetWidth() / 2 - mCheckMark->GetWidth() / 2,
                     y + mImage->GetHeight() / 2 - mCheckMark->GetHeight() / 2);
    g->SetColorizeImages(false);
}

// Measured from the top-left corner, unlike a day's centre: a picture 60 wide at x 100 takes x
// from 100 to 160.
bool MiniGameIcon::IsOnAvailablePicture(int x, int y) const
{
    if (mState != kAvailable || mImage == nullptr)
        return false;
    // In 64 bits: a place far off the screen overflows nothing.
    const int64_t dx = static_cast<int64_t>(x) - mX;
    const int64_t dy = static_cast<int64_t>(y) - mY;
    return dx >= 0 && dx <= mImage->GetWidth() && dy >= 0 && dy <= mImage->GetHeight();
}

void MiniGameIcon::MouseMove(int x, int y)
{
    if (IsOnAvailablePicture(x, y))
        MapScreenElement::SetCursor(MapScreenElement::kHandCursor);
}

void MiniGameIcon::MouseDown(int x, int y)
{
    if (IsOnAvailablePicture(x, y))
        mOwner->StartMiniGame(mMiniGameId, mSubLevel);
}

} // namespace Kite
