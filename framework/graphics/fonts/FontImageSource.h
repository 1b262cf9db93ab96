#pragma once

#include "framework/graphics/memory/SharedImageHandle.h"

#include <string>

namespace Kite {

class Image;
class ImageHost;
class MemoryImage;

// Where image fonts get their pictures: the application's shared images, so that every font
// naming one glyph strip uses one picture, and the application's image copies for the rescaled
// glyph images. Without an application a font has no pictures.
namespace FontImageSource {

// The application's shared image of that file, with no variant (loaded on the first request,
// `isNew` then true); an empty handle when the file cannot be read or there is no application.
SharedImageHandle GetSharedImage(ImageHost* app, const std::string& path, bool* isNew);

// A new image holding the whole picture of `image`, owned by the caller; null without an
// application or an image.
MemoryImage* CopyImage(ImageHost* app, Image* image);

} // namespace FontImageSource
} // namespace Kite
