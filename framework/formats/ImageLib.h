#pragma once

#include "platform/files/AtomicFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct PakFile;

// Image files: TGA and GIF decoded by our own readers, PNG and JPEG through libpng and libjpeg,
// and the PNG and JPEG writers. Every reader opens its file through the pack layer, so images
// may lie inside the mounted pack or loose on the disk.
namespace ImageLib {

// A decoded picture: width x height pixels 0xAARRGGBB, rows from the top. It owns its pixels.
class Image
{
public:
    Image() = default;
    Image(int width, int height, std::unique_ptr<uint32_t[]> bits);
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    uint32_t* GetBits() const { return mBits.get(); }
    size_t GetPixelCount() const;

    int mWidth = 0;
    int mHeight = 0;
    std::unique_ptr<uint32_t[]> mBits;
};

// The limits on a decoded picture, far beyond the game's art: a larger header is refused
// before anything is allocated.
constexpr int kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = int64_t{1} << 25;

// True when a picture of that size may be decoded: both sides above 0 and within the limits.
bool IsAcceptableImageSize(int64_t width, int64_t height);

// The colour given to the pixels of an image built from an alpha file alone (in the low 24
// bits; the alpha comes from the file). The resource loader sets it around its own loads; each
// thread has its own, so the colour the loading thread sets never reaches a load on another
// thread, which sees 0xFFFFFF.
extern thread_local uint32_t AlphaOnlyColor;

// The general entry: picks the reader by the extension (".tga", ".jpg", ".png", ".gif", ".j2k",
// ".jp2", letters in any case), or tries them all in that order when the name has none. With
// lookForAlpha it also looks for an alpha file ("dir/_name", then "name_") and merges its blue
// channel in as the alpha. Null when nothing could be read.
std::unique_ptr<Image> GetImage(const std::string& path, bool lookForAlpha);

// Each reads exactly that file as its kind; null when it cannot.
std::unique_ptr<Image> GetTGAImage(const std::string& path);
std::unique_ptr<Image> GetJPEGImage(const std::string& path);
std::unique_ptr<Image> GetPNGImage(const std::string& path);
std::unique_ptr<Image> GetGIFImage(const std::string& path);
// There is no JPEG 2000 codec on this platform: always null, and no file is opened.
std::unique_ptr<Image> GetJPEG2000Image(const std::string& path);

// The decoders under the path-taking readers, over a file already open through the pack layer.
// They read from the current position and leave the file open.
std::unique_ptr<Image> DecodeTGAImage(PakFile* file);
std::unique_ptr<Image> DecodeJPEGImage(PakFile* file);
std::unique_ptr<Image> DecodePNGImage(PakFile* file);
std::unique_ptr<Image> DecodeGIFImage(PakFile* file);

// The writers encode the whole picture first and then replace the file (a temporary file in the
// same folder renamed over it), so a failure never leaves a partial file or loses the old one.
// True when the whole file was written. The JPEG is quality 80 and drops the alpha.
// The writers replace the file atomically; `access` says who may read it (pictures the player
// takes away are shared, a card that carries the player's texts is private).
bool WriteJPEGImage(const std::string& path, const Image& image,
                    Platform::FileAccess access = Platform::FileAccess::Shared);
bool WritePNGImage(const std::string& path, const Image& image,
                   Platform::FileAccess access = Platform::FileAccess::Shared);

} // namespace ImageLib
