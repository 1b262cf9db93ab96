#include "game/toolkit/ImageObjectButton.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DDImage.h"

namespace Dulcetta3HelperLib {

namespace {

// Room around the picture for the rings of a made-up over look.
constexpr int kPadding = 32;

// A transparent canvas of width x height with the picture at (offset, offset), unscaled.
std::unique_ptr<Kite::DDImage> MakeCanvas(Kite::Image* picture, int width, int height, int offset)
{
    auto canvas = std::make_unique<Kite::DDImage>();
    canvas->Create(width, height);
    Kite::Graphics graphics(canvas.get());
    graphics.DrawImage(picture, offset, offset);
    return canvas;
}

} // namespace

ImageObjectButton::ImageObjectButton() = default;

ImageObjectButton::~ImageObjectButton() = default;

void ImageObjectButton::SetImages(Kite::Image* normal, Kite::Image* over, Kite::Image* pressed,
                                  int r, int g, int b, int a)
{
    if (!normal)
        return;
    mNormalImage.reset();
    mOverImage.reset();
    mPressedImage.reset();
    const int pad = !over || !pressed ? kPadding : 0;
    const int width = normal->mWidth + pad;
    const int height = normal->mHeight + pad;
    mNormalImage = MakeCanvas(normal, width, height, pad / 2);
    // The copies are drawn from the normal look, so the button draws as in the normal state
    // while they are made.
    mState = STATE_NORMAL;
    if (pressed)
        mPressedImage = MakeCanvas(pressed, width, height, pad / 2);
    else
        CreateGrayImage(200, 200, 200, 200, 0, 0);
    if (over)
        mOverImage = MakeCanvas(over, width, height, pad / 2);
    else
        CreateOutlineImage(r, g, b, a, 6);
    mState = STATE_NORMAL;
    mShownState = STATE_NONE;
}

void ImageObjectButton::SetState(int16_t state)
{
    mState = state;
    mShownState = state;
}

bool ImageObjectButton::OnMouseDown(int x, int y, int)
{
    if (!HitTestPixel(x, y, 0, -1))
        return false;
    SetState(STATE_PRESSED);
    return true;
}

bool ImageObjectButton::OnMouseMove(int x, int y)
{
    const bool onPicture = HitTestPixel(x, y, 0, -1);
    if (onPicture && mState == STATE_NORMAL)
        SetState(STATE_OVER);
    else if (!onPicture && mState == STATE_OVER)
        SetState(STATE_NORMAL);
    return true;
}

void ImageObjectButton::OnMouseUp(int x, int y)
{
    SetState(HitTestPixel(x, y, 0, -1) ? STATE_OVER : STATE_NORMAL);
}

void ImageObjectButton::Clear() {}

int32_t ImageObjectButton::GetWidth()
{
    return mNormalImage ? mNormalImage->mWidth : 0;
}

int32_t ImageObjectButton::GetHeight()
{
    return mNormalImage ? mNormalImage->mHeight : 0;
}

int32_t ImageObjectButton::GetFrameCount()
{
    return 0;
}

int32_t ImageObjectButton::GetAnimationCount()
{
    return 1;
}

bool ImageObjectButton::Showable() const
{
    return mNormalImage && (mAlpha & 0xFF) != 0;
}

void ImageObjectButton::Draw(Kite::Graphics* graphics)
{
    if (!graphics || !Showable() || !(mDrawnRect.mWidth > 0) || !(mDrawnRect.mHeight > 0))
        return;
    BeginTint(graphics);
    const bool over = mState == STATE_OVER || mState == STATE_PRESSED;
    if (over) {
        if (mOverImage)
            DrawPictureStretched(graphics, mOverImage.get(), 0, 0);
        else
            DrawOutlineLayer(graphics);
    }
    if (mState == STATE_PRESSED) {
        if (mPressedImage)
            DrawPictureStretched(graphics, mPressedImage.get(), 0, 0);
        else
            DrawGrayLayer(graphics);
    }
    // The normal look goes over a made-up over or pressed look; over the grey layer of a
    // made-up pressed look it is drawn one pixel wider and higher.
    if (mState == STATE_PRESSED && !mPressedImage)
        DrawPictureStretched(graphics, mNormalImage.get(), 1, 1);
    else if (mState == STATE_NORMAL || (mState == STATE_OVER && !mOverImage))
        DrawPictureStretched(graphics, mNormalImage.get(), 0, 0);
    EndTint(graphics);
}

bool ImageObjectButton::HitTestPixel(int x, int y, uint8_t minAlpha, int)
{
    int pictureX = 0;
    int pictureY = 0;
    if (!Showable() || !PicturePoint(x, y, pictureX, pictureY))
        return false;
    const Kite::Point at = TruncatedPosition();
    return PixelPasses(mNormalImage.get(), int64_t{pictureX} - at.mX, int64_t{pictureY} - at.mY,
                       minAlpha);
}

} // namespace Dulcetta3HelperLib
