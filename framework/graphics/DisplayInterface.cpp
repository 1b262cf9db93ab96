/*
 * Copies the screen image's pixels and size to the caller under the display lock, when the screen
 * is a memory image.
 */
#include "framework/graphics/DisplayInterface.h"

#include "framework/graphics/MemoryImage.h"

namespace Kite {

DisplayInterface::~DisplayInterface() = default;

bool DisplayInterface::ReadDrawSurface(int& width, int& height, std::vector<uint32_t>& pixels)
{
    MemoryImage* screen = dynamic_cast<MemoryImage*>(GetScreenImage());
    // The outputs stay untouched on this path, which also covers a missing screen.
    if (screen == nullptr || screen->GetPixelCount() == 0)
        return false;
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    const uint32_t* bits = screen->GetBits();
    width = screen->mWidth;
    height = screen->mHeight;
    pixels.assign(bits, bits + screen->GetPixelCount());
    return true;
}

} // namespace Kite
