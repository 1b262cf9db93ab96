/*
 * Keeps a drawing surface's pixels in ordinary memory and does locking, blitting, flipping and
 * presentation on them in software. Before an operation touches the pixels it tells the observer,
 * which may update them first; after a change it raises a count, and on a primary surface also
 * records the area to show. Present takes that record, clears it and hands the frame to a
 * presenter. A lock bars blits and flips until Unlock, and a failed presentation marks the surface
 * lost, which makes later blits onto it and flips of it fail.
 */
#include "platform/display/MemorySurface.h"

#include "platform/d3d/Direct3DTypes.h"
#include "platform/display/DirectDrawPalette.h"
#include "platform/display/DisplaySystem.h"
#include "platform/display/Presenter.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

// Rows are rounded up to 16 bytes and padded by 16 more.
int PitchFor(int width, int bytesPerPixel)
{
    const int bytes = width * bytesPerPixel;
    // The division rounds down, so adding 15 first rounds up: 10 pixels of 3 bytes make 30,
    // rounded to 32, and the pitch is 48.
    return ((bytes + 15) / 16) * 16 + 16;
}

// A keyed copy of one row of 32-bit pixels: a pixel whose value lies in [low, high] keeps the
// destination's. Every pixel is written (a keyed one with the value it had), so the loop has no
// branch and vectorizes; `low` <= `high`.
void CopyKeyedRow32(uint8_t* out, const uint8_t* in, int count, uint32_t low, uint32_t high)
{
    // One unsigned comparison tests both ends, because a value below low wraps to a huge number.
    // With low 5 and high 7 the span is 2: 6 gives 1 and is keyed out, 4 wraps to 4294967295 and
    // is written.
    const uint32_t span = high - low;
    for (int x = 0; x < count; ++x) {
        uint32_t value;
        uint32_t kept;
        std::memcpy(&value, in + static_cast<size_t>(x) * 4, 4);
        std::memcpy(&kept, out + static_cast<size_t>(x) * 4, 4);
        const uint32_t written = value - low <= span ? kept : value;
        std::memcpy(out + static_cast<size_t>(x) * 4, &written, 4);
    }
}

} // namespace

// Members are initialised in the order they are declared, with mPitch before mFormat and mPixels,
// so the pitch is worked out from the parameter and the pixel size can then rely on it. The pixels
// start as zero.
MemorySurface::MemorySurface(int width, int height, const DisplayFormat& format, uint32_t caps)
    : mWidth(width), mHeight(height), mPitch(PitchFor(width, format.BytesPerPixel())),
      mFormat(format), mCaps(caps),
      mPixels(static_cast<size_t>(mPitch) * static_cast<size_t>(height), 0)
{
}

MemorySurface::~MemorySurface()
{
    // The observer is told first, while the pixels, back buffer and palette are still there to
    // use.
    if (mObserver)
        mObserver->SurfaceFreed(*this);
    if (mBackBuffer)
        mBackBuffer->Release();
    if (mPalette)
        mPalette->Release();
}

uint32_t MemorySurface::AddRef()
{
    return ++mReferences;
}

uint32_t MemorySurface::Release()
{
    const uint32_t left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT MemorySurface::QueryInterface(InterfaceId id, void** out)
{
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (const HRESULT result = GetDisplaySystem().CallResult("QueryInterface"); Failed(result))
        return result;
    if (id != InterfaceId::IDirectDrawSurface && id != InterfaceId::IDirectDrawSurface7)
        return E_NOINTERFACE;
    AddRef();
    *out = static_cast<IDirectDrawSurface*>(this);
    return DD_OK;
}

// Leaves mPixels to the caller: GetSurfaceDesc sets it to null, Lock and Present to the real
// memory.
void MemorySurface::Describe(SurfaceDescription& description)
{
    description.mFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    description.mWidth = mWidth;
    description.mHeight = mHeight;
    description.mPitch = mPitch;
    description.mCaps = mCaps;
    description.mBackBufferCount = mBackBuffer ? 1 : 0;
    description.mBitsPerPixel = mFormat.mBitsPerPixel;
    description.mRedMask = mFormat.mRedMask;
    description.mGreenMask = mFormat.mGreenMask;
    description.mBlueMask = mFormat.mBlueMask;
    description.mAlphaMask = mFormat.mAlphaMask;
    description.mCaps2 = mCaps2;
    description.mPixelFormatFlags = DDPF_RGB | (mFormat.mAlphaMask ? DDPF_ALPHAPIXELS : 0) |
                                    (mFormat.mPaletteIndexed ? DDPF_PALETTEINDEXED8 : 0);
}

HRESULT MemorySurface::GetSurfaceDesc(SurfaceDescription* description)
{
    if (description == nullptr)
        return DDERR_INVALIDPARAMS;
    if (const HRESULT result = GetDisplaySystem().CallResult("GetSurfaceDesc"); Failed(result))
        return result;
    Describe(*description);
    description->mPixels = nullptr;
    return DD_OK;
}

HRESULT MemorySurface::Lock(const DDRect* rect, SurfaceDescription* description, uint32_t flags)
{
    if (description == nullptr || rect != nullptr)
        return DDERR_INVALIDPARAMS;
    if (const HRESULT result = GetDisplaySystem().CallResult("Lock"); Failed(result))
        return result;
    if (mLocked)
        return DDERR_SURFACEBUSY;
    // The observer must have its turn before the caller gets a pointer to the pixels.
    NotifyAccess();
    mLocked = true;
    // Kept for Unlock, which raises the change count only after a lock that allowed writing.
    mWriteLocked = (flags & DDLOCK_READONLY) == 0;
    Describe(*description);
    description->mPixels = mPixels.data();
    return DD_OK;
}

HRESULT MemorySurface::Unlock(const DDRect* rect)
{
    (void)rect;
    if (const HRESULT result = GetDisplaySystem().CallResult("Unlock"); Failed(result))
        return result;
    if (!mLocked)
        return DDERR_NOTLOCKED;
    mLocked = false;
    if (mWriteLocked)
        ++mChangeCount;
    mWriteLocked = false;
    // What was written through the lock shows with the next presentation.
    if (mCaps & DDSCAPS_PRIMARYSURFACE)
        NoteChange(nullptr);
    return DD_OK;
}

HRESULT MemorySurface::SetColorKey(uint32_t flags, const DDColorKey* key)
{
    if (const HRESULT result = GetDisplaySystem().CallResult("SetColorKey"); Failed(result))
        return result;
    if (flags != DDCKEY_SRCBLT)
        return DDERR_UNSUPPORTED;
    // A null key turns keying off; the old range stays in mColorKey but Blt ignores it.
    mHasColorKey = key != nullptr;
    if (key)
        mColorKey = *key;
    return DD_OK;
}

// Gives the raw value, zero-extended and not converted to a colour, so it can be compared with the
// colour key. Three-byte pixels are stored low byte first: 0x11, 0x22, 0x33 read as 0x332211.
uint32_t MemorySurface::ReadPixel(const uint8_t* row, int x) const
{
    switch (mFormat.BytesPerPixel()) {
    case 1:
        return row[x];
    case 2: {
        uint16_t value = 0;
        std::memcpy(&value, row + static_cast<size_t>(x) * 2, 2);
        return value;
    }
    case 3:
        return row[x * 3] | (row[x * 3 + 1] << 8) | (static_cast<uint32_t>(row[x * 3 + 2]) << 16);
    default: {
        uint32_t value = 0;
        std::memcpy(&value, row + static_cast<size_t>(x) * 4, 4);
        return value;
    }
    }
}

void MemorySurface::WritePixel(uint8_t* row, int x, uint32_t value) const
{
    switch (mFormat.BytesPerPixel()) {
    case 1:
        row[x] = static_cast<uint8_t>(value);
        break;
    case 2: {
        const uint16_t narrow = static_cast<uint16_t>(value);
        std::memcpy(row + static_cast<size_t>(x) * 2, &narrow, 2);
        break;
    }
    case 3:
        row[x * 3] = static_cast<uint8_t>(value);
        row[x * 3 + 1] = static_cast<uint8_t>(value >> 8);
        row[x * 3 + 2] = static_cast<uint8_t>(value >> 16);
        break;
    default:
        std::memcpy(row + static_cast<size_t>(x) * 4, &value, 4);
        break;
    }
}

// Null means the whole surface. Nothing is clipped: on a 640-wide surface a right edge of 640
// passes and 641 fails, as do empty and reversed rectangles. Blt relies on this check for its
// memory offsets and for dividing by sizes that are never zero.
bool MemorySurface::ResolveRect(const DDRect* rect, DDRect& out) const
{
    if (rect == nullptr) {
        out = DDRect{0, 0, mWidth, mHeight};
        return mWidth > 0 && mHeight > 0;
    }
    out = *rect;
    return out.mLeft >= 0 && out.mTop >= 0 && out.mLeft < out.mRight && out.mTop < out.mBottom &&
           out.mRight <= mWidth && out.mBottom <= mHeight;
}

HRESULT MemorySurface::Blt(const DDRect* destRect, IDirectDrawSurface* sourceSurface,
                           const DDRect* sourceRect, uint32_t flags, const DDBltFx* effects)
{
    (void)effects;
    if (const HRESULT result = GetDisplaySystem().CallResult("Blt"); Failed(result))
        return result;
    // The cast isn't checked at run time, so the source must be a MemorySurface.
    auto* source = static_cast<MemorySurface*>(sourceSurface);
    if (source == nullptr)
        return DDERR_INVALIDPARAMS;
    if (mLocked || source->mLocked)
        return DDERR_SURFACEBUSY;
    if (mLost)
        return DDERR_SURFACELOST;
    DDRect to;
    DDRect from;
    if (!ResolveRect(destRect, to) || !source->ResolveRect(sourceRect, from))
        return DDERR_INVALIDRECT;
    // Pixels are copied raw with no conversion, so both surfaces must have the same depth.
    if (source->mFormat.mBitsPerPixel != mFormat.mBitsPerPixel)
        return DDERR_UNSUPPORTEDFORMAT;
    // This has to come before the pixels are read or copied below, since the observer may update
    // them. A blit within one surface tells it once.
    source->NotifyAccess();
    if (source != this)
        NotifyAccess();

    const bool keyed = (flags & DDBLT_KEYSRC) != 0 && source->mHasColorKey;
    const uint32_t keyLow = source->mColorKey.mLow;
    const uint32_t keyHigh = source->mColorKey.mHigh;

    // A blit within one surface reads from a copy, so overlapping rectangles come out right.
    std::vector<uint8_t> copy;
    const uint8_t* sourcePixels = source->mPixels.data();
    if (source == this) {
        copy = mPixels;
        sourcePixels = copy.data();
    }

    const int toWidth = to.mRight - to.mLeft;
    const int toHeight = to.mBottom - to.mTop;
    // Held in 64 bits so that the products in the scaling below can't overflow an int.
    const int64_t fromWidth = from.mRight - from.mLeft;
    const int64_t fromHeight = from.mBottom - from.mTop;
    const size_t bytes = static_cast<size_t>(mFormat.BytesPerPixel());
    const bool sameSize = fromWidth == toWidth && fromHeight == toHeight;
    if (sameSize && (!keyed || keyLow > keyHigh)) {
        // A plain copy of equal rectangles moves whole rows (the present of every frame); an
        // empty key range keys nothing out.
        for (int y = 0; y < toHeight; ++y)
            std::memcpy(Row(to.mTop + y) + to.mLeft * bytes,
                        sourcePixels + static_cast<size_t>(from.mTop + y) * source->mPitch +
                            from.mLeft * bytes,
                        toWidth * bytes);
    } else if (sameSize && bytes == 4) {
        // Here the key range is known not to be empty, as CopyKeyedRow32 requires; the branch
        // above takes the rest.
        for (int y = 0; y < toHeight; ++y)
            CopyKeyedRow32(Row(to.mTop + y) + static_cast<size_t>(to.mLeft) * 4,
                           sourcePixels + static_cast<size_t>(from.mTop + y) * source->mPitch +
                               static_cast<size_t>(from.mLeft) * 4,
                           toWidth, keyLow, keyHigh);
    } else {
        // The source column of each destination column, worked out once for all rows.
        std::vector<int> columns(static_cast<size_t>(toWidth));
        // Nearest-pixel scaling, rounded down: 2 source columns over 4 give 0, 0, 1, 1, and 4 over
        // 2 give 0, 2. The offset stays below fromWidth because x stays below toWidth.
        for (int x = 0; x < toWidth; ++x)
            columns[static_cast<size_t>(x)] =
                from.mLeft + static_cast<int>(x * fromWidth / toWidth);
        for (int y = 0; y < toHeight; ++y) {
            const int sy = from.mTop + static_cast<int>(y * fromHeight / toHeight);
            const uint8_t* sourceRow = sourcePixels + static_cast<size_t>(sy) * source->mPitch;
            uint8_t* row = Row(to.mTop + y);
            if (bytes == 4) {
                // 32-bit pixels, the screen's format, read and written whole.
                uint8_t* out = row + static_cast<size_t>(to.mLeft) * 4;
                for (int x = 0; x < toWidth; ++x, out += 4) {
                    uint32_t value;
                    std::memcpy(
                        &value,
                        sourceRow + static_cast<size_t>(columns[static_cast<size_t>(x)]) * 4, 4);
                    // Both ends of the range count as keyed. With low above high, one of the two
                    // tests is true for every value, so nothing is keyed out.
                    if (!keyed || value < keyLow || value > keyHigh)
                        std::memcpy(out, &value, 4);
                }
                continue;
            }
            for (int x = 0; x < toWidth; ++x) {
                const uint32_t value =
                    source->ReadPixel(sourceRow, columns[static_cast<size_t>(x)]);
                if (keyed && value >= keyLow && value <= keyHigh)
                    continue;
                WritePixel(row, to.mLeft + x, value);
            }
        }
    }
    ++mChangeCount;
    if (mCaps & DDSCAPS_PRIMARYSURFACE)
        NoteChange(&to);
    return DD_OK;
}

HRESULT MemorySurface::Flip(IDirectDrawSurface* target, uint32_t flags)
{
    (void)target;
    (void)flags;
    if (const HRESULT result = GetDisplaySystem().CallResult("Flip"); Failed(result))
        return result;
    if (mBackBuffer == nullptr)
        return DDERR_NOTFLIPPABLE;
    // A swap during a lock would leave the lock's holder with a pointer into the other surface's
    // pixels.
    if (mLocked || mBackBuffer->mLocked)
        return DDERR_SURFACEBUSY;
    if (mLost)
        return DDERR_SURFACELOST;
    NotifyAccess();
    mBackBuffer->NotifyAccess();
    // Exchanging the vectors moves no pixel data. Pitch, height and format are not exchanged, so
    // both surfaces must agree on them.
    mPixels.swap(mBackBuffer->mPixels);
    ++mChangeCount;
    ++mBackBuffer->mChangeCount;
    NoteChange(nullptr);
    return DD_OK;
}

HRESULT MemorySurface::GetAttachedSurface(uint32_t caps, IDirectDrawSurface** out)
{
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (const HRESULT result = GetDisplaySystem().CallResult("GetAttachedSurface"); Failed(result))
        return result;
    if ((caps & DDSCAPS_BACKBUFFER) == 0 || mBackBuffer == nullptr)
        return DDERR_NOTFOUND;
    mBackBuffer->AddRef();
    *out = mBackBuffer;
    return DD_OK;
}

HRESULT MemorySurface::SetClipper(IDirectDrawClipper* clipper)
{
    (void)clipper;
    return GetDisplaySystem().CallResult("SetClipper");
}

HRESULT MemorySurface::SetPalette(IDirectDrawPalette* palette)
{
    if (const HRESULT result = GetDisplaySystem().CallResult("SetPalette"); Failed(result))
        return result;
    if (!mFormat.mPaletteIndexed)
        return DDERR_NOTPALETTIZED;
    // Taken before the old reference is dropped, so setting the palette that is already set can't
    // free it.
    if (palette)
        palette->AddRef();
    if (mPalette)
        mPalette->Release();
    mPalette = palette;
    ++mChangeCount;
    return DD_OK;
}

// Takes over the caller's reference without adding one; the destructor releases it.
void MemorySurface::AttachBackBuffer(MemorySurface* backBuffer)
{
    if (mBackBuffer)
        mBackBuffer->Release();
    mBackBuffer = backBuffer;
}

HRESULT MemorySurface::Present(Presenter& presenter, bool onlyWhenChanged)
{
    if (onlyWhenChanged && !mChanged)
        return DD_OK;
    // Returning before the record is cleared keeps the change waiting for a later presentation.
    if (mLocked)
        return DDERR_SURFACEBUSY;
    NotifyAccess();
    bool whole = true;
    DDRect changed;
    {
        // The record is taken and cleared in one locked step before the frame is shown, so a
        // change noted during the presentation counts for the next one.
        const std::lock_guard<std::mutex> lock(mChangedAreaLock);
        mChanged = false;
        whole = mChangedWhole;
        changed = mChangedArea;
        mChangedWhole = false;
        mChangedArea = DDRect();
    }
    SurfaceDescription frame;
    Describe(frame);
    frame.mPixels = mPixels.data();
    HRESULT result = GetDisplaySystem().CallResult("Present");
    if (Succeeded(result) && !presenter.Present(frame, whole ? nullptr : &changed))
        result = DDERR_SURFACELOST;
    if (Failed(result)) {
        mLost = true;
        // The next presentation starts from nothing shown.
        NoteChange(nullptr);
    }
    return result;
}

// Merges a change into what the next Present shows. Null marks the whole surface; rectangles grow
// one bounding box, so (0, 0, 10, 10) and (20, 20, 30, 30) give (0, 0, 30, 30), including pixels
// that didn't change.
void MemorySurface::NoteChange(const DDRect* area)
{
    const std::lock_guard<std::mutex> lock(mChangedAreaLock);
    mChanged = true;
    if (area == nullptr) {
        mChangedWhole = true;
        return;
    }
    if (area->mRight <= area->mLeft || area->mBottom <= area->mTop)
        return;
    DDRect& c = mChangedArea;
    if (c.mRight <= c.mLeft || c.mBottom <= c.mTop) {
        c = *area;
        return;
    }
    c.mLeft = std::min(c.mLeft, area->mLeft);
    c.mTop = std::min(c.mTop, area->mTop);
    c.mRight = std::max(c.mRight, area->mRight);
    c.mBottom = std::max(c.mBottom, area->mBottom);
}

} // namespace Platform
