/*
 * Holds a Direct3D 7 device, publishes its texture limits and formats in globals, then sets the
 * viewport and clears the target. InitWithDevice does this for a device handed to it, while
 * InitFromDisplay remembers the display and reports that no device exists. Both begin with
 * Cleanup, which gives up the device held before, so one object can be initialised again. Results
 * passed to CheckDirect3DResult leave their text in gLast3DError on failure.
 */
#include "framework/graphics/D3DInterface.h"

#include "framework/graphics/D3DTextureFormat.h"
#include "framework/graphics/DirectXErrorString.h"
#include "platform/d3d/Direct3DDevice.h"
#include "platform/display/Direct3DResults.h"

#include <algorithm>
#include <vector>

namespace Kite {

std::string gLast3DError;
bool gD3DRenderTargetFailed = false;
// Cleanup does not reset these, so they describe the last device whose caps were read.
TextureLimits gTextureLimits;
int gTextureFormats = 0;
bool gLinearFilterSet = false;

namespace {

Platform::HRESULT AddTextureFormat(Platform::DDPixelFormat* format, void* context)
{
    // `context` is the vector that InitWithDevice passes to EnumTextureFormats. The format is
    // copied, so the list does not rely on the enumerator's own structure.
    static_cast<std::vector<Platform::DDPixelFormat>*>(context)->push_back(*format);
    return Platform::D3DENUMRET_OK;
}

} // namespace

D3DInterface::~D3DInterface()
{
    Cleanup();
}

bool D3DInterface::InitFromDisplay(DDInterface* display)
{
    Cleanup();
    mDisplay = display;
    return InitDevice();
}

bool D3DInterface::InitDevice()
{
    // No hardware device exists in this build.
    CheckDirect3DResult(Platform::D3DERR_INVALID_DEVICE, "CreateDevice HAL (no 3D device)");
    return false;
}

bool D3DInterface::InitWithDevice(Platform::IDirect3DDevice7* device, int width, int height)
{
    Cleanup();
    // Cleared after Cleanup, so a null device returns false with no error text and with the
    // previous device already released.
    gLast3DError.clear();
    if (!device)
        return false;
    mDevice = device;
    // The object takes a reference of its own, which Cleanup gives back; the caller still owns the
    // one it had.
    mDevice->AddRef();
    mWidth = width;
    mHeight = height;

    Platform::D3DDeviceDesc7 caps;
    if (CheckDirect3DResult(mDevice->GetCaps(&caps), ""))
        return false;
    const auto capsInt = [](uint32_t value) {
        // Capped at 2^30 before the cast: a cap of 0xFFFFFFFF becomes 1073741824 rather than -1.
        return static_cast<int>(std::min<uint32_t>(value, 1u << 30));
    };
    gTextureLimits =
        MakeTextureLimits(capsInt(caps.mMinTextureWidth), capsInt(caps.mMinTextureHeight),
                          capsInt(caps.mMaxTextureWidth), capsInt(caps.mMaxTextureHeight),
                          capsInt(caps.mMaxTextureAspectRatio));

    gLinearFilterSet = false;
    std::vector<Platform::DDPixelFormat> formats;
    mDevice->EnumTextureFormats(AddTextureFormat, &formats);
    gTextureFormats = TextureFormatsFromList(formats, caps.mTriangleTextureCaps);

    Platform::D3DViewport7 viewport;
    // A negative size becomes 0; cast directly, -1 would turn into 4294967295.
    viewport.mWidth = static_cast<uint32_t>(std::max(width, 0));
    viewport.mHeight = static_cast<uint32_t>(std::max(height, 0));
    viewport.mMinZ = 0.0f;
    viewport.mMaxZ = 1.0f;
    mDevice->SetViewport(&viewport);
    // No rectangles means the whole viewport is cleared, so SetViewport has to come first.
    mDevice->Clear(0, nullptr, Platform::D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    return true;
}

void D3DInterface::Cleanup()
{
    if (mDevice) {
        // An open scene is ended while the device is still held, before the reference is given up.
        if (mSceneBegun) {
            mDevice->EndScene();
            gLast3DError.clear();
        }
        mDevice->Release();
        mDevice = nullptr;
    }
    mSceneBegun = false;
}

bool D3DInterface::PreDraw()
{
    return false;
}

void D3DInterface::EndScene()
{
    mSceneBegun = false;
}

void D3DInterface::ApplyDrawMode(int) {}
void D3DInterface::SetLinearFilter(bool) {}

bool D3DInterface::PrepareImageTexture(MemoryImage*)
{
    return false;
}

void D3DInterface::RemoveMemoryImage(MemoryImage*) {}

bool D3DInterface::ReadTextureBits(MemoryImage*)
{
    return false;
}

void D3DInterface::Blt(Image*, float, float, const Rect&, const Color&, int, bool) {}
void D3DInterface::BltFloatClipped(Image*, float, float, const Rect&, const Rect&, const Color&,
                                   int)
{
}
void D3DInterface::BltMirrored(Image*, float, float, const Rect&, const Color&, int) {}
void D3DInterface::StretchBlt(Image*, const Rect&, const Rect&, const Rect&, const Color&, int,
                              bool, bool)
{
}
void D3DInterface::BltRotated(Image*, float, float, const Rect*, const Color&, int, float, float,
                              const Rect&, double)
{
}
void D3DInterface::BltTransformed(Image*, const Rect*, const Color&, int, const Rect&,
                                  const KiteMatrix3&, bool, float, float, bool)
{
}
void D3DInterface::DrawTrianglesTextured(Image*, const TriangleVertex (*)[3], int, const Color&,
                                         int, float, float, bool)
{
}
void D3DInterface::DrawLine(double, double, double, double, const Color&, int) {}
void D3DInterface::FillRect(const Rect&, const Color&, int) {}
void D3DInterface::FillPolygon(const Point*, int, const Rect*, const Color&, int, int, int) {}

// Returns true on failure, the opposite of the Init methods. Failing codes are negative; zero and
// positive codes return false and leave the earlier text in place.
bool D3DInterface::CheckDirect3DResult(int result, const std::string& callName)
{
    if (result >= 0)
        return false;
    gLast3DError = callName + ": " + GetDirectXErrorString(result);
    return true;
}

} // namespace Kite
