/*
 * Makes 3D devices on top of SDL's renderer and describes that renderer as a display device.
 * CreateDevice checks the target surface, takes the renderer of the owner's window and pairs the
 * surface with a new render-target texture, which the device then owns. The runtime holds a
 * reference to its owner from construction to destruction, so the window lookup can rely on it.
 * DescribeRendererDevice stands apart: it fills in names and a hash that stays the same while the
 * renderer name, library path and SDL version do.
 */
#include "platform/d3d/SdlDirect3D.h"

#include "platform/d3d/SdlDirect3DDevice.h"
#include "platform/display/DisplaySystem.h"
#include "platform/display/MemoryDirectDraw.h"
#include "platform/display/MemorySurface.h"

#include <SDL.h>
#include <dlfcn.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Platform {

namespace {

void CopyText(char* to, size_t size, const std::string& text)
{
    // Cuts text that is too long, leaving room for the terminator. `size` must be at least 1,
    // since size - 1 would wrap at 0.
    const size_t length = std::min(text.size(), size - 1);
    std::memcpy(to, text.data(), length);
    to[length] = '\0';
}

uint64_t Fnv1a(uint64_t hash, const std::string& text)
{
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    return hash;
}

// The file of the loaded SDL library (its write date is the driver's date).
std::string SdlLibraryPath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&SDL_Init), &info) == 0 || info.dli_fname == nullptr)
        return "libSDL2";
    char resolved[PATH_MAX];
    if (realpath(info.dli_fname, resolved) != nullptr)
        return resolved;
    return info.dli_fname;
}

} // namespace

void DescribeRendererDevice(SDL_Renderer* renderer, DDDeviceIdentifier2& identifier)
{
    SDL_RendererInfo info{};
    std::string name = "none";
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && info.name)
        name = info.name;
    else if (SDL_GetNumRenderDrivers() > 0 && SDL_GetRenderDriverInfo(0, &info) == 0 && info.name)
        name = info.name;
    const std::string description = "SDL " + name;
    const std::string driver = SdlLibraryPath();
    SDL_version version;
    SDL_GetVersion(&version);
    const std::string versionText = std::to_string(version.major) + "." +
                                    std::to_string(version.minor) + "." +
                                    std::to_string(version.patch);
    CopyText(identifier.mDescription, sizeof identifier.mDescription, description);
    CopyText(identifier.mDriver, sizeof identifier.mDriver, driver);
    const std::string all = description + '\n' + driver + '\n' + versionText;
    // Two 64-bit hashes of the same text fill 16 bytes. The second begins with the first one's
    // start value, its halves swapped, and takes one more newline, so that it does not repeat the
    // first.
    const uint64_t low = Fnv1a(0xCBF29CE484222325ull, all);
    const uint64_t high = Fnv1a(0x84222325CBF29CE4ull, all + '\n');
    std::memcpy(identifier.mDeviceIdentifier, &low, 8);
    std::memcpy(identifier.mDeviceIdentifier + 8, &high, 8);
}

SdlDirect3D::SdlDirect3D(IDirectDraw* owner) : mOwner(owner)
{
    if (mOwner)
        mOwner->AddRef();
}

SdlDirect3D::~SdlDirect3D()
{
    if (mOwner)
        mOwner->Release();
}

uint32_t SdlDirect3D::Release()
{
    // The atomic decrement's own result is tested, so just one caller sees 0 and deletes; the
    // private destructor keeps outside code from doing so.
    const uint32_t left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT SdlDirect3D::CreateDevice(InterfaceId deviceType, IDirectDrawSurface* target,
                                  IDirect3DDevice7** out)
{
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (const HRESULT result = GetDisplaySystem().CallResult("CreateDevice"); Failed(result))
        return result;
    if (deviceType != InterfaceId::IDirect3DHALDevice || target == nullptr || mOwner == nullptr)
        return DDERR_INVALIDPARAMS;
    // Surfaces here are all memory surfaces.
    auto* surface = static_cast<MemorySurface*>(target);
    if ((surface->GetCaps() & DDSCAPS_3DDEVICE) == 0)
        return DDERR_INVALIDCAPS;
    if (surface->GetFormat().mBitsPerPixel != 32)
        return DDERR_INVALIDPIXELFORMAT;

    SDL_Renderer* renderer =
        GetDisplaySystem().GetRenderer(static_cast<MemoryDirectDraw*>(mOwner)->GetWindow());
    if (renderer == nullptr)
        return DDERR_NO3D;
    if (!SDL_RenderTargetSupported(renderer))
        return DDERR_NOTEXTUREHW;
    // Creating the texture is the last step that can return an error, so the early returns have
    // nothing to undo.
    SDL_Texture* renderTarget =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                          surface->GetWidth(), surface->GetHeight());
    if (renderTarget == nullptr)
        return DDERR_OUTOFVIDEOMEMORY;
    *out = new SdlDirect3DDevice(renderer, surface, renderTarget);
    return DD_OK;
}

} // namespace Platform
