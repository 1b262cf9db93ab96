/*
 * Decides how an image reaches a DDImage: by the surface layer's own copy, a plain software copy,
 * a volatile blend or a run walk. Blit chooses from the kind, the tint and the state of both
 * images. The software paths then share one order: check that the source has pixels, lock, build
 * the target and source descriptions, draw through SurfaceBlitter and unlock. When such a path
 * returns false, it has drawn nothing and holds no lock of its own.
 */
#include "framework/graphics/display/SurfaceDrawing.h"

#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/DDInterface.h"
#include "framework/graphics/display/SurfaceBlitter.h"

namespace Kite {

namespace SurfaceDrawing {

// Null and images that are not in memory both come back as null, so callers need one test. The
// image is marked as drawn before the cast, hence even when it is then turned down.
MemoryImage* DrawnMemorySource(Image* source)
{
    if (!source)
        return nullptr;
    source->mDrawn = true;
    return dynamic_cast<MemoryImage*>(source);
}

bool HasArgbPixels(MemoryImage& source)
{
    // The colour table and the indices count only as a pair; with either one absent, the answer
    // rests on GetBits.
    return (source.mColorTable && source.mColorIndices) || source.GetBits() != nullptr;
}

bool HasNativePixels(MemoryImage& source)
{
    // Premultiplied data is enough by itself, and GetBits is then not called.
    return source.mPremultipliedData || HasArgbPixels(source);
}

PixelSource NativeSource(MemoryImage& source, const DDImage& destination)
{
    const uint32_t* native = source.GetPremultipliedPixels(destination.GetDisplay());
    // For an indexed source the native values go in as the table, to be looked up through the
    // index bytes; otherwise they stand one per pixel. The result only borrows these pointers, so
    // the source must outlive it and keep its buffers.
    if (source.mColorTable && source.mColorIndices)
        return {nullptr, native, source.mColorIndices.get(), source.mWidth, source.mHeight};
    return {native, nullptr, nullptr, source.mWidth, source.mHeight};
}

// Call this only while the surface is locked, since the description it reads belongs to the lock
// in force.
SurfaceTarget LockedTarget(const DDImage& destination)
{
    return SurfaceTarget::From(destination.mSurfaceDesc);
}

namespace {

// The surface layer's copy of a source's surface: an outer lock is given up around it and
// taken back after it, as the layer refuses locked surfaces. The copy's result is not
// examined; false when the outer lock could not be taken back.
bool HardwareBlit(DDImage& destination, Platform::IDirectDrawSurface* target, DDImage& source,
                  const Platform::DDRect& to, const Platform::DDRect& from)
{
    if (destination.mLockCount > 0)
        target->Unlock(nullptr);
    Platform::DDBltFx effects;
    effects.mSize = 100;
    uint32_t flags = Platform::DDBLT_WAIT;
    // With this flag the surface layer leaves out the pixels that match the source surface's
    // colour key.
    if (source.mHasTransparency)
        flags |= Platform::DDBLT_KEYSRC;
    target->Blt(&to, source.mSurface, &from, flags, &effects);
    // Locking again refills mSurfaceDesc, because the surface memory may have moved; a target
    // built before the copy must not be used after it. Without an outer lock there is nothing to
    // take back and the result is true.
    return destination.mLockCount <= 0 ||
           !Platform::Failed(
               target->Lock(nullptr, &destination.mSurfaceDesc, Platform::DDLOCK_WAIT));
}

bool CopyPlain(DDImage& destination, MemoryImage& source, int x, int y, const Rect& sourceRect)
{
    // The lock is taken last, so that an earlier refusal leaves nothing to release.
    if (destination.mNoLock || !HasNativePixels(source) || !destination.LockSurface())
        return false;
    SurfaceBlitter::CopyNative(LockedTarget(destination), NativeSource(source, destination), x, y,
                               sourceRect, source.mHasTransparency);
    destination.UnlockSurface();
    return true;
}

bool BlendVolatile(DDImage& destination, MemoryImage& source, int x, int y, const Rect& sourceRect)
{
    // This path works from the ARGB values, so neither native values nor runs are requested. The
    // caller has already tested mNoLock.
    if (!HasArgbPixels(source) || !destination.LockSurface())
        return false;
    SurfaceBlitter::BlendArgb(LockedTarget(destination), SourceOf(source), x, y, sourceRect,
                              gStandardRGBOrder);
    destination.UnlockSurface();
    return true;
}

// The run walk once the opening steps are done: lock, native values, runs.
bool WalkRuns(DDImage& destination, MemoryImage& source, int x, int y, const Rect& sourceRect,
              const Color& color, bool additive, bool mirrored)
{
    if (!HasNativePixels(source) || !destination.LockSurface())
        return false;
    const PixelSource native = NativeSource(source, destination);
    // The additive callers have not refreshed the alpha flags, while the normal ones did so before
    // coming here.
    if (additive)
        source.RecomputeAlphaFlags();
    // Additive runs are requested for the destination's display, alpha runs from the source alone;
    // the blitter must get the kind that matches its blend.
    const uint8_t* runs =
        additive ? source.GetAdditiveRuns(destination.GetDisplay()) : source.GetAlphaRuns();
    SurfaceBlitter::WalkRuns(LockedTarget(destination), native, runs, x, y, sourceRect, color,
                             additive, mirrored);
    destination.UnlockSurface();
    return true;
}

// The normal pair opens with the source check and its alpha flags, then the no-software-lock
// test; the additive pair tests no-software-lock first.
bool WalkNormal(DDImage& destination, Image* sourceImage, int x, int y, const Rect& sourceRect,
                const Color& color, bool mirrored)
{
    MemoryImage* source = DrawnMemorySource(sourceImage);
    if (!source)
        return false;
    source->RecomputeAlphaFlags();
    if (destination.mNoLock)
        return false;
    return WalkRuns(destination, *source, x, y, sourceRect, color, false, mirrored);
}

bool WalkAdditive(DDImage& destination, Image* sourceImage, int x, int y, const Rect& sourceRect,
                  const Color& color, bool mirrored)
{
    // The image must not be null, as it is marked before any test, and it stays marked even if the
    // draw is refused below.
    sourceImage->mDrawn = true;
    if (destination.mNoLock)
        return false;
    auto* source = dynamic_cast<MemoryImage*>(sourceImage);
    if (!source)
        return false;
    return WalkRuns(destination, *source, x, y, sourceRect, color, true, mirrored);
}

} // namespace

bool Blit(DDImage& destination, Image* sourceImage, int x, int y, const Rect& sourceRect,
          const Color& color, BlitKind kind)
{
    // Only kNormal goes on past the switch; the other kinds are finished by the walks.
    switch (kind) {
    case BlitKind::kNormal:
        break;
    case BlitKind::kAdditive:
        return WalkAdditive(destination, sourceImage, x, y, sourceRect, color, false);
    case BlitKind::kFlipped:
        return WalkNormal(destination, sourceImage, x, y, sourceRect, color, true);
    case BlitKind::kFlippedAdditive:
        return WalkAdditive(destination, sourceImage, x, y, sourceRect, color, true);
    }
    MemoryImage* source = DrawnMemorySource(sourceImage);
    if (!source)
        return false;
    // This has to come before mHasAlpha is read below, or the choice between copying and blending
    // could rest on old flags.
    source->RecomputeAlphaFlags();
    auto* surfaceSource = dynamic_cast<DDImage*>(source);
    const bool sourceHasSurface = surfaceSource && surfaceSource->mSurface;
    const bool white = Color::IsWhite(color);
    // Once chosen, the volatile blend's answer is final: a failure there does not fall through to
    // the other paths.
    if (source->mVolatile && !sourceHasSurface && !destination.mNoLock && white)
        return BlendVolatile(destination, *source, x, y, sourceRect);
    // With no alpha and a white tint the pixels need no blending, so a copy will do.
    if (!source->mHasAlpha && white) {
        // A video-memory source never goes by hardware onto a system-memory destination.
        if (sourceHasSurface && (destination.mVideoMemory || !surfaceSource->mVideoMemory)) {
            Platform::IDirectDrawSurface* target = destination.GetSurface();
            if (!target)
                return false;
            // The right and bottom edges are exclusive: x = 10 with a width of 32 gives 10 to 42.
            HardwareBlit(destination, target, *surfaceSource,
                         {x, y, x + sourceRect.mWidth, y + sourceRect.mHeight},
                         {sourceRect.mX, sourceRect.mY, sourceRect.mX + sourceRect.mWidth,
                          sourceRect.mY + sourceRect.mHeight});
            return true;
        }
        return CopyPlain(destination, *source, x, y, sourceRect);
    }
    // From here on the pixels must be blended in software, which needs the surface locked.
    if (destination.mNoLock)
        return false;
    return WalkRuns(destination, *source, x, y, sourceRect, color, false, false);
}

// False means that there is no target surface or that an outer lock was not regained; a failed
// copy is not reported.
bool HardwareCopy(DDImage& destination, DDImage& source, const Platform::DDRect& to,
                  const Platform::DDRect& from)
{
    Platform::IDirectDrawSurface* target = destination.GetSurface();
    if (!target)
        return false;
    return HardwareBlit(destination, target, source, to, from);
}

} // namespace SurfaceDrawing
} // namespace Kite
