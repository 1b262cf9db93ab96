// The level icon's drawing: floating on the map with its door and status picture, or zoomed
// with every other icon around the zoom origin, the selected one dissolving into the area's
// big picture and laying its days and invitations over it. Every product becomes a pixel by
// truncation toward zero.
#include "game/screens/MapScreenElement.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/app/LevelManager.h"
#include "game/screens/MapElementState.h"
#include "game/screens/MapIconHost.h"
#include "game/screens/MapIconLook.h"
#include "game/screens/MapLevelDesc.h"
#include "game/screens/MapScreenSubLevel.h"
#include "game/screens/MiniGameIcon.h"

#include <algorithm>
#include <cmath>

namespace Kite {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kCentreX = 400.0f;
constexpr float kCentreY = 300.0f;
// Where the big picture's corner lies from the zoom target, in map pixels.
constexpr float kBigPictureDX = 90.1f;
constexpr float kBigPictureDY = 68.18f;
constexpr float kBigPictureWidth = 800.0f;
constexpr float kBigPictureHeight = 600.0f;
// How far beyond the zoom the level picture grows while it pulses.
constexpr float kPulseGrowth = 8.0f;

const Color kWhite(255, 255, 255, 255);

Color White(int alpha)
{
    return Color(255, 255, 255, alpha);
}

int Trunc(float value)
{
    return MapScreenElement::ToPixel(value);
}

// The icon's truncated place as seen from the zoom origin.
float FromOrigin(float place, int origin)
{
    return static_cast<float>(Trunc(place)) - static_cast<float>(origin);
}

bool IsExpPack()
{
    return LevelManager::Instance()->mGameMode == kGameModeExpPack;
}

bool IsFinished(int status)
{
    return status == kMapElementCurrent || status == kMapElementDone;
}

} // namespace

void MapScreenElement::Draw(Graphics* g)
{
    if (mDesign == nullptr || IsHidden())
        return;
    g->SetColor(kWhite);
    if (mMode == kOnMap)
        DrawOnMap(g);
    else
        DrawZoomed(g);
    DrawStatusImage(g);
    g->SetColor(kWhite);
    g->SetColorizeImages(false);
    if (mMode != kZoomedIn || !mSelected)
        return;
    for (const auto& icon : mSubLevelIcons)
        icon->Draw(g);
    for (const auto& icon : mMiniGameIcons)
        icon->Draw(g);
}

Image* MapScreenElement::MapDoorFrame() const
{
    if (mDoorFrames.empty())
        return nullptr;
    if (IsFinished(mStatus))
        return mDoorFrames.back();
    if (!mDoorClosing)
        return mDoorFrames.front();
    if (mDoorTime == 0.0f)
        return nullptr;
    const float t = std::max(mDoorTimer, 0.0f);
    const int last = static_cast<int>(mDoorFrames.size()) - 1;
    return mDoorFrames[std::min(last, Trunc(static_cast<float>(last) * t / mDoorTime))];
}

void MapScreenElement::DrawOnMap(Graphics* g)
{
    float x = 0.0f;
    float y = 0.0f;
    FloatingPlace(&x, &y);
    if (mMiniImage != nullptr)
        g->DrawImageSubpixel(mMiniImage,
                             ClampPixel(x + static_cast<float>(mDesign->progress.miniDX)),
                             ClampPixel(y + static_cast<float>(mDesign->progress.miniDY)));
    if (mLevelImage != nullptr)
        g->DrawImageSubpixel(mLevelImage, x, y);
    mFloatX = x;
    mFloatY = y;
    if (Image* frame = MapDoorFrame())
        g->DrawImageSubpixel(frame, ClampPixel(x + static_cast<float>(mDesign->door.doorDX)),
                             ClampPixel(y + static_cast<float>(mDesign->door.doorDY)));
}

void MapScreenElement::DrawZoomed(Graphics* g)
{
    if (mLevelImage == nullptr)
        return;
    const float k = 1.0f - std::cos(mZoomProgress * kPi / 200.0f);
    if (k >= 1.0f && !mSelected)
        return;
    const float z = 1.0f + (mZoomScale - 1.0f) * k;
    // The zoom origin slides to the screen's centre.
    const float slide = (1.0f - k) * (1.0f - k);
    const float cx = kCentreX - (kCentreX - static_cast<float>(mZoomOriginX)) * slide;
    const float cy = kCentreY - (kCentreY - static_cast<float>(mZoomOriginY)) * slide;
    const int left = Trunc(cx + FromOrigin(mFloatX, mZoomOriginX) * z);
    const int top = Trunc(cy + FromOrigin(mFloatY, mZoomOriginY) * z);
    g->SetColorizeImages(true);
    if (z != mZoomScale) {
        const int miniAlpha = Trunc((1.0f - k) * 255.0f);
        if (mMiniImage != nullptr && miniAlpha != 0) {
            g->SetColor(White(miniAlpha));
            g->DrawImage(mMiniImage, left + Trunc(static_cast<float>(mDesign->progress.miniDX) * z),
                         top + Trunc(static_cast<float>(mDesign->progress.miniDY) * z),
                         Trunc(static_cast<float>(mMiniImage->GetWidth()) * z),
                         Trunc(static_cast<float>(mMiniImage->GetHeight()) * z));
        }
        if (mBigImage != nullptr && mSelected) {
            g->SetColor(White(Trunc(k * 255.0f)));
            g->DrawImage(mBigImage,
                         left + Trunc((static_cast<float>(mDesign->xTarget) - kBigPictureDX) * z),
                         top + Trunc((static_cast<float>(mDesign->yTarget) - kBigPictureDY) * z),
                         Trunc(kBigPictureWidth * z / mZoomScale),
                         Trunc(kBigPictureHeight * z / mZoomScale));
            if (IsExpPack())
                return g->SetColorizeImages(false);
        }
    } else if (mBigImage != nullptr) {
        g->SetColor(kWhite);
        g->DrawImage(mBigImage, 0, 0);
        // In an expansion pack the big picture is the whole zoomed view.
        if (IsExpPack())
            return g->SetColorizeImages(false);
    }
    DrawLevelPicture(g, z, cx, cy);
    g->SetColorizeImages(false);
}

// The level picture, growing and fading while it pulses over the big picture, and its door.
void MapScreenElement::DrawLevelPicture(Graphics* g, float z, float cx, float cy)
{
    float scale = z;
    int alpha = 255;
    if (mPulseTimer > 0.0f && mPulseTime != 0.0f && mSelected) {
        scale = z + kPulseGrowth * mPulseTimer / mPulseTime;
        // The timer's last step passes the pulse time: the picture has faded out, its alpha
        // does not turn negative.
        alpha = std::max(0, Trunc((mPulseTime - mPulseTimer) * 255.0f / mPulseTime));
    }
    const int left = Trunc(cx + FromOrigin(mFloatX, mZoomOriginX) * scale);
    const int top = Trunc(cy + FromOrigin(mFloatY, mZoomOriginY) * scale);
    g->SetColor(White(alpha));
    g->DrawImage(mLevelImage, left, top, Trunc(static_cast<float>(mLevelImage->GetWidth()) * scale),
                 Trunc(static_cast<float>(mLevelImage->GetHeight()) * scale));
    if (!mDoorDrawnWhileZoomed || mDoorTime == 0.0f || mDoorFrames.empty())
        return;
    const float t = std::clamp(mDoorTimer, 0.0f, mDoorTime);
    const int last = static_cast<int>(mDoorFrames.size()) - 1;
    Image* frame = mDoorFrames.front();
    if (IsFinished(mStatus))
        frame = mDoorFrames.back();
    else if (mSelected)
        frame = mDoorFrames[Trunc(static_cast<float>(last) * t / mDoorTime)];
    if (frame == nullptr)
        return;
    g->DrawImage(frame, left + Trunc(static_cast<float>(mDesign->door.doorDX) * scale),
                 top + Trunc(static_cast<float>(mDesign->door.doorDY) * scale),
                 Trunc(static_cast<float>(frame->GetWidth()) * scale),
                 Trunc(static_cast<float>(frame->GetHeight()) * scale));
}

bool MapScreenElement::GetMapLook(MapIconLook& look) const
{
    if (mMode != kOnMap)
        return false;
    look = MapIconLook();
    if (mDesign == nullptr || IsHidden())
        return true;
    float x = 0.0f;
    float y = 0.0f;
    FloatingPlace(&x, &y);
    look.left = static_cast<int>(std::floor(x));
    look.top = static_cast<int>(std::floor(y));
    // A picture drawn at the floating place plus a whole-pixel offset. Its sub-pixel drawing
    // reaches one pixel further right and down than its size; a pixel of margin all round
    // also holds the rounding of the place plus the offset.
    const auto add = [&look](const Image* image, int dx, int dy) {
        if (image != nullptr)
            look.area = Rect::Union(look.area, Rect(look.left + dx - 1, look.top + dy - 1,
                                                    image->GetWidth() + 3, image->GetHeight() + 3));
    };
    add(mMiniImage, mDesign->progress.miniDX, mDesign->progress.miniDY);
    add(mLevelImage, 0, 0);
    look.doorFrame = MapDoorFrame();
    add(look.doorFrame, mDesign->door.doorDX, mDesign->door.doorDY);
    if (mStatusImage != nullptr) {
        const bool locked = mStatus == kMapElementLocked;
        add(mStatusImage, locked ? mLockX : mStarX, locked ? mLockY : mStarY);
        look.statusImage = mStatusImage;
        look.overlayAlpha = mHost != nullptr ? mHost->GetIconAlpha() : 255;
    }
    return true;
}

void MapScreenElement::DrawStatusImage(Graphics* g)
{
    if (mMode != kOnMap || mStatusImage == nullptr)
        return;
    const bool locked = mStatus == kMapElementLocked;
    const int dx = locked ? mLockX : mStarX;
    const int dy = locked ? mLockY : mStarY;
    g->SetColorizeImages(true);
    g->SetColor(White(mHost != nullptr ? mHost->GetIconAlpha() : 255));
    g->DrawImageSubpixel(mStatusImage, ClampPixel(mFloatX + static_cast<float>(dx)),
                         ClampPixel(mFloatY + static_cast<float>(dy)));
}

} // namespace Kite
