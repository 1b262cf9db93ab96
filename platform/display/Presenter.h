#pragma once

#include "platform/display/DirectDrawTypes.h"
#include "platform/display/SurfaceDescription.h"

namespace Platform {

// Puts the primary surface's pixels on the screen. Called on the main thread only, under the
// display lock.
class Presenter
{
public:
    virtual ~Presenter() = default;

    // Windowed frames are shown 1:1; full-screen frames are scaled to the window with their
    // aspect kept (the stand-in for a change of the display mode).
    virtual void SetFullScreen(bool fullScreen) = 0;
    // Uploads and shows one frame (pixels, pitch, size and format); false when it could not.
    // `changed`, when given, is the only part that differs from the frame presented before
    // (of the same size and format); the rest may be kept from it.
    virtual bool Present(const SurfaceDescription& frame, const DDRect* changed) = 0;
};

} // namespace Platform
