#pragma once

#include "platform/d3d/Direct3D.h"
#include "platform/display/DirectDraw.h"

#include <atomic>

struct SDL_Renderer;

namespace Platform {

// The 3D runtime over SDL's renderer: its devices draw with the renderer of the display
// object's window (the display system's GetRenderer) into a render-target texture paired
// with the device's surface.
class SdlDirect3D final : public IDirect3D7
{
public:
    // Keeps a reference to `owner` (a memory display object).
    explicit SdlDirect3D(IDirectDraw* owner);

    uint32_t AddRef() override { return ++mReferences; }
    uint32_t Release() override;
    // Fails with DDERR_NO3D without a renderer, DDERR_NOTEXTUREHW when the renderer cannot
    // draw into textures, DDERR_INVALIDCAPS for a surface without DDSCAPS_3DDEVICE and
    // DDERR_INVALIDPIXELFORMAT for one that is not 32-bit.
    HRESULT CreateDevice(InterfaceId deviceType, IDirectDrawSurface* target,
                         IDirect3DDevice7** out) override;

private:
    ~SdlDirect3D() override;

    std::atomic<uint32_t> mReferences{1};
    IDirectDraw* mOwner = nullptr;
};

// The identity of the renderer device: description "SDL " + the renderer's name (or of the
// first render driver without a renderer), the driver the path of the loaded SDL library, and
// an identifier hashed from both and SDL's version.
void DescribeRendererDevice(SDL_Renderer* renderer, DDDeviceIdentifier2& identifier);

} // namespace Platform
