/*
 * Turns what the X server holds for a window into Kite images. CaptureWindow relies on
 * CaptureWindowFromXServer, which takes the X connection from SDL, syncs it and has
 * CaptureXDrawable fetch and convert the pixels. IsShownOnXServer stands apart and opens a
 * connection for each question.
 */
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

namespace {

// The X11 side of the window: false when it is no X window.
bool X11InfoOf(Platform::WindowHandle window, SDL_SysWMinfo& info)
{
    SDL_Window* sdlWindow = Platform::SdlWindowOf(window);
    if (sdlWindow == nullptr)
        return false;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(sdlWindow, &info) && info.subsystem == SDL_SYSWM_X11;
}

} // namespace

bool SyncWithXServer(Platform::WindowHandle window)
{
    SDL_SysWMinfo info;
    if (!X11InfoOf(window, info))
        return false;
    // False keeps the events in the queue; True would discard them, and with them input the
    // application has yet to handle.
    XSync(info.info.x11.display, False);
    return true;
}

bool CaptureWindowFromXServer(Platform::WindowHandle window, Kite::MemoryImage& image)
{
    SDL_SysWMinfo info;
    if (!X11InfoOf(window, info))
        return false;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(Platform::SdlWindowOf(window), &width, &height);
    Display* display = info.info.x11.display;
    // Everything drawn so far reaches the server before it is read.
    XSync(display, False);
    std::unique_ptr<Kite::MemoryImage> shot =
        CaptureXDrawable(display, info.info.x11.window, 0, 0, width, height);
    if (!shot)
        return false;
    image.SetBits(shot->GetBits(), width, height, true);
    return true;
}

std::unique_ptr<Kite::MemoryImage> CaptureXDrawable(void* display, unsigned long drawable, int x,
                                                    int y, int width, int height)
{
    // The rectangle must lie wholly inside the drawable, and a window must be viewable. Otherwise
    // the server answers with a BadMatch error, which goes to Xlib's error handler.
    XImage* shot =
        XGetImage(static_cast<Display*>(display), drawable, x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (shot == nullptr)
        return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    // XGetPixel hides the image's byte order and row padding. The top byte is masked out and set
    // to 0xFF, so 0x00336699 becomes 0xFF336699. With a width of 800, column 5 of row 2 lands at
    // index 1605.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels[static_cast<size_t>(row) * width + column] =
                0xFF000000u | (static_cast<uint32_t>(XGetPixel(shot, column, row)) & 0xFFFFFF);
    XDestroyImage(shot);
    auto image = std::make_unique<Kite::MemoryImage>();
    image->SetBits(pixels.data(), width, height, true);
    return image;
}

bool IsShownOnXServer(unsigned long xWindow)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XWindowAttributes attributes{};
    // IsViewable also needs every ancestor to be mapped: a mapped window inside an unmapped one
    // counts as not shown.
    const bool viewable = XGetWindowAttributes(display, xWindow, &attributes) != 0 &&
                          attributes.map_state == IsViewable;
    XCloseDisplay(display);
    return viewable;
}

} // namespace TestSupport
