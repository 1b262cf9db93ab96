// The display: initialisation for a window or full screen, presentation, the tables of the
// pixel format, and the registry of surface images.
#include "framework/graphics/display/DDInterface.h"

#include "framework/graphics/d3d/D3DInterface.h"
#include "framework/graphics/d3d/D3DTester.h"
#include "framework/graphics/d3d/DirectXErrorString.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/DisplayHost.h"
#include "framework/util/StringUtils.h"
#include "platform/display/DisplaySystem.h"
#include "platform/log/Log.h"
#include "platform/window/WindowService.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace Kite {

// Brings up a DirectDraw display, either in a window or in exclusive full screen, and tears it
// down again. Init first cleans up, creates the display object, settles whether 3D is used, and
// then builds the primary surface, the draw surface, the cursor areas, the pixel format tables and
// the screen image, with the 3D layer last. Later steps read what earlier ones stored in the
// members, so their order matters. The recursive display lock guards the shared surfaces and lets
// locked methods call each other. Cleanup can run at any stage, because it copes with members that
// were never created.
bool gStandardRGBOrder = false;

namespace {

using Platform::HRESULT;

// Clearing the pointer along with the reference lets Cleanup run repeatedly, and lets later code
// use null as the sign that the object does not exist.
template <typename Interface> void ReleaseInterface(Interface*& object)
{
    if (object) {
        object->Release();
        object = nullptr;
    }
}

Platform::SurfaceDescription Describe(uint32_t flags, uint32_t caps, int width = 0, int height = 0)
{
    Platform::SurfaceDescription description;
    description.mSize = 124;
    description.mFlags = flags;
    description.mCaps = caps;
    description.mWidth = width;
    description.mHeight = height;
    return description;
}

// The table has room for the sum of two full channel values, so additive drawing can look up a sum
// without comparing. With 5 bits the maximum is 31 and there are 63 entries: index 62, which is 31
// + 31, gives 31, and so does index 40.
std::vector<uint32_t> ClampTable(int bits)
{
    // Shifting a 32-bit value by 32 is undefined, so large bit counts take a fixed maximum.
    const uint32_t maximum = bits >= 31 ? 0x7FFFFFFFu : (1u << bits) - 1;
    std::vector<uint32_t> table(static_cast<size_t>(maximum) * 2 + 1);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = std::min<uint32_t>(static_cast<uint32_t>(i), maximum);
    return table;
}

// Scales an 8-bit channel value straight into its place in the pixel, so no shift is needed
// afterwards. With the mask 0xF800, entry 128 is 128 x 63488 / 255 = 31868 (0x7C7C), and masking
// leaves 0x7800; entry 255 gives the whole mask.
void ConversionTable(uint32_t (&table)[256], uint32_t mask)
{
    for (uint32_t i = 0; i < 256; ++i)
        table[i] = (i * mask / 255) & mask;
}

} // namespace

DDInterface::DDInterface(DisplayHost* app) : mApp(app)
{
    mD3DInterface = std::make_unique<D3DInterface>();
    Platform::DisplaySystem& system = Platform::GetDisplaySystem();
    // Either lookup may yield null. Init tests both pointers and prefers the newer entry point.
    mDirectDrawCreate = reinterpret_cast<Platform::DirectDrawCreateFunction>(
        system.FindEntryPoint("DirectDrawCreate"));
    mDirectDrawCreateEx = reinterpret_cast<Platform::DirectDrawCreateExFunction>(
        system.FindEntryPoint("DirectDrawCreateEx"));
}

DDInterface::~DDInterface()
{
    Cleanup();
    // Images the application still holds keep their pictures in memory from now on.
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    // The loop walks a copy, so a RemoveDDImage call made while an image detaches cannot
    // invalidate the iterator.
    const std::set<DDImage*> images = mDDImageSet;
    for (DDImage* image : images)
        image->DetachFromDisplay();
    mDDImageSet.clear();
    mD3DInterface.reset();
    mD3DTester.reset();
}

std::string DDInterface::Get3DFailureReason() const
{
    return mD3DTester ? mD3DTester->GetFailureReason() : std::string();
}

std::string DDInterface::Get3DWarning() const
{
    return mD3DTester ? mD3DTester->GetWarning() : std::string();
}

bool DDInterface::Had3DRuntimeFailure() const
{
    // The flag is a global of the 3D layer, so it is not tied to this display object and Cleanup
    // here does not reset it.
    return gD3DRenderTargetFailed;
}

bool DDInterface::Is3DVerdictNew() const
{
    return mD3DTester && mD3DTester->IsNewVerdict();
}

void DDInterface::RestoreDisplayMode()
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    if (mDD)
        mDD->RestoreDisplayMode();
}

Image* DDInterface::GetScreenImage()
{
    return mScreenImage.get();
}

// On failure in 3D the caller's width, height and pixels are left untouched, because they are
// written only once the lock has succeeded and the format is known to be readable.
bool DDInterface::ReadDrawSurface(int& width, int& height, std::vector<uint32_t>& pixels)
{
    if (!mIs3D)
        return DisplayInterface::ReadDrawSurface(width, height, pixels);
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    if (mDrawSurface == nullptr || mWidth <= 0 || mHeight <= 0)
        return false;
    Platform::SurfaceDescription surface;
    if (Platform::Failed(mDrawSurface->Lock(nullptr, &surface, Platform::DDLOCK_WAIT)))
        return false;
    const bool readable =
        surface.mPixels != nullptr && (surface.mBitsPerPixel == 16 || surface.mBitsPerPixel == 32);
    if (readable) {
        width = mWidth;
        height = mHeight;
        // The buffer starts as opaque black, one 32-bit value per pixel, before the surface is
        // read into it.
        pixels.assign(static_cast<size_t>(width) * height, 0xFF000000u);
        DDImage::ReadSurfacePixels(surface, *this, width, height, pixels.data());
    }
    // The unlock also runs for an unreadable format, since the lock was taken before the format
    // could be checked.
    mDrawSurface->Unlock(nullptr);
    return readable;
}

bool DDInterface::CheckResult(HRESULT result, const std::string& callName)
{
    // Any non-negative result counts as success, not just DD_OK. Success leaves the stored message
    // alone, so an earlier error stays readable until Init clears it.
    if (result >= 0)
        return false;
    mErrorString = callName + ": " + GetDirectXErrorString(result);
    return true;
}

void DDInterface::PrintSize(const char* format, int width, int height, const AspectRatio& aspect)
{
    // The casts match the %lu fields of the format strings; the two aspect numbers are printed as
    // plain integers.
    Platform::DebugOutput(FormatString(format, static_cast<unsigned long>(width),
                                       static_cast<unsigned long>(height), aspect.mNumerator,
                                       aspect.mDenominator));
}

// Creates the surface through the newer interface if there is one, but always hands back the
// first-version interface, so the rest of the class deals with one surface type. On every failure
// the caller's pointer ends up null. On success the caller owns one reference.
HRESULT DDInterface::CreateSurface(Platform::SurfaceDescription* description,
                                   Platform::IDirectDrawSurface** surface)
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    *surface = nullptr;
    if (!mDD)
        return Platform::DDERR_NOTINITIALIZED;
    // Surfaces of no pixels are refused before anything is allocated.
    const bool sized = (description->mFlags & (Platform::DDSD_WIDTH | Platform::DDSD_HEIGHT)) != 0;
    // The size is checked only if the flags say it is given. A primary surface is described
    // without one, and its zero width and height must not be refused.
    if (sized && (description->mWidth < 1 || description->mHeight < 1))
        return Platform::DDERR_INVALIDPARAMS;

    HRESULT result = Platform::DD_OK;
    if (mDD7) {
        Platform::IDirectDrawSurface* surface7 = nullptr;
        result = mDD7->CreateSurface(description, &surface7, nullptr);
        if (Platform::Failed(result))
            return result;
        void* first = nullptr;
        result = surface7->QueryInterface(Platform::InterfaceId::IDirectDrawSurface, &first);
        // QueryInterface added a reference of its own, so this one is dropped whether or not the
        // query succeeded; otherwise the surface would leak.
        surface7->Release();
        if (Platform::Failed(result))
            return result;
        *surface = static_cast<Platform::IDirectDrawSurface*>(first);
    } else {
        // The size is changed in a copy because callers may reuse their description, as
        // InitSurfaces does for the two cursor areas.
        Platform::SurfaceDescription first = *description;
        first.mSize = 108;
        result = mDD->CreateSurface(&first, surface, nullptr);
        if (Platform::Failed(result))
            return result;
    }

    // While the primary surface itself is being created there is no stored one yet, so the new
    // surface is asked for its own format. Afterwards each call checks the primary's format again.
    Platform::IDirectDrawSurface* primary = mPrimarySurface ? mPrimarySurface : *surface;
    Platform::SurfaceDescription format;
    format.mSize = 108;
    format.mFlags = Platform::DDSD_PIXELFORMAT;
    if (Platform::Succeeded(primary->GetSurfaceDesc(&format))) {
        gStandardRGBOrder =
            format.mBlueMask < format.mGreenMask && format.mGreenMask < format.mRedMask;
        if (format.mBitsPerPixel != 16 && format.mBitsPerPixel != 32) {
            // The new surface is released before the refusal, so the caller has nothing to clean
            // up. InitWindowed turns this particular error into its own result code.
            ReleaseInterface(*surface);
            return Platform::DDERR_INVALIDPIXELFORMAT;
        }
    }
    return result;
}

// A surface that is null or cannot be locked is skipped without an error, so clearing never makes
// initialisation fail.
void DDInterface::ClearSurface(Platform::IDirectDrawSurface* surface)
{
    if (!surface)
        return;
    Platform::SurfaceDescription locked;
    locked.mSize = 124;
    if (Platform::Failed(
            surface->Lock(nullptr, &locked, Platform::DDLOCK_WAIT | Platform::DDLOCK_WRITEONLY)))
        return;
    // Only the visible bytes of a row are zeroed, while rows are stepped by the pitch, which may
    // be larger. A row of 640 pixels at 16 bits is 1280 bytes, whatever the pitch is.
    const size_t rowBytes = static_cast<size_t>(locked.mWidth) * (locked.mBitsPerPixel / 8);
    for (int y = 0; y < locked.mHeight; ++y)
        std::memset(static_cast<uint8_t*>(locked.mPixels) + static_cast<size_t>(y) * locked.mPitch,
                    0, rowBytes);
    surface->Unlock(nullptr);
}

// Releases dependants before what they are built on: the 3D layer first, then the images, the
// surfaces and at last the display objects. The 3D tester and mIs3D are kept, so a later Init does
// not repeat the hardware test.
void DDInterface::Cleanup()
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    // Cleared under the lock, so PresentChangedPrimary on another thread sees either a complete
    // display or none.
    mInitialized = false;
    if (mD3DInterface)
        mD3DInterface->Cleanup();
    mOldCursorAreaImage.reset();
    mNewCursorAreaImage.reset();
    ReleaseInterface(mOldCursorArea);
    ReleaseInterface(mNewCursorArea);
    mHasOldCursorArea = false;
    mScreenImage.reset();
    ReleaseInterface(mDrawSurface);
    ReleaseInterface(mSecondarySurface);
    ReleaseInterface(mPrimarySurface);
    if (mDD) {
        // Gives up exclusive mode while the display object still exists to do it.
        mDD->SetCooperativeLevel(mHWnd, Platform::DDSCL_NORMAL);
        ReleaseInterface(mDD);
    }
    ReleaseInterface(mDD7);
}

// Runs the 3D test at most once in the life of this object, and returns true only for the call
// that ran it. An existing tester, no application, or settings that ask for neither detection nor
// a test make it return false with mIs3D unchanged.
bool DDInterface::DetectHardwareAcceleration(Platform::WindowHandle window)
{
    if (mD3DTester || !mApp)
        return false;
    const DisplaySettings settings = mApp->GetDisplaySettings();
    if (!(settings.mAutoDetect3D || settings.mRun3DTest))
        return false;
    mD3DTester = std::make_unique<D3DTester>();
    mD3DTester->mApp = mApp;
    mD3DTester->mMinVidMemory = static_cast<unsigned>(settings.mMinVideoMemoryMB);
    mD3DTester->mRecVidMemory = static_cast<unsigned>(settings.mRecVideoMemoryMB);
    mD3DTester->RunTest(mDD7, window);
    const bool failed = !mD3DTester->GetFailureReason().empty();
    const bool warned = !mD3DTester->GetWarning().empty();
    // Detection switches 3D on only for a result with no failure and no warning. A failure always
    // switches it off, while a warning does so only if the verdict is new. With an old verdict
    // that merely warns, mIs3D keeps the value it had, such as one set through Set3D.
    if (settings.mAutoDetect3D && !failed && !warned)
        mIs3D = true;
    if (failed)
        mIs3D = false;
    if (mD3DTester->IsNewVerdict() && (failed || warned))
        mIs3D = false;
    return true;
}

// Can be called again to change mode, since it releases the previous display first. A failure
// returns a result code and leaves mInitialized false; whatever was created by then stays until
// the next Cleanup, which the next Init or the destructor runs.
int DDInterface::Init(Platform::WindowHandle window, bool windowed)
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    mInitialized = false;
    Cleanup();
    mErrorString.clear();

    // The display object, from the newer entry point when it exists.
    HRESULT createResult = Platform::DD_OK;
    if (mDirectDrawCreateEx) {
        void* object = nullptr;
        HRESULT result =
            mDirectDrawCreateEx(nullptr, &object, Platform::InterfaceId::IDirectDraw7, nullptr);
        // Failures of the newer entry point return at once, but the result of the older one is
        // kept in createResult and checked only after the sizes below have been stored.
        if (CheckResult(result, "DirectDrawCreateEx"))
            return RESULT_DD_CREATE_FAIL;
        mDD7 = static_cast<Platform::IDirectDraw7*>(object);
        void* first = nullptr;
        // Both interfaces are kept: mDD7 creates surfaces and serves the 3D layer, mDD handles
        // modes, clippers and presentation. Each holds its own reference, and Cleanup releases
        // both.
        result = mDD7->QueryInterface(Platform::InterfaceId::IDirectDraw, &first);
        if (CheckResult(result, "QueryrInterface IID_IDirectDraw"))
            return RESULT_DD_CREATE_FAIL;
        mDD = static_cast<Platform::IDirectDraw*>(first);
    } else if (mDirectDrawCreate) {
        createResult = mDirectDrawCreate(nullptr, &mDD, nullptr);
    } else {
        // Neither entry point: the display module is missing.
        createResult = Platform::DDERR_NODIRECTDRAWSUPPORT;
    }

    // Must come before the surfaces are made, because mIs3D decides their capabilities. The tester
    // is read only after a true result, which means it has just been created. The application is
    // told of any new verdict, including a good one.
    if (DetectHardwareAcceleration(window) && mD3DTester->IsNewVerdict() && mApp)
        mApp->OnDisplayWarning();

    mHWnd = window;
    // Without an application: the default settings (640 x 480).
    const DisplaySettings settings = mApp ? mApp->GetDisplaySettings() : DisplaySettings();
    mWidth = settings.mWidth;
    mHeight = settings.mHeight;
    mAspect.Set(mWidth, mHeight);
    Platform::GetDisplaySystem().GetDesktopSize(mDesktopWidth, mDesktopHeight);
    mDesktopAspect.Set(mDesktopWidth, mDesktopHeight);

    // Starts from an uncorrected aspect each time, so nothing remains from an earlier Init.
    // InitWindowed or InitFullScreen replaces these values when the picture has to be widened.
    mIsWidescreen = false;
    mDisplayWidth = mWidth;
    mDisplayHeight = mHeight;
    mDisplayAspect = mAspect;
    mPresentationRect = Rect(0, 0, mWidth, mHeight);
    if (mApp) {
        mApp->SetScreenRect(mPresentationRect);
        mFullscreenBits = settings.mFullScreenDepth;
    }
    mIsWindowed = windowed;
    mHasOldCursorArea = false;
    PrintSize("Application requests %4lu x %4lu [%2d:%2d]\n", mWidth, mHeight, mAspect);

    // The second test catches a call that reports success but delivers no object. With mDD7
    // present, mDD was already obtained above.
    if (!mDD7 && (CheckResult(createResult, "DirectDrawCreate") || !mDD))
        return RESULT_DD_CREATE_FAIL;

    const int result = InitSurfaces(window, windowed);
    if (result != RESULT_OK)
        return result;

    // Counts successful starts only; HasPresentedFrame needs at least one.
    mInitCount++;
    mInitialized = true;
    return RESULT_OK;
}

// Uses mWidth and mHeight as the old client size, so it has to run before they are replaced by the
// display size.
void DDInterface::GrowWindow(Platform::WindowHandle window)
{
    // The window grows about its centre to the display size.
    Platform::WindowService& windows = Platform::GetWindowService();
    int originX = 0;
    int originY = 0;
    if (!windows.GetClientOrigin(window, originX, originY)) {
        originX = 0;
        originY = 0;
    }
    Platform::WindowRect client;
    // Half of the extra width goes to each side. Growing from 640 to 853 moves the client's left
    // edge by 213 / 2 = 106 pixels.
    client.mX = originX - (mDisplayWidth - mWidth) / 2;
    client.mY = originY - (mDisplayHeight - mHeight) / 2;
    client.mWidth = mDisplayWidth;
    client.mHeight = mDisplayHeight;
    const Platform::WindowRect frame = windows.FrameForClient(client);
    // The outer frame is kept from starting at a negative coordinate, so near the left or top edge
    // the window is no longer centred on its old place.
    windows.Move(window, std::max(frame.mX, 0), std::max(frame.mY, 0));
    Platform::GetDisplaySystem().SetClientSize(window, mDisplayWidth, mDisplayHeight);
}

// Shared by both modes, which pass their own call names for the error message. The primary surface
// must exist already, as the clipper is attached to it.
int DDInterface::CreateDrawSurfaceAndClipper(Platform::WindowHandle window,
                                             const char* drawSurfaceCall, const char* clipperCall)
{
    // In 3D the draw surface is a render target in video memory. In 2D it lies in system memory,
    // where software drawing reads and writes it directly.
    Platform::SurfaceDescription draw =
        Describe(Platform::DDSD_CAPS | Platform::DDSD_WIDTH | Platform::DDSD_HEIGHT,
                 mIs3D ? Platform::DDSCAPS_OFFSCREENPLAIN | Platform::DDSCAPS_VIDEOMEMORY |
                             Platform::DDSCAPS_3DDEVICE
                       : Platform::DDSCAPS_OFFSCREENPLAIN | Platform::DDSCAPS_SYSTEMMEMORY,
                 mWidth, mHeight);
    if (CheckResult(CreateSurface(&draw, &mDrawSurface), drawSurfaceCall))
        return RESULT_SURFACE_FAIL;

    Platform::IDirectDrawClipper* clipper = nullptr;
    if (CheckResult(mDD->CreateClipper(0, &clipper, nullptr), clipperCall))
        return RESULT_FAIL;
    // If the clipper cannot be bound to the window, it is simply not attached and initialisation
    // goes on.
    if (Platform::Succeeded(clipper->SetHWnd(0, window)))
        mPrimarySurface->SetClipper(clipper);
    // The primary surface holds its own reference to an attached clipper, so the local one is
    // dropped here.
    clipper->Release();
    return RESULT_OK;
}

int DDInterface::InitWindowed(Platform::WindowHandle window)
{
    AspectRatio forced;
    const DisplaySettings settings = mApp ? mApp->GetDisplaySettings() : DisplaySettings();
    if (mApp) {
        forced.mNumerator = settings.mForcedAspectNumerator;
        forced.mDenominator = settings.mForcedAspectDenominator;
    }
    Platform::DebugOutput(FormatString("Hack aspect is                   [%2d:%2d]\n",
                                       forced.mNumerator, forced.mDenominator));
    // Widening needs an application that forces a ratio wider than the design's; the zero test
    // protects the division below. Forcing 16:9 on 640 x 480 gives a display width of 16 x 480 / 9
    // = 853.
    if (mApp && settings.mForceAspect && forced.IsWiderThan(mAspect) && forced.mDenominator != 0) {
        mIsWidescreen = true;
        mDisplayWidth = forced.mNumerator * mHeight / forced.mDenominator;
        mDisplayHeight = mHeight;
        mDisplayAspect = forced;
        GrowWindow(window);
        // A widescreen application draws across the whole widened area, so its draw size changes.
        // Otherwise the draw size stays as designed and the picture is centred: 640 within 853
        // starts at x = 106.
        if (settings.mWidescreen) {
            mWidth = mDisplayWidth;
            mHeight = mDisplayHeight;
            mAspect = mDisplayAspect;
            mPresentationRect = Rect(0, 0, mDisplayWidth, mDisplayHeight);
        } else {
            mPresentationRect = Rect((mDisplayWidth - mWidth) / 2, 0, mWidth, mHeight);
        }
    }
    PrintSize("Window is            %4lu x %4lu [%2d:%2d]\n", mDisplayWidth, mDisplayHeight,
              mDisplayAspect);

    mDD->SetCooperativeLevel(window, Platform::DDSCL_NORMAL);

    Platform::SurfaceDescription primary =
        Describe(Platform::DDSD_CAPS,
                 Platform::DDSCAPS_PRIMARYSURFACE | (mIs3D ? Platform::DDSCAPS_3DDEVICE : 0));
    HRESULT result = CreateSurface(&primary, &mPrimarySurface);
    // An unsupported colour depth gets its own result, so the caller can tell it from other
    // surface failures.
    if (CheckResult(result, "CreateSurface Windowed Primary"))
        return result == Platform::DDERR_INVALIDPIXELFORMAT ? RESULT_INVALID_COLORDEPTH
                                                            : RESULT_SURFACE_FAIL;

    if (const int result = CreateDrawSurfaceAndClipper(window, "CreateSurface Windowed DrawSurface",
                                                       "CreateClipper Windowed");
        result != RESULT_OK)
        return result;
    return RESULT_OK;
}

int DDInterface::InitFullScreen(Platform::WindowHandle window)
{
    PrintSize("Desktop is           %4lu x %4lu [%2d:%2d]\n", mDesktopWidth, mDesktopHeight,
              mDesktopAspect);
    // Full screen is widened only in 3D, where the picture can be scaled to the desktop's size. In
    // 2D the display mode remains the design size.
    if (mIs3D && mDesktopAspect.IsWiderThan(mAspect) && mDesktopHeight > 0 && mHeight > 0) {
        mDisplayWidth = mDesktopWidth;
        mDisplayHeight = mDesktopHeight;
        mDisplayAspect = mDesktopAspect;
        mIsWidescreen = true;
        if (mApp && mApp->GetDisplaySettings().mWidescreen) {
            mAspect = mDesktopAspect;
            // Only the width grows; the design height is kept. With a 16:9 desktop, a height of
            // 480 gives a width of 853, and the result is presented over the whole desktop.
            mWidth = mDesktopAspect.mNumerator * mHeight / mDesktopAspect.mDenominator;
            mPresentationRect = Rect(0, 0, mDesktopWidth, mDesktopHeight);
        } else {
            // Scales the design to the desktop's height and centres it. For 640 x 480 on 1920 x
            // 1080 the width is 640 x 1080 / 480 = 1440, starting at x = 240.
            const int width = mWidth * mDesktopHeight / mHeight;
            mPresentationRect = Rect((mDesktopWidth - width) / 2, 0, width, mDesktopHeight);
        }
    }
    PrintSize("Display is           %4lu x %4lu [%2d:%2d]\n", mDisplayWidth, mDisplayHeight,
              mDisplayAspect);

    // Exclusive access comes first, because the mode change and the flipping primary surface below
    // depend on it.
    if (CheckResult(mDD->SetCooperativeLevel(window, Platform::DDSCL_EXCLUSIVE |
                                                         Platform::DDSCL_FULLSCREEN),
                    "SetCooperativeLevel FullScreen"))
        return RESULT_EXCLUSIVE_FAIL;
    if (CheckResult(mDD->SetDisplayMode(mDisplayWidth, mDisplayHeight, mFullscreenBits),
                    "SetDisplayMode FullScreen"))
        return RESULT_DISPCHANGE_FAIL;

    Platform::SurfaceDescription primary =
        Describe(Platform::DDSD_CAPS | Platform::DDSD_BACKBUFFERCOUNT,
                 Platform::DDSCAPS_PRIMARYSURFACE | Platform::DDSCAPS_FLIP |
                     Platform::DDSCAPS_COMPLEX | (mIs3D ? Platform::DDSCAPS_3DDEVICE : 0));
    // The one back buffer is created together with the primary and fetched below as
    // mSecondarySurface. SetDrawSurfaceInVideoMemory then finds that surface and does not create
    // another.
    primary.mBackBufferCount = 1;
    if (CheckResult(CreateSurface(&primary, &mPrimarySurface), "CreateSurface FullScreen Primary"))
        return RESULT_SURFACE_FAIL;
    if (CheckResult(
            mPrimarySurface->GetAttachedSurface(Platform::DDSCAPS_BACKBUFFER, &mSecondarySurface),
            "GetAttachedSurface"))
        return RESULT_SURFACE_FAIL;
    // Frames may cover only the presentation rectangle, so the side bars would otherwise show
    // whatever the surfaces held. Both are cleared because either can be on screen after a flip.
    if (mIsWidescreen) {
        ClearSurface(mPrimarySurface);
        ClearSurface(mSecondarySurface);
    }

    if (const int result = CreateDrawSurfaceAndClipper(
            window, "CreateSurface FullScreen DrawSurface", "CreateClipper FullScreen");
        result != RESULT_OK)
        return result;

    // Without flipping, the surface that GDI draws to is made the visible one.
    if (mApp && !mApp->GetDisplaySettings().mFlipAllowed)
        mDD->FlipToGDISurface();
    return RESULT_OK;
}

// Depends on the channel bits and masks of the current format, so it must run after SetPixelFormat
// and again whenever the format changes.
void DDInterface::BuildTables()
{
    mRedAddTable = ClampTable(mRedBits);
    mGreenAddTable = ClampTable(mGreenBits);
    mBlueAddTable = ClampTable(mBlueBits);
    ConversionTable(mRedConvTable, static_cast<uint32_t>(mRedMask));
    ConversionTable(mGreenConvTable, static_cast<uint32_t>(mGreenMask));
    ConversionTable(mBlueConvTable, static_cast<uint32_t>(mBlueMask));
}

int DDInterface::InitSurfaces(Platform::WindowHandle window, bool windowed)
{
    const int result = windowed ? InitWindowed(window) : InitFullScreen(window);
    if (result != RESULT_OK)
        return result;
    PrintSize("Draw buffer is       %4lu x %4lu [%2d:%2d]\n", mWidth, mHeight, mAspect);

    // The refresh rate paces the main loop; outside 60 to 100 Hz it is not trusted.
    uint32_t hertz = 0;
    const HRESULT frequency = mDD->GetMonitorFrequency(&hertz);
    mRefreshRate = hertz;
    if (Platform::Failed(frequency) || hertz < 60 || hertz > 100) {
        // A failed query or a low rate becomes 60 and a high one 100: 50 Hz counts as 60, 120 Hz
        // as 100. The rate is therefore never zero in the division below.
        mRefreshRate = Platform::Failed(frequency) || hertz < 60 ? 60 : 100;
        if (mApp)
            mApp->MarkRefreshUnreliable();
    }
    // The division rounds down: 60 Hz gives 16 milliseconds, 75 gives 13 and 100 gives 10.
    mMillisecondsPerFrame = static_cast<int>(1000 / mRefreshRate);

    Platform::SurfaceDescription area =
        Describe(Platform::DDSD_CAPS | Platform::DDSD_WIDTH | Platform::DDSD_HEIGHT,
                 Platform::DDSCAPS_OFFSCREENPLAIN | Platform::DDSCAPS_SYSTEMMEMORY, mCursorWidth,
                 mCursorHeight);
    if (CheckResult(CreateSurface(&area, &mOldCursorArea), "CreateSurface OldCursorArea"))
        return RESULT_SURFACE_FAIL;
    if (CheckResult(CreateSurface(&area, &mNewCursorArea), "CreateSurface NewCursorArea"))
        return RESULT_SURFACE_FAIL;
    // These images wrap the cursor surfaces so that the image drawing code can work on them.
    // Cleanup drops the images before it releases the surfaces.
    mOldCursorAreaImage = std::make_unique<DDImage>(this);
    mOldCursorAreaImage->SetSurface(mOldCursorArea);
    mOldCursorAreaImage->ForceAlphaFlags(false, false);
    mNewCursorAreaImage = std::make_unique<DDImage>(this);
    mNewCursorAreaImage->SetSurface(mNewCursorArea);
    mNewCursorAreaImage->ForceAlphaFlags(false, false);

    Platform::SurfaceDescription format;
    format.mSize = 108;
    format.mFlags = Platform::DDSD_WIDTH | Platform::DDSD_HEIGHT | Platform::DDSD_PIXELFORMAT;
    // The format is read from the primary surface, not assumed from the requested depth, since in
    // a window it is the desktop's.
    if (Platform::Failed(mPrimarySurface->GetSurfaceDesc(&format)) ||
        (format.mBitsPerPixel != 16 && format.mBitsPerPixel != 32))
        return RESULT_INVALID_COLORDEPTH;
    SetPixelFormat(format.mBitsPerPixel, format.mRedMask, format.mGreenMask, format.mBlueMask);
    BuildTables();

    // Applies the stored choice again and makes the new screen image, which the Cleanup at the
    // start of Init had dropped.
    SetDrawSurfaceInVideoMemory(mVideoOnlyDraw);

    // Comes last because the 3D layer takes over the finished draw surface and its final size. It
    // also receives the display lock, so both layers share the same one.
    if (mIs3D && !mD3DInterface->InitFromDisplay(mApp, &DisplayLock(), mDD7, mHWnd, mWidth, mHeight,
                                                 mDrawSurface)) {
        mErrorString = "3D init error: " + gLast3DError;
        return RESULT_3D_FAIL;
    }
    return RESULT_OK;
}

// Can also be called between Inits. The old screen image is destroyed, so a pointer got earlier
// from GetScreenImage must not be used afterwards.
void DDInterface::SetDrawSurfaceInVideoMemory(bool videoMemory)
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    mVideoOnlyDraw = videoMemory;
    // An existing secondary surface, such as the full screen back buffer, is reused. If a new one
    // cannot be created, drawing falls back to the ordinary draw surface.
    if (videoMemory && !mSecondarySurface) {
        Platform::SurfaceDescription video =
            Describe(Platform::DDSD_CAPS | Platform::DDSD_WIDTH | Platform::DDSD_HEIGHT,
                     Platform::DDSCAPS_VIDEOMEMORY, mWidth, mHeight);
        if (Platform::Failed(CreateSurface(&video, &mSecondarySurface)))
            mVideoOnlyDraw = false;
    }
    mScreenImage.reset();
    // Without a display object there is no screen image, and GetScreenImage returns null.
    if (!mDD)
        return;
    mScreenImage = std::make_unique<DDImage>(this);
    mScreenImage->SetSurface(mVideoOnlyDraw ? mSecondarySurface : mDrawSurface);
    mScreenImage->mVideoMemory = mVideoOnlyDraw;
    mScreenImage->mNoLock = mVideoOnlyDraw;
    mScreenImage->ForceAlphaFlags(false, false);
}

// The set holds plain pointers and owns nothing, so an image must be removed before it is
// destroyed. Adding one twice or removing an unknown one has no effect.
void DDInterface::AddDDImage(DDImage* image)
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    mDDImageSet.insert(image);
}

void DDInterface::RemoveDDImage(DDImage* image)
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    mDDImageSet.erase(image);
}

// The caller owns the image. It may outlive this display, whose destructor detaches the images
// still registered.
std::unique_ptr<MemoryImage> DDInterface::NewImage()
{
    return std::make_unique<DDImage>(this);
}

// Takes no lock itself, so callers have to hold it, as PresentChangedPrimary does. Only successful
// presentations are counted.
bool DDInterface::Present(bool onlyWhenChanged)
{
    if (!mDD)
        return false;
    const bool shown = Platform::Succeeded(mDD->PresentPrimary(onlyWhenChanged));
    if (shown)
        ++mPresentCount;
    return shown;
}

void DDInterface::PresentChangedPrimary()
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    // Tested under the lock, so a Cleanup on another thread cannot release the display object
    // during the call. A failed presentation is not reported.
    if (mInitialized)
        Present(true);
}

} // namespace Kite
