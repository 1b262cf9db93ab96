#pragma once

#include "platform/d3d/Direct3DTypes.h"
#include "platform/display/DirectDrawSurface.h"

#include <cstdint>

namespace Platform {

// The 3D device layer: the calls and values the framework's 3D drawing uses.

// Render states and their values.
constexpr uint32_t D3DRENDERSTATE_ZENABLE = 7;
constexpr uint32_t D3DRENDERSTATE_ZWRITEENABLE = 14;
constexpr uint32_t D3DRENDERSTATE_SRCBLEND = 19;
constexpr uint32_t D3DRENDERSTATE_DESTBLEND = 20;
constexpr uint32_t D3DRENDERSTATE_CULLMODE = 22;
constexpr uint32_t D3DRENDERSTATE_DITHERENABLE = 26;
constexpr uint32_t D3DRENDERSTATE_ALPHABLENDENABLE = 27;
constexpr uint32_t D3DRENDERSTATE_SPECULARENABLE = 29;
constexpr uint32_t D3DRENDERSTATE_LIGHTING = 137;
constexpr uint32_t D3DBLEND_ZERO = 1;
constexpr uint32_t D3DBLEND_ONE = 2;
constexpr uint32_t D3DBLEND_SRCALPHA = 5;
constexpr uint32_t D3DBLEND_INVSRCALPHA = 6;
constexpr uint32_t D3DCULL_NONE = 1;

// Texture stage states and their values.
constexpr uint32_t D3DTSS_ALPHAOP = 4;
constexpr uint32_t D3DTSS_ADDRESSU = 13;
constexpr uint32_t D3DTSS_ADDRESSV = 14;
constexpr uint32_t D3DTSS_MAGFILTER = 16;
constexpr uint32_t D3DTSS_MINFILTER = 17;
constexpr uint32_t D3DTSS_MIPFILTER = 18;
constexpr uint32_t D3DTOP_MODULATE = 4;
constexpr uint32_t D3DTADDRESS_CLAMP = 3;
constexpr uint32_t D3DTFN_POINT = 1;
constexpr uint32_t D3DTFN_LINEAR = 2;
constexpr uint32_t D3DTFG_POINT = 1;
constexpr uint32_t D3DTFG_LINEAR = 2;
constexpr uint32_t D3DTFP_NONE = 1;
constexpr uint32_t D3DTFP_POINT = 2;

// Primitives, the vertex format (screen position, rhw, diffuse, specular, one texture
// coordinate pair) and clear flags.
constexpr uint32_t D3DPT_LINESTRIP = 3;
constexpr uint32_t D3DPT_TRIANGLELIST = 4;
constexpr uint32_t D3DPT_TRIANGLESTRIP = 5;
constexpr uint32_t D3DPT_TRIANGLEFAN = 6;
constexpr uint32_t D3DFVF_TLVERTEX = 0x1C4;
constexpr uint32_t D3DCLEAR_TARGET = 0x00000001;
// DrawPrimitive flag: wait until the device accepts the call.
constexpr uint32_t D3DDP_WAIT = 0x00000001;

// Answers of a texture-format enumeration callback.
constexpr HRESULT D3DENUMRET_CANCEL = 0;
constexpr HRESULT D3DENUMRET_OK = 1;

// What a device can do, as far as the framework asks.
struct D3DDeviceDesc7
{
    uint32_t mTriangleTextureCaps = 0;
    uint32_t mMinTextureWidth = 0;
    uint32_t mMinTextureHeight = 0;
    uint32_t mMaxTextureWidth = 0;
    uint32_t mMaxTextureHeight = 0;
    uint32_t mMaxTextureAspectRatio = 0;
};

struct D3DViewport7
{
    uint32_t mX = 0;
    uint32_t mY = 0;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    float mMinZ = 0;
    float mMaxZ = 1;
};

using EnumTextureFormatsCallback = HRESULT (*)(DDPixelFormat* format, void* context);

// A hardware 3D device that renders into a surface. Reference counted.
class IDirect3DDevice7
{
public:
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    virtual HRESULT GetCaps(D3DDeviceDesc7* caps) = 0;
    // Calls back once per texture format until the callback answers D3DENUMRET_CANCEL.
    virtual HRESULT EnumTextureFormats(EnumTextureFormatsCallback callback, void* context) = 0;
    virtual HRESULT SetViewport(const D3DViewport7* viewport) = 0;
    virtual HRESULT Clear(uint32_t rectCount, const DDRect* rects, uint32_t flags, uint32_t color,
                          float z, uint32_t stencil) = 0;
    virtual HRESULT SetRenderTarget(IDirectDrawSurface* surface, uint32_t flags) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT SetRenderState(uint32_t state, uint32_t value) = 0;
    virtual HRESULT SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) = 0;
    // A texture surface, or none.
    virtual HRESULT SetTexture(uint32_t stage, IDirectDrawSurface* texture) = 0;
    virtual HRESULT DrawPrimitive(uint32_t primitiveType, uint32_t vertexFormat,
                                  const void* vertices, uint32_t vertexCount, uint32_t flags) = 0;

protected:
    virtual ~IDirect3DDevice7() = default;
};

} // namespace Platform
