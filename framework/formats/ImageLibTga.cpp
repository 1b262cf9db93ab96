#include "framework/formats/ImageLib.h"
#include "framework/formats/ImageLibFile.h"
#include "framework/formats/PakInterface.h"

#include <bit>
#include <cstdio>

namespace ImageLib {

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

namespace {

// The 18-byte header, field by field.
struct TgaHeader
{
    uint8_t mIdLength = 0;
    uint8_t mColorMapType = 0;
    uint8_t mImageType = 0;
    uint16_t mColorMapFirst = 0;
    uint16_t mColorMapLength = 0;
    uint8_t mColorMapEntrySize = 0;
    uint16_t mOriginX = 0;
    uint16_t mOriginY = 0;
    uint16_t mWidth = 0;
    uint16_t mHeight = 0;
    uint8_t mPixelDepth = 0;
    uint8_t mDescriptor = 0;
};

constexpr int kHeaderSize = 18;
constexpr uint8_t kUncompressedTrueColor = 2;
// Origin at the top left and 8 alpha bits.
constexpr uint8_t kTopLeftWithAlpha = 0x28;

bool ReadHeader(PakFile* file, TgaHeader& header)
{
    uint8_t b[kHeaderSize];
    if (Kite::PakRead(b, 1, kHeaderSize, file) != kHeaderSize)
        return false;
    auto word = [&b](int offset) {
        return static_cast<uint16_t>(b[offset] | (b[offset + 1] << 8));
    };
    header.mIdLength = b[0];
    header.mColorMapType = b[1];
    header.mImageType = b[2];
    header.mColorMapFirst = word(3);
    header.mColorMapLength = word(5);
    header.mColorMapEntrySize = b[7];
    header.mOriginX = word(8);
    header.mOriginY = word(10);
    header.mWidth = word(12);
    header.mHeight = word(14);
    header.mPixelDepth = b[16];
    header.mDescriptor = b[17];
    return true;
}

// The bytes between the header and the pixels: the image ID and, when present, the colour map
// (unused by a true-colour picture).
long BytesBeforePixels(const TgaHeader& header)
{
    long skip = header.mIdLength;
    if (header.mColorMapType != 0)
        skip += static_cast<long>(header.mColorMapLength) * ((header.mColorMapEntrySize + 7) / 8);
    return skip;
}

// The bytes from the current position to the end of the file; -1 when unknown.
long BytesRemaining(PakFile* file)
{
    const long here = Kite::PakTell(file);
    if (here < 0 || Kite::PakSeek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = Kite::PakTell(file);
    if (Kite::PakSeek(file, here, SEEK_SET) != 0 || end < here)
        return -1;
    return end - here;
}

} // namespace

std::unique_ptr<Image> DecodeTGAImage(PakFile* file)
{
    TgaHeader header;
    if (!ReadHeader(file, header))
        return nullptr;
    // Only uncompressed 32-bit true colour stored top row first: run-length and colour-mapped
    // files are not read.
    if (header.mImageType != kUncompressedTrueColor || header.mPixelDepth != 32 ||
        header.mDescriptor != kTopLeftWithAlpha)
        return nullptr;
    if (!IsAcceptableImageSize(header.mWidth, header.mHeight))
        return nullptr;

    const long skip = BytesBeforePixels(header);
    if (skip > 0 && Kite::PakSeek(file, skip, SEEK_CUR) != 0)
        return nullptr;
    const size_t count = static_cast<size_t>(header.mWidth) * header.mHeight;
    const long available = BytesRemaining(file);
    if (available < 0 || static_cast<size_t>(available) < count * 4)
        return nullptr;

    std::unique_ptr<uint32_t[]> bits = AllocatePixels(header.mWidth, header.mHeight);
    // Each pixel is stored blue, green, red, alpha: as a little-endian word that is 0xAARRGGBB.
    if (!bits ||
        Kite::PakRead(bits.get(), 4, static_cast<int>(count), file) != static_cast<int>(count))
        return nullptr;
    return std::make_unique<Image>(header.mWidth, header.mHeight, std::move(bits));
}

std::unique_ptr<Image> GetTGAImage(const std::string& path)
{
    return DecodeFile(path, DecodeTGAImage);
}

} // namespace ImageLib
