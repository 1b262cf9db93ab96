/*
 * Turns an image name into decoded pixels and holds the file and allocation helpers that the
 * format readers and writers share. GetImage passes the name to ReadByExtension, which walks a
 * table of extensions and readers, then may call itself through FindAlphaImage for a companion
 * file. The pixels of the two are then merged, or the companion alone becomes the picture.
 * Ownership travels in unique_ptr throughout, and null means nothing was read.
 */
#include "framework/formats/ImageLib.h"

#include "framework/formats/ImageLibFile.h"
#include "framework/formats/PakInterface.h"
#include "framework/util/StringUtils.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/PathResolver.h"

namespace ImageLib {

// The top byte must stay 0: MakeAlphaOnly ORs this value over the alpha it has just placed there.
thread_local uint32_t AlphaOnlyColor = 0x00FFFFFF;

Image::Image(int width, int height, std::unique_ptr<uint32_t[]> bits)
    : mWidth(width), mHeight(height), mBits(std::move(bits))
{
}

Image::~Image() = default;

size_t Image::GetPixelCount() const
{
    // A negative side cast to size_t would become a huge count, so it is caught before the
    // multiplication.
    if (mWidth <= 0 || mHeight <= 0)
        return 0;
    return static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight);
}

bool IsAcceptableImageSize(int64_t width, int64_t height)
{
    // The side checks come first and bound the product to 16384 x 16384, so it cannot overflow.
    // The pixel limit is the tighter one for large pictures: 16384 x 2048 just passes, 16384 x
    // 2049 does not.
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

void PakFileCloser::operator()(PakFile* file) const
{
    Kite::PakClose(file);
}

PakFileHandle OpenImageFile(const std::string& path)
{
    return PakFileHandle(Kite::PakOpen(path.c_str(), "rb"));
}

std::unique_ptr<Image> DecodeFile(const std::string& path,
                                  std::unique_ptr<Image> (*decoder)(PakFile*))
{
    // The handle outlives the decoder call and closes the file on return, so a decoder must not
    // close it.
    const PakFileHandle file = OpenImageFile(path);
    if (!file)
        return nullptr;
    return decoder(file.get());
}

int64_t BytesLeft(PakFile* file)
{
    const long position = Kite::PakTell(file);
    if (position < 0 || Kite::PakSeek(file, 0, SEEK_END) != 0)
        return 0;
    const long end = Kite::PakTell(file);
    // Decoding continues from the old position, so a failed seek back counts as 0 bytes left.
    if (Kite::PakSeek(file, position, SEEK_SET) != 0 || end < position)
        return 0;
    return end - position;
}

std::unique_ptr<uint32_t[]> AllocatePixels(int width, int height)
{
    if (!IsAcceptableImageSize(width, height))
        return nullptr;
    return std::make_unique<uint32_t[]>(static_cast<size_t>(width) * static_cast<size_t>(height));
}

bool ReplaceImageFile(const std::string& path, const std::string& bytes,
                      Platform::FileAccess access)
{
    return Platform::WriteFileAtomically(Platform::ResolvePath(path), bytes, access);
}

std::unique_ptr<Image> GetJPEG2000Image(const std::string&)
{
    return nullptr;
}

namespace {

struct ImageKind
{
    const char* mLiteral;
    std::unique_ptr<Image> (*mReader)(const std::string& path);
};

constexpr ImageKind kKinds[] = {
    {".tga", GetTGAImage}, {".jpg", GetJPEGImage},     {".png", GetPNGImage},
    {".gif", GetGIFImage}, {".j2k", GetJPEG2000Image}, {".jp2", GetJPEG2000Image},
};

// The position of the last '\' or '/', npos when there is none.
size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("\\/");
}

std::unique_ptr<Image> ReadByExtension(const std::string& path)
{
    const size_t dot = path.rfind('.');
    const size_t separator = LastSeparator(path);
    std::string base = path;
    std::string extension;
    // A dot inside a folder name is no extension: "art.v2/logo" keeps its whole path as the base.
    if (dot != std::string::npos && (separator == std::string::npos || dot > separator)) {
        base = path.substr(0, dot);
        extension = path.substr(dot);
    }
    for (const ImageKind& kind : kKinds) {
        if (!extension.empty() && Kite::CompareIgnoringCase(extension, kind.mLiteral) != 0)
            continue;
        // The table's spelling replaces the caller's, so "logo.PNG" is opened as "logo.png". An
        // extension outside the table reaches no reader and gives null.
        if (std::unique_ptr<Image> image = kind.mReader(base + kind.mLiteral))
            return image;
    }
    return nullptr;
}

std::unique_ptr<Image> FindAlphaImage(const std::string& path)
{
    const size_t separator = LastSeparator(path);
    const size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const std::string prefixed = path.substr(0, nameStart) + "_" + path.substr(nameStart);
    // Passing false stops the recursion, or the search would go on to an alpha file of the alpha
    // file. For "art/logo" this tries "art/_logo", then "art/logo_".
    if (std::unique_ptr<Image> alpha = GetImage(prefixed, false))
        return alpha;
    return GetImage(path + "_", false);
}

// The alpha file's blue channel becomes the image's alpha; a different size leaves the image
// as it is.
void MergeAlpha(Image& image, const Image& alpha)
{
    if (image.mWidth != alpha.mWidth || image.mHeight != alpha.mHeight)
        return;
    const size_t count = image.GetPixelCount();
    for (size_t i = 0; i < count; ++i)
        image.mBits[i] = (image.mBits[i] & 0x00FFFFFF) | ((alpha.mBits[i] & 0xFF) << 24);
}

void MakeAlphaOnly(Image& alpha)
{
    const uint32_t color = AlphaOnlyColor;
    const size_t count = alpha.GetPixelCount();
    // With the default colour, a pixel 0xFF112280 becomes 0x80FFFFFF.
    for (size_t i = 0; i < count; ++i)
        alpha.mBits[i] = ((alpha.mBits[i] & 0xFF) << 24) | color;
}

} // namespace

std::unique_ptr<Image> GetImage(const std::string& path, bool lookForAlpha)
{
    std::unique_ptr<Image> image = ReadByExtension(path);
    if (!lookForAlpha)
        return image;
    // Searched even when the main image is null, since an alpha file alone still yields a picture.
    std::unique_ptr<Image> alpha = FindAlphaImage(path);
    if (!alpha)
        return image;
    if (image) {
        MergeAlpha(*image, *alpha);
        return image;
    }
    MakeAlphaOnly(*alpha);
    return alpha;
}

} // namespace ImageLib
