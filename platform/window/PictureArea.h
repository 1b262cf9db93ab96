#pragma once

#include <cstdint>

namespace Platform {

// Where a window shows its picture scaled (full screen over a desktop of another size): the
// area in window pixels and the picture's own size. A display mode of the picture's size
// would give mouse positions in the picture's pixels; so do the events of such a window.
struct PictureArea
{
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mPictureWidth = 0;
    int mPictureHeight = 0;
};

// Records (or, with an empty area, forgets) the picture area of the SDL window `sdlWindowId`.
void SetPictureArea(uint32_t sdlWindowId, const PictureArea& area);
// Turns a position in the window's pixels into the picture's; unchanged for a window that
// shows its picture unscaled.
void WindowToPicture(uint32_t sdlWindowId, int& x, int& y);

} // namespace Platform
