#include "framework/formats/ImageLib.h"
#include "framework/formats/ImageLibFile.h"
#include "framework/formats/PakInterface.h"

#include <climits>
#include <png.h>

// libpng reports errors by longjmp to a recovery point. The functions that set one keep no
// object with a destructor of their own: everything they fill is owned by their caller, which
// releases it in the normal way whichever path is taken.

namespace ImageLib {

namespace {

void ReadFromPak(png_structp png, png_bytep data, size_t length)
{
    auto* file = static_cast<PakFile*>(png_get_io_ptr(png));
    if (length > INT_MAX ||
        Kite::PakRead(data, 1, static_cast<int>(length), file) != static_cast<int>(length))
        png_error(png, "Read Error");
}

// zlib's deflate gives at most 1032 bytes for each byte of its stream (a run of 258 bytes in
// two bits), so the file must hold at least the rows' bytes over that before they can be
// decoded; the filter bytes and an interlaced file's extra rows only add to what it needs.
constexpr int64_t kMaxDeflateRatio = 1032;

bool HoldsEnoughDataFor(PakFile* file, size_t rowBytes, png_uint_32 height)
{
    const int64_t rows = static_cast<int64_t>(rowBytes) * height;
    return BytesLeft(file) >= rows / kMaxDeflateRatio;
}

struct DecodedPixels
{
    std::unique_ptr<uint32_t[]> mBits;
    int mWidth = 0;
    int mHeight = 0;
};

bool ReadPng(png_structp png, png_infop info, DecodedPixels& out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    // Only the chunks that make the picture are read (header, palette, transparency, data,
    // end); every other chunk is skipped unread. A skipped chunk costs no memory whatever
    // length its header claims, where libpng would allocate and clear a text or palette-
    // suggestion chunk's claimed size (up to 2 GiB) before finding its data missing: its own
    // limit on chunk sizes only warns.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    if (!IsAcceptableImageSize(width, height))
        return false;
    // The rows as the file stores them, before any of the conversions below.
    if (!HoldsEnoughDataFor(static_cast<PakFile*>(png_get_io_ptr(png)), png_get_rowbytes(png, info),
                            height))
        return false;

    // Every colour type comes out as blue, green, red, alpha bytes, that is 0xAARRGGBB words:
    // palettes, grey below 8 bits and transparency chunks expand, 16-bit channels are cut to 8,
    // an opaque alpha is added where the file has none, grey becomes RGB.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        return false;

    out.mBits = AllocatePixels(static_cast<int>(width), static_cast<int>(height));
    out.mWidth = static_cast<int>(width);
    out.mHeight = static_cast<int>(height);
    uint32_t* const bits = out.mBits.get();
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(bits + static_cast<size_t>(y) * width),
                         nullptr);
    png_read_end(png, nullptr);
    return true;
}

void WriteToBytes(png_structp png, png_bytep data, size_t length)
{
    auto* bytes = static_cast<std::string*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        bytes->append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        stored = false;
    }
    if (!stored)
        png_error(png, "Write Error");
}

void FlushNothing(png_structp) {}

bool EncodePng(png_structp png, png_infop info, const Image& image, std::string& bytes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &bytes, WriteToBytes, FlushNothing);
    png_color_8 significant = {};
    significant.red = significant.green = significant.blue = significant.alpha = 8;
    png_set_sBIT(png, info, &significant);
    png_set_bgr(png);
    // A size libpng refuses (0, negative, too large) fails here.
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.mWidth),
                 static_cast<png_uint_32>(image.mHeight), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const uint32_t* const bits = image.mBits.get();
    for (int y = 0; y < image.mHeight; ++y)
        png_write_row(
            png, reinterpret_cast<png_const_bytep>(bits + static_cast<size_t>(y) * image.mWidth));
    png_write_end(png, info);
    return true;
}

} // namespace

std::unique_ptr<Image> DecodePNGImage(PakFile* file)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    png_set_read_fn(png, file, ReadFromPak);
    DecodedPixels pixels;
    const bool decoded = ReadPng(png, info, pixels);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded || !pixels.mBits)
        return nullptr;
    return std::make_unique<Image>(pixels.mWidth, pixels.mHeight, std::move(pixels.mBits));
}

std::unique_ptr<Image> GetPNGImage(const std::string& path)
{
    return DecodeFile(path, DecodePNGImage);
}

bool WritePNGImage(const std::string& path, const Image& image, Platform::FileAccess access)
{
    if (!image.mBits && image.GetPixelCount() > 0)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::string bytes;
    const bool encoded = EncodePng(png, info, image, bytes);
    png_destroy_write_struct(&png, &info);
    return encoded && ReplaceImageFile(path, bytes, access);
}

} // namespace ImageLib
