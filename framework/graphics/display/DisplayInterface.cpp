/*
 * Supplies the defaults a concrete display inherits: reading back a screen image held in memory,
 * making plain memory images and remembering the cursor picture. Read-back and cursor changes take
 * the same recursive display lock, so a thread already holding it can call either.
 */
#include "framework/graphics/display/DisplayInterface.h"

#include "framework/graphics/memory/MemoryImage.h"

namespace Kite {

DisplayInterface::~DisplayInterface() = default;

bool DisplayInterface::ReadDrawSurface(int& width, int& height, std::vector<uint32_t>& pixels)
{
    // The cast gives null both for no screen image and for one of another kind, so a single test
    // covers both.
    MemoryImage* screen = dynamic_cast<MemoryImage*>(GetScreenImage());
    if (screen == nullptr || screen->GetPixelCount() == 0)
        return false;
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    const uint32_t* bits = screen->GetBits();
    if (bits == nullptr)
        return false;
    // The outputs are written only once the bits are known to exist; a false return leaves the
    // caller's values as they were.
    width = screen->mWidth;
    height = screen->mHeight;
    pixels.assign(bits, bits + screen->GetPixelCount());
    return true;
}

std::unique_ptr<MemoryImage> DisplayInterface::NewImage()
{
    return std::make_unique<MemoryImage>();
}

bool DisplayInterface::SetCursorImage(Image* image)
{
    std::lock_guard<std::recursive_mutex> lock(mDisplayLock);
    // Only the pointers are compared: setting the same image again returns false even if its
    // pixels have changed.
    if (image == mCursorImage)
        return false;
    mCursorImage = image;
    return true;
}

std::string DisplayInterface::ResultToString(int result)
{
    switch (result) {
    case RESULT_OK:
        return "RESULT_OK";
    case RESULT_FAIL:
        return "RESULT_FAIL";
    case RESULT_DD_CREATE_FAIL:
        return "RESULT_DD_CREATE_FAIL";
    case RESULT_SURFACE_FAIL:
        return "RESULT_SURFACE_FAIL";
    case RESULT_EXCLUSIVE_FAIL:
        return "RESULT_EXCLUSIVE_FAIL";
    case RESULT_DISPCHANGE_FAIL:
        return "RESULT_DISPCHANGE_FAIL";
    case RESULT_INVALID_COLORDEPTH:
        return "RESULT_INVALID_COLORDEPTH";
    default:
        return "RESULT_UNKNOWN";
    }
}

} // namespace Kite
