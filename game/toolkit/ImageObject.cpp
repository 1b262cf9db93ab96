/*
 * Lays out, animates, hit-tests and draws a picture placed in design space. Each Update moves the
 * object on by one tick, maps its position and size into the given viewport and then steps the
 * frame. Drawing and the pixel tests read the rectangle and viewport left by that update, so a
 * changed position usually shows only after the next one. The kinds supply size, frame count,
 * drawing and pixel test through virtual calls. The grey and outline copies come from running that
 * same update and draw on an image in memory, and are later laid over or around the picture as
 * tinted layers.
 */
#include "game/toolkit/ImageObject.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/d3d/D3DTextureFormat.h"
#include "framework/graphics/display/DDImage.h"

#include <algorithm>
#include <cmath>

namespace Dulcetta3HelperLib {

namespace {

// Drops the fraction towards zero, so 2.9 gives 2 and -0.7 gives 0; unlike a floor, it moves
// negative coordinates right or down. The value must fit an int.
int Truncate(float value)
{
    return static_cast<int>(value);
}

} // namespace

// ResetAnimation writes fields directly and reaches none of the pure virtual methods, which would
// have no implementation yet while this constructor runs.
ImageObject::ImageObject()
{
    ResetAnimation();
}

ImageObject::~ImageObject() = default;

// The grey and outline copies, the highlight mode, the rotation and the loop bounds stay as they
// are. The ring tint and ring count do go back to their defaults, so values given to
// CreateOutlineImage must be set again after a reset. The drawn rectangle also stays until the
// next update or SetRect.
void ImageObject::ResetAnimation()
{
    mX = 0;
    mY = 0;
    mFrame = 0;
    mFrameTimeMs = 100;
    mSpeedDivisor = 1;
    mFrameTimer.mPeriod = 10;
    mFrameTimer.mCounter = 0;
    mSortOffset = 0;
    mPlaying = false;
    mFinished = false;
    mLoopRangeActive = false;
    mRewindAtEnd = false;
    mDraggable = false;
    mDragged = false;
    mClickable = false;
    mHoverable = false;
    mGrabX = 0;
    mGrabY = 0;
    mVisible = true;
    mPath.clear();
    mOutlineColor = Kite::Color(255, 255, 255, 200);
    mArrived = false;
    mOutlineAlways = false;
    mOutlineThickness = 4;
}

// ---- Position and rectangle ----

void ImageObject::SetPosition(int x, int y, bool setRect)
{
    // Goes through the virtual float overload, so a kind that overrides that one also receives
    // whole-number positions. SetX and SetY forward in the same way.
    SetPosition(static_cast<float>(x), static_cast<float>(y), setRect);
}

void ImageObject::SetPosition(float x, float y, bool setRect)
{
    mX = x;
    mY = y;
    // The size is the unscaled one, so this rectangle fits the design space; under any other
    // viewport, pass false and let Update lay the object out.
    if (setRect)
        SetRect(x, y, static_cast<float>(GetWidth()), static_cast<float>(GetHeight()));
}

void ImageObject::SetRect(const Kite::FloatRect& rect)
{
    mDrawnRect = rect;
}

void ImageObject::SetRect(const Kite::Rect& rect)
{
    SetRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

void ImageObject::SetRect(float x, float y, float w, float h)
{
    mDrawnRect = Kite::FloatRect(x, y, w, h);
}

void ImageObject::SetRect(int x, int y, int w, int h)
{
    mDrawnRect = Kite::FloatRect(static_cast<float>(x), static_cast<float>(y),
                                 static_cast<float>(w), static_cast<float>(h));
}

void ImageObject::SetX(int x)
{
    SetX(static_cast<float>(x));
}

void ImageObject::SetX(float x)
{
    mX = x;
}

void ImageObject::SetY(int y)
{
    SetY(static_cast<float>(y));
}

void ImageObject::SetY(float y)
{
    mY = y;
}

int32_t ImageObject::GetSortY()
{
    // The fraction goes before the offset is added: y 299.9 with offset 10 sorts at 309.
    return Truncate(mY) + mSortOffset;
}

// ---- Frames ----

void ImageObject::Play(bool keepRunning)
{
    const int32_t count = GetFrameCount();
    if (count <= 1)
        return;
    mFinished = false;
    // The frame may be out of range when the kind's current animation has changed to one with
    // fewer frames.
    if (mFrame < 0 || mFrame >= count)
        mFrame = 0;
    // A restart, or a first start, clears the timer and takes over the current frame time. A
    // running play called with keepRunning skips this, so calling Play on every tick does not hold
    // the animation on one frame.
    if (!keepRunning || !mPlaying) {
        mFrameTimer.mCounter = 0;
        if (mSpeedDivisor > 0) {
            // The divisor speeds the play up: 100 ms with divisor 2 gives 50 ms a frame. A result
            // below 10 ms, or a divisor of 0 or less, leaves the timer's former period in force.
            const int32_t frameTime = mFrameTimeMs / mSpeedDivisor;
            if (frameTime >= 10)
                mFrameTimer.SetPeriod(static_cast<uint32_t>(frameTime));
        }
    }
    mPlaying = true;
}

// Leaves mFinished alone, so an end reached earlier can still be collected with TakeFinished; Stop
// discards it but keeps the frame shown.
void ImageObject::StopAndRewind()
{
    mPlaying = false;
    mFrame = 0;
    mFrameTimer.mCounter = 0;
}

void ImageObject::Stop()
{
    mPlaying = false;
    mFinished = false;
    mFrameTimer.mCounter = 0;
}

// Reading clears the flag, so one end is reported to one caller only; a second reader in the same
// tick gets false.
bool ImageObject::TakeFinished()
{
    const bool finished = mFinished;
    mFinished = false;
    return finished;
}

// Only stores the bounds; the loop itself is switched by mLoopRangeActive. The bounds are checked
// against the frame count at the time of the call, so set them after the animation is chosen.
void ImageObject::SetLoopRange(int start, int end)
{
    const int32_t count = GetFrameCount();
    const int32_t last = std::max(count - 1, 0);
    if (start == -1 || end == -1) {
        mLoopStart = 0;
        mLoopEnd = last;
        return;
    }
    mLoopStart = start >= 0 && start < count ? start : 0;
    // The end must lie beyond the start, or the last frame is used. With 8 frames, (2, 5) stays 2
    // to 5, (5, 2) becomes 5 to 7 and (9, 3) becomes 0 to 3.
    mLoopEnd = end >= 0 && end < count && mLoopStart < end ? end : last;
}

void ImageObject::SetFrameRate(int framesPerSecond)
{
    // Whole milliseconds: 30 frames a second gives 33 ms. A rate outside the range is ignored and
    // the old frame time stays.
    if (framesPerSecond >= 1 && framesPerSecond <= 100)
        mFrameTimeMs = 1000 / framesPerSecond;
}

// Runs once per Update, but the frame changes only when the timer reports a full period.
void ImageObject::AdvanceFrame()
{
    if (!mPlaying || !mFrameTimer.Tick())
        return;
    ++mFrame;
    const int32_t count = GetFrameCount();
    if (mLoopRangeActive) {
        // Checked again here because the frame count can have changed since SetLoopRange, and the
        // bounds are public fields.
        const bool valid = mLoopStart >= 0 && mLoopStart < count && mLoopEnd >= 0 &&
                           mLoopEnd < count && mLoopStart < mLoopEnd;
        if (valid) {
            // Only the end is tested, so frames before the range play once as a lead-in: from
            // frame 0 with range 2 to 5 the order is 0, 1, 2, 3, 4, 5, 2, 3 and so on.
            if (mFrame > mLoopEnd)
                mFrame = mLoopStart;
        } else if (mFrame >= count) {
            // Without a usable range the whole animation loops.
            mFrame = 0;
        }
        // A looping play leaves before the end handling, so it neither stops nor sets mFinished.
        return;
    }
    if (mFrame >= count) {
        mPlaying = false;
        mFrameTimer.mCounter = 0;
        mFinished = true;
        // Without mRewindAtEnd the last frame stays on show. Play then goes on from that frame, so
        // a full replay needs StopAndRewind or a frame of 0 first.
        mFrame = mRewindAtEnd ? 0 : count - 1;
    }
}

// ---- The tick ----

ImageObject::ViewportScale ImageObject::ScaleOf(const Kite::Rect& viewport) const
{
    // The two axes scale independently, so a viewport of other proportions stretches the picture:
    // 1024 x 600 gives 1.28 and 1. The design size must not be zero.
    return ViewportScale{
        static_cast<float>(viewport.mWidth) / static_cast<float>(mDesignRect.mWidth),
        static_cast<float>(viewport.mHeight) / static_cast<float>(mDesignRect.mHeight)};
}

void ImageObject::Update(const Kite::Rect& viewport)
{
    // Movement, pulse and fade come before the layout, so that this tick's position is the one
    // laid out below.
    UpdateMovement();
    UpdatePulse();
    UpdateFade();
    const float width = static_cast<float>(GetWidth());
    const float height = static_cast<float>(GetHeight());
    float x = mX;
    float y = mY;
    float w = width;
    float h = height;
    // Kept even when the picture is empty, because PicturePoint undoes the mapping with it. It has
    // to match the viewport the drawn rectangle was made for.
    mViewport = viewport;
    if (viewport != mDesignRect) {
        const ViewportScale scale = ScaleOf(viewport);
        // Scale first, then shift by the viewport's origin. In a 1600 x 1200 viewport at (100, 0),
        // x 50 becomes 2 * 50 + 100 = 200 and a width of 40 becomes 80.
        x = scale.mX * mX + static_cast<float>(viewport.mX);
        y = scale.mY * mY + static_cast<float>(viewport.mY);
        w = scale.mX * width;
        h = scale.mY * height;
    }
    // With an empty picture the rectangles of the last layout stay unchanged.
    if (w > 0 && h > 0) {
        mBaseRect = Kite::FloatRect(x, y, w, h);
        UpdateScaledRect();
    }
    // The frame steps after the layout, so a new frame of another size gets its own rectangle only
    // with the next update.
    AdvanceFrame();
}

Kite::Rect ImageObject::MapRectToViewport(const Kite::Rect& viewport, const Kite::Rect& rect) const
{
    if (viewport == mDesignRect)
        return rect;
    const ViewportScale scale = ScaleOf(viewport);
    // Position and size are truncated separately, so the right edge can fall a pixel short of the
    // scaled one, and adjoining rectangles need not meet exactly.
    return Kite::Rect(
        Truncate(scale.mX * static_cast<float>(rect.mX) + static_cast<float>(viewport.mX)),
        Truncate(scale.mY * static_cast<float>(rect.mY) + static_cast<float>(viewport.mY)),
        Truncate(scale.mX * static_cast<float>(rect.mWidth)),
        Truncate(scale.mY * static_cast<float>(rect.mHeight)));
}

void ImageObject::MoveToCentered(int x, int y, int step)
{
    MoveTo(x, y, GetWidth(), GetHeight(), 20, step);
}

// ---- Mouse ----

bool ImageObject::HitTest(int x, int y)
{
    return HitTestPixel(x, y, 0, -1);
}

bool ImageObject::OnMouseDown(int x, int y, int clickCode)
{
    // The flags and click code are tested before the pixel test, which has to look into the image.
    if ((!mClickable && !mDraggable) || clickCode != 1)
        return false;
    // A path that is not empty means the object is still walking; it takes no clicks until it
    // arrives.
    if (!HitTestPixel(x, y, 0, -1) || !mPath.empty())
        return false;
    bool accepted = false;
    if (mDraggable) {
        StartDrag(x, y);
        accepted = true;
    }
    // After the first test at least one of the two flags is set, so a click that gets this far is
    // accepted.
    return mClickable || accepted;
}

bool ImageObject::OnMouseMove(int x, int y)
{
    return mHoverable && HitTestPixel(x, y, 0, -1);
}

void ImageObject::SetClickable(bool clickable)
{
    mClickable = clickable;
}

void ImageObject::SetHoverable(bool hoverable)
{
    mHoverable = hoverable;
}

void ImageObject::StartDrag(int x, int y)
{
    if (!mDraggable)
        return;
    mDragged = true;
    // Remembers where inside the object it was grabbed: a press at x 110 on an object at 100.7
    // stores 10, and a drag to 130 then places it at 120.
    mGrabX = x - Truncate(mX);
    mGrabY = y - Truncate(mY);
}

bool ImageObject::DragTo(int x, int y)
{
    if (!mDraggable || !mDragged)
        return false;
    // The drawn rectangle is left alone and follows with the next update. The drag stays on until
    // mDragged is cleared.
    SetPosition(x - mGrabX, y - mGrabY, false);
    return true;
}

// ---- Pixel tests ----

bool ImageObject::PicturePoint(int x, int y, int& pictureX, int& pictureY) const
{
    // Outside the drawn rectangle the output arguments are not written, so callers must check the
    // result first.
    if (!mDrawnRect.Contains(static_cast<float>(x), static_cast<float>(y)))
        return false;
    pictureX = x;
    pictureY = y;
    if (mViewport != mDesignRect) {
        const ViewportScale scale = ScaleOf(mViewport);
        // The inverse of the mapping in Update: take off the origin, then divide by the scale.
        pictureX = Truncate(static_cast<float>(x - mViewport.mX) / scale.mX);
        pictureY = Truncate(static_cast<float>(y - mViewport.mY) / scale.mY);
    }
    // This must follow the viewport step, since the position is in design coordinates. For an
    // object at x 100, design point 110 becomes 100 + 2 * 10 = 120, which is column 20 of the
    // full-size picture.
    if (mHalfSize) {
        const Kite::Point at = TruncatedPosition();
        pictureX = at.mX + 2 * (pictureX - at.mX);
        pictureY = at.mY + 2 * (pictureY - at.mY);
    }
    return true;
}

bool ImageObject::PixelPasses(Kite::Image* image, int64_t column, int64_t row, uint8_t minAlpha)
{
    // The cast also yields null for a null image, so a kind may pass a picture it does not have.
    auto* memory = dynamic_cast<Kite::MemoryImage*>(image);
    if (!memory || memory->mWidth <= 0 || memory->mHeight <= 0)
        return false;
    // 64-bit arithmetic keeps row times width from overflowing for points far from the picture.
    const int64_t width = memory->mWidth;
    const int64_t index = row * width + column;
    if (index < 0 || index >= width * memory->mHeight)
        return false;
    const uint32_t* bits = memory->GetBits();
    if (!bits)
        return false;
    const uint32_t alpha = bits[index] >> 24;
    // Fully transparent pixels fail even with minAlpha 0.
    return alpha > 0 && alpha >= minAlpha;
}

// Goes through the kind's HitTestPixel, so it sees the current frame as laid out. Its coordinates
// match the picture's only while the object is laid out in the design space, as DrawCopy arranges.
// A mostly transparent picture costs close to one pixel test per pixel for each direction, so keep
// the result rather than calling it on every draw.
OpaqueBounds ImageObject::GetOpaqueBounds()
{
    OpaqueBounds bounds{-1, -1, -1, -1};
    const int left = Truncate(mX);
    const int top = Truncate(mY);
    const int width = GetWidth();
    const int height = GetHeight();
    const auto columnHit = [&](int x) {
        for (int y = top; y < top + height; ++y)
            if (HitTestPixel(x, y, 0, -1))
                return true;
        return false;
    };
    const auto rowHit = [&](int y) {
        for (int x = left; x < left + width; ++x)
            if (HitTestPixel(x, y, 0, -1))
                return true;
        return false;
    };
    // From the outside in; the first right-hand column tested lies one beyond the picture.
    for (int k = 0; k < width && (bounds.mLeft < 0 || bounds.mRight < 0); ++k) {
        // Each side is searched until its first hit. With width 10 and opaque columns 3 to 6, the
        // left side stops at k = 3 and the right side at k = 4, giving 3 and 6.
        if (bounds.mLeft < 0 && columnHit(left + k))
            bounds.mLeft = k;
        if (bounds.mRight < 0 && columnHit(left + (width - k)))
            bounds.mRight = width - k;
    }
    for (int k = 0; k < height && (bounds.mTop < 0 || bounds.mBottom < 0); ++k) {
        if (bounds.mTop < 0 && rowHit(top + k))
            bounds.mTop = k;
        if (bounds.mBottom < 0 && rowHit(top + (height - k)))
            bounds.mBottom = height - k;
    }
    return bounds;
}

Kite::Point ImageObject::GetOpaqueCenter()
{
    const OpaqueBounds bounds = GetOpaqueBounds();
    // The offsets are relative to the object, so the position is added back: bounds 3 to 6 on an
    // object at x 100 give 100 + 3 + 3 / 2 = 104.
    return Kite::Point(Truncate(mX) + bounds.mLeft + (bounds.mRight - bounds.mLeft) / 2,
                       Truncate(mY) + bounds.mTop + (bounds.mBottom - bounds.mTop) / 2);
}

// ---- Drawing ----

void ImageObject::BeginTint(Kite::Graphics* graphics) const
{
    graphics->SetColorizeImages(true);
    graphics->SetColor(GetColor());
}

// Pairs with BeginTint; without it the tint would carry over to whatever is drawn next on the same
// graphics.
void ImageObject::EndTint(Kite::Graphics* graphics)
{
    graphics->SetColor(Kite::Color::White);
    graphics->SetColorizeImages(false);
}

double ImageObject::RotationRadians() const
{
    return mPi * static_cast<float>(mRotation) / 180.0f;
}

void ImageObject::DrawPictureStretched(Kite::Graphics* graphics, Kite::Image* image, int extraWidth,
                                       int extraHeight) const
{
    graphics->DrawImage(image, Truncate(mDrawnRect.mX), Truncate(mDrawnRect.mY),
                        Truncate(mDrawnRect.mWidth) + extraWidth,
                        Truncate(mDrawnRect.mHeight) + extraHeight);
}

Kite::Rect ImageObject::GetDrawnArea()
{
    const Kite::FloatRect& r = mDrawnRect;
    float left = r.mX;
    float top = r.mY;
    float right = r.mX + r.mWidth;
    float bottom = r.mY + r.mHeight;
    if (mRotation != 0) {
        // Half the diagonal is the farthest a corner gets from the centre, so the area holds at
        // every angle. A 30 x 40 rectangle at (0, 0) has a diagonal of 50 and gives -10 to 40
        // across and -5 to 45 down; with the margin that is (-11, -6) and 52 x 52.
        const float half = 0.5f * std::hypot(r.mWidth, r.mHeight);
        const float cx = r.mX + 0.5f * r.mWidth;
        const float cy = r.mY + 0.5f * r.mHeight;
        left = cx - half;
        right = cx + half;
        top = cy - half;
        bottom = cy + half;
    }
    const int x = static_cast<int>(std::floor(left)) - 1;
    const int y = static_cast<int>(std::floor(top)) - 1;
    return Kite::Rect(x, y, static_cast<int>(std::ceil(right)) + 1 - x,
                      static_cast<int>(std::ceil(bottom)) + 1 - y);
}

void ImageObject::DrawPicture(Kite::Graphics* graphics, Kite::Image* image, bool mirror) const
{
    const Kite::FloatRect& r = mDrawnRect;
    // Rotation takes precedence over mirroring, and mirroring over sub-pixel drawing: a rotated
    // picture ignores the mirror argument, and a mirrored one is placed at whole pixels.
    if (mRotation != 0) {
        if (mSubPixel)
            graphics->DrawImageRotatedSubpixel(image, r.mX, r.mY, RotationRadians(),
                                               0.5f * static_cast<float>(image->mWidth),
                                               0.5f * static_cast<float>(image->mHeight));
        else
            graphics->DrawImageRotated(image, Truncate(r.mX), Truncate(r.mY), RotationRadians(),
                                       image->mWidth / 2, image->mHeight / 2);
        return;
    }
    if (mirror) {
        graphics->DrawImage(
            image,
            Kite::Rect(Truncate(r.mX), Truncate(r.mY), Truncate(r.mWidth), Truncate(r.mHeight)),
            Kite::Rect(0, 0, image->mWidth, image->mHeight), true);
    } else if (mSubPixel) {
        graphics->DrawImageSubpixel(image, r.mX, r.mY,
                                    Kite::Rect(0, 0, Truncate(r.mWidth), Truncate(r.mHeight)));
    } else {
        DrawPictureStretched(graphics, image, 0, 0);
    }
}

void ImageObject::DrawGrayLayer(Kite::Graphics* graphics) const
{
    if (!mGrayImage)
        return;
    Kite::Color color = mGrayColor;
    // The smaller alpha wins, so the layer fades out with the object: object alpha 120 and grey
    // alpha 200 draw at 120.
    color.mAlpha = std::min(mAlpha, mGrayColor.mAlpha);
    graphics->SetColor(color);
    DrawPictureStretched(graphics, mGrayImage.get(), 0, 0);
    // Gives the object's own tint back, since callers go on drawing pictures after this layer.
    graphics->SetColor(GetColor());
}

void ImageObject::DrawOutlineLayer(Kite::Graphics* graphics) const
{
    // The ring geometry divides by the drawn size; an empty picture has no rings.
    if (!mOutlineImage || !(mDrawnRect.mWidth > 0) || !(mDrawnRect.mHeight > 0))
        return;
    const int alpha = std::min(mAlpha, mOutlineColor.mAlpha);
    const OpaqueBounds& b = mOpaqueBounds;
    // The centre is relative to the picture's left edge, in unscaled pixels, as measured when the
    // outline copy was made.
    const double centerX = b.mLeft + (b.mRight - b.mLeft + 0.5) * 0.5;
    const double centerY = b.mTop + (b.mBottom - b.mTop + 0.5) * 0.5;
    // Each ring is one pixel larger on every side than the one before, fainter, and keeps the
    // centre of the opaque area in place.
    for (int i = 1; i <= mOutlineThickness; ++i) {
        Kite::Color color = mOutlineColor;
        // With alpha 200 and four rings the alphas are 200, 100, 66 and 50.
        color.mAlpha = alpha / i;
        graphics->SetColor(color);
        const float width = mDrawnRect.mWidth + static_cast<float>(2 * i);
        const float height = mDrawnRect.mHeight + static_cast<float>(2 * i);
        // Enlarging moves the opaque centre away from the left edge, and the ring is shifted back
        // by that amount. With drawn width 100 and bounds 10 to 30 the centre is 20.25; ring 4 is
        // 108 wide, the centre lands at 21, and 21 - 10 - 10 shifts the ring left by 1.
        const float x = mDrawnRect.mX -
                        static_cast<float>(static_cast<int>(centerX * width / mDrawnRect.mWidth) -
                                           (b.mRight - b.mLeft) / 2 - b.mLeft);
        const float y = mDrawnRect.mY -
                        static_cast<float>(static_cast<int>(centerY * height / mDrawnRect.mHeight) -
                                           (b.mBottom - b.mTop) / 2 - b.mTop);
        graphics->DrawImage(mOutlineImage.get(), Truncate(x), Truncate(y), Truncate(width),
                            Truncate(height));
    }
    graphics->SetColor(GetColor());
}

void ImageObject::DrawHighlights(Kite::Graphics* graphics)
{
    if (!graphics)
        return;
    BeginTint(graphics);
    const bool gray =
        mHighlightMode == HIGHLIGHT_GRAY || mHighlightMode == HIGHLIGHT_GRAY_AND_OUTLINE;
    const bool outline = mOutlineAlways || mHighlightMode == HIGHLIGHT_OUTLINE ||
                         mHighlightMode == HIGHLIGHT_GRAY_AND_OUTLINE;
    if (gray)
        DrawGrayLayer(graphics);
    // Plain grey mode suppresses the rings even when mOutlineAlways is set.
    if (mHighlightMode != HIGHLIGHT_GRAY && outline)
        DrawOutlineLayer(graphics);
    graphics->SetColor(GetColor());
    graphics->SetColorizeImages(false);
}

// ---- Highlight copies ----

std::unique_ptr<Kite::DDImage> ImageObject::DrawCopy(int x, int y, OpaqueBounds* bounds)
{
    // The canvas has the picture's unscaled size, so only a copy drawn at (0, 0) fills it from its
    // corner. Callers make sure that the size is not zero.
    auto image = std::make_unique<Kite::DDImage>();
    image->Create(GetWidth(), GetHeight());
    image->mTextureFlags |= Kite::kImageFlagPreferA4R4G4B4;
    Kite::Graphics graphics(image.get());
    // The copy is laid out like a real frame: this runs a whole update of the object.
    const float savedX = mX;
    const float savedY = mY;
    SetPosition(x, y, true);
    // Laying out in the design space makes drawn and picture pixels coincide. It also leaves
    // mViewport at the design rectangle, so hit tests work in design coordinates until the next
    // regular update.
    Update(mDesignRect);
    Draw(&graphics);
    // Measured before the position is put back, while the pixel test still sees the layout that
    // was drawn.
    if (bounds)
        *bounds = GetOpaqueBounds();
    SetPosition(Truncate(savedX), Truncate(savedY), true);
    return image;
}

// 0xFF204060 has blue 96, green 64 and red 32: 10.944 + 37.568 + 9.568 = 58.08, so the level is 58
// and the result 0xFF3A3A3A.
uint32_t ImageObject::GrayPixel(uint32_t argb)
{
    const double luminance =
        0.114 * (argb & 0xFF) + 0.587 * ((argb >> 8) & 0xFF) + 0.299 * ((argb >> 16) & 0xFF);
    const uint32_t level = std::min(static_cast<uint32_t>(luminance + 0.5), 255u);
    return (argb & 0xFF000000u) | (level << 16) | (level << 8) | level;
}

// The picture must be ready before the call, as the copy is made through the kind's own size and
// Draw. An empty picture leaves the former copy and tint in place.
void ImageObject::CreateGrayImage(int r, int g, int b, int a, int x, int y)
{
    if (GetWidth() <= 0 || GetHeight() <= 0)
        return;
    // Dropped first, so that a Draw which reaches DrawGrayLayer while the copy is made finds no
    // old layer to paint into it.
    mGrayImage.reset();
    mGrayImage = DrawCopy(x, y, nullptr);
    uint32_t* bits = mGrayImage->GetBits();
    const size_t count = mGrayImage->GetPixelCount();
    for (size_t i = 0; bits && i < count; ++i)
        bits[i] = GrayPixel(bits[i]);
    mGrayImage->MarkBitsModified();
    mGrayColor = Kite::Color(r, g, b, a);
}

void ImageObject::CreateOutlineImage(int r, int g, int b, int a, int thickness)
{
    if (GetWidth() <= 0 || GetHeight() <= 0)
        return;
    mOutlineImage.reset();
    // Both flags are cleared while the copy is drawn, so that a Draw depending on them puts no
    // highlight into the silhouette, and are restored straight afterwards.
    const bool hoverable = mHoverable;
    const bool outlineAlways = mOutlineAlways;
    mHoverable = false;
    mOutlineAlways = false;
    // The bounds belong to this copy, and the ring placement in DrawOutlineLayer relies on the two
    // being made together.
    mOutlineImage = DrawCopy(0, 0, &mOpaqueBounds);
    mHoverable = hoverable;
    mOutlineAlways = outlineAlways;
    uint32_t* bits = mOutlineImage->GetBits();
    const size_t count = mOutlineImage->GetPixelCount();
    for (size_t i = 0; bits && i < count; ++i)
        bits[i] |= 0x00FFFFFFu;
    mOutlineImage->MarkBitsModified();
    mOutlineColor = Kite::Color(r, g, b, a);
    mOutlineThickness = thickness;
}

} // namespace Dulcetta3HelperLib
