/*
 * Counts a clipper's references, deletes it at zero, and stores its window unless CallResult
 * reports a failure.
 */
#include "platform/display/MemoryClipper.h"

#include "platform/display/DisplaySystem.h"

namespace Platform {

uint32_t MemoryClipper::Release()
{
    // Kept in a local because mReferences is gone after the delete.
    const uint32_t left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT MemoryClipper::SetHWnd(uint32_t flags, WindowHandle window)
{
    (void)flags;
    if (const HRESULT result = GetDisplaySystem().CallResult("SetHWnd"); Failed(result))
        return result;
    mWindow = window;
    return DD_OK;
}

} // namespace Platform
