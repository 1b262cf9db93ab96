#pragma once

#include "framework/formats/ImageLib.h"

#include <memory>
#include <string>

// Helpers shared by the image-file readers and writers.
namespace ImageLib {

struct PakFileCloser
{
    void operator()(PakFile* file) const;
};
using PakFileHandle = std::unique_ptr<PakFile, PakFileCloser>;

// Opens a file for reading through the pack layer; null when it is in neither place.
PakFileHandle OpenImageFile(const std::string& path);

// Runs a decoder on the file at `path`.
std::unique_ptr<Image> DecodeFile(const std::string& path,
                                  std::unique_ptr<Image> (*decoder)(PakFile*));

// The bytes from the file's read position to its end; 0 when they cannot be told. A decoder
// compares them with what its header declares before it allocates the picture, so that a few
// bytes cannot make it allocate and clear the largest picture it takes.
int64_t BytesLeft(PakFile* file);

// Zeroed pixels for a picture of an acceptable size (IsAcceptableImageSize), else null.
std::unique_ptr<uint32_t[]> AllocatePixels(int width, int height);

// Replaces the file at `path` (a name as the game writes it, resolved through the path helper)
// with `bytes`, atomically; pictures are readable by everyone the umask allows.
bool ReplaceImageFile(const std::string& path, const std::string& bytes,
                      Platform::FileAccess access);

} // namespace ImageLib
