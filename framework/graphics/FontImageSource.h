#pragma once

#include "framework/graphics/SharedImageHandle.h"

#include <string>

namespace Kite {

class Image;
class KiteAppBase;
class MemoryImage;

// Where image fonts get their pictures: the glyph strips a descriptor names, shared by file
// name, and copies of the rescaled glyph images.
namespace FontImageSource {

// The shared image of that file (loaded on the first request, `isNew` then true); an empty
// handle when the file cannot be read.
SharedImageHandle GetSharedImage(KiteAppBase* app, const std::string& path, bool* isNew);

// A new image holding the whole picture of `image`, owned by the caller; null when `image` is
// not a memory image.
MemoryImage* CopyImage(KiteAppBase* app, Image* image);

} // namespace FontImageSource
} // namespace Kite
