/*
 * Draws Direct3D-style calls with an SDL renderer into a render-target texture that is paired with
 * a memory surface. Two marks keep the pair in step: mTargetAhead says the texture holds drawing
 * the memory lacks, and mTargetSyncedCount is the surface's change count when both last agreed.
 * PrepareTarget carries memory changes to the texture before drawing; SyncTargetToMemory carries
 * drawing back when the link is told of an access. SdlDeviceLink, shared with the surfaces, also
 * keeps an SDL texture for each texture surface drawn with. Blend and filter states are only
 * stored when set and take effect in DrawPrimitive, which needs BeginScene first.
 */
#include "platform/d3d/SdlDirect3DDevice.h"

#include "platform/display/Direct3DResults.h"
#include "platform/display/DisplaySystem.h"
#include "platform/display/MemoryPalette.h"
#include "platform/display/MemorySurface.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

namespace Platform {

namespace {

// A channel of a packed pixel, widened to 8 bits by repeating its bits (4 bits x 17, 5 bits
// to 0..255 exactly), so that a texture shows exactly its format's precision.
uint32_t WidenChannel(uint32_t pixel, uint32_t mask, uint32_t missing)
{
    // ConvertTexture passes 255 for alpha and 0 for the colours, so a format without alpha comes
    // out opaque.
    if (mask == 0)
        return missing;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    uint32_t value = (pixel & mask) >> shift;
    if (bits >= 8)
        return value >> (bits - 8);
    uint32_t wide = 0;
    for (int filled = 0; filled < 8; filled += bits)
        wide = (wide << bits) | value;
    // The loop may overshoot 8 bits; keep the top 8 of what it built.
    const int built = ((8 + bits - 1) / bits) * bits;
    // For 5 bits and the value 16, two rounds build the 10 bits 16 * 32 + 16 = 528, and 528 >> 2
    // gives 132; the value 31 gives 1023 >> 2 = 255.
    return wide >> (built - 8);
}

// A texture surface's memory as ARGB8888 rows of `width` pixels.
void ConvertTexture(MemorySurface& surface, std::vector<uint32_t>& out)
{
    const int width = surface.GetWidth();
    const int height = surface.GetHeight();
    const DisplayFormat& format = surface.GetFormat();
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const uint8_t* pixels = surface.Pixels();
    const auto* palette = static_cast<const MemoryPalette*>(surface.GetPalette());
    for (int y = 0; y < height; ++y) {
        // Source rows are stepped by the surface's pitch, which may be more than the pixels need,
        // while the output rows are packed with no gap.
        const uint8_t* row = pixels + static_cast<size_t>(y) * surface.GetPitch();
        uint32_t* to = out.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            if (format.mPaletteIndexed) {
                // Without a palette the indices have no colours, so the texel becomes transparent
                // black.
                if (palette == nullptr) {
                    to[x] = 0;
                    continue;
                }
                const PaletteEntry& entry = palette->Entries()[row[x]];
                to[x] = (uint32_t{entry.mFlags} << 24) | (uint32_t{entry.mRed} << 16) |
                        (uint32_t{entry.mGreen} << 8) | entry.mBlue;
                continue;
            }
            uint32_t pixel = 0;
            if (format.mBitsPerPixel == 16) {
                uint16_t narrow = 0;
                std::memcpy(&narrow, row + x * 2, 2);
                pixel = narrow;
            } else if (format.mBitsPerPixel == 24) {
                pixel = row[x * 3] | (row[x * 3 + 1] << 8) | (uint32_t{row[x * 3 + 2]} << 16);
            } else {
                std::memcpy(&pixel, row + x * 4, 4);
            }
            to[x] = (WidenChannel(pixel, format.mAlphaMask, 255) << 24) |
                    (WidenChannel(pixel, format.mRedMask, 0) << 16) |
                    (WidenChannel(pixel, format.mGreenMask, 0) << 8) |
                    WidenChannel(pixel, format.mBlueMask, 0);
        }
    }
}

SDL_BlendFactor BlendFactor(uint32_t blend)
{
    switch (blend) {
    case D3DBLEND_ZERO:
        return SDL_BLENDFACTOR_ZERO;
    case D3DBLEND_SRCALPHA:
        return SDL_BLENDFACTOR_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    default:
        return SDL_BLENDFACTOR_ONE;
    }
}

bool IsBlendValue(uint32_t value)
{
    return value == D3DBLEND_ZERO || value == D3DBLEND_ONE || value == D3DBLEND_SRCALPHA ||
           value == D3DBLEND_INVSRCALPHA;
}

// An axis-aligned rectangle of one colour, as a 4-vertex strip or fan draws it: its edges and
// the texture coordinates along them.
struct AlignedQuad
{
    float mLeft = 0, mTop = 0, mRight = 0, mBottom = 0;
    float mULeft = 0, mURight = 0, mVTop = 0, mVBottom = 0;
    uint32_t mDiffuse = 0;
};

// Takes the bounding box of the four vertices, then requires each vertex to sit on a different
// corner of it, in one colour and with texture coordinates that depend only on the edge.
// DrawPrimitive can then replace the two triangles with one copy or fill. On false, `quad` may be
// partly filled and must not be used.
bool FindAlignedQuad(uint32_t type, const D3DTLVertex* vertices, uint32_t count, AlignedQuad& quad)
{
    if (count != 4 || (type != D3DPT_TRIANGLESTRIP && type != D3DPT_TRIANGLEFAN))
        return false;
    quad.mLeft = quad.mRight = vertices[0].mX;
    quad.mTop = quad.mBottom = vertices[0].mY;
    for (uint32_t i = 1; i < 4; ++i) {
        quad.mLeft = std::min(quad.mLeft, vertices[i].mX);
        quad.mRight = std::max(quad.mRight, vertices[i].mX);
        quad.mTop = std::min(quad.mTop, vertices[i].mY);
        quad.mBottom = std::max(quad.mBottom, vertices[i].mY);
    }
    // Written as a negation so that a NaN in the first vertex fails too, along with empty boxes.
    if (!(quad.mLeft < quad.mRight && quad.mTop < quad.mBottom))
        return false;
    quad.mDiffuse = vertices[0].mDiffuse;
    int corners[4] = {};
    bool seen[4] = {};
    bool haveU[2] = {};
    bool haveV[2] = {};
    float u[2] = {};
    float v[2] = {};
    for (uint32_t i = 0; i < 4; ++i) {
        const D3DTLVertex& vertex = vertices[i];
        if (vertex.mDiffuse != quad.mDiffuse)
            return false;
        const bool right = vertex.mX == quad.mRight;
        const bool bottom = vertex.mY == quad.mBottom;
        if ((!right && vertex.mX != quad.mLeft) || (!bottom && vertex.mY != quad.mTop))
            return false;
        // Bit 0 is the right edge and bit 1 the bottom: 0 top left, 1 top right, 2 bottom left, 3
        // bottom right. Opposite corners therefore differ in both bits.
        const int corner = (right ? 1 : 0) | (bottom ? 2 : 0);
        if (seen[corner])
            return false;
        seen[corner] = true;
        corners[i] = corner;
        // The texture coordinates must follow the edges: u by column, v by row.
        if (haveU[right] && u[right] != vertex.mU)
            return false;
        if (haveV[bottom] && v[bottom] != vertex.mV)
            return false;
        haveU[right] = haveV[bottom] = true;
        u[right] = vertex.mU;
        v[bottom] = vertex.mV;
    }
    // The two triangles cover the rectangle when a strip's first and last vertices (a fan's
    // first and third) are opposite corners.
    const int last = corners[type == D3DPT_TRIANGLESTRIP ? 3 : 2];
    // A strip in the order 0, 1, 2, 3 gives 0 ^ 3 = 3 and passes; a strip that walks the outline
    // as 0, 1, 3, 2 gives 0 ^ 2 = 2, covers only part of the rectangle and is refused.
    if ((corners[0] ^ last) != 3)
        return false;
    quad.mULeft = u[0];
    quad.mURight = u[1];
    quad.mVTop = v[0];
    quad.mVBottom = v[1];
    return true;
}

// A texture coordinate times the texture's size, when that lands on a whole texel edge.
bool WholeTexel(float coordinate, int size, int& texel)
{
    // With size 64, 0.25 lands on texel 16 and is accepted, while 0.26 gives 16.64 and is not. The
    // edge `size` itself is allowed, as 1.0 is the far side of the texture.
    const double scaled = static_cast<double>(coordinate) * size;
    const double rounded = std::round(scaled);
    if (std::fabs(scaled - rounded) > 1e-3 || rounded < 0 || rounded > size)
        return false;
    texel = static_cast<int>(rounded);
    return true;
}

} // namespace

// What a surface paired with the device tells it. Texture surfaces and the render target
// keep it (shared) beyond the device's life; once the device is gone it only forgets.
class SdlDeviceLink final : public SurfaceObserver
{
public:
    struct Texture
    {
        SDL_Texture* mTexture = nullptr;
        // A new entry starts at the highest count, so that it differs from the surface's count and
        // PrepareTexture uploads the pixels on first use.
        uint64_t mUploadedCount = ~uint64_t{0};
    };

    void BeforeAccess(MemorySurface& surface) override
    {
        // The device lives and dies on the main thread, and only there may it use SDL.
        if (SDL_ThreadID() != mMainThread)
            return;
        // The device is called after the lock is released: SyncTargetToMemory goes on to
        // DestroyFreed, which takes the same mutex, and a std::mutex must not be locked twice by
        // one thread.
        SdlDirect3DDevice* device = nullptr;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (&surface == mTargetSurface)
                device = mDevice;
        }
        if (device)
            device->SyncTargetToMemory();
    }

    void SurfaceFreed(MemorySurface& surface) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const auto found = mTextures.find(&surface);
        if (found == mTextures.end())
            return;
        // No SDL call is made here, so the surface may be freed on another thread; the texture
        // waits for DestroyFreed or Detach on the main one. Erasing the entry keeps a later
        // surface at the same address from finding an old texture.
        if (found->second.mTexture)
            mFreed.push_back(found->second.mTexture);
        mTextures.erase(found);
    }

    // Main thread: destroys the textures of surfaces freed since the last call.
    void DestroyFreed()
    {
        std::vector<SDL_Texture*> freed;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            freed.swap(mFreed);
        }
        for (SDL_Texture* texture : freed)
            SDL_DestroyTexture(texture);
    }

    // Main thread, the device going away: every texture is destroyed, and the surfaces that
    // still point here are forgotten.
    void Detach()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (auto& [surface, texture] : mTextures)
            if (texture.mTexture)
                mFreed.push_back(texture.mTexture);
        mTextures.clear();
        // From here BeforeAccess finds no target and SurfaceFreed no entry, so surfaces that still
        // hold the link can call it without effect.
        mDevice = nullptr;
        mTargetSurface = nullptr;
        for (SDL_Texture* texture : mFreed)
            SDL_DestroyTexture(texture);
        mFreed.clear();
    }

    // Set where the link is built, in the device's constructor, so the thread that makes the
    // device counts as the main one.
    const SDL_threadID mMainThread = SDL_ThreadID();
    // Guards the members below once the surfaces share the link.
    std::mutex mMutex;
    SdlDirect3DDevice* mDevice = nullptr;
    MemorySurface* mTargetSurface = nullptr;
    std::map<MemorySurface*, Texture> mTextures;
    std::vector<SDL_Texture*> mFreed;
};

SdlDirect3DDevice::SdlDirect3DDevice(SDL_Renderer* renderer, MemorySurface* target,
                                     SDL_Texture* renderTarget)
    : mRenderer(renderer), mTarget(target), mRenderTarget(renderTarget),
      mLink(std::make_shared<SdlDeviceLink>())
{
    mTarget->AddRef();
    mLink->mDevice = this;
    mLink->mTargetSurface = mTarget;
    mTarget->SetObserver(mLink);
    mViewport.mWidth = static_cast<uint32_t>(mTarget->GetWidth());
    mViewport.mHeight = static_cast<uint32_t>(mTarget->GetHeight());
    SDL_SetTextureBlendMode(mRenderTarget, SDL_BLENDMODE_NONE);
}

SdlDirect3DDevice::~SdlDirect3DDevice()
{
    // The last drawing stays in the surface's memory.
    SyncTargetToMemory();
    // If this frees the surface, SurfaceFreed queues its SDL texture in the link, and Detach below
    // destroys it. Detach holds the link's mutex, which SurfaceFreed also takes, so the release
    // comes before it and not inside it.
    if (mTexture)
        mTexture->Release();
    // Another device may have put its own link on the surface since; that one is left in place.
    if (mTarget->GetObserver() == mLink.get())
        mTarget->SetObserver(nullptr);
    mLink->Detach();
    if (SDL_GetRenderTarget(mRenderer) == mRenderTarget)
        SDL_SetRenderTarget(mRenderer, nullptr);
    SDL_DestroyTexture(mRenderTarget);
    if (mUpload)
        SDL_DestroyTexture(mUpload);
    mTarget->Release();
}

uint32_t SdlDirect3DDevice::Release()
{
    const uint32_t left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT SdlDirect3DDevice::GetCaps(D3DDeviceDesc7* caps)
{
    if (caps == nullptr)
        return DDERR_INVALIDPARAMS;
    if (const HRESULT result = GetDisplaySystem().CallResult("GetCaps"); Failed(result))
        return result;
    SDL_RendererInfo info;
    int maxWidth = 0;
    int maxHeight = 0;
    if (SDL_GetRendererInfo(mRenderer, &info) == 0) {
        maxWidth = info.max_texture_width;
        maxHeight = info.max_texture_height;
    }
    *caps = D3DDeviceDesc7{};
    caps->mMinTextureWidth = 1;
    caps->mMinTextureHeight = 1;
    // A renderer that states no limit (the software one) gets 1024.
    caps->mMaxTextureWidth = static_cast<uint32_t>(maxWidth > 0 ? maxWidth : 1024);
    caps->mMaxTextureHeight = static_cast<uint32_t>(maxHeight > 0 ? maxHeight : 1024);
    caps->mMaxTextureAspectRatio = 0;
    caps->mTriangleTextureCaps = 0; // no alpha in palettes: the renderer has no palettes
    return DD_OK;
}

HRESULT SdlDirect3DDevice::EnumTextureFormats(EnumTextureFormatsCallback callback, void* context)
{
    if (callback == nullptr)
        return DDERR_INVALIDPARAMS;
    if (const HRESULT result = GetDisplaySystem().CallResult("EnumTextureFormats"); Failed(result))
        return result;
    // The callback sees ARGB8888 first and ARGB4444 second. The records live on the stack, so a
    // pointer kept beyond the callback is no longer valid once this method returns.
    DDPixelFormat formats[2];
    formats[0].mFlags = DDPF_RGB | DDPF_ALPHAPIXELS;
    formats[0].mRGBBitCount = 32;
    formats[0].mRGBAlphaBitMask = 0xFF000000;
    formats[0].mRBitMask = 0x00FF0000;
    formats[0].mGBitMask = 0x0000FF00;
    formats[0].mBBitMask = 0x000000FF;
    formats[1].mFlags = DDPF_RGB | DDPF_ALPHAPIXELS;
    formats[1].mRGBBitCount = 16;
    formats[1].mRGBAlphaBitMask = 0xF000;
    formats[1].mRBitMask = 0x0F00;
    formats[1].mGBitMask = 0x00F0;
    formats[1].mBBitMask = 0x000F;
    for (DDPixelFormat& format : formats)
        if (callback(&format, context) == D3DENUMRET_CANCEL)
            break;
    return DD_OK;
}

HRESULT SdlDirect3DDevice::SetViewport(const D3DViewport7* viewport)
{
    if (viewport == nullptr)
        return DDERR_INVALIDPARAMS;
    if (const HRESULT result = GetDisplaySystem().CallResult("SetViewport"); Failed(result))
        return result;
    // Added in 64 bits: in 32 bits an offset of 0xFFFFFFFF plus a width of 2 would wrap to 1 and
    // pass.
    if (uint64_t{viewport->mX} + viewport->mWidth > static_cast<uint64_t>(mTarget->GetWidth()) ||
        uint64_t{viewport->mY} + viewport->mHeight > static_cast<uint64_t>(mTarget->GetHeight()))
        return DDERR_INVALIDPARAMS;
    mViewport = *viewport;
    return DD_OK;
}

HRESULT SdlDirect3DDevice::Clear(uint32_t rectCount, const DDRect* rects, uint32_t flags,
                                 uint32_t color, float z, uint32_t stencil)
{
    (void)z;
    (void)stencil;
    if (const HRESULT result = GetDisplaySystem().CallResult("Clear"); Failed(result))
        return result;
    if ((flags & D3DCLEAR_TARGET) == 0 || (rectCount > 0 && rects == nullptr))
        return DDERR_INVALIDPARAMS;
    // Brings changed memory into the texture first, so that clearing a few rectangles leaves the
    // rest of the picture as the surface has it.
    if (!PrepareTarget())
        return DDERR_GENERIC;
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, static_cast<uint8_t>(color >> 16),
                           static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color),
                           static_cast<uint8_t>(color >> 24));
    int failed = 0;
    if (rectCount == 0) {
        failed = SDL_RenderClear(mRenderer);
    } else {
        for (uint32_t i = 0; i < rectCount; ++i) {
            const SDL_Rect rect{rects[i].mLeft, rects[i].mTop, rects[i].mRight - rects[i].mLeft,
                                rects[i].mBottom - rects[i].mTop};
            // A rectangle that fails does not stop the others; the call reports the failure at the
            // end. The texture counts as ahead either way, as some may have been drawn.
            failed |= SDL_RenderFillRect(mRenderer, &rect);
        }
    }
    mTargetAhead = true;
    return failed == 0 ? DD_OK : DDERR_GENERIC;
}

HRESULT SdlDirect3DDevice::SetRenderTarget(IDirectDrawSurface* surface, uint32_t flags)
{
    (void)flags;
    if (const HRESULT result = GetDisplaySystem().CallResult("SetRenderTarget"); Failed(result))
        return result;
    // The device draws into the surface it was made on.
    if (surface != mTarget)
        return DDERR_INVALIDPARAMS;
    return DD_OK;
}

HRESULT SdlDirect3DDevice::BeginScene()
{
    if (const HRESULT result = GetDisplaySystem().CallResult("BeginScene"); Failed(result))
        return result;
    if (mInScene)
        return D3DERR_SCENE_IN_SCENE;
    mLink->DestroyFreed();
    mInScene = true;
    return DD_OK;
}

HRESULT SdlDirect3DDevice::EndScene()
{
    if (const HRESULT result = GetDisplaySystem().CallResult("EndScene"); Failed(result))
        return result;
    if (!mInScene)
        return D3DERR_SCENE_NOT_IN_SCENE;
    mInScene = false;
    // Hands the batched commands to the driver. The surface's memory is not written here; that
    // waits for SyncTargetToMemory.
    SDL_RenderFlush(mRenderer);
    return DD_OK;
}

HRESULT SdlDirect3DDevice::SetRenderState(uint32_t state, uint32_t value)
{
    if (const HRESULT result = GetDisplaySystem().CallResult("SetRenderState"); Failed(result))
        return result;
    switch (state) {
    case D3DRENDERSTATE_ALPHABLENDENABLE:
        mAlphaBlend = value != 0;
        return DD_OK;
    case D3DRENDERSTATE_SRCBLEND:
    case D3DRENDERSTATE_DESTBLEND:
        // Only the single value is checked here. The two factors arrive in separate calls, so a
        // pair that cannot be drawn may exist for a moment; ApplyBlendMode judges the pair when
        // something is drawn with blending on.
        if (!IsBlendValue(value))
            return D3DERR_CONFLICTINGRENDERSTATE;
        (state == D3DRENDERSTATE_SRCBLEND ? mSourceBlend : mDestinationBlend) = value;
        return DD_OK;
    // Switching one of these off is accepted without effect; switching it on fails, so the caller
    // learns that it is not there.
    case D3DRENDERSTATE_LIGHTING:
    case D3DRENDERSTATE_DITHERENABLE:
    case D3DRENDERSTATE_SPECULARENABLE:
    case D3DRENDERSTATE_ZWRITEENABLE:
    case D3DRENDERSTATE_ZENABLE:
        // No lighting, dithering, specular colour or depth buffer.
        return value == 0 ? DD_OK : D3DERR_CONFLICTINGRENDERSTATE;
    case D3DRENDERSTATE_CULLMODE:
        return value == D3DCULL_NONE ? DD_OK : D3DERR_CONFLICTINGRENDERSTATE;
    default:
        return DDERR_INVALIDPARAMS;
    }
}

HRESULT SdlDirect3DDevice::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value)
{
    if (const HRESULT result = GetDisplaySystem().CallResult("SetTextureStageState");
        Failed(result))
        return result;
    if (stage != 0)
        return DDERR_INVALIDPARAMS;
    switch (type) {
    case D3DTSS_MINFILTER:
    case D3DTSS_MAGFILTER:
        if (value != D3DTFN_POINT && value != D3DTFN_LINEAR)
            return D3DERR_UNSUPPORTEDTEXTUREFILTER;
        // The renderer has one scale mode per texture; the magnification filter sets it.
        if (type == D3DTSS_MAGFILTER)
            mLinearFilter = value == D3DTFG_LINEAR;
        return DD_OK;
    case D3DTSS_MIPFILTER:
        return value == D3DTFP_NONE || value == D3DTFP_POINT ? DD_OK
                                                             : D3DERR_UNSUPPORTEDTEXTUREFILTER;
    case D3DTSS_ALPHAOP:
        // Texel alpha times diffuse alpha: what the renderer does.
        return value == D3DTOP_MODULATE ? DD_OK : D3DERR_UNSUPPORTEDALPHAOPERATION;
    case D3DTSS_ADDRESSU:
    case D3DTSS_ADDRESSV:
        return value == D3DTADDRESS_CLAMP ? DD_OK : DDERR_INVALIDPARAMS;
    default:
        return DDERR_INVALIDPARAMS;
    }
}

HRESULT SdlDirect3DDevice::SetTexture(uint32_t stage, IDirectDrawSurface* texture)
{
    if (const HRESULT result = GetDisplaySystem().CallResult("SetTexture"); Failed(result))
        return result;
    if (stage != 0)
        return DDERR_INVALIDPARAMS;
    auto* surface = static_cast<MemorySurface*>(texture);
    if (surface && (surface->GetCaps() & DDSCAPS_TEXTURE) == 0)
        return DDERR_INVALIDSURFACETYPE;
    // The new reference is taken before the old one is given up: setting the texture already held
    // would otherwise drop what may be its last reference. A null texture just unbinds.
    if (surface)
        surface->AddRef();
    if (mTexture)
        mTexture->Release();
    mTexture = surface;
    return DD_OK;
}

void SdlDirect3DDevice::SyncTargetToMemory()
{
    mLink->DestroyFreed();
    if (!mTargetAhead)
        return;
    // Cleared before the memory is touched, so that a call coming back here through the link
    // meanwhile would return early.
    mTargetAhead = false;
    if (SDL_GetRenderTarget(mRenderer) != mRenderTarget)
        SDL_SetRenderTarget(mRenderer, mRenderTarget);
    SDL_RenderFlush(mRenderer);
    SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, mTarget->Pixels(),
                         mTarget->GetPitch());
    // Noted after the read, so PrepareTarget does not take these pixels for a change and upload
    // them again.
    mTargetSyncedCount = mTarget->GetChangeCount();
}

// Each draw and clear goes through here. It binds the render target and, when the surface's change
// count has moved, copies the memory over it. A failure leaves the stored count as it was, so the
// next call tries again.
bool SdlDirect3DDevice::PrepareTarget()
{
    if (SDL_GetRenderTarget(mRenderer) != mRenderTarget &&
        SDL_SetRenderTarget(mRenderer, mRenderTarget) != 0)
        return false;
    if (mTargetSyncedCount == mTarget->GetChangeCount())
        return true;
    // The memory copy changed: it goes back into the render target before anything is drawn.
    const int width = mTarget->GetWidth();
    const int height = mTarget->GetHeight();
    if (mUpload == nullptr) {
        mUpload = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, width, height);
        if (mUpload == nullptr)
            return false;
        SDL_SetTextureBlendMode(mUpload, SDL_BLENDMODE_NONE);
    }
    // The copy covers the whole target. It relies on BeforeAccess having read back earlier drawing
    // before the memory was changed, or that drawing would be overwritten.
    if (SDL_UpdateTexture(mUpload, nullptr, mTarget->Pixels(), mTarget->GetPitch()) != 0 ||
        SDL_RenderCopy(mRenderer, mUpload, nullptr, nullptr) != 0)
        return false;
    mTargetSyncedCount = mTarget->GetChangeCount();
    return true;
}

// Turns the two stored factors into an SDL blend mode. It is set on the texture when there is one,
// since copies and textured triangles use the texture's mode, and on the renderer for fills and
// points. With blending off the source replaces the target.
HRESULT SdlDirect3DDevice::ApplyBlendMode(SDL_Texture* texture)
{
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (mAlphaBlend) {
        if (mSourceBlend == D3DBLEND_SRCALPHA && mDestinationBlend == D3DBLEND_INVSRCALPHA) {
            mode = SDL_BLENDMODE_BLEND;
        } else if (mSourceBlend == D3DBLEND_SRCALPHA && mDestinationBlend == D3DBLEND_ONE) {
            mode = SDL_BLENDMODE_ADD;
        } else if (mSourceBlend == D3DBLEND_ONE && mDestinationBlend == D3DBLEND_ONE) {
            // The alpha part uses ZERO for the source and ONE for the target, so the target's
            // alpha is kept while the colours are summed.
            mode = SDL_ComposeCustomBlendMode(
                BlendFactor(mSourceBlend), BlendFactor(mDestinationBlend), SDL_BLENDOPERATION_ADD,
                SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
        } else {
            return D3DERR_CONFLICTINGRENDERSTATE;
        }
    }
    // A renderer with only the predefined modes (the software one) draws (ONE, ONE) as ADD,
    // which is the same for opaque sources.
    const auto apply = [&](SDL_BlendMode blend) {
        return texture ? SDL_SetTextureBlendMode(texture, blend)
                       : SDL_SetRenderDrawBlendMode(mRenderer, blend);
    };
    if (apply(mode) != 0 && apply(SDL_BLENDMODE_ADD) != 0)
        return D3DERR_CONFLICTINGRENDERSTATE;
    return DD_OK;
}

HRESULT SdlDirect3DDevice::PrepareTexture(SDL_Texture*& texture)
{
    texture = nullptr;
    if (mTexture == nullptr)
        return DD_OK;
    // The surface needs this link as its observer, or its freeing would go unnoticed and leave a
    // stale entry in mTextures.
    if (mTexture->GetObserver() != mLink.get())
        mTexture->SetObserver(mLink);
    std::lock_guard<std::mutex> lock(mLink->mMutex);
    // operator[] makes an empty entry for a surface not met before. The lock stays held to the
    // end, so the entry cannot be erased while the reference is in use.
    SdlDeviceLink::Texture& entry = mLink->mTextures[mTexture];
    if (entry.mTexture == nullptr) {
        entry.mTexture =
            SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              mTexture->GetWidth(), mTexture->GetHeight());
        if (entry.mTexture == nullptr)
            return D3DERR_TEXTURE_CREATE_FAILED;
    }
    // Pixels are converted and uploaded only when the surface's change count differs from the
    // uploaded one. The count is stored after success, so a failed upload is tried again at the
    // next draw.
    if (entry.mUploadedCount != mTexture->GetChangeCount()) {
        std::vector<uint32_t> pixels;
        ConvertTexture(*mTexture, pixels);
        if (SDL_UpdateTexture(entry.mTexture, nullptr, pixels.data(), mTexture->GetWidth() * 4) !=
            0)
            return D3DERR_TEXTURE_LOAD_FAILED;
        entry.mUploadedCount = mTexture->GetChangeCount();
    }
    SDL_SetTextureScaleMode(entry.mTexture,
                            mLinearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    texture = entry.mTexture;
    return DD_OK;
}

// Walks each segment pixel by pixel along its longer axis. Leaving out the end point means a joint
// between segments is drawn once, which matters when blending. The whole strip takes the first
// vertex's colour, and its final point is not drawn.
HRESULT SdlDirect3DDevice::DrawLineStrip(const D3DTLVertex* vertices, uint32_t count)
{
    std::vector<SDL_Point> points;
    for (uint32_t i = 0; i + 1 < count; ++i) {
        const D3DTLVertex& from = vertices[i];
        const D3DTLVertex& to = vertices[i + 1];
        const double dx = static_cast<double>(to.mX) - from.mX;
        const double dy = static_cast<double>(to.mY) - from.mY;
        // Each segment without its last pixel; a pixel's centre lies on whole coordinates.
        const int steps =
            static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)) - 1e-6));
        // From (0, 0) to (3, 1) there are 3 steps and the points (0, 0), (1, 0) and (2, 1); (3, 1)
        // begins the next segment. Coinciding vertices give 0 steps, so the division is not
        // reached.
        for (int step = 0; step < steps; ++step) {
            const double t = static_cast<double>(step) / steps;
            points.push_back({static_cast<int>(std::floor(from.mX + dx * t + 0.5)),
                              static_cast<int>(std::floor(from.mY + dy * t + 0.5))});
        }
    }
    if (points.empty())
        return DD_OK;
    const uint32_t color = vertices[0].mDiffuse;
    SDL_SetRenderDrawColor(mRenderer, static_cast<uint8_t>(color >> 16),
                           static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color),
                           static_cast<uint8_t>(color >> 24));
    return SDL_RenderDrawPoints(mRenderer, points.data(), static_cast<int>(points.size())) == 0
               ? DD_OK
               : DDERR_GENERIC;
}

// Checks come first, then the target, the texture and the blend mode are prepared, and the draw
// takes one of three ways: points for lines, a copy or fill for aligned rectangles, and triangles
// for the rest.
HRESULT SdlDirect3DDevice::DrawPrimitive(uint32_t primitiveType, uint32_t vertexFormat,
                                         const void* vertices, uint32_t vertexCount, uint32_t flags)
{
    (void)flags;
    if (const HRESULT result = GetDisplaySystem().CallResult("DrawPrimitive"); Failed(result))
        return result;
    if (!mInScene)
        return D3DERR_SCENE_NOT_IN_SCENE;
    if (vertexFormat != D3DFVF_TLVERTEX)
        return D3DERR_INVALIDVERTEXFORMAT;
    if (vertices == nullptr && vertexCount > 0)
        return DDERR_INVALIDPARAMS;
    const auto* tl = static_cast<const D3DTLVertex*>(vertices);
    if (!PrepareTarget())
        return DDERR_GENERIC;

    if (primitiveType == D3DPT_LINESTRIP) {
        if (const HRESULT result = ApplyBlendMode(nullptr); Failed(result))
            return result;
        mTargetAhead = true;
        return DrawLineStrip(tl, vertexCount);
    }

    std::vector<int> indices;
    switch (primitiveType) {
    case D3DPT_TRIANGLELIST:
        // Vertices left over after the last full triangle are ignored: 7 vertices give 2
        // triangles.
        for (uint32_t i = 0; i + 2 < vertexCount; i += 3)
            indices.insert(indices.end(), {int(i), int(i + 1), int(i + 2)});
        break;
    case D3DPT_TRIANGLESTRIP:
        // Four vertices give 0, 1, 2 and 1, 2, 3. The winding alternates, which makes no
        // difference as SetRenderState accepts no culling.
        for (uint32_t i = 0; i + 2 < vertexCount; ++i)
            indices.insert(indices.end(), {int(i), int(i + 1), int(i + 2)});
        break;
    case D3DPT_TRIANGLEFAN:
        for (uint32_t i = 1; i + 1 < vertexCount; ++i)
            indices.insert(indices.end(), {0, int(i), int(i + 1)});
        break;
    default:
        return D3DERR_INVALIDPRIMITIVETYPE;
    }
    if (indices.empty())
        return DD_OK;

    SDL_Texture* texture = nullptr;
    if (const HRESULT result = PrepareTexture(texture); Failed(result))
        return result;
    if (const HRESULT result = ApplyBlendMode(texture); Failed(result))
        return result;

    // Rectangles that lie on the pixel grid's axes go through the renderer's copy and fill,
    // which map texels and cover pixels exactly (its triangle rasteriser does neither quite).
    AlignedQuad quad;
    if (FindAlignedQuad(primitiveType, tl, vertexCount, quad)) {
        // Shifted by half a pixel as the triangles are: an edge at -0.5 lands on 0, the outer edge
        // of the first pixel.
        const SDL_FRect destination{quad.mLeft + 0.5f, quad.mTop + 0.5f, quad.mRight - quad.mLeft,
                                    quad.mBottom - quad.mTop};
        const uint8_t red = static_cast<uint8_t>(quad.mDiffuse >> 16);
        const uint8_t green = static_cast<uint8_t>(quad.mDiffuse >> 8);
        const uint8_t blue = static_cast<uint8_t>(quad.mDiffuse);
        const uint8_t alpha = static_cast<uint8_t>(quad.mDiffuse >> 24);
        if (texture == nullptr) {
            mTargetAhead = true;
            SDL_SetRenderDrawColor(mRenderer, red, green, blue, alpha);
            return SDL_RenderFillRectF(mRenderer, &destination) == 0 ? DD_OK : DDERR_GENERIC;
        }
        int u1 = 0, u2 = 0, v1 = 0, v2 = 0;
        // The copy takes its source in whole texels, so coordinates that miss the texel edges fall
        // through to the triangles below. Equal edges would make an empty source and fall through
        // too.
        if (WholeTexel(quad.mULeft, mTexture->GetWidth(), u1) &&
            WholeTexel(quad.mURight, mTexture->GetWidth(), u2) &&
            WholeTexel(quad.mVTop, mTexture->GetHeight(), v1) &&
            WholeTexel(quad.mVBottom, mTexture->GetHeight(), v2) && u1 != u2 && v1 != v2) {
            // The source rectangle needs a positive size, so mirrored coordinates become a flip:
            // on a width of 64, u from 1 to 0 gives u1 = 64 and u2 = 0, hence source x 0 with
            // width 64 and a horizontal flip.
            const SDL_Rect source{std::min(u1, u2), std::min(v1, v2), std::abs(u2 - u1),
                                  std::abs(v2 - v1)};
            const int flip =
                (u1 > u2 ? SDL_FLIP_HORIZONTAL : 0) | (v1 > v2 ? SDL_FLIP_VERTICAL : 0);
            SDL_SetTextureColorMod(texture, red, green, blue);
            SDL_SetTextureAlphaMod(texture, alpha);
            mTargetAhead = true;
            const int failed = SDL_RenderCopyExF(mRenderer, texture, &source, &destination, 0,
                                                 nullptr, static_cast<SDL_RendererFlip>(flip));
            // The modulation is kept in the texture, which later draws reuse, so it goes back to
            // neutral.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            return failed == 0 ? DD_OK : DDERR_GENERIC;
        }
    }

    // Here the vertices keep their own colours, and the renderer interpolates them across each
    // triangle.
    std::vector<SDL_Vertex> geometry(vertexCount);
    for (uint32_t i = 0; i < vertexCount; ++i) {
        const D3DTLVertex& from = tl[i];
        SDL_Vertex& to = geometry[i];
        // Pixel centres: whole coordinates here, + 0.5 in the renderer.
        to.position = {from.mX + 0.5f, from.mY + 0.5f};
        to.color = {static_cast<uint8_t>(from.mDiffuse >> 16),
                    static_cast<uint8_t>(from.mDiffuse >> 8), static_cast<uint8_t>(from.mDiffuse),
                    static_cast<uint8_t>(from.mDiffuse >> 24)};
        to.tex_coord = {from.mU, from.mV};
    }
    mTargetAhead = true;
    if (SDL_RenderGeometry(mRenderer, texture, geometry.data(), static_cast<int>(geometry.size()),
                           indices.data(), static_cast<int>(indices.size())) != 0)
        return DDERR_GENERIC;
    return DD_OK;
}

} // namespace Platform
