// The surface image: construction, its surface, the counted lock, the read-back and the
// operations that keep the memory copy and the surface copy of the picture in step.
#include "framework/graphics/display/DDImage.h"

#include "framework/graphics/display/DDInterface.h"
#include "framework/graphics/display/DisplayHost.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace Kite {

namespace {

// Null when no application is running or when its display interface is of another type; an image
// built on that null has no display to make surfaces with and works from memory.
DDInterface* GlobalDisplay()
{
    DisplayHost* app = DisplayHost::GetRunning();
    return app ? dynamic_cast<DDInterface*>(app->GetDisplayInterface()) : nullptr;
}

DisplayHost* ApplicationOf(DDInterface* display)
{
    return display ? display->mApp : nullptr;
}

// One ARGB value in the surface's format, with the display's bit counts and shifts and the
// surface's masks; alpha is dropped.
struct SurfaceConverter
{
    int mRedBits, mGreenBits, mBlueBits;
    int mRedShift, mGreenShift, mBlueShift;
    uint32_t mRedMask, mGreenMask, mBlueMask;

    SurfaceConverter(const NativeDisplay& display, const Platform::SurfaceDescription& surface)
        : mRedBits(display.mRedBits), mGreenBits(display.mGreenBits), mBlueBits(display.mBlueBits),
          mRedShift(display.mRedShift), mGreenShift(display.mGreenShift),
          mBlueShift(display.mBlueShift), mRedMask(surface.mRedMask),
          mGreenMask(surface.mGreenMask), mBlueMask(surface.mBlueMask)
    {
    }

    // Brings the channel, whose highest bit is just below bit `top`, down to its surface width and
    // then up to its place. The mask comes last because higher channels and alpha are still in the
    // value: for 5-6-5 red, 0xFFFF0000 >> 19 is 0x1FFF, << 11 is 0xFFF800, and the mask 0xF800
    // leaves 0xF800. `down` turns negative when the surface has more bits than the ARGB channel
    // offers.
    static uint32_t Channel(uint32_t p, int top, int bits, int shift, uint32_t mask)
    {
        const int down = top - bits;
        const uint32_t value = down >= 0 ? p >> down : p << -down;
        return (value << shift) & mask;
    }

    uint32_t operator()(uint32_t p) const
    {
        return Channel(p, 8, mBlueBits, mBlueShift, mBlueMask) |
               Channel(p, 16, mGreenBits, mGreenShift, mGreenMask) |
               Channel(p, 24, mRedBits, mRedShift, mRedMask);
    }
};

// A set of 2^n bits over the possible key values, for the free-colour search.
class ValueSet
{
public:
    // The size must be a multiple of 32, and inserted values must be below it: Insert does no
    // range check.
    explicit ValueSet(uint32_t size) : mWords(size / 32, 0u) {}
    void Insert(uint32_t value) { mWords[value >> 5] |= 1u << (value & 31); }
    // The lowest free value of the lowest or highest group of 32 that still has one; the
    // group's own first value when every group is full (cannot happen for real pictures).
    uint32_t LowestFreeInFirstGroup() const
    {
        for (size_t group = 0; group < mWords.size(); ++group)
            if (mWords[group] != 0xFFFFFFFFu)
                return LowestFree(group);
        return 0;
    }
    uint32_t LowestFreeInLastGroup() const
    {
        for (size_t group = mWords.size(); group-- > 0;)
            if (mWords[group] != 0xFFFFFFFFu)
                return LowestFree(group);
        return 0;
    }

private:
    // The group must have a free bit, since the loop ends only on a clear one; both callers test
    // for a full word first.
    uint32_t LowestFree(size_t group) const
    {
        const uint32_t word = mWords[group];
        int bit = 0;
        while (word & (1u << bit))
            ++bit;
        return static_cast<uint32_t>(group * 32 + bit);
    }

    std::vector<uint32_t> mWords;
};

// The pitch counts bytes and may exceed the width of a row's pixels, so the step is made on a byte
// pointer before the cast.
template <typename Pixel> Pixel* SurfaceRow(const Platform::SurfaceDescription& surface, int y)
{
    return reinterpret_cast<Pixel*>(static_cast<uint8_t*>(surface.mPixels) +
                                    static_cast<size_t>(y) * surface.mPitch);
}

} // namespace

// The image registers itself with its display here and unregisters in the destructor, unless
// DetachFromDisplay has cleared the pointer in between.
DDImage::DDImage(DDInterface* display) : MemoryImage(ApplicationOf(display)), mDDInterface(display)
{
    if (mDDInterface)
        mDDInterface->AddDDImage(this);
}

DDImage::DDImage() : DDImage(GlobalDisplay()) {}

DDImage::~DDImage()
{
    ForgetSurface();
    if (mDDInterface)
        mDDInterface->RemoveDDImage(this);
}

bool DDImage::Is3DScreen() const
{
    return mDDInterface && mDDInterface->mIs3D && mSurface != nullptr &&
           mSurface == mDDInterface->mDrawSurface;
}

bool DDImage::IsSurfaceEligible() const
{
    return !mDrawToBits && !mHasAlpha && (!mHasTransparency || mFirstPixelTrans);
}

bool DDImage::HasMemoryCopy() const
{
    return mColorTable != nullptr || mBits != nullptr || mTextureData != nullptr;
}

void DDImage::ForgetSurface()
{
    if (!mSurface)
        return;
    // A surface let go while locked would stay locked for its other holders.
    if (mLockCount > 0)
        mSurface->Unlock(nullptr);
    mLockCount = 0;
    mSurface->Release();
    mSurface = nullptr;
    mSurfaceBorrowed = false;
}

// The new reference is taken before the old surface is let go, so passing the surface already held
// cannot free it in between. The borrowed flag is set after ForgetSurface because that call clears
// it.
void DDImage::SetSurface(Platform::IDirectDrawSurface* surface)
{
    if (surface)
        surface->AddRef();
    ForgetSurface();
    mSurfaceBorrowed = true;
    mSurface = surface;
    mNoLock = false;
    if (!mSurface)
        return;
    Platform::SurfaceDescription description;
    description.mSize = 108;
    description.mFlags = Platform::DDSD_HEIGHT | Platform::DDSD_WIDTH;
    if (Platform::Succeeded(mSurface->GetSurfaceDesc(&description))) {
        mWidth = description.mWidth;
        mHeight = description.mHeight;
    }
}

Platform::IDirectDrawSurface* DDImage::GetSurface()
{
    if (!mSurface)
        CreateSurface();
    return mSurface;
}

// Returns true when no surface is left, false when it had to be kept. A colour table, ARGB pixels
// or texture data count as another copy and spare the read-back.
bool DDImage::DropSurface()
{
    if (!mSurface)
        return true;
    // The surface may be the picture's only copy: read it back first, and keep the surface
    // when that fails rather than lose the picture.
    if (!HasMemoryCopy() && GetBits() == nullptr)
        return false;
    ForgetSurface();
    return true;
}

void DDImage::ReleaseSurface()
{
    DropSurface();
}

// DropSurface must run while mDDInterface is still set, because GetBits needs the display's
// channel layout to read the surface back. ForgetSurface then lets go of a surface that
// DropSurface kept after a failed read-back; in that case the picture is lost.
void DDImage::DetachFromDisplay()
{
    DropSurface();
    ForgetSurface();
    mDDInterface = nullptr;
}

void DDImage::FreeAllButSurface()
{
    mBits.reset();
    mPremultipliedData.reset();
    mAlphaRuns.reset();
    mAdditiveRuns.reset();
    mColorTable.reset();
    mColorIndices.reset();
}

// Only the outermost call locks the surface and fills mSurfaceDesc; nested calls just raise the
// count and share that description. Each successful call needs its own UnlockSurface.
bool DDImage::LockSurface()
{
    if (Is3DScreen())
        return false;
    if (mLockCount == 0) {
        mSurfaceDesc = Platform::SurfaceDescription();
        mSurfaceDesc.mSize = 108;
        // CreateSurface locks and unlocks through this same method while it fills the surface, so
        // the count is back at 0 here and the surface still has to be locked for the caller.
        if (!mSurface && !CreateSurface())
            return false;
        if (!mSurface ||
            Platform::Failed(mSurface->Lock(nullptr, &mSurfaceDesc, Platform::DDLOCK_WAIT)))
            return false;
    }
    ++mLockCount;
    return true;
}

bool DDImage::UnlockSurface()
{
    if (Is3DScreen() || mLockCount <= 0 || !mSurface)
        return false;
    if (--mLockCount == 0)
        mSurface->Unlock(nullptr);
    return true;
}

// Low and high are equal, so the key covers a single pixel value. It must be in the surface's own
// format, and mSurface must not be null.
void DDImage::SetSourceColorKey(uint32_t key)
{
    Platform::DDColorKey colorKey;
    colorKey.mLow = key;
    colorKey.mHigh = key;
    mSurface->SetColorKey(Platform::DDCKEY_SRCBLT, &colorKey);
}

// Needs the surface locked, since it writes through mSurfaceDesc. Pixels are converted up front
// because the key has to be compared in 16-bit form, where different ARGB colours can merge: in
// 5-6-5 both 0x00000000 and 0xFF040204 become 0.
void DDImage::FillSurface16()
{
    const SurfaceConverter convert(*mDDInterface, mSurfaceDesc);
    const uint32_t* bits = mBits.get();
    const size_t count = GetPixelCount();
    std::vector<uint16_t> converted;
    uint16_t key = 0;
    if (bits) {
        converted.resize(count);
        bool found = false;
        for (size_t i = 0; i < count; ++i) {
            converted[i] = static_cast<uint16_t>(convert(bits[i]));
            if (!found && (bits[i] >> 24) < 255) {
                key = converted[i];
                found = true;
            }
        }
    }

    const auto copyRows = [&](auto valueAt) {
        for (int y = 0; y < mHeight; ++y) {
            uint16_t* row = SurfaceRow<uint16_t>(mSurfaceDesc, y);
            const size_t start = static_cast<size_t>(y) * mWidth;
            for (int x = 0; x < mWidth; ++x)
                row[x] = valueAt(start + x);
        }
    };

    // Without transparency the converted pixels are copied as they are and no key is set.
    if (!mHasTransparency || !bits) {
        if (bits)
            copyRows([&](size_t i) { return converted[i]; });
    } else if (mFirstPixelTrans) {
        // The first pixel's colour is the key whatever its alpha, so other pixels that convert to
        // the same value become transparent with it.
        key = converted[0];
        copyRows([&](size_t i) { return converted[i]; });
    } else {
        // The first non-opaque pixel supplied the key. If an opaque pixel converts to the same
        // value it would vanish in a keyed copy, so another key is then sought among the values
        // not in use.
        bool collides = false;
        for (size_t i = 0; i < count && !collides; ++i)
            collides = (bits[i] >> 24) == 255 && converted[i] == key;
        if (collides) {
            ValueSet taken(65536);
            for (size_t i = 0; i < count; ++i)
                if ((bits[i] >> 24) > 0)
                    taken.Insert(converted[i]);
            // The search starts at the top group: if 0xFFFF is the only value taken there, the key
            // is 2047 * 32 = 65504, or 0xFFE0.
            key = static_cast<uint16_t>(taken.LowestFreeInLastGroup());
        }
        // Non-opaque pixels are written as the key itself, which makes them transparent even when
        // the key was replaced after a collision.
        copyRows([&](size_t i) { return (bits[i] >> 24) == 255 ? converted[i] : key; });
    }
    if (mHasTransparency)
        SetSourceColorKey(key);
}

// Also needs the locked surface, but converts while writing and keeps no converted copy of the
// picture.
void DDImage::FillSurface32()
{
    const SurfaceConverter convert(*mDDInterface, mSurfaceDesc);
    const uint32_t* bits = mBits.get();
    const size_t count = GetPixelCount();

    const auto writeRows = [&](auto valueAt) {
        for (int y = 0; y < mHeight; ++y) {
            uint32_t* row = SurfaceRow<uint32_t>(mSurfaceDesc, y);
            const size_t start = static_cast<size_t>(y) * mWidth;
            for (int x = 0; x < mWidth; ++x)
                row[x] = valueAt(start + x);
        }
    };

    if (!mHasTransparency || !bits) {
        if (bits)
            writeRows([&](size_t i) { return convert(bits[i]); });
        return;
    }
    uint32_t key = 0;
    if (mFirstPixelTrans) {
        key = convert(bits[0]);
        writeRows([&](size_t i) { return convert(bits[i]); });
    } else {
        // The key is the raw value of the first translucent pixel, alpha byte included.
        for (size_t i = 0; i < count; ++i) {
            if ((bits[i] >> 24) < 255) {
                key = bits[i];
                break;
            }
        }
        bool collides = false;
        for (size_t i = 0; i < count && !collides; ++i)
            collides = (bits[i] >> 24) == 255 && (bits[i] & 0xFFFFFF) == key;
        if (collides) {
            // One bit for each 24-bit colour takes 2 MB, so the set is built only after a
            // collision. The search runs from the bottom: with just 0 and 1 taken, the new key is
            // 2.
            ValueSet taken(1u << 24);
            for (size_t i = 0; i < count; ++i)
                if ((bits[i] >> 24) > 0)
                    taken.Insert(bits[i] & 0xFFFFFF);
            key = taken.LowestFreeInFirstGroup();
        }
        writeRows([&](size_t i) { return (bits[i] >> 24) == 255 ? convert(bits[i]) : key; });
    }
    SetSourceColorKey(key);
}

// Returns at once when a surface exists, without refilling it; a changed picture gets a new
// surface because MarkBitsModified has dropped the old one.
bool DDImage::CreateSurface()
{
    if (mSurface)
        return true;
    if (!mDDInterface)
        return false;
    // Has to come before mSurface is set, as the override does nothing once a surface exists.
    RecomputeAlphaFlags();
    // A picture with partial alpha never goes into a surface.
    if (mHasAlpha)
        return false;
    // Remembered even if creation fails below, so that DiscardBits and RebuildAfterDisplayChange
    // try again.
    mWantDDSurface = true;
    // The fill methods read mBits directly, so a palette picture must be expanded to ARGB first.
    if (mColorTable)
        GetBits();

    Platform::SurfaceDescription description;
    description.mSize = 124;
    description.mFlags = Platform::DDSD_CAPS | Platform::DDSD_HEIGHT | Platform::DDSD_WIDTH;
    description.mWidth = mWidth;
    description.mHeight = mHeight;
    description.mCaps =
        mVideoMemory ? Platform::DDSCAPS_VIDEOMEMORY : Platform::DDSCAPS_SYSTEMMEMORY;

    // Held until the method returns, so creation and filling run under one lock; being recursive,
    // it may already be held by this thread.
    std::lock_guard<std::recursive_mutex> lock(mDDInterface->DisplayLock());
    Platform::IDirectDrawSurface* surface = nullptr;
    if (Platform::Failed(mDDInterface->CreateSurface(&description, &surface)) || !surface)
        return false;
    // Stored before the lock: LockSurface calls CreateSurface when mSurface is null and would
    // recurse.
    mSurface = surface;
    mSurfaceBorrowed = false;
    if (!LockSurface())
        return false;
    if (mSurfaceDesc.mBitsPerPixel == 16)
        FillSurface16();
    else if (mSurfaceDesc.mBitsPerPixel == 32)
        FillSurface32();
    UnlockSurface();
    return true;
}

// The key is read from the surface, not from the ARGB pixels, so it already has the surface's
// format. That read needs a lock, which is why images marked mNoLock are left alone.
void DDImage::ApplyFirstPixelColorKey()
{
    if (!CreateSurface())
        return;
    if (mNoLock || !mHasTransparency || !mFirstPixelTrans)
        return;
    Platform::IDirectDrawSurface* primary = mDDInterface->mPrimarySurface;
    if (!primary)
        return;
    Platform::SurfaceDescription description;
    description.mSize = 108;
    description.mFlags = Platform::DDSD_PIXELFORMAT | Platform::DDSD_WIDTH | Platform::DDSD_HEIGHT;
    if (Platform::Failed(primary->GetSurfaceDesc(&description)))
        return;
    const int bits = description.mBitsPerPixel;
    if (bits != 16 && bits != 24 && bits != 32)
        return;
    if (!LockSurface())
        return;
    const uint32_t key = bits == 16 ? *SurfaceRow<uint16_t>(mSurfaceDesc, 0)
                                    : *SurfaceRow<uint32_t>(mSurfaceDesc, 0);
    SetSourceColorKey(key);
    UnlockSurface();
}

void DDImage::ReadSurfacePixels(const Platform::SurfaceDescription& surface,
                                const NativeDisplay& display, int width, int height, uint32_t* out)
{
    // Moves a channel to the bottom and widens it to 8 bits with zeros; the final mask removes the
    // higher channels. For 5-6-5 green, 0xFFE0 >> 5 is 0x7FF, << 2 is 0x1FFC, and the mask leaves
    // 0xFC.
    const auto channel = [](uint32_t p, int shift, int bitCount) {
        return ((p >> shift) << (8 - bitCount)) & 0xFF;
    };
    const int depth = surface.mBitsPerPixel;
    if (depth != 16 && depth != 32)
        return;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = out + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = depth == 16 ? SurfaceRow<uint16_t>(surface, y)[x]
                                           : SurfaceRow<uint32_t>(surface, y)[x];
            row[x] = 0xFF000000u | (channel(p, display.mRedShift, display.mRedBits) << 16) |
                     (channel(p, display.mGreenShift, display.mGreenBits) << 8) |
                     channel(p, display.mBlueShift, display.mBlueBits);
        }
    }
}

// Existing ARGB pixels win; without a surface the base class supplies them. Otherwise the surface
// is read back and the result kept in mBits, so later calls need no lock until the pixels are
// freed. Callers must handle null.
uint32_t* DDImage::GetBits()
{
    if (mBits)
        return mBits.get();
    if (!mSurface)
        return MemoryImage::GetBits();
    if (mNoLock || !mDDInterface)
        return nullptr;
    if (!LockSurface())
        return nullptr;

    const size_t count = GetPixelCount();
    auto bits = AllocateBits(count);
    ReadSurfacePixels(mSurfaceDesc, *mDDInterface, mWidth, mHeight, bits.get());
    UnlockSurface();
    mBits = std::move(bits);
    return mBits.get();
}

void DDImage::MarkBitsModified()
{
    MemoryImage::MarkBitsModified();
    ForgetSurface();
}

void DDImage::RecomputeAlphaFlags()
{
    if (!mSurface)
        MemoryImage::RecomputeAlphaFlags();
}

void DDImage::Create(int width, int height)
{
    mBits.reset();
    // Indices of the old size would no longer match.
    mColorTable.reset();
    mColorIndices.reset();
    mWidth = width;
    mHeight = height;
    // Also forgets the old surface, which still has the former size and picture.
    MarkBitsModified();
}

void DDImage::DiscardBits()
{
    if (mSurfaceBorrowed)
        return;
    // Remembered so that RebuildAfterDisplayChange discards the memory pixels again.
    mPurgeBits = true;
    RecomputeAlphaFlags();
    if (mDDInterface && mDDInterface->mIs3D) {
        if (mSurface) {
            // Read back explicitly, because ReleaseSurface skips that when a colour table or
            // texture data counts as a copy.
            GetBits();
            ReleaseSurface();
        }
        MemoryImage::DiscardBits();
    } else if (mWantDDSurface) {
        // The memory copies are freed only once a surface holds the picture; if it cannot be made,
        // the base class decides what to discard.
        if (CreateSurface()) {
            mBits.reset();
            mColorIndices.reset();
            mColorTable.reset();
            return;
        }
        MemoryImage::DiscardBits();
    } else {
        MemoryImage::DiscardBits();
    }
}

void DDImage::FreeAllCaches()
{
    if (mSurfaceBorrowed)
        return;
    FreeSoftwareCaches();
    // Freed before DropSurface because texture data counts as a memory copy: in the other order
    // the surface could go without a read-back while the texture data, its only other copy, was
    // freed next.
    FreeTextureData();
    DropSurface();
}

void DDImage::FreeDisplayFormatData()
{
    if (mSurfaceBorrowed)
        return;
    MemoryImage::FreeDisplayFormatData();
    DropSurface();
}

// The order matters: the palette conversion and, on a 3D display, DiscardBits can both drop the
// surface, so a wanted surface is made last. If DiscardBits has just made it, CreateSurface
// returns at once.
void DDImage::RebuildAfterDisplayChange()
{
    if (mWantPalette)
        ConvertToPalette();
    if (mPurgeBits)
        DiscardBits();
    if (mWantDDSurface)
        CreateSurface();
}

bool DDImage::ConvertToPalette()
{
    if (!MemoryImage::ConvertToPalette())
        return false;
    // Reached only after a successful conversion, so a failed one leaves the surface in place.
    DropSurface();
    return true;
}

void DDImage::SetVideoMemory(bool videoMemory)
{
    if (videoMemory == mVideoMemory)
        return;
    mVideoMemory = videoMemory;
    // The picture is brought into memory before the surface goes; the next CreateSurface then uses
    // the new kind of memory. If the read-back fails and no other copy exists, DropSurface keeps
    // the old surface.
    GetBits();
    DropSurface();
}

} // namespace Kite
