// The surface blitters of the surface image: drawing another image onto the surface in the
// surface's own format. SurfaceBlt chooses between the surface layer's copy and the plain copy
// of an image without partial alpha; the blended paths are still to come and draw nothing.
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"

namespace Kite {

namespace {

template <typename Pixel> Pixel* SurfaceRow(const Platform::SurfaceDescription& surface, int y)
{
    return reinterpret_cast<Pixel*>(static_cast<uint8_t*>(surface.mPixels) +
                                    static_cast<size_t>(y) * surface.mPitch);
}

// Copies the source rectangle's native values into the locked surface at (x, y), leaving
// out the pixels whose alpha byte is 0 when the source has transparency.
template <typename Pixel>
void PlainCopy(const Platform::SurfaceDescription& surface, MemoryImage& source,
               const uint32_t* native, int x, int y, const Rect& sourceRect)
{
    const uint8_t* indices = source.mColorTable ? source.mColorIndices.get() : nullptr;
    const bool keyed = source.mHasTransparency;
    for (int row = 0; row < sourceRect.mHeight; ++row) {
        Pixel* to = SurfaceRow<Pixel>(surface, y + row) + x;
        const size_t start =
            static_cast<size_t>(sourceRect.mY + row) * source.mWidth + sourceRect.mX;
        for (int column = 0; column < sourceRect.mWidth; ++column) {
            const size_t i = start + column;
            const uint32_t value = indices ? native[indices[i]] : native[i];
            if (keyed && (value >> 24) == 0)
                continue;
            to[column] = static_cast<Pixel>(value);
        }
    }
}

} // namespace

void DDImage::HardwareBlt(DDImage& source, int x, int y, const Rect& sourceRect)
{
    Platform::IDirectDrawSurface* target = GetSurface();
    if (!target || !source.mSurface)
        return;
    if (mLockCount > 0)
        target->Unlock(nullptr);
    Platform::DDBltFx effects;
    effects.mSize = 100;
    uint32_t flags = Platform::DDBLT_WAIT;
    if (source.mHasTransparency)
        flags |= Platform::DDBLT_KEYSRC;
    const Platform::DDRect to{x, y, x + sourceRect.mWidth, y + sourceRect.mHeight};
    const Platform::DDRect from{sourceRect.mX, sourceRect.mY, sourceRect.mX + sourceRect.mWidth,
                                sourceRect.mY + sourceRect.mHeight};
    target->Blt(&to, source.mSurface, &from, flags, &effects);
    if (mLockCount > 0)
        target->Lock(nullptr, &mSurfaceDesc, Platform::DDLOCK_WAIT);
}

void DDImage::SurfaceBlt(Image* sourceImage, int x, int y, const Rect& sourceRect,
                         const Color& color)
{
    sourceImage->mDrawn = true;
    auto* source = dynamic_cast<MemoryImage*>(sourceImage);
    if (!source || !mDDInterface)
        return;
    source->RecomputeAlphaFlags();
    auto* surfaceSource = dynamic_cast<DDImage*>(source);
    if (source->mHasAlpha || !Color::IsWhite(color))
        return; // the blended paths

    if (surfaceSource && surfaceSource->mSurface &&
        (mVideoMemory || !surfaceSource->mVideoMemory)) {
        HardwareBlt(*surfaceSource, x, y, sourceRect);
        return;
    }

    if (mNoLock || !LockSurface())
        return;
    const uint32_t* native = source->GetPremultipliedPixels(mDDInterface);
    if (mSurfaceDesc.mBitsPerPixel == 16)
        PlainCopy<uint16_t>(mSurfaceDesc, *source, native, x, y, sourceRect);
    else if (mSurfaceDesc.mBitsPerPixel == 32)
        PlainCopy<uint32_t>(mSurfaceDesc, *source, native, x, y, sourceRect);
    UnlockSurface();
}

void DDImage::SurfaceBltAdditive(Image* source, int, int, const Rect&, const Color&)
{
    source->mDrawn = true;
}

void DDImage::SurfaceBltFlipped(Image* source, int, int, const Rect&, const Color&)
{
    source->mDrawn = true;
}

void DDImage::SurfaceBltFlippedAdditive(Image* source, int, int, const Rect&, const Color&)
{
    source->mDrawn = true;
}

} // namespace Kite
