/*
 * Builds one picture out of parts and paints it as a whole. The part list is the source and the
 * canvas a cached result: AddPart and PopPart redo it through Compose, AddPartScaled draws just
 * the new part on top, and DropLastPart lets the canvas lag behind the list. A canvas has to be
 * created before anything can be composed, but parts added before CreateCanvas are kept for a
 * later composition. With mFrozen set, Draw and HitTestPixel work from the parts and not from the
 * canvas.
 */
#include "game/toolkit/ImageObjectStatic.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DDImage.h"

namespace Dulcetta3HelperLib {

namespace {

float PartScale(float scale)
{
    return scale <= 0 ? 1.0f : scale;
}

} // namespace

ImageObjectStatic::ImageObjectStatic()
{
    ResetAnimation();
    mFrozen = false;
    mRecomposeOnDraw = false;
    mVisible = true;
}

ImageObjectStatic::~ImageObjectStatic() = default;

void ImageObjectStatic::CreateCanvas(int w, int h)
{
    // The drawing context was built on the old canvas's pointer, so it has to go before that
    // canvas does.
    mCanvasGraphics.reset();
    mCanvas.reset();
    mCanvas = std::make_unique<Kite::DDImage>();
    mCanvas->Create(w, h);
    mCanvasGraphics = std::make_unique<Kite::Graphics>(mCanvas.get());
    mCanvasGraphics->SetColorizeImages(true);
    mCanvasGraphics->SetColor(Kite::Color::White);
    mSortOffset = h / 2;
}

void ImageObjectStatic::Reset(int w, int h)
{
    ResetAnimation();
    Clear();
    CreateCanvas(w, h);
}

void ImageObjectStatic::AddPart(Kite::Image* image, int x, int y, float scale)
{
    if (!image)
        return;
    mParts.push_back(StaticPart{image, x, y, PartScale(scale)});
    Compose(0);
}

void ImageObjectStatic::AddPartScaled(Kite::Image* image, int x, int y, float scale)
{
    if (!image)
        return;
    mParts.push_back(StaticPart{image, x, y, PartScale(scale)});
    // A frozen object, or one without a canvas, only records the part; a later composition brings
    // it onto the canvas.
    if (!mFrozen && mCanvasGraphics)
        DrawPart(mCanvasGraphics.get(), mParts.back());
}

Kite::Image* ImageObjectStatic::PopPart()
{
    if (mParts.empty())
        return nullptr;
    Kite::Image* image = mParts.back().mImage;
    mParts.pop_back();
    Compose(0);
    return image;
}

void ImageObjectStatic::DropLastPart()
{
    // The canvas still shows the part until the next composition, though Draw paints no picture
    // once the list is empty.
    if (!mParts.empty())
        mParts.pop_back();
}

// Needs both the canvas and its context. CreateCanvas makes them together, so the callers test
// only mCanvasGraphics.
void ImageObjectStatic::ClearCanvas()
{
    mCanvasGraphics->ClearRect(mCanvas->mWidth, mCanvas->mHeight);
}

void ImageObjectStatic::Compose(int count)
{
    if (mFrozen || !mCanvasGraphics)
        return;
    // With five parts, 3 draws the first three, while 0, 5 and 8 draw all. The signed 64-bit
    // comparison keeps a negative count from turning into a huge unsigned one.
    if (count == 0 || static_cast<int64_t>(count) >= static_cast<int64_t>(mParts.size())) {
        Recompose();
        return;
    }
    ClearCanvas();
    for (int i = 0; i < count; ++i)
        DrawPart(mCanvasGraphics.get(), mParts[i]);
}

// Does not look at mFrozen, unlike Compose, so a direct call redraws a frozen object's canvas too.
void ImageObjectStatic::Recompose()
{
    if (!mCanvasGraphics)
        return;
    ClearCanvas();
    DrawParts(mCanvasGraphics.get());
}

// Sizes are cut to whole pixels: a part 15 wide at scale 0.5 is drawn 7 wide.
void ImageObjectStatic::DrawPart(Kite::Graphics* graphics, const StaticPart& part)
{
    graphics->DrawImage(part.mImage, part.mX, part.mY,
                        static_cast<int>(static_cast<float>(part.mImage->mWidth) * part.mScale),
                        static_cast<int>(static_cast<float>(part.mImage->mHeight) * part.mScale));
}

void ImageObjectStatic::DrawParts(Kite::Graphics* graphics)
{
    if (!graphics)
        return;
    for (const StaticPart& part : mParts)
        DrawPart(graphics, part);
}

void ImageObjectStatic::Clear()
{
    mParts.clear();
}

int32_t ImageObjectStatic::GetCanvasWidth() const
{
    return mCanvas ? mCanvas->mWidth : 0;
}

int32_t ImageObjectStatic::GetCanvasHeight() const
{
    return mCanvas ? mCanvas->mHeight : 0;
}

int32_t ImageObjectStatic::GetWidth()
{
    return DrawnSize(GetCanvasWidth());
}

int32_t ImageObjectStatic::GetHeight()
{
    return DrawnSize(GetCanvasHeight());
}

int32_t ImageObjectStatic::GetFrameCount()
{
    return 0;
}

int32_t ImageObjectStatic::GetAnimationCount()
{
    return static_cast<int32_t>(mParts.size());
}

void ImageObjectStatic::Draw(Kite::Graphics* graphics)
{
    DrawHighlights(graphics);
    if (!graphics)
        return;
    if (mFrozen) {
        // The parts as they are, whatever the highlight mode, visibility and tint.
        const float dx = static_cast<float>(static_cast<int>(mDrawnRect.mX));
        const float dy = static_cast<float>(static_cast<int>(mDrawnRect.mY));
        graphics->Translate(dx, dy);
        DrawParts(graphics);
        // Takes the shift back, so that what the caller draws next is not displaced.
        graphics->Translate(-dx, -dy);
        return;
    }
    if (mHighlightMode != HIGHLIGHT_NONE || !mVisible || !mCanvas || !mCanvasGraphics ||
        mParts.empty() || !(mDrawnRect.mWidth > 0) || !(mDrawnRect.mHeight > 0))
        return;
    // Count 0 brings back all parts, so a partial picture from an earlier Compose does not survive
    // this.
    if (mRecomposeOnDraw)
        Compose(0);
    BeginTint(graphics);
    DrawPicture(graphics, mCanvas.get(), false);
    EndTint(graphics);
}

bool ImageObjectStatic::HitTestPixel(int x, int y, uint8_t minAlpha, int)
{
    if (mFrozen ? mParts.empty() : !mCanvas)
        return false;
    int pictureX = 0;
    int pictureY = 0;
    if (!PicturePoint(x, y, pictureX, pictureY))
        return false;
    // For a frozen object at (100, 50) with a part at (20, 5), the point (125, 60) tests pixel (5,
    // 5) of that part.
    const Kite::Point at = TruncatedPosition();
    if (!mFrozen)
        return PixelPasses(mCanvas.get(), int64_t{pictureX} - at.mX, int64_t{pictureY} - at.mY,
                           minAlpha);
    // Each part at its own offset, from the point as given; the scale is not applied.
    for (const StaticPart& part : mParts)
        if (PixelPasses(part.mImage, int64_t{x} - at.mX - part.mX, int64_t{y} - at.mY - part.mY,
                        minAlpha))
            return true;
    return false;
}

} // namespace Dulcetta3HelperLib
