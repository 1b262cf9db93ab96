/*
 * Answers the surface layer's questions about the machine from SDL, and picks which system does
 * the answering. Callers go through GetDisplaySystem, which returns the installed replacement if
 * there is one and otherwise a single static SDL instance built on first use. The desktop queries
 * share DesktopMode and fall back to fixed values when it fails. The base-class defaults for entry
 * points, the 3D runtime and the device identity also serve an installed system that does not
 * override them.
 */
#include "platform/display/DisplaySystem.h"

#include "platform/d3d/SdlDirect3D.h"
#include "platform/display/DirectDraw.h"
#include "platform/display/NullPresenter.h"
#include "platform/display/SdlPresenter.h"
#include "platform/window/SdlWindows.h"

#include <SDL.h>

#include <cstring>

namespace Platform {

namespace {

// The machine's display through SDL: X8R8G8B8 surfaces, the desktop mode of the first
// display, and the presenter for a window.
class SdlDisplaySystem final : public DisplaySystem
{
public:
    DisplayFormat GetDisplayFormat() override { return DisplayFormat{}; }

    void GetDesktopSize(int& width, int& height) override
    {
        SDL_DisplayMode mode;
        if (DesktopMode(mode)) {
            width = mode.w;
            height = mode.h;
        } else {
            width = 0;
            height = 0;
        }
    }

    int GetDesktopBitsPerPixel() override
    {
        SDL_DisplayMode mode;
        // Counts storage bytes rather than colour bits, so a 15-bit format held in 2 bytes gives
        // 16.
        return DesktopMode(mode) ? SDL_BYTESPERPIXEL(mode.format) * 8 : 32;
    }

    SDL_Renderer* GetRenderer(WindowHandle window) override
    {
        return WindowRenderer(SdlWindowOf(window));
    }

    int GetRefreshRate() override
    {
        SDL_DisplayMode mode;
        return DesktopMode(mode) ? mode.refresh_rate : 0;
    }

    void GetClientSize(WindowHandle window, int& width, int& height) override
    {
        if (!GetWindowService().GetClientSize(window, width, height)) {
            width = 0;
            height = 0;
        }
    }

    void SetClientSize(WindowHandle window, int width, int height) override
    {
        if (SDL_Window* sdlWindow = SdlWindowOf(window))
            SDL_SetWindowSize(sdlWindow, width, height);
    }

    // A window of the window service gets an SDL presenter; anything else (a headless run
    // without a real window) the null one.
    std::unique_ptr<Presenter> CreatePresenter(WindowHandle window) override
    {
        if (SDL_Window* sdlWindow = SdlWindowOf(window))
            return std::make_unique<SdlPresenter>(window, sdlWindow);
        return std::make_unique<NullPresenter>();
    }

private:
    static bool DesktopMode(SDL_DisplayMode& mode)
    {
        // SDL is asked for the mode only once its video part is up. On false, `mode` may be
        // unfilled, so callers must not read it.
        return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0;
    }
};

SdlDisplaySystem& SystemDisplay()
{
    static SdlDisplaySystem system;
    return system;
}

// Not owned and not locked: the installed object must outlive its use, and swapping it must not
// race with callers.
DisplaySystem* gInstalled = nullptr;

} // namespace

// The result has an erased type, so the caller must cast it back to the exact signature before
// calling. Names are matched case-sensitively.
DisplaySystem::EntryPoint DisplaySystem::FindEntryPoint(const char* name)
{
    if (std::strcmp(name, "DirectDrawCreate") == 0)
        return reinterpret_cast<EntryPoint>(&DirectDrawCreate);
    if (std::strcmp(name, "DirectDrawCreateEx") == 0)
        return reinterpret_cast<EntryPoint>(&DirectDrawCreateEx);
    return nullptr;
}

IDirect3D7* DisplaySystem::CreateDirect3D(IDirectDraw* owner)
{
    return new SdlDirect3D(owner);
}

void DisplaySystem::GetDeviceIdentifier(WindowHandle window, DDDeviceIdentifier2& identifier)
{
    // GetRenderer is virtual, so a system that overrides only that one gets its own renderer
    // described.
    DescribeRendererDevice(GetRenderer(window), identifier);
}

DisplaySystem& GetDisplaySystem()
{
    return gInstalled ? *gInstalled : SystemDisplay();
}

void SetDisplaySystem(DisplaySystem* system)
{
    gInstalled = system;
}

} // namespace Platform
