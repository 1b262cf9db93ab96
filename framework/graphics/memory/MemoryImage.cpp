/*
 * Holds a picture in several interchangeable forms (32-bit pixels, a colour table with indices,
 * premultiplied screen-format data, textures) and converts between them on demand. GetBits is the
 * hub: it rebuilds the pixels from whichever form is left, so a form can be given up only while
 * another still carries the picture. The run tables and the premultiplied data are built on first
 * request, kept, and dropped by MarkBitsModified, which also sets mBitsChanged so that
 * RecomputeAlphaFlags scans again. Code that writes pixels therefore calls GetBits, writes, then
 * calls MarkBitsModified. MemoryImageHost supplies the screen format, the registration and the
 * texture access.
 */
#include "framework/graphics/memory/MemoryImage.h"

#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/memory/ImageHost.h"
#include "framework/graphics/memory/MemoryImageHost.h"

#include <algorithm>
#include <cstring>

namespace Kite {

namespace {

// Scales by (alpha + 1) / 256, so alpha 255 keeps the value exactly and alpha 0 gives 0, then fits
// the 8-bit result to the channel's width and place. Value 200 at alpha 127 gives 200 * 128 >> 8 =
// 100, which a 5-bit channel stores as 100 >> 3 = 12.
uint32_t PremultiplyChannel(uint32_t value, uint32_t alpha, int bits, int shift, int mask)
{
    const uint32_t scaled = (value * (alpha + 1)) >> 8;
    const uint32_t narrowed = bits >= 8 ? scaled << (bits - 8) : scaled >> (8 - bits);
    return (narrowed << shift) & static_cast<uint32_t>(mask);
}

// One pixel in the screen's format: each colour channel premultiplied by the alpha, the
// alpha itself in bits 24 to 31.
uint32_t Premultiply(uint32_t argb, const NativeDisplay& format)
{
    const uint32_t alpha = argb >> 24;
    return (alpha << 24) |
           PremultiplyChannel((argb >> 16) & 0xFF, alpha, format.mRedBits, format.mRedShift,
                              format.mRedMask) |
           PremultiplyChannel((argb >> 8) & 0xFF, alpha, format.mGreenBits, format.mGreenShift,
                              format.mGreenMask) |
           PremultiplyChannel(argb & 0xFF, alpha, format.mBlueBits, format.mBlueShift,
                              format.mBlueMask);
}

// Divides with the channel still in place, in 64 bits so that the shift by 8 loses no high bits;
// the second mask cuts the fraction that the division leaves below the channel. An 8-bit 100 at
// alpha 127 returns 100 * 256 / 128 = 200; a 5-bit 12 at alpha 255 returns 12 * 8 = 96.
uint32_t UnpremultiplyChannel(uint32_t value, uint32_t alpha, int bits, int shift, int mask)
{
    const uint64_t m = static_cast<uint32_t>(mask);
    const uint64_t v = (((value & m) << 8) / (alpha + 1)) & m;
    return static_cast<uint32_t>(((v << 8) >> (shift + bits)) & 0xFF);
}

// The way back, losing precision for translucent pixels; transparent ones come back black.
uint32_t Unpremultiply(uint32_t value, const NativeDisplay& format)
{
    const uint32_t alpha = value >> 24;
    return (alpha << 24) |
           (UnpremultiplyChannel(value, alpha, format.mRedBits, format.mRedShift, format.mRedMask)
            << 16) |
           (UnpremultiplyChannel(value, alpha, format.mGreenBits, format.mGreenShift,
                                 format.mGreenMask)
            << 8) |
           UnpremultiplyChannel(value, alpha, format.mBlueBits, format.mBlueShift,
                                format.mBlueMask);
}

// Run lengths of equal classes within each row, counted from each pixel to the end of its
// run and capped at 255.
template <typename ClassOf>
std::unique_ptr<uint8_t[]> BuildRuns(int width, int height, size_t count, ClassOf classOf)
{
    auto runs = std::make_unique<uint8_t[]>(count);
    for (int y = 0; y < height; ++y) {
        const size_t rowStart = static_cast<size_t>(y) * width;
        int runLength = 0;
        // No class is -1, so a run never continues from one row into the next.
        int runClass = -1;
        // From right to left each count builds on its right neighbour: classes 0 0 1 1 1 give 2 1
        // 3 2 1. Only the stored byte is capped, so the first 46 pixels of a run of 300 read 255.
        for (int x = width - 1; x >= 0; --x) {
            const size_t i = rowStart + x;
            const int c = classOf(i);
            runLength = c == runClass ? runLength + 1 : 1;
            runClass = c;
            runs[i] = static_cast<uint8_t>(std::min(runLength, 255));
        }
    }
    return runs;
}

// 0 is transparent, 1 opaque, 2 partial. Premultiplied pixels work too, since Premultiply leaves
// the alpha in the top byte.
int AlphaClass(uint32_t pixel)
{
    const uint32_t alpha = pixel >> 24;
    return alpha == 0 ? 0 : alpha == 255 ? 1 : 2;
}

// A form that was not built stays null in the copy, to be built there on demand.
template <typename Copy>
std::unique_ptr<Copy[]> CopyArray(const std::unique_ptr<Copy[]>& from, size_t count)
{
    if (!from)
        return nullptr;
    auto copy = std::make_unique<Copy[]>(count);
    std::copy(from.get(), from.get() + count, copy.get());
    return copy;
}

} // namespace

MemoryImage::MemoryImage() : MemoryImage(ImageHost::GetRunning()) {}

MemoryImage::MemoryImage(ImageHost* app) : mApp(app)
{
    MemoryImageHost::Register(mApp, this);
}

MemoryImage::MemoryImage(const MemoryImage& other)
    : Image(other), mChangeCount(other.mChangeCount), mTextureFlags(other.mTextureFlags),
      mAlphaFlagsForced(other.mAlphaFlagsForced), mHasTransparency(other.mHasTransparency),
      mHasAlpha(other.mHasAlpha), mVolatile(other.mVolatile), mPurgeBits(other.mPurgeBits),
      mWantPalette(other.mWantPalette), mBitsChanged(other.mBitsChanged), mApp(other.mApp)
{
    // A picture held only as premultiplied data or textures is made into bits for the copy,
    // and those bits are dropped again afterwards.
    auto& source = const_cast<MemoryImage&>(other);
    // A palettized source is left alone: GetBits would drop its colour table, and the table and
    // indices can be copied as they are.
    const bool madeBits = !source.mBits && !source.mColorTable;
    if (madeBits)
        source.GetBits();

    const size_t count = GetPixelCount();
    if (source.mBits) {
        mBits = AllocateBits(count);
        std::copy(source.mBits.get(), source.mBits.get() + count, mBits.get());
    }
    mColorTable = CopyArray(source.mColorTable, 256);
    mColorIndices = CopyArray(source.mColorIndices, count);
    // A palettized image premultiplies its 256 table entries instead of its pixels, so the length
    // depends on the table.
    mPremultipliedData = CopyArray(source.mPremultipliedData, source.mColorTable ? 256 : count);
    mAlphaRuns = CopyArray(source.mAlphaRuns, count);
    mAdditiveRuns = CopyArray(source.mAdditiveRuns, count);

    if (madeBits)
        source.mBits.reset();
    MemoryImageHost::Register(mApp, this);
}

MemoryImage::~MemoryImage()
{
    // The 3D layer forgets the image and frees its textures.
    MemoryImageHost::RemoveTextureData(this);
    MemoryImageHost::Unregister(mApp, this);
}

size_t MemoryImage::GetPixelCount() const
{
    if (mWidth <= 0 || mHeight <= 0)
        return 0;
    // Widened before multiplying, because the product of two large sizes can pass the range of
    // int.
    return static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight);
}

// The extra word gives the guard a place even at 0 pixels, so an empty picture also gets a
// non-null array.
std::unique_ptr<uint32_t[]> MemoryImage::AllocateBits(size_t count)
{
    auto bits = std::make_unique<uint32_t[]>(count + 1);
    bits[count] = kGuardWord;
    return bits;
}

// Tries the other forms in turn: palette, premultiplied data, textures. The picture itself stays
// the same, so the change count and the run tables are left as they are.
uint32_t* MemoryImage::GetBits()
{
    if (mBits)
        return mBits.get();
    const size_t count = GetPixelCount();
    mBits = AllocateBits(count);
    uint32_t* const bits = mBits.get();
    if (mColorTable && mColorIndices) {
        // Leaving the palettized form.
        for (size_t i = 0; i < count; ++i)
            bits[i] = mColorTable[mColorIndices[i]];
        mColorTable.reset();
        mColorIndices.reset();
        // Goes with the table: it holds one value per table entry, and without a table it would be
        // read as one per pixel.
        mPremultipliedData.reset();
    } else if (mPremultipliedData) {
        // Decodes in the screen's format, the one DiscardBits asks for before it drops the bits.
        const NativeDisplay& format = *MemoryImageHost::ScreenFormat(mApp);
        for (size_t i = 0; i < count; ++i)
            bits[i] = Unpremultiply(mPremultipliedData[i], format);
    } else if (mTextureData) {
        if (!MemoryImageHost::ReadTextureBits(this))
            std::fill(bits, bits + count, 0u);
    }
    return mBits.get();
}

void MemoryImage::Create(int width, int height)
{
    mBits.reset();
    // A colour table of the old size would be read through indices that no longer match.
    mColorTable.reset();
    mColorIndices.reset();
    mWidth = width;
    mHeight = height;
    // Both flags stay set until the next scan, which finds no pixels unless GetBits has run and
    // then keeps only the transparency.
    mHasTransparency = true;
    mHasAlpha = true;
    MarkBitsModified();
}

void MemoryImage::SetBits(const uint32_t* pixels, int width, int height, bool commitBits)
{
    // With another size, the allocation below would free this very array before it was copied
    // from.
    if (pixels != nullptr && pixels == mBits.get())
        return;
    mColorTable.reset();
    mColorIndices.reset();
    if (width != mWidth || height != mHeight || !mBits) {
        mWidth = width;
        mHeight = height;
        mBits = AllocateBits(GetPixelCount());
    }
    const size_t count = GetPixelCount();
    // Null `pixels` copies nothing: a new array stays zeroed, a reused one keeps its old pixels.
    if (pixels && count > 0)
        std::copy(pixels, pixels + count, mBits.get());
    mBits[count] = kGuardWord;
    MarkBitsModified();
    // Has to follow MarkBitsModified, since without mBitsChanged the scan returns at once. Without
    // `commitBits` the flags wait until a method needs them.
    if (commitBits)
        RecomputeAlphaFlags();
}

void MemoryImage::Clear()
{
    // Also ends the palettized form, whose table would otherwise still be used in place of the
    // zeros.
    uint32_t* const bits = GetBits();
    std::fill(bits, bits + GetPixelCount(), 0u);
    MarkBitsModified();
}

// Call it after writing to an array already obtained from GetBits: the premultiplied data dropped
// here can be the only form left of a picture whose bits were discarded. The colour table and the
// textures stay.
void MemoryImage::MarkBitsModified()
{
    ++mChangeCount;
    mBitsChanged = true;
    mPremultipliedData.reset();
    mAlphaRuns.reset();
    mAdditiveRuns.reset();
}

void MemoryImage::RecomputeAlphaFlags()
{
    if (!mBitsChanged || mAlphaFlagsForced)
        return;
    mHasAlpha = false;
    // Without a branch per pixel: a transparent pixel sets the lowest bit of `transparent`,
    // a partial one the lowest of `partial`. The scan ends at the first block after which both
    // are known: a picture with clear corners and soft edges (a cake being built, a sprite) is
    // seldom read to its end.
    const auto scan = [this](const uint32_t* colors, size_t count) {
        constexpr size_t kBlock = 1024;
        uint32_t transparent = 0;
        uint32_t partial = 0;
        for (size_t start = 0; start < count && (transparent & partial) == 0; start += kBlock) {
            const size_t end = std::min(count, start + kBlock);
            for (size_t i = start; i < end; ++i) {
                const uint32_t alpha = colors[i] >> 24;
                transparent |= static_cast<uint32_t>(alpha == 0);
                // One unsigned comparison tests for 1..254: alpha 0 wraps round to 0xFFFFFFFF and
                // 255 becomes 254, and both fail.
                partial |= static_cast<uint32_t>(alpha - 1 < 254);
            }
        }
        mHasTransparency = transparent != 0;
        mHasAlpha = partial != 0;
    };
    if (mBits)
        scan(mBits.get(), GetPixelCount());
    else if (mColorTable)
        scan(mColorTable.get(), 256);
    else
        mHasTransparency = true;
    mBitsChanged = false;
}

// While mAlphaFlagsForced is set RecomputeAlphaFlags returns early, so these values outlast
// changes of the pixels; Create still sets both flags.
void MemoryImage::ForceAlphaFlags(bool hasTransparency, bool hasAlpha)
{
    mAlphaFlagsForced = true;
    mHasTransparency = hasTransparency;
    mHasAlpha = hasAlpha;
}

void MemoryImage::MarkVolatile(bool isVolatile)
{
    mVolatile = isVolatile;
}

uint32_t* MemoryImage::GetPremultipliedPixels(const NativeDisplay* display)
{
    // The kept copy is returned whatever `display` is, so a change of format has to go through
    // FreeDisplayFormatData first.
    if (mPremultipliedData)
        return mPremultipliedData.get();
    const NativeDisplay& format = display ? *display : *MemoryImageHost::ScreenFormat(mApp);
    RecomputeAlphaFlags();
    const uint32_t* colors = nullptr;
    size_t count = 0;
    // For a palettized image 256 conversions serve the whole picture; readers look the values up
    // through mColorIndices.
    if (mColorTable) {
        colors = mColorTable.get();
        count = 256;
    } else {
        colors = GetBits();
        count = GetPixelCount();
    }
    mPremultipliedData = std::make_unique<uint32_t[]>(count);
    // A transparent pixel premultiplies to 0 in any format, and on a screen of 8-bit
    // channels at their usual places an opaque pixel to itself: a snapshot redone on every
    // frame of a transition is mostly of these two.
    const bool plain = format.mRedBits == 8 && format.mRedShift == 16 &&
                       format.mRedMask == 0xFF0000 && format.mGreenBits == 8 &&
                       format.mGreenShift == 8 && format.mGreenMask == 0xFF00 &&
                       format.mBlueBits == 8 && format.mBlueShift == 0 && format.mBlueMask == 0xFF;
    uint32_t* out = mPremultipliedData.get();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t color = colors[i];
        const uint32_t alpha = color >> 24;
        if (alpha == 0)
            out[i] = 0;
        else if (alpha == 255 && plain)
            out[i] = color;
        else
            out[i] = Premultiply(color, format);
    }
    return mPremultipliedData.get();
}

uint8_t* MemoryImage::GetAlphaRuns()
{
    // Runs even when the table is already built, so the alpha flags are current for the caller as
    // well.
    RecomputeAlphaFlags();
    if (mAlphaRuns)
        return mAlphaRuns.get();
    const size_t count = GetPixelCount();
    if (mColorTable && mColorIndices) {
        const uint32_t* table = mColorTable.get();
        const uint8_t* indices = mColorIndices.get();
        mAlphaRuns = BuildRuns(mWidth, mHeight, count,
                               [=](size_t i) { return AlphaClass(table[indices[i]]); });
    } else {
        // Premultiplied data serves equally, its top byte being the alpha, and spares rebuilding
        // discarded bits.
        const uint32_t* colors = mPremultipliedData ? mPremultipliedData.get() : GetBits();
        mAlphaRuns =
            BuildRuns(mWidth, mHeight, count, [=](size_t i) { return AlphaClass(colors[i]); });
    }
    return mAlphaRuns.get();
}

uint8_t* MemoryImage::GetAdditiveRuns(const NativeDisplay* display)
{
    if (mAdditiveRuns)
        return mAdditiveRuns.get();
    const uint32_t* native = GetPremultipliedPixels(display);
    const uint8_t* indices = mColorTable ? mColorIndices.get() : nullptr;
    mAdditiveRuns = BuildRuns(mWidth, mHeight, GetPixelCount(), [=](size_t i) {
        const uint32_t value = indices ? native[indices[i]] : native[i];
        // The alpha is masked off, so opaque black counts as black. So does a colour that rounds
        // down to nothing: 0x7F010101 has channels of 1 * 128 >> 8 = 0.
        return (value & 0x00FFFFFF) != 0 ? 1 : 0;
    });
    return mAdditiveRuns.get();
}

void MemoryImage::FreeDisplayFormatData()
{
    // The premultiplied data may be the last form of the picture, so the pixels are recovered
    // before it goes.
    if (!mBits && !mColorIndices)
        GetBits();
    mPremultipliedData.reset();
    // Blackness depends on the channel widths: an opaque 4 is 4 >> 3 = 0 in 5 bits but stays 4 in
    // 8 bits. The alpha classes do not, so mAlphaRuns is kept.
    mAdditiveRuns.reset();
}

void MemoryImage::FreeSoftwareCaches()
{
    FreeDisplayFormatData();
    mAlphaRuns.reset();
}

void MemoryImage::FreeTextureData()
{
    MemoryImageHost::RemoveTextureData(this);
}

void MemoryImage::FreeAllCaches()
{
    // Comes before the textures are freed, because a picture held only there is read back by
    // GetBits in this step.
    FreeSoftwareCaches();
    FreeTextureData();
}

void MemoryImage::DiscardBits()
{
    // Remembered even if nothing can be freed now, so that RebuildAfterDisplayChange tries again.
    mPurgeBits = true;
    if (!MemoryImageHost::Is3D(mApp)) {
        if (!mBits && !mColorIndices)
            return;
        // The replacement has to exist before the bits are released; for a palettized image it is
        // built from the table.
        GetPremultipliedPixels(MemoryImageHost::ScreenFormat(mApp));
        mBits.reset();
    } else {
        // Until there are textures, the bits may be the only copy, so they stay.
        if (!mTextureData)
            return;
        mBits.reset();
    }
    if (mTextureData) {
        mColorIndices.reset();
        mColorTable.reset();
    }
}

void MemoryImage::RebuildAfterDisplayChange()
{
    // The palette comes first: after DiscardBits, ConvertToPalette might have to recover the
    // pixels from premultiplied data, which loses precision in translucent ones.
    if (mWantPalette)
        ConvertToPalette();
    if (mPurgeBits)
        DiscardBits();
}

bool MemoryImage::ConvertToPalette()
{
    // Scanned while the pixels are still there: a later scan would read the table, whose unused
    // zero entries count as transparent.
    RecomputeAlphaFlags();
    if (mColorTable)
        return true;
    if (GetPixelCount() == 0)
        return false;
    const uint32_t* bits = GetBits();
    mColorIndices = std::make_unique<uint8_t[]>(GetPixelCount());
    mColorTable = std::make_unique<uint32_t[]>(256);
    if (!BuildPalette(bits, mColorIndices.get(), mWidth, mHeight, mColorTable.get())) {
        mColorIndices.reset();
        mColorTable.reset();
        // Stops RebuildAfterDisplayChange from repeating a conversion that found too many colours.
        mWantPalette = false;
        return false;
    }
    // Pointers from an earlier GetBits end here. The premultiplied data held one value per pixel,
    // but a palettized image's is read by table entry, so it has to be rebuilt.
    mBits.reset();
    mPremultipliedData.reset();
    mWantPalette = true;
    return true;
}

// Numbers colours as they appear: pixels A A B A give the indices 0 0 1 0 and the table A, B. When
// it returns false, `indices` and `table` are partly written, and ConvertToPalette throws both
// away.
bool BuildPalette(const uint32_t* pixels, uint8_t* indices, int width, int height, uint32_t* table)
{
    const int64_t count = width > 0 && height > 0 ? int64_t{width} * height : 0;
    if (count == 0)
        return true;
    table[0] = pixels[0];
    indices[0] = 0;
    if (count < 2)
        return true;

    // The colours seen so far in an open-addressed table of twice the palette's size, each
    // slot its colour's index plus one (0 for an empty slot). Pictures come in runs of one
    // colour (a font's sheet is mostly its transparent ground), so a pixel of the previous
    // pixel's colour takes that pixel's index at once.
    constexpr int kSlotBits = 9;
    constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
    // The top 9 bits of the product, so a slot is within 0..511.
    const auto slotOf = [](uint32_t color) { return (color * 2654435761u) >> (32 - kSlotBits); };
    // Left uninitialized: a slot's colour is read only once its entry in slotIndices is non-zero.
    uint32_t slotColors[1u << kSlotBits];
    uint16_t slotIndices[1u << kSlotBits] = {};
    slotColors[slotOf(pixels[0])] = pixels[0];
    slotIndices[slotOf(pixels[0])] = 1;
    int known = 1;
    uint32_t previous = pixels[0];
    uint8_t previousIndex = 0;
    for (int64_t i = 1; i < count; ++i) {
        const uint32_t color = pixels[i];
        if (color == previous) {
            indices[i] = previousIndex;
            continue;
        }
        uint32_t slot = slotOf(color);
        // Ends because at most 256 of the 512 slots are ever filled, so a probe that wraps round
        // meets an empty one.
        while (slotIndices[slot] != 0 && slotColors[slot] != color)
            slot = (slot + 1) & kSlotMask;
        if (slotIndices[slot] == 0) {
            // Reached only by a 257th distinct colour; a picture of exactly 256 passes.
            if (known == 256)
                return false;
            slotColors[slot] = color;
            // The last colour has index 255 and is stored as 256, which is why the slots are 16
            // bits wide.
            slotIndices[slot] = static_cast<uint16_t>(known + 1);
            table[known] = color;
            ++known;
        }
        const auto index = static_cast<uint8_t>(slotIndices[slot] - 1);
        indices[i] = index;
        previous = color;
        previousIndex = index;
    }
    return true;
}

} // namespace Kite
