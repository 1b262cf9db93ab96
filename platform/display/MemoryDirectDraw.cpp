/*
 * Implements the display object over plain memory: it checks requests, creates surfaces, palettes
 * and clippers, and sends the primary surface to a presenter. For full screen the order matters:
 * an exclusive cooperative level, then a display mode, then a flipping primary. A windowed primary
 * takes the client size of the cooperating window instead. PresentPrimary builds the presenter on
 * first need and passes it to the primary. Calls that consult the display system's CallResult do
 * so before changing this object's state, so a scripted failure leaves it as it was.
 */
#include "platform/display/MemoryDirectDraw.h"

#include "platform/d3d/Direct3D.h"
#include "platform/display/DisplaySystem.h"
#include "platform/display/MemoryClipper.h"
#include "platform/display/MemoryPalette.h"
#include "platform/display/MemorySurface.h"

#include <cstddef>

namespace Platform {

namespace {

// The largest surface side accepted; larger requests fail instead of allocating.
constexpr int kMaxSurfaceSide = 16384;

// Applies to display modes and the primary only; CreateSurface also takes 24-bit and 8-bit
// palette-index formats for other surfaces.
bool IsSupportedDepth(int bitsPerPixel)
{
    return bitsPerPixel == 16 || bitsPerPixel == 32;
}

} // namespace

MemoryDirectDraw::~MemoryDirectDraw()
{
    // Gives back only this object's own reference, so a primary the caller still holds outlives
    // the display object.
    if (mPrimary)
        mPrimary->Release();
    // Releasing the display object ends full screen.
    if (mPresenter)
        mPresenter->SetFullScreen(false);
}

uint32_t MemoryDirectDraw::Release()
{
    const uint32_t left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT MemoryDirectDraw::QueryInterface(InterfaceId id, void** out)
{
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (const HRESULT result = GetDisplaySystem().CallResult("QueryInterface"); Failed(result))
        return result;
    if (id == InterfaceId::IDirect3D7) {
        // The runtime arrives already carrying the caller's reference, so no AddRef follows here.
        IDirect3D7* direct3D = GetDisplaySystem().CreateDirect3D(this);
        if (direct3D == nullptr)
            return E_NOINTERFACE;
        *out = direct3D;
        return DD_OK;
    }
    if (id != InterfaceId::IDirectDraw && id != InterfaceId::IDirectDraw7)
        return E_NOINTERFACE;
    AddRef();
    *out = static_cast<IDirectDraw*>(this);
    return DD_OK;
}

HRESULT MemoryDirectDraw::SetCooperativeLevel(WindowHandle window, uint32_t flags)
{
    if (const HRESULT result = GetDisplaySystem().CallResult("SetCooperativeLevel"); Failed(result))
        return result;
    const bool exclusive = (flags & DDSCL_EXCLUSIVE) != 0;
    // The two flags must come together or not at all: DDSCL_NORMAL (0x08) passes as windowed, 0x11
    // passes as full screen, and 0x10 alone fails.
    if (exclusive != ((flags & DDSCL_FULLSCREEN) != 0))
        return DDERR_INVALIDPARAMS;
    // A presenter is made for one window, so a change of window drops it and GetPresenter makes
    // another when next needed. The comparison has to come before mWindow is overwritten.
    if (window != mWindow)
        mPresenter.reset();
    mWindow = window;
    mExclusive = exclusive;
    // An existing presenter switches at once; one made later picks up mExclusive in GetPresenter.
    if (mPresenter)
        mPresenter->SetFullScreen(mExclusive);
    return DD_OK;
}

HRESULT MemoryDirectDraw::SetDisplayMode(int width, int height, int bitsPerPixel)
{
    if (const HRESULT result = GetDisplaySystem().CallResult("SetDisplayMode"); Failed(result))
        return result;
    if (!mExclusive)
        return DDERR_NOEXCLUSIVEMODE;
    if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide ||
        !IsSupportedDepth(bitsPerPixel))
        return DDERR_INVALIDMODE;
    // Only recorded: existing surfaces keep their size, and the next flipping primary takes these
    // dimensions.
    mModeWidth = width;
    mModeHeight = height;
    mModeDepth = bitsPerPixel;
    return DD_OK;
}

HRESULT MemoryDirectDraw::RestoreDisplayMode()
{
    // A zero width marks "no mode set", which makes CreatePrimary refuse a flipping primary.
    // mExclusive stays, so a new mode can be set without cooperating again.
    mModeWidth = 0;
    mModeHeight = 0;
    mModeDepth = 0;
    if (mPresenter)
        mPresenter->SetFullScreen(false);
    return DD_OK;
}

HRESULT MemoryDirectDraw::CreatePrimary(const SurfaceDescription& description,
                                        IDirectDrawSurface** out)
{
    DisplaySystem& system = GetDisplaySystem();
    const DisplayFormat format = system.GetDisplayFormat();
    if (!IsSupportedDepth(format.mBitsPerPixel))
        return DDERR_INVALIDPIXELFORMAT;

    int width = 0;
    int height = 0;
    // DDSCAPS_FLIP alone chooses between the recorded mode's size and the window's client size.
    const bool flipping = (description.mCaps & DDSCAPS_FLIP) != 0;
    if (flipping) {
        if (!mExclusive || mModeWidth == 0)
            return DDERR_NOEXCLUSIVEMODE;
        if ((description.mFlags & DDSD_BACKBUFFERCOUNT) == 0 || description.mBackBufferCount != 1)
            return DDERR_INVALIDPARAMS;
        width = mModeWidth;
        height = mModeHeight;
    } else {
        system.GetClientSize(mWindow, width, height);
    }
    // Also catches a window whose size is unknown, since the SDL system reports that as 0 by 0.
    if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide)
        return DDERR_INVALIDPARAMS;

    auto* primary = new MemorySurface(width, height, format, description.mCaps);
    if (flipping)
        primary->AttachBackBuffer(
            new MemorySurface(width, height, format, DDSCAPS_BACKBUFFER | DDSCAPS_3DDEVICE));
    // The old primary goes only after every check has passed, so a refused request leaves it in
    // place. The new surface's first reference goes to the caller through `out`; the AddRef below
    // takes a second one for mPrimary.
    if (mPrimary)
        mPrimary->Release();
    mPrimary = primary;
    mPrimary->AddRef();
    *out = primary;
    return DD_OK;
}

HRESULT MemoryDirectDraw::CreateSurface(const SurfaceDescription* description,
                                        IDirectDrawSurface** out, void* outer)
{
    if (out == nullptr || description == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    if (const HRESULT result = GetDisplaySystem().CallResult("CreateSurface"); Failed(result))
        return result;
    // The caps field counts only when DDSD_CAPS is set; without it, a primary bit in mCaps is
    // ignored and an ordinary surface is made.
    const uint32_t caps = (description->mFlags & DDSD_CAPS) ? description->mCaps : 0;
    if (caps & DDSCAPS_PRIMARYSURFACE)
        return CreatePrimary(*description, out);

    // Both size bits are needed (0x2 | 0x4 = 0x6); a description with the width bit alone gives
    // 0x4 and fails.
    if ((description->mFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT))
        return DDERR_INVALIDPARAMS;
    const int width = description->mWidth;
    const int height = description->mHeight;
    if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide)
        return DDERR_INVALIDPARAMS;

    // Starts from the display's format; DDSD_PIXELFORMAT replaces the depth and colour masks, and
    // for textures the alpha mask and index flag too.
    DisplayFormat format = GetDisplaySystem().GetDisplayFormat();
    if (description->mFlags & DDSD_PIXELFORMAT) {
        format.mBitsPerPixel = description->mBitsPerPixel;
        format.mRedMask = description->mRedMask;
        format.mGreenMask = description->mGreenMask;
        format.mBlueMask = description->mBlueMask;
        // Alpha and palette indices are texture formats.
        if (caps & DDSCAPS_TEXTURE) {
            format.mAlphaMask =
                (description->mPixelFormatFlags & DDPF_ALPHAPIXELS) ? description->mAlphaMask : 0;
            format.mPaletteIndexed = (description->mPixelFormatFlags & DDPF_PALETTEINDEXED8) != 0;
        }
    }
    // Palette indices are valid at 8 bits only. An indexed 16-bit request makes `indexed` false
    // while the format says true, so it is refused; a plain 8-bit request matches as false on both
    // sides but then fails the depth test.
    const bool indexed = format.mPaletteIndexed && format.mBitsPerPixel == 8;
    if (format.mPaletteIndexed != indexed ||
        (!indexed && format.mBitsPerPixel != 16 && format.mBitsPerPixel != 24 &&
         format.mBitsPerPixel != 32))
        return DDERR_INVALIDPIXELFORMAT;
    auto* surface = new MemorySurface(width, height, format, caps);
    surface->SetCaps2(description->mCaps2);
    *out = surface;
    return DD_OK;
}

HRESULT MemoryDirectDraw::CreateClipper(uint32_t flags, IDirectDrawClipper** out, void* outer)
{
    (void)flags;
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    if (const HRESULT result = GetDisplaySystem().CallResult("CreateClipper"); Failed(result))
        return result;
    *out = new MemoryClipper();
    return DD_OK;
}

HRESULT MemoryDirectDraw::GetMonitorFrequency(uint32_t* hertz)
{
    if (hertz == nullptr)
        return DDERR_INVALIDPARAMS;
    *hertz = 0;
    if (const HRESULT result = GetDisplaySystem().CallResult("GetMonitorFrequency"); Failed(result))
        return result;
    const int rate = GetDisplaySystem().GetRefreshRate();
    // An unknown rate is a failed query.
    if (rate <= 0)
        return DDERR_UNSUPPORTED;
    *hertz = static_cast<uint32_t>(rate);
    return DD_OK;
}

HRESULT MemoryDirectDraw::FlipToGDISurface()
{
    return GetDisplaySystem().CallResult("FlipToGDISurface");
}

Presenter* MemoryDirectDraw::GetPresenter()
{
    // Created late so that it uses the latest window and level. The result can be null if the
    // display system supplies none.
    if (!mPresenter) {
        mPresenter = GetDisplaySystem().CreatePresenter(mWindow);
        if (mPresenter)
            mPresenter->SetFullScreen(mExclusive);
    }
    return mPresenter.get();
}

HRESULT MemoryDirectDraw::PresentPrimary(bool onlyWhenChanged)
{
    if (mPrimary == nullptr)
        return DD_OK;
    // These early returns count as success and avoid creating a presenter when there is nothing to
    // show.
    if (onlyWhenChanged && !mPrimary->HasChanged())
        return DD_OK;
    Presenter* presenter = GetPresenter();
    if (presenter == nullptr)
        return DDERR_NOHWND;
    return mPrimary->Present(*presenter, onlyWhenChanged);
}

HRESULT MemoryDirectDraw::CreatePalette(uint32_t flags, const PaletteEntry* entries,
                                        IDirectDrawPalette** out, void* outer)
{
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    if (const HRESULT result = GetDisplaySystem().CallResult("CreatePalette"); Failed(result))
        return result;
    // Of the flags, only DDPCAPS_8BIT is checked here.
    if ((flags & DDPCAPS_8BIT) == 0 || entries == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = new MemoryPalette(entries);
    return DD_OK;
}

HRESULT MemoryDirectDraw::GetDeviceIdentifier(DDDeviceIdentifier2* identifier, uint32_t flags)
{
    (void)flags;
    if (identifier == nullptr)
        return DDERR_INVALIDPARAMS;
    *identifier = DDDeviceIdentifier2{};
    // The record is cleared before this point, so a failure hands back empty strings rather than
    // stale ones.
    if (const HRESULT result = GetDisplaySystem().CallResult("GetDeviceIdentifier"); Failed(result))
        return result;
    GetDisplaySystem().GetDeviceIdentifier(mWindow, *identifier);
    return DD_OK;
}

HRESULT MemoryDirectDraw::GetAvailableVidMem(const DDSCaps2* caps, uint32_t* total, uint32_t* free)
{
    if (caps == nullptr)
        return DDERR_INVALIDPARAMS;
    if (const HRESULT result = GetDisplaySystem().CallResult("GetAvailableVidMem"); Failed(result))
        return result;
    const uint32_t memory = GetDisplaySystem().GetVideoMemory();
    // Either pointer may be null. Surfaces are not deducted, so free equals total: 256 MB each
    // with the default system.
    if (total)
        *total = memory;
    if (free)
        *free = memory;
    return DD_OK;
}

HRESULT DirectDrawCreate(const void* driver, IDirectDraw** out, void* outer)
{
    (void)driver;
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    if (const HRESULT result = GetDisplaySystem().CallResult("DirectDrawCreate"); Failed(result))
        return result;
    *out = new MemoryDirectDraw();
    return DD_OK;
}

HRESULT DirectDrawCreateEx(const void* driver, void** out, InterfaceId id, void* outer)
{
    (void)driver;
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    if (const HRESULT result = GetDisplaySystem().CallResult("DirectDrawCreateEx"); Failed(result))
        return result;
    // Only the seventh version is offered here. The new object is converted to IDirectDraw* before
    // it becomes void*, so the caller must cast it back to that same type.
    if (id != InterfaceId::IDirectDraw7)
        return E_NOINTERFACE;
    *out = static_cast<IDirectDraw*>(new MemoryDirectDraw());
    return DD_OK;
}

} // namespace Platform
