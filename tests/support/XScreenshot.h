#pragma once

#include "platform/window/WindowService.h"

namespace Kite {
class MemoryImage;
}

namespace TestSupport {

// Reads a window's client area back from the X server (XGetImage), not from any buffer of
// ours, into `image` as opaque ARGB pixels. False when the window is no X11 window.
bool CaptureWindowFromXServer(Platform::WindowHandle window, Kite::MemoryImage& image);

} // namespace TestSupport
