/*
 * Plays one screen transition, chosen by a type number, over an 800 by 600 area. Start sets the
 * opening values and, for the types that animate the old picture, captures it into mSnapshot; each
 * Update then advances the effect through Step, and Draw shows the current values without
 * advancing them. The owner hears through the callback when it may change the screen beneath and
 * when the effect has ended. Several effects work by clearing alpha in the snapshot's own pixels,
 * so what has been erased stays erased and the new screen shows through.
 */
#include "game/app/Transitions.h"

#include "framework/app/DebugPrint.h"
#include "framework/app/KiteAppBase.h"
#include "framework/app/Random.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/d3d/D3DTextureFormat.h"
#include "framework/graphics/display/DisplayInterface.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/CircleFlow.h"
#include "game/app/SoundCommand.h"
#include "game/app/TransitionCallback.h"

#include <algorithm>
#include <cassert>

namespace Kite {

namespace {

constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 600;
// 6000 pixels in each of 80 chunks make 480000, exactly one picture of 800 by 600.
constexpr int kDissolveChunkSize = 6000;
constexpr int kDissolveChunks = 80;
constexpr uint32_t kOpaqueMagenta = 0xFFFF00FFu;
constexpr double kCropTurn = 0.5235983;

// A new image from the display (a display image on the real one), or a plain memory image.
std::unique_ptr<MemoryImage> NewDisplayImage()
{
    if (gApplication != nullptr)
        if (DisplayInterface* display = gApplication->GetDisplayInterface())
            if (auto image = display->NewImage())
                return image;
    return std::make_unique<MemoryImage>();
}

// A copy of `source`'s pixels; null when it has none.
std::unique_ptr<MemoryImage> CopyPixels(Image* source)
{
    // The cast also turns a null source into null. Copying means that the transition does not
    // depend on the source image staying alive.
    auto* memory = dynamic_cast<MemoryImage*>(source);
    if (memory == nullptr || memory->GetWidth() <= 0 || memory->GetHeight() <= 0)
        return nullptr;
    const uint32_t* bits = memory->GetBits();
    if (bits == nullptr)
        return nullptr;
    auto copy = NewDisplayImage();
    copy->SetBits(bits, memory->GetWidth(), memory->GetHeight(), true);
    copy->MarkVolatile(true);
    return copy;
}

// The pixels of an image, null when it has none.
uint32_t* PixelsOf(Image* image)
{
    auto* memory = dynamic_cast<MemoryImage*>(image);
    if (memory == nullptr || memory->GetWidth() <= 0 || memory->GetHeight() <= 0)
        return nullptr;
    return memory->GetBits();
}

bool IsOpaqueMagenta(uint32_t pixel)
{
    const uint32_t alpha = pixel >> 24;
    const uint32_t red = (pixel >> 16) & 0xFFu;
    const uint32_t green = (pixel >> 8) & 0xFFu;
    const uint32_t blue = pixel & 0xFFu;
    // Each channel may be off by 3: 0xFFFC03FC still counts as magenta, 0xFFFB00FF does not.
    return alpha >= 0xFCu && red >= 0xFCu && green <= 0x03u && blue >= 0xFCu;
}

// 30 random bits from two 15-bit draws.
uint32_t Rand30()
{
    // One draw has only 32768 values, too few to pick among the 480000 pixels that the dissolve
    // shuffles.
    const auto high = static_cast<uint32_t>(Rand()) & 0x7FFFu;
    const auto low = static_cast<uint32_t>(Rand()) & 0x7FFFu;
    return (high << 15) | low;
}

void ResetDrawing(Graphics* g)
{
    // Draw calls this after an effect, so that its colour, colorizing and draw mode do not reach
    // the widget drawn next.
    g->SetColor(Color(255, 255, 255, 255));
    g->SetColorizeImages(false);
    g->SetDrawMode(0);
}

bool FastStretchPerDisplay()
{
    DisplayInterface* display =
        gApplication != nullptr ? gApplication->GetDisplayInterface() : nullptr;
    // True also when there is no application or no display to ask.
    return display == nullptr || !display->Is3D();
}

} // namespace

Transitions::Transitions()
{
    Resize(0, 0, kDesignWidth, kDesignHeight);
    mHasTransparencies = true;
    // The new screen has to be drawn under the transition, since it shows wherever the old picture
    // has been erased or faded.
    mTranslucent = true;
}

Transitions::Transitions(TransitionCallback* callback, int type, int nextScreen,
                         Image* snapshotSource)
    : Transitions()
{
    mCallback = callback;
    mType = type;
    mNextScreen = nextScreen;
    // With a source given, TakeSnapshot finds the snapshot already there and does not read the
    // display.
    if (snapshotSource != nullptr)
        mSnapshot = CopyPixels(snapshotSource);
    // For the types that capture at once, Start reports the covered moment from inside this
    // constructor. The callback then runs before the owner has been able to store the new
    // transition, and must use the pointer it is handed.
    Start();
}

Transitions::~Transitions()
{
    // The owner deletes a finished transition after its report, never inside it.
    assert(!mReporting);
}

void Transitions::ReportCovered()
{
    if (mCallback == nullptr)
        return;
    mReporting = true;
    mCallback->TransitionCovered(mNextScreen, this);
    mReporting = false;
}

void Transitions::Finish()
{
    if (mCallback != nullptr) {
        mReporting = true;
        // The transition still counts as active during this report; mActive falls only after the
        // callback has returned.
        mCallback->TransitionFinished(mNextScreen, this);
        mReporting = false;
    }
    mActive = false;
}

void Transitions::Start()
{
    switch (mType) {
    case 0:
        // The curtain's edge starts at the bottom of the area and moves up.
        mCurtainPos = kDesignHeight;
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 12:
    case 13:
    case 14:
    case 15:
        TakeSnapshot();
        if (mType == 2 && mSnapshot) {
            // Type 2 shrinks the crop from the full picture, while type 3 grows it from nothing.
            mCropWidth = mSnapshot->mWidth;
            mCropHeight = mSnapshot->mHeight;
        } else if (mType == 3) {
            mCropWidth = mCropHeight = 0;
        } else if (mType == 5) {
            mSnapshotAlpha = 0;
        } else if ((mType == 14 || mType == 15) && mSnapshot) {
            mZoomWidth = mSnapshot->mWidth;
            mZoomHeight = mSnapshot->mHeight;
        }
        if (mType == 13 && mSnapshot)
            mSnapshot->ForceAlphaFlags(true, true);
        // The old picture is already held in the snapshot, so the owner may change the screen now.
        // The report has to follow the capture, or the new screen could end up in it. Types 6 to
        // 11 and 16 to 18 make no covered report, only the one at their end.
        ReportCovered();
        break;
    case 6:
    case 9:
    case 10:
        // Types 6, 9 and 10 darken from clear; 7 and 8 below begin dark and clear up. Type 7
        // begins at 120, the level where type 10 stops.
        mFillAlpha = 0;
        break;
    case 7:
        mFillAlpha = 120;
        break;
    case 8:
    case 11:
        mFillAlpha = 255;
        break;
    case 16:
    case 17:
        TakeSnapshot();
        if (mSnapshot) {
            mSnapshot->GetBits();
            mSnapshot->ForceAlphaFlags(true, true);
            mCircleFlow = std::make_unique<CircleFlow>(mSnapshot.get());
            if (mType == 16)
                mCircleFlow->BuildLinearRings(5, 5);
            else
                mCircleFlow->BuildLinearRings(10, 5);
            mRingCount = static_cast<unsigned int>(mCircleFlow->mRings.size());
            // Cuts the run short for a large picture: 400 rings leave 150 steps, while 260 stay as
            // they are. DrawRings fades the picture over the last 20 steps, so the rings that are
            // skipped vanish as well.
            if (mType == 16 && mRingCount > 260)
                mRingCount -= 250;
            // Type 17 goes through the rings backwards, from the last index down.
            if (mType == 17)
                mRingIndex = mRingCount - 1;
        }
        break;
    case 18:
        TakeSnapshot();
        break;
    case 19:
        TakeSnapshot();
        if (mSnapshot) {
            mSnapshot->ForceAlphaFlags(true, true);
            const size_t count = mSnapshot->GetPixelCount();
            mDissolveOrder.resize(count);
            // Each pixel index stands in the order exactly once, and the shuffle only swaps
            // entries, so no pixel is visited twice.
            for (size_t i = 0; i < count; ++i)
                mDissolveOrder[i] = static_cast<uint32_t>(i);
            // Fisher-Yates from the front: any order is possible, one order per seed.
            for (size_t i = 1; i < count; ++i)
                std::swap(mDissolveOrder[i], mDissolveOrder[Rand30() % (i + 1)]);
            mDissolveChunk = 0;
        }
        ReportCovered();
        break;
    default:
        break;
    }
}

void Transitions::TakeSnapshot()
{
    // A snapshot already held is kept. On failure mSnapshot stays null, and the next Update ends
    // the transition.
    if (mSnapshot || gApplication == nullptr)
        return;
    DisplayInterface* display = gApplication->GetDisplayInterface();
    if (display == nullptr)
        return;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    // The buffer must hold width times height pixels, because SetBits is told to take that many.
    if (!display->ReadDrawSurface(width, height, pixels) || width <= 0 || height <= 0 ||
        pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
        DebugPrint("Transition: the last frame could not be read for the snapshot\n");
        return;
    }
    // The effects lower alpha from here on, so the picture has to start fully opaque whatever the
    // surface held in that byte.
    for (uint32_t& pixel : pixels)
        pixel |= 0xFF000000u;
    auto snapshot = display->NewImage();
    if (!snapshot)
        snapshot = std::make_unique<MemoryImage>();
    snapshot->SetBits(pixels.data(), width, height, true);
    snapshot->MarkVolatile(true);
    // R5G6B5 has no alpha bits, and the erasing effects show only through alpha.
    snapshot->mTextureFlags |= kImageFlagNoR5G6B5;
    mSnapshot = std::move(snapshot);
}

void Transitions::SetShapeImages(Image* shape, Image* overlay)
{
    if (shape == nullptr || shape->GetWidth() <= 0 || shape->GetHeight() <= 0)
        return;
    // Type 12 works on its own two-valued copy of the shape, so the shape itself is not needed
    // after this call. Type 13 reads the caller's shape at each growth step, so that image must
    // stay alive until the end. The overlay is borrowed in both cases.
    if (mType == 12) {
        mShapeOverlay = overlay;
        auto mask = std::make_unique<MemoryImage>();
        mask->Create(shape->GetWidth(), shape->GetHeight());
        uint32_t* out = mask->GetBits();
        const uint32_t* in = PixelsOf(shape);
        if (out != nullptr && in != nullptr) {
            const size_t count = mask->GetPixelCount();
            // A faint pixel counts in full: alpha 1 becomes opaque magenta, and only alpha 0 stays
            // clear.
            for (size_t i = 0; i < count; ++i)
                out[i] = (in[i] >> 24) != 0 ? kOpaqueMagenta : 0u;
        }
        mask->MarkBitsModified();
        // Fully opaque or fully clear: copied, not blended, so the magenta stays exact.
        mask->ForceAlphaFlags(true, false);
        mOwnedMask = std::move(mask);
        mShapeMask = mOwnedMask.get();
    } else if (mType == 13) {
        mShapeMask = shape;
        mShapeOverlay = overlay;
        mAdditive = false;
    }
}

void Transitions::SetCurtain(Image* logo, Image* edge, const Color& colour)
{
    // The images are borrowed and must outlive the drawing; either may be null, and DrawCurtain
    // then leaves it out.
    mCurtainLogo = logo;
    mCurtainEdge = edge;
    mCurtainColour = colour;
}

bool Transitions::NeedsSnapshot() const
{
    return (mType >= 2 && mType <= 5) || (mType >= 12 && mType <= 19);
}

void Transitions::Update()
{
    // The sound starts with the first update, not with construction.
    if (!mSoundDone) {
        mSoundDone = true;
        SoundCommand("PLAY,TRANSITION");
    }
    ++mUpdateCount;
    const int n = mUpdateCount;
    // Done before the test for mActive, so a finished transition also stays on top until its owner
    // removes it.
    if (mWidgetManager != nullptr && !mWidgetManager->mWidgets.empty() &&
        mWidgetManager->mWidgets.back() != this)
        mWidgetManager->BringToFront(this);
    if (!mActive)
        return;
    // Without the old picture the effect has nothing to show: left waiting, it would cover
    // the screen and take its clicks until the next switch.
    if (NeedsSnapshot() && !mSnapshot) {
        Finish();
        return;
    }
    if (Step(n))
        MarkDirty();
}

// One update's step of the effect; false when it changed nothing to draw.
bool Transitions::Step(int n)
{
    switch (mType) {
    case 0:
    case 1:
        StepCurtain(n);
        // The curtain moves only on each fifth update, so a redraw in between would show the same
        // picture.
        return n % 5 == 0;
    case 2:
        StepCrop(n, -5, false);
        return true;
    case 3:
        StepCrop(n, 5, true);
        return true;
    case 4:
        StepSnapshotFade(n);
        return true;
    case 5:
        if (n % 2 == 0) {
            // From 0 by 2 on each second update: 250 is reached after 125 changes.
            mSnapshotAlpha += 2;
            if (mSnapshotAlpha >= 250)
                Finish();
        }
        return true;
    case 6:
    case 9:
    case 10: {
        if (n % 2 != 0)
            return false;
        // Type 6 reaches 255 in 51 changes of 5, type 9 in 85 changes of 3, and type 10 stops half
        // dark at 120 after 24 changes.
        const int limit = mType == 10 ? 120 : 255;
        mFillAlpha += mType == 9 ? 3 : 5;
        if (mFillAlpha >= limit) {
            mFillAlpha = limit;
            Finish();
        }
        return true;
    }
    case 7:
    case 8:
        if (n % 2 != 0)
            return false;
        // The way back at matching rates: type 7 undoes type 10 in 24 changes, type 8 undoes type
        // 9 in 85.
        mFillAlpha -= mType == 7 ? 5 : 3;
        if (mFillAlpha <= 0) {
            mFillAlpha = 0;
            Finish();
        }
        return true;
    case 12:
    case 13:
        StepShape(n);
        return true;
    case 14:
        StepZoom(-5, 0);
        return true;
    case 15:
        StepZoom(180, 12000);
        return true;
    case 16:
    case 17:
        StepRings();
        // The effect picture shows a new cel on every second update and starts over after rows
        // times columns cels.
        if (n % 2 == 0 && mEffectImage != nullptr) {
            ++mEffectFrame;
            if (mEffectFrame >= mEffectImage->mRows * mEffectImage->mColumns)
                mEffectFrame = 0;
        }
        return true;
    case 18:
        StepPicture();
        return true;
    case 19:
        StepDissolve();
        return true;
    default:
        return false;
    }
}

void Transitions::StepCurtain(int n)
{
    if (n % 5 != 0)
        return;
    // 5 pixels on each fifth update: 600 pixels take 120 moves, or 600 updates, for each half.
    mCurtainPos -= 5;
    if (mCurtainPos > 0)
        return;
    // At the top the whole area is covered. The owner changes the screen inside this report, and
    // the same object goes on as type 1, which uncovers from the bottom up.
    if (mType == 0) {
        ReportCovered();
        mType = 1;
        mCurtainPos = kDesignHeight;
    } else {
        Finish();
    }
}

void Transitions::StepCrop(int n, int delta, bool fadeOnOtherUpdates)
{
    if (n % 5 == 0) {
        mCropWidth += delta;
        mCropHeight += delta;
        // Makes the crop square: 800 by 600 becomes 795 by 595 on the first step, then 595 by 595.
        // From there type 2 needs 119 more steps to reach 0.
        if (mCropWidth > mCropHeight)
            mCropWidth = mCropHeight;
        mCropAngle += kCropTurn;
        const bool end = delta < 0 ? (mCropWidth <= 0 || mCropHeight <= 0)
                                   : (mCropWidth >= 600 || mCropHeight >= 600);
        if (end)
            Finish();
    } else if (fadeOnOtherUpdates && n % 2 == 0) {
        // For type 3 the falling alpha is a second way to end: FadeSnapshot finishes the
        // transition if it gets down to 10 before the crop reaches 600.
        FadeSnapshot();
    }
}

// Type 4's fade of the snapshot by 2; true when it finished the transition.
bool Transitions::FadeSnapshot()
{
    mSnapshotAlpha -= 2;
    if (mSnapshotAlpha > 10)
        return false;
    Finish();
    return true;
}

void Transitions::StepSnapshotFade(int n)
{
    if (n % 2 == 0)
        FadeSnapshot();
}

void Transitions::StepShape(int n)
{
    // Growing and fading take turns: the shape grows on each fifth update, and the picture fades
    // on the even updates between. Either one can end the transition.
    if (n % 5 != 0) {
        if (n % 2 == 0)
            FadeSnapshot();
        return;
    }
    mShapeSize += 5;
    if (mType == 12) {
        // Without a shape, type 12 becomes a plain fade: the even updates that would have grown
        // the shape lower the alpha too, as in type 4.
        if (mShapeMask == nullptr) {
            if (n % 2 == 0)
                FadeSnapshot();
            return;
        }
        // Released only after the report. The borrowed pointer is cleared before the mask it
        // points to is freed.
        if (mShapeSize > 2 * kDesignWidth) {
            Finish();
            mShapeMask = nullptr;
            mOwnedMask.reset();
            return;
        }
        PunchShape();
    } else {
        if (mShapeMask == nullptr)
            return;
        if (mShapeSize > kDesignWidth + kDesignWidth / 5) {
            Finish();
            mShapeMask = nullptr;
            return;
        }
        FadeUnderShape();
    }
}

// Draws the magenta mask into the snapshot at the shape's size and clears what it covered.
void Transitions::PunchShape()
{
    if (!mShapePunched) {
        mShapePunched = true;
        // The top left pixel is painted magenta once; the scan below clears its alpha along with
        // the shape's, so it is transparent from the first punch on.
        if (uint32_t* bits = mSnapshot->GetBits())
            bits[0] = kOpaqueMagenta;
        mSnapshot->MarkBitsModified();
        mSnapshot->ForceAlphaFlags(true, true);
    }
    {
        // The inner block ends the life of this Graphics before the pixels are read back.
        Graphics g(mSnapshot.get());
        g.SetFastStretch(true);
        // Centred for the current size: at size 100 it covers 350 to 449 across and 250 to 349
        // down.
        g.DrawImage(mShapeMask, kDesignWidth / 2 - mShapeSize / 2,
                    kDesignHeight / 2 - mShapeSize / 2, mShapeSize, mShapeSize);
    }
    // Magenta draws transparent: its pixels lose their alpha. The blit may round a channel
    // of the copied mask down by a step, so magenta is matched within that rounding.
    if (uint32_t* bits = mSnapshot->GetBits()) {
        const size_t count = mSnapshot->GetPixelCount();
        for (size_t i = 0; i < count; ++i)
            if (IsOpaqueMagenta(bits[i]))
                bits[i] &= 0x00FFFFFFu;
    }
    mSnapshot->MarkBitsModified();
    mSnapshot->ForceAlphaFlags(true, true);
}

// Halves the alpha of each snapshot pixel under an opaque part of the shape.
void Transitions::FadeUnderShape()
{
    const uint32_t* shape = PixelsOf(mShapeMask);
    uint32_t* bits = mSnapshot->GetBits();
    if (shape == nullptr || bits == nullptr || mShapeSize <= 0)
        return;
    const int64_t shapeWidth = mShapeMask->mWidth;
    const int64_t shapeHeight = mShapeMask->mHeight;
    const int width = mSnapshot->mWidth;
    const int height = mSnapshot->mHeight;
    const int size = mShapeSize;
    const int left = kDesignWidth / 2 - size / 2;
    const int top = kDesignHeight / 2 - size / 2;
    // The square is cut to the snapshot's bounds, because the growing shape runs past the top and
    // bottom long before type 13 ends at a size above 960.
    const int x0 = std::max(0, left);
    const int x1 = std::min(width, left + size);
    const int y0 = std::max(0, top);
    const int y1 = std::min(height, top + size);
    for (int y = y0; y < y1; ++y) {
        const int64_t sy = std::min<int64_t>(shapeHeight - 1, (y - top) * shapeHeight / size);
        for (int x = x0; x < x1; ++x) {
            // The source position advances once before the first column of the row.
            const int64_t sx =
                std::min<int64_t>(shapeWidth - 1, (x - left + 1) * shapeWidth / size);
            if ((shape[sy * shapeWidth + sx] >> 24) == 0)
                continue;
            uint32_t& pixel = bits[static_cast<size_t>(y) * width + x];
            const uint32_t alpha = pixel >> 24;
            if (alpha == 0)
                continue;
            // An opaque pixel goes 255, 127, 63, 31, 15, 7, 3, 1, 0, so it is gone after being
            // covered by eight growth steps. The middle of the picture, covered first, vanishes
            // first.
            pixel = (pixel & 0x00FFFFFFu) | ((((alpha >> 1) & alpha) & 0xFFu) << 24);
        }
    }
    mSnapshot->MarkBitsModified();
}

void Transitions::StepZoom(int delta, int limit)
{
    mZoomWidth += delta;
    mZoomHeight += delta;
    // As in StepCrop the picture turns square on the first step: 800 by 600 grows to 980 by 780
    // and is drawn 780 by 780. Type 14 needs 120 updates to shrink from 600 to 0; type 15 passes
    // 12000 after 64.
    if (mZoomWidth > mZoomHeight)
        mZoomWidth = mZoomHeight;
    const bool end = delta < 0 ? (mZoomWidth <= limit || mZoomHeight <= limit)
                               : (mZoomWidth >= limit || mZoomHeight >= limit);
    if (end)
        Finish();
}

void Transitions::StepRings()
{
    if (!mCircleFlow)
        return;
    if (mRingIndex < mCircleFlow->mRings.size()) {
        if (uint32_t* bits = mSnapshot->GetBits()) {
            const size_t count = mSnapshot->GetPixelCount();
            for (uint32_t index : mCircleFlow->mRings[mRingIndex])
                if (index < count)
                    bits[index] &= 0x00FFFFFFu;
        }
        mSnapshot->MarkBitsModified();
    }
    bool end = false;
    // Type 17 ends on arriving at ring 0: index 1 is cleared, the index drops to 0 and the
    // transition finishes. Type 16 ends once it has passed its last ring.
    if (mType == 17) {
        if (mRingIndex > 0)
            --mRingIndex;
        end = mRingIndex == 0;
    } else {
        if (mRingIndex < mRingCount)
            ++mRingIndex;
        end = mRingIndex >= mRingCount;
    }
    if (end) {
        Finish();
        // With the rings gone, a further call returns at the top.
        mCircleFlow.reset();
    }
}

void Transitions::StepPicture()
{
    int value = 0;
    // The counter rises through the fade-in, stands still while mHoldSteps runs down, then rises
    // to mTotalSteps. With 120, 300 and 300 for fade-in, hold and total, that makes 120 + 300 +
    // 180 = 600 updates.
    if (mStepCounter < FadeInSteps()) {
        ++mStepCounter;
        value = mStepCounter;
    } else {
        if (mHoldSteps > 0)
            --mHoldSteps;
        else
            ++mStepCounter;
        value = mTotalSteps - mStepCounter;
    }
    // FadeInSteps() is a divisor and must not be 0. With 120 fade-in steps and a total of 300, the
    // value during the hold is 180, which gives 382 and is cut to 255. The picture starts to fade
    // only when fewer than 120 steps are left, so it leaves at the rate at which it came.
    mPictureAlpha = std::clamp(value * 255 / FadeInSteps(), 0, 255);
    if (mStepCounter >= mTotalSteps)
        Finish();
}

void Transitions::StepDissolve()
{
    if (uint32_t* bits = mSnapshot->GetBits()) {
        const size_t count = mSnapshot->GetPixelCount();
        const size_t begin = static_cast<size_t>(mDissolveChunk) * kDissolveChunkSize;
        // For a snapshot smaller than the design size the late chunks begin past the end of the
        // order, and the loop does nothing for them.
        const size_t end = std::min(begin + kDissolveChunkSize, mDissolveOrder.size());
        for (size_t p = begin; p < end; ++p)
            if (mDissolveOrder[p] < count)
                bits[mDissolveOrder[p]] &= 0x00FFFFFFu;
    }
    ++mDissolveChunk;
    mSnapshot->MarkBitsModified();
    if (mDissolveChunk >= kDissolveChunks)
        Finish();
}

void Transitions::Draw(Graphics* g)
{
    // This can happen before the first Update has ended a transition whose capture failed; the
    // draw methods below use the snapshot untested.
    if (NeedsSnapshot() && !mSnapshot)
        return;
    switch (mType) {
    case 0:
    case 1:
        DrawCurtain(g);
        break;
    case 2:
    case 3:
        DrawCrop(g);
        break;
    case 4:
    case 5:
    case 12:
    case 13:
        DrawSnapshotFade(g);
        break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
        DrawFill(g);
        break;
    case 14:
    case 15:
        DrawZoom(g);
        break;
    case 16:
    case 17:
        DrawRings(g);
        break;
    case 18:
        DrawPicture(g);
        break;
    case 19:
        if (mActive)
            g->DrawImage(mSnapshot.get(), 0, 0, mSnapshot->mWidth, mSnapshot->mHeight);
        break;
    default:
        // Nothing was drawn and no drawing state was touched, so there is nothing to reset.
        return;
    }
    ResetDrawing(g);
}

void Transitions::DrawCurtain(Graphics* g)
{
    const int width = kDesignWidth;
    const int height = kDesignHeight;
    g->SetFastStretch(FastStretchPerDisplay());
    g->SetColor(mCurtainColour);
    const int edgeHeight = mCurtainEdge != nullptr ? mCurtainEdge->mHeight : 0;
    // Type 0 fills from the edge down, type 1 from the top down to the edge. An edge picture
    // straddles the border: 40 high at position 300 it covers 300 to 340, and the fill stops at
    // 320, hidden behind it.
    if (mType == 0) {
        if (mCurtainEdge == nullptr)
            g->FillRect(0, mCurtainPos, width, height);
        else
            g->FillRect(0, mCurtainPos + edgeHeight / 2, width, height + edgeHeight);
    } else {
        g->FillRect(0, 0, width,
                    mCurtainEdge == nullptr ? mCurtainPos : mCurtainPos + edgeHeight / 2);
    }
    if (mCurtainLogo != nullptr) {
        // The threshold is the logo's top: 200 for a logo 200 high. The closing curtain shows the
        // logo once its edge has risen above that line, and the opening one keeps it until the
        // edge has come up to it.
        const int threshold = (height - mCurtainLogo->mHeight) / 2;
        const bool show = mType == 0 ? mCurtainPos < threshold : mCurtainPos > threshold;
        if (show)
            g->DrawImage(mCurtainLogo, width / 2 - mCurtainLogo->mWidth / 2,
                         height / 2 - mCurtainLogo->mHeight / 2);
    }
    if (mCurtainEdge != nullptr)
        g->DrawImage(mCurtainEdge, 0, mCurtainPos, width, edgeHeight);
}

void Transitions::DrawCrop(Graphics* g)
{
    g->SetFastStretch(FastStretchPerDisplay());
    // Takes the crop from the middle of the snapshot and draws it at that same place: a crop of
    // 400 out of 800 by 600 lies at (200, 100). At size 0 nothing is drawn.
    const int x = (mSnapshot->mWidth - mCropWidth) / 2;
    const int y = (mSnapshot->mHeight - mCropHeight) / 2;
    const Rect source(std::max(0, x), std::max(0, y), mCropWidth, mCropHeight);
    if (mCropWidth > 0 && mCropHeight > 0)
        g->DrawImageRotated(mSnapshot.get(), x, y, mCropAngle, source);
}

void Transitions::DrawSnapshotFade(Graphics* g)
{
    g->SetColor(Color(255, 255, 255, mSnapshotAlpha));
    g->SetColorizeImages(true);
    g->SetFastStretch(true);
    if (mAdditive)
        g->SetDrawMode(1);
    g->DrawImage(mSnapshot.get(), 0, 0);
    // The overlay takes the same centre and size as the growing shape, so it stays fitted to the
    // part being erased.
    if ((mType == 12 || mType == 13) && mShapeOverlay != nullptr)
        g->DrawImage(mShapeOverlay, kDesignWidth / 2 - mShapeSize / 2,
                     kDesignHeight / 2 - mShapeSize / 2, mShapeSize, mShapeSize);
}

void Transitions::DrawFill(Graphics* g)
{
    g->SetColor(Color(0, 0, 0, mFillAlpha));
    // The black is filled before draw mode 1 is set for the picture on top.
    g->FillRect(0, 0, kDesignWidth, kDesignHeight);
    g->SetColor(Color(255, 255, 255, mFillAlpha));
    g->SetColorizeImages(true);
    g->SetDrawMode(1);
    if (mFillImage != nullptr)
        g->DrawImage(mFillImage, kDesignWidth / 2 - mFillImage->mWidth / 2,
                     kDesignHeight / 2 - mFillImage->mHeight / 2);
}

void Transitions::DrawZoom(Graphics* g)
{
    const int width = mSnapshot->mWidth;
    const int height = mSnapshot->mHeight;
    if (!mActive) {
        g->ClearRect(width, height);
        return;
    }
    g->SetFastStretch(true);
    int alpha = 255;
    // Type 14 uses its own size as alpha over the last 255 pixels of shrinking. Type 15 fades
    // between 10000 and 12000: a width of 11000 gives 127.
    if (mType == 14 && mZoomWidth <= 255)
        alpha = mZoomWidth;
    else if (mType == 15 && mZoomWidth >= 10000)
        alpha = static_cast<int>((12000 - mZoomWidth) / 2000.0 * 255);
    g->SetColor(Color(255, 255, 255, std::clamp(alpha, 0, 255)));
    g->SetColorizeImages(true);
    // Keeps the middle fixed: at 400 the left edge is at 200, and at 10000 it is at -4600, far
    // outside the view.
    g->DrawImage(mSnapshot.get(), static_cast<int>((width - mZoomWidth) * 0.5),
                 static_cast<int>((height - mZoomHeight) * 0.5), mZoomWidth, mZoomHeight);
}

void Transitions::DrawRings(Graphics* g)
{
    if (!mActive)
        return;
    unsigned int alpha = 255;
    // Fades the picture over the last 20 rings: with 150 rings, index 130 gives 255 and index 140
    // gives 127. Type 17 counts down, so for it index 10 gives 127.
    if (mType == 16 && mRingIndex >= mRingCount - 20)
        alpha = (mRingCount - mRingIndex) * 255 / 20;
    else if (mType == 17 && mRingIndex <= 20)
        alpha = mRingIndex * 255 / 20;
    g->SetColor(Color(255, 255, 255, static_cast<int>(std::min(alpha, 255u))));
    g->SetColorizeImages(true);
    g->DrawImage(mSnapshot.get(), 0, 0, mSnapshot->mWidth, mSnapshot->mHeight);
    if (mEffectImage == nullptr)
        return;
    int radius = 0;
    // The effect picture is sized by the radius of the current ring, so it travels with the edge
    // of the erased part. An index past the list gives radius 0.
    if (mCircleFlow && mRingIndex < mCircleFlow->mRadii.size())
        radius = mCircleFlow->mRadii[mRingIndex];
    const int r = static_cast<int>(mEffectScale * static_cast<float>(radius));
    g->DrawImageCel(mEffectImage,
                    Rect(mSnapshot->mWidth / 2 - r, mSnapshot->mHeight / 2 - r, 2 * r, 2 * r),
                    mEffectFrame);
}

void Transitions::DrawPicture(Graphics* g)
{
    g->SetColor(Color(255, 255, 255, 255));
    g->SetColorizeImages(true);
    // The old picture lies beneath only during the fade-in. Afterwards it is left out, so the
    // picture fades away over the widgets under the transition.
    if (mStepCounter < FadeInSteps())
        g->DrawImage(mSnapshot.get(), 0, 0);
    if (mPicture != nullptr) {
        g->SetColor(Color(255, 255, 255, mPictureAlpha));
        // Stretched to the snapshot's size, whatever its own size is.
        g->DrawImage(mPicture, mPictureX, mPictureY, mSnapshot->mWidth, mSnapshot->mHeight);
    }
}

} // namespace Kite
