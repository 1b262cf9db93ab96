#pragma once

#include "platform/display/DirectDrawTypes.h"
#include "platform/display/Presenter.h"
#include "platform/window/WindowService.h"

#include <cstdint>
#include <memory>

struct SDL_Renderer;

namespace Platform {

class IDirect3D7;
class IDirectDraw;

// What the surface layer asks of the machine: the display format, the desktop, the refresh
// rate, a window's client size and a presenter for it, and the module's entry points. The
// system one reads SDL; a test installs a scripted one (which can also make any call of the
// layer fail with a chosen result).
class DisplaySystem
{
public:
    virtual ~DisplaySystem() = default;

    // The format of every surface made without an explicit one. The system one is always
    // X8R8G8B8, whatever the depth of the X server: the presenter converts.
    virtual DisplayFormat GetDisplayFormat() = 0;
    virtual void GetDesktopSize(int& width, int& height) = 0;
    // Hertz, 0 when unknown.
    virtual int GetRefreshRate() = 0;
    virtual void GetClientSize(WindowHandle window, int& width, int& height) = 0;
    virtual std::unique_ptr<Presenter> CreatePresenter(WindowHandle window) = 0;
    // Gives a window's client area a new size (the display grows the window to a forced
    // aspect); nothing without a window system.
    virtual void SetClientSize(WindowHandle window, int width, int height)
    {
        (void)window;
        (void)width;
        (void)height;
    }

    // The 3D runtime of a display object (its QueryInterface for IDirect3D7 answers with it, with
    // one reference): the SDL renderer device unless a test scripts another; null for none.
    virtual IDirect3D7* CreateDirect3D(IDirectDraw* owner);
    // The one SDL renderer that presents a window's frames and that every 3D device of that
    // window draws with, made on first need; null when there is none. The SDL system makes it
    // for the window; a headless test hands in a software renderer over an SDL surface.
    virtual SDL_Renderer* GetRenderer(WindowHandle window)
    {
        (void)window;
        return nullptr;
    }
    // The identity of the 3D device of a window (see DescribeRendererDevice); a test may script
    // it. Works without a window too (before the display cooperates with one).
    virtual void GetDeviceIdentifier(WindowHandle window, DDDeviceIdentifier2& identifier);
    // The desktop mode's bits per pixel (32 for a 24-bit X server, whose pixels take 4 bytes).
    virtual int GetDesktopBitsPerPixel() { return 32; }
    // The video memory a display object reports, in bytes.
    virtual uint32_t GetVideoMemory() { return 256u << 20; }

    // The entry point of the display module with this name ("DirectDrawCreate" or
    // "DirectDrawCreateEx"), or null when it is missing.
    using EntryPoint = void (*)();
    virtual EntryPoint FindEntryPoint(const char* name);
    // The result a call of the layer gives before it does anything: DD_OK to go on, a failure
    // to return it at once. `call` is the call's name ("CreateSurface", "Lock", ...).
    virtual HRESULT CallResult(const char* call)
    {
        (void)call;
        return DD_OK;
    }
};

// The system every caller uses: the SDL one unless a test installed another.
DisplaySystem& GetDisplaySystem();
// Installs `system` (not owned); nullptr restores the SDL one.
void SetDisplaySystem(DisplaySystem* system);

} // namespace Platform
