#pragma once

#include "platform/window/WindowService.h"

#include <memory>

namespace Kite {
class MemoryImage;
}

namespace TestSupport {

// Reads a window's client area back from the X server (XGetImage), not from any buffer of
// ours, into `image` as opaque ARGB pixels. False when the window is no X11 window.
bool CaptureWindowFromXServer(Platform::WindowHandle window, Kite::MemoryImage& image);
// The same into a new image; null when the window is no X11 window.
std::unique_ptr<Kite::MemoryImage> CaptureWindow(Platform::WindowHandle window);

// The rectangle of the X drawable `drawable` on the connection `display` (an Xlib Display*)
// as opaque ARGB pixels, in a new image; null when it cannot be read.
std::unique_ptr<Kite::MemoryImage> CaptureXDrawable(void* display, unsigned long drawable, int x,
                                                    int y, int width, int height);

// A round trip to the X server on the connection of `window` (an X11 window): every event the
// server made before it is in the connection's queue afterwards. False when it is no X window.
bool SyncWithXServer(Platform::WindowHandle window);

// Whether the X server shows (maps and makes viewable) the X window `xWindow`, asked over a
// connection of the caller's own, so that any thread may ask.
bool IsShownOnXServer(unsigned long xWindow);

} // namespace TestSupport
