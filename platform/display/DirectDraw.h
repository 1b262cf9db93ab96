#pragma once

#include "platform/display/DirectDrawClipper.h"
#include "platform/display/DirectDrawPalette.h"
#include "platform/display/DirectDrawSurface.h"
#include "platform/window/WindowService.h"

namespace Platform {

// The display object: cooperation with the window, the display mode, and the factory of
// surfaces and clippers. Reference counted; releasing the last reference ends full screen.
// The same object answers for the first and the seventh version of the interface.
//
// Frames reach the screen through PresentPrimary: a blit or flip onto the primary surface
// changes memory only, and the caller presents it (on the main thread, under its own lock).
class IDirectDraw
{
public:
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    virtual HRESULT QueryInterface(InterfaceId id, void** out) = 0;

    // DDSCL_NORMAL for a window; DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN for full screen.
    virtual HRESULT SetCooperativeLevel(WindowHandle window, uint32_t flags) = 0;
    // Records the mode; the depth does not change the display format.
    virtual HRESULT SetDisplayMode(int width, int height, int bitsPerPixel) = 0;
    virtual HRESULT RestoreDisplayMode() = 0;
    // A surface as described (size and caps; the display format unless DDSD_PIXELFORMAT
    // gives one). The primary surface takes the window's client size, or the mode's size in
    // full screen, where DDSD_BACKBUFFERCOUNT adds one attached back buffer.
    virtual HRESULT CreateSurface(const SurfaceDescription* description, IDirectDrawSurface** out,
                                  void* outer) = 0;
    virtual HRESULT CreateClipper(uint32_t flags, IDirectDrawClipper** out, void* outer) = 0;
    virtual HRESULT GetMonitorFrequency(uint32_t* hertz) = 0;
    // Nothing to do: no other program draws on this screen.
    virtual HRESULT FlipToGDISurface() = 0;

    // Shows the primary surface: always, or only when it changed since it was last shown. A
    // failed upload or presentation marks the primary lost: the next Blt or Flip onto it
    // fails with DDERR_SURFACELOST.
    virtual HRESULT PresentPrimary(bool onlyWhenChanged) = 0;

    // A palette of 256 entries (DDPCAPS_8BIT | DDPCAPS_ALLOW256, with DDPCAPS_ALPHA).
    virtual HRESULT CreatePalette(uint32_t flags, const PaletteEntry* entries,
                                  IDirectDrawPalette** out, void* outer) = 0;
    // The adapter's description, its driver's file and an identifier of both.
    virtual HRESULT GetDeviceIdentifier(DDDeviceIdentifier2* identifier, uint32_t flags) = 0;
    // The video memory for surfaces of these caps, in bytes.
    virtual HRESULT GetAvailableVidMem(const DDSCaps2* caps, uint32_t* total, uint32_t* free) = 0;

protected:
    virtual ~IDirectDraw() = default;
};

using IDirectDraw7 = IDirectDraw;

// The two entry points of the display module, looked up by name ("DirectDrawCreate",
// "DirectDrawCreateEx"). Either may be missing; lookups go through the display system.
using DirectDrawCreateFunction = HRESULT (*)(const void* driver, IDirectDraw** out, void* outer);
using DirectDrawCreateExFunction = HRESULT (*)(const void* driver, void** out, InterfaceId id,
                                               void* outer);
HRESULT DirectDrawCreate(const void* driver, IDirectDraw** out, void* outer);
HRESULT DirectDrawCreateEx(const void* driver, void** out, InterfaceId id, void* outer);

} // namespace Platform
