#pragma once

#include "framework/graphics/memory/SharedImageHandle.h"

#include <cstdint>
#include <string>

namespace Kite {

class Image;
class MemoryImage;
class NativeDisplay;
class Rect;

// What the memory images, and the fonts and resources that load pictures, need of the
// application they belong to: the image set every image registers in (so that the application
// can rebuild and free the images' screen copies), the screen's format and drawing mode, the
// additive drawing table, and the application's loaded and shared images. The application
// implements it (the rooms above add their own needs in interfaces derived from it) and
// registers itself as the running application while it exists.
class ImageHost
{
public:
    virtual ~ImageHost() = default;

    // Registration in the image set (under the display lock).
    virtual void AddMemoryImage(MemoryImage* image) = 0;
    virtual void RemoveMemoryImage(MemoryImage* image) = 0;

    // The display, as the screen's pixel format; null while there is no display.
    virtual const NativeDisplay* GetScreenFormat() const = 0;
    // The display draws through its 3D layer.
    virtual bool IsScreen3D() const = 0;
    // The 512-byte saturation table of additive drawing: entry s is min(s, 255).
    virtual const uint8_t* GetAdditiveClampTable() const = 0;

    // A new image on the display holding the picture of the file; null when it cannot be read.
    // The caller owns it.
    virtual MemoryImage* GetImage(const std::string& fileName, bool commitBits) = 0;
    // A new image on the display holding `rect` of `image`. The caller owns it.
    virtual MemoryImage* CopyImageRect(Image* image, const Rect& rect) = 0;
    // The image shared by every caller asking for the same file and variant (letters in any
    // case); loaded by the first. A name beginning with '!' gives an empty image to be filled.
    virtual SharedImageHandle GetSharedImage(const std::string& fileName,
                                             const std::string& variant, bool* isNew) = 0;
    // A shared image lost its last handle (on any thread): the shared images nobody refers to
    // are freed at the next update.
    virtual void RequestSharedImageCleanup() = 0;

    // The running application: the one registered while it exists, null in tools and in tests
    // without one.
    static ImageHost* GetRunning();
    static void SetRunning(ImageHost* host);
};

} // namespace Kite
