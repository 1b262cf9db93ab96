#include "tests/support/XScreenshot.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "platform/window/SdlWindows.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace TestSupport {

std::unique_ptr<Kite::MemoryImage> CaptureWindow(Platform::WindowHandle window)
{
    auto shot = std::make_unique<Kite::MemoryImage>();
    if (!CaptureWindowFromXServer(window, *shot))
        shot.reset();
    return shot;
}

bool CaptureWindowFromXServer(Platform::WindowHandle window, Kite::MemoryImage& image)
{
    SDL_Window* sdlWindow = Platform::SdlWindowOf(window);
    if (sdlWindow == nullptr)
        return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdlWindow, &width, &height);
    Display* display = info.info.x11.display;
    // Everything drawn so far reaches the server before it is read.
    XSync(display, False);
    XImage* shot = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(width),
                             static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (shot == nullptr)
        return false;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] =
                0xFF000000u | (static_cast<uint32_t>(XGetPixel(shot, x, y)) & 0xFFFFFF);
    XDestroyImage(shot);
    image.SetBits(pixels.data(), width, height, true);
    return true;
}

bool IsShownOnXServer(unsigned long xWindow)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XWindowAttributes attributes{};
    const bool viewable = XGetWindowAttributes(display, xWindow, &attributes) != 0 &&
                          attributes.map_state == IsViewable;
    XCloseDisplay(display);
    return viewable;
}

} // namespace TestSupport
