#pragma once

#include "platform/d3d/Direct3DDevice.h"

#include <atomic>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform {

class MemorySurface;
class SdlDeviceLink;

// A 3D device over SDL's renderer. It draws into a render-target texture paired with its
// surface, whose memory copy it keeps coherent: before the surface is locked, blitted from or
// onto, flipped or presented it flushes the renderer and reads the texture back into memory;
// a change of the memory through the surface is uploaded again before the next draw.
//
// Texture surfaces get an ARGB8888 renderer texture each, uploaded again after every change
// of their memory. Textures of surfaces freed on other threads are destroyed on the main
// thread at the next scene start or presentation. Vertices are shifted by half a pixel, since
// the renderer puts pixel centres at + 0.5. Main thread only (apart from freeing textures).
class SdlDirect3DDevice final : public IDirect3DDevice7
{
public:
    // `target` is a 32-bit surface with DDSCAPS_3DDEVICE (the device keeps a reference) and
    // `renderTarget` a render-target texture of its size, owned from now on.
    SdlDirect3DDevice(SDL_Renderer* renderer, MemorySurface* target, SDL_Texture* renderTarget);

    uint32_t AddRef() override { return ++mReferences; }
    uint32_t Release() override;
    HRESULT GetCaps(D3DDeviceDesc7* caps) override;
    HRESULT EnumTextureFormats(EnumTextureFormatsCallback callback, void* context) override;
    HRESULT SetViewport(const D3DViewport7* viewport) override;
    HRESULT Clear(uint32_t rectCount, const DDRect* rects, uint32_t flags, uint32_t color, float z,
                  uint32_t stencil) override;
    HRESULT SetRenderTarget(IDirectDrawSurface* surface, uint32_t flags) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT SetRenderState(uint32_t state, uint32_t value) override;
    HRESULT SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) override;
    HRESULT SetTexture(uint32_t stage, IDirectDrawSurface* texture) override;
    HRESULT DrawPrimitive(uint32_t primitiveType, uint32_t vertexFormat, const void* vertices,
                          uint32_t vertexCount, uint32_t flags) override;

    // Flushes pending drawing into the surface's memory (the paired surface calls it).
    void SyncTargetToMemory();

private:
    ~SdlDirect3DDevice() override;

    bool PrepareTarget();
    HRESULT ApplyBlendMode(SDL_Texture* texture);
    HRESULT PrepareTexture(SDL_Texture*& texture);
    HRESULT DrawLineStrip(const struct D3DTLVertex* vertices, uint32_t count);

    std::atomic<uint32_t> mReferences{1};
    SDL_Renderer* mRenderer = nullptr;
    MemorySurface* mTarget = nullptr;
    SDL_Texture* mRenderTarget = nullptr;
    SDL_Texture* mUpload = nullptr; // memory copy -> render target
    std::shared_ptr<SdlDeviceLink> mLink;
    // The render target holds drawing that the memory copy lacks.
    bool mTargetAhead = false;
    // The memory copy's change count that the render target shows.
    uint64_t mTargetSyncedCount = ~uint64_t{0};
    bool mInScene = false;

    bool mAlphaBlend = false;
    uint32_t mSourceBlend = 2;      // D3DBLEND_ONE
    uint32_t mDestinationBlend = 1; // D3DBLEND_ZERO
    bool mLinearFilter = false;
    MemorySurface* mTexture = nullptr; // bound to stage 0, with a reference
    D3DViewport7 mViewport;
};

} // namespace Platform
