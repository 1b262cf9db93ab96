/*
 * Simulates in plain memory a DirectDraw object, its 3D runtime and one rendering device, so that
 * a capability test can draw and then read back real pixels. FakeDirectDraw creates the surfaces
 * and hands out FakeDirect3D, whose CreateDevice binds a target surface to the shared
 * DrawingDevice. The device passes each overridden call to its base class first or last, then
 * clears or blends straight into the target's memory, reading the render and stage states held by
 * the base. Pixels change only once a 32-bit target is bound, and quads also need a texture. Tests
 * steer the outcome through public fields and scripted failures, and inspect the counters and
 * lists that the calls leave behind.
 */
#pragma once

#include "framework/graphics/d3d/D3DTextureFormat.h"
#include "framework/graphics/d3d/D3DVertex.h"
#include "platform/d3d/Direct3D.h"
#include "platform/display/DirectDraw.h"
#include "platform/display/MemorySurface.h"
#include "tests/support/FakeDirect3DDevice.h"
#include "tests/support/FakeSurfaceLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace TesterTest {

// A device that draws what the capability test draws: screen-aligned textured quads, the
// texel modulated by the vertex colour (alpha only with ALPHAOP MODULATE), blended onto its
// target with the source and destination factors set. Knobs break it in the ways real
// hardware was seen to fail.
class DrawingDevice : public TestSupport::FakeDirect3DDevice
{
public:
    // Set by FakeDirect3D::CreateDevice without taking a reference, so the surface must outlive
    // the drawing. While it is null, calls are still passed to the base but no pixel is touched.
    Platform::MemorySurface* mTarget = nullptr;
    // Follows the last successful SetTexture, again without a reference. With null bound, quads
    // are recorded in mVertices but not drawn.
    Platform::MemorySurface* mBoundTexture = nullptr;
    std::vector<Kite::D3DVertex> mVertices; // of every quad, in order
    // Render-state values the device ignores and replaces (a blend it cannot do).
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> mReplacedStates;
    // When set, a quad's alpha comes from the texel alone, even if ALPHAOP is MODULATE.
    bool mIgnoreAlphaModulate = false;
    // Quads that begin off the target land this many pixels to the right (a wrong clip).
    int mClipShift = 0;
    // The scene (1 for the first) whose first pixel comes out one step brighter.
    int mSpeckleScene = 0;
    // Counts BeginScene calls over the device's whole life and is not reset by a new CreateDevice.
    // To spoil the next scene, a test therefore sets mSpeckleScene to mScenes + 1.
    int mScenes = 0;

    // A replacement applies only when both state and value match: with {a, b} stored for a state,
    // setting it to a leaves b in effect, while other values pass through. The caller still gets
    // the base's result, so the swap shows up only in the pixels.
    Platform::HRESULT SetRenderState(uint32_t state, uint32_t value) override
    {
        const auto replaced = mReplacedStates.find(state);
        const Platform::HRESULT result = FakeDirect3DDevice::SetRenderState(state, value);
        if (replaced != mReplacedStates.end() && replaced->second.first == value)
            mRenderStates[state] = replaced->second.second;
        return result;
    }
    // The fill covers the whole target with the raw 32-bit colour; the rectangles and flags reach
    // only the base call.
    Platform::HRESULT Clear(uint32_t count, const Platform::DDRect* rects, uint32_t flags,
                            uint32_t color, float z, uint32_t stencil) override
    {
        const Platform::HRESULT result =
            FakeDirect3DDevice::Clear(count, rects, flags, color, z, stencil);
        if (result >= 0 && Drawable())
            for (int y = 0; y < mTarget->GetHeight(); ++y)
                for (int x = 0; x < mTarget->GetWidth(); ++x)
                    WriteTarget(x, y, color);
        return result;
    }
    Platform::HRESULT BeginScene() override
    {
        ++mScenes;
        return FakeDirect3DDevice::BeginScene();
    }
    Platform::HRESULT EndScene() override
    {
        const Platform::HRESULT result = FakeDirect3DDevice::EndScene();
        // Scenes count from 1, so the default mSpeckleScene of 0 matches none that has begun. The
        // addition raises blue, green and red by one each, for example 0xFF404040 to 0xFF414141;
        // it relies on channels below 255, since a full one would carry into its neighbour.
        if (result >= 0 && mScenes == mSpeckleScene && Drawable())
            WriteTarget(0, 0, ReadTarget(0, 0) + 0x010101);
        return result;
    }
    Platform::HRESULT SetTexture(uint32_t stage, Platform::IDirectDrawSurface* texture) override
    {
        const Platform::HRESULT result = FakeDirect3DDevice::SetTexture(stage, texture);
        // A failed call keeps the earlier texture bound. The cast requires each texture to be a
        // MemorySurface, as those from FakeDirectDraw::CreateSurface are.
        if (result >= 0)
            mBoundTexture = static_cast<Platform::MemorySurface*>(texture);
        return result;
    }
    Platform::HRESULT DrawPrimitive(uint32_t type, uint32_t format, const void* vertices,
                                    uint32_t count, uint32_t flags) override
    {
        const Platform::HRESULT result =
            FakeDirect3DDevice::DrawPrimitive(type, format, vertices, count, flags);
        // Four vertices are taken to be one quad in D3DVertex layout, whatever the type and format
        // say. Other counts are neither recorded nor drawn.
        if (result < 0 || count != 4)
            return result;
        const auto* quad = static_cast<const Kite::D3DVertex*>(vertices);
        mVertices.insert(mVertices.end(), quad, quad + 4);
        if (mBoundTexture != nullptr && Drawable())
            DrawQuad(quad);
        return result;
    }

private:
    // This device draws into 32-bit targets only.
    bool Drawable() const { return mTarget != nullptr && mTarget->GetFormat().mBitsPerPixel == 32; }
    // Does no bounds check: callers make sure that Drawable() holds and that x and y lie inside
    // the target.
    uint32_t ReadTarget(int x, int y)
    {
        uint32_t pixel = 0;
        std::memcpy(&pixel, mTarget->Pixels() + y * mTarget->GetPitch() + x * 4, 4);
        return pixel;
    }
    void WriteTarget(int x, int y, uint32_t pixel)
    {
        std::memcpy(mTarget->Pixels() + y * mTarget->GetPitch() + x * 4, &pixel, 4);
    }
    // Returns the texel as 32-bit ARGB. Four-byte texels are used as stored; any other size is
    // read as two bytes of A4R4G4B4, so a further texture format needs its own branch here.
    uint32_t Texel(int x, int y)
    {
        const int bytes = mBoundTexture->GetFormat().BytesPerPixel();
        const uint8_t* at = mBoundTexture->Pixels() + y * mBoundTexture->GetPitch() + x * bytes;
        if (bytes == 4) {
            uint32_t texel = 0;
            std::memcpy(&texel, at, 4);
            return texel;
        }
        uint16_t texel = 0;
        std::memcpy(&texel, at, 2);
        return Kite::TexelToArgb(Kite::kTextureFormatA4R4G4B4, texel);
    }
    // Blend weights run from 0 to 255, with 255 standing for one, and DrawQuad divides by 255
    // afterwards. A factor not listed weighs 0.
    static uint32_t Factor(uint32_t blend, uint32_t alpha)
    {
        switch (blend) {
        case Platform::D3DBLEND_ONE:
            return 255;
        case Platform::D3DBLEND_SRCALPHA:
            return alpha;
        case Platform::D3DBLEND_INVSRCALPHA:
            return 255 - alpha;
        default:
            return 0;
        }
    }
    // Copies the bound texture one texel to one pixel. Position and colour come from the first
    // vertex, which must be the top left corner, and the size comes from the texture; the other
    // vertices and the texture coordinates have no influence.
    void DrawQuad(const Kite::D3DVertex* quad)
    {
        // Direct3D puts pixel centres on whole coordinates: the quad's left edge at x - 0.5
        // covers column x first.
        int left = static_cast<int>(std::lround(quad[0].sx + 0.5f));
        const int top = static_cast<int>(std::lround(quad[0].sy + 0.5f));
        // A left edge of -10.5 gives column -10, so texel 10 lands in column 0. With mClipShift at
        // 1 it lands in column 1. A quad that starts above the target is shifted sideways too.
        if (left < 0 || top < 0)
            left += mClipShift;
        const uint32_t diffuse = quad[0].color;
        const bool modulateAlpha =
            !mIgnoreAlphaModulate &&
            mStageStates[Platform::D3DTSS_ALPHAOP] == Platform::D3DTOP_MODULATE;
        // Read at draw time, so values swapped in by mReplacedStates take effect here.
        const uint32_t source = mRenderStates[Platform::D3DRENDERSTATE_SRCBLEND];
        const uint32_t dest = mRenderStates[Platform::D3DRENDERSTATE_DESTBLEND];
        for (int v = 0; v < mBoundTexture->GetHeight(); ++v) {
            for (int u = 0; u < mBoundTexture->GetWidth(); ++u) {
                const int x = left + u;
                const int y = top + v;
                // This skip is the clipping, and it also keeps ReadTarget and WriteTarget within
                // the surface's memory.
                if (x < 0 || y < 0 || x >= mTarget->GetWidth() || y >= mTarget->GetHeight())
                    continue;
                const uint32_t texel = Texel(u, v);
                uint32_t alpha = texel >> 24;
                if (modulateAlpha)
                    alpha = alpha * (diffuse >> 24) / 255;
                const uint32_t below = ReadTarget(x, y);
                // The target's alpha byte is not blended; each drawn pixel is stored opaque.
                uint32_t out = 0xFF000000;
                for (int shift = 0; shift < 24; shift += 8) {
                    const uint32_t colour =
                        ((texel >> shift) & 0xFF) * ((diffuse >> shift) & 0xFF) / 255;
                    const uint32_t under = (below >> shift) & 0xFF;
                    // With SRCALPHA and INVSRCALPHA, colour 200 over 100 at alpha 128 gives (200 *
                    // 128 + 100 * 127) / 255 = 150, as the division rounds down.
                    const uint32_t mixed =
                        (colour * Factor(source, alpha) + under * Factor(dest, alpha)) / 255;
                    // ONE with ONE can exceed a byte: 200 over 100 gives 300, held at 255. Without
                    // the limit the excess bit would spill into the next channel.
                    out |= std::min<uint32_t>(mixed, 255) << shift;
                }
                WriteTarget(x, y, out);
            }
        }
    }
};

// The 3D runtime of the fake display: it hands out its one device, bound to the target.
class FakeDirect3D : public Platform::IDirect3D7
{
public:
    explicit FakeDirect3D(DrawingDevice& device) : mDevice(device) {}

    uint32_t AddRef() override { return static_cast<uint32_t>(++mReferences); }
    // Only counts. The object is a member of FakeDirectDraw, so reaching zero deletes nothing.
    uint32_t Release() override { return static_cast<uint32_t>(--mReferences); }
    Platform::HRESULT CreateDevice(Platform::InterfaceId deviceType,
                                   Platform::IDirectDrawSurface* target,
                                   Platform::IDirect3DDevice7** out) override
    {
        mDeviceType = deviceType;
        // Recorded before the failure check, so refused requests count as well; the detection
        // tests count test runs by these widths.
        mTargetWidths.push_back(static_cast<Platform::MemorySurface*>(target)->GetWidth());
        if (mCreateDeviceResult < 0)
            return mCreateDeviceResult;
        // Each creation rebinds the same device to the new target. Its scene count, vertices and
        // knobs carry over from earlier runs.
        mDevice.mTarget = static_cast<Platform::MemorySurface*>(target);
        mDevice.AddRef();
        *out = &mDevice;
        return Platform::DD_OK;
    }

    DrawingDevice& mDevice;
    Platform::HRESULT mCreateDeviceResult = Platform::DD_OK;
    Platform::InterfaceId mDeviceType = Platform::InterfaceId::IDirectDraw;
    std::vector<int> mTargetWidths; // of every device asked for
    int mReferences = 0;
};

// A display object for the capability test: a scripted identity and video memory, memory
// surfaces (the plain ones in a chosen format), its fake 3D runtime, and calls that fail.
class FakeDirectDraw : public Platform::IDirectDraw
{
public:
    FakeDirectDraw()
    {
        SetIdentity("NVIDIA Test Adapter", "", 0x11);
        // These are the two layouts that DrawingDevice::Texel can decode.
        mDevice.mFormats = {Kite::TextureFormatPixelFormat(Kite::kTextureFormatA8R8G8B8),
                            Kite::TextureFormatPixelFormat(Kite::kTextureFormatA4R4G4B4)};
    }
    ~FakeDirectDraw()
    {
        // Gives back the reference that CreateSurface took for the list.
        for (Platform::IDirectDrawSurface* surface : mSurfaces)
            surface->Release();
    }

    void SetIdentity(const std::string& description, const std::string& driver, uint8_t id)
    {
        // Clearing first leaves the last byte of both texts zero, so a longer string is cut but
        // still terminated.
        mIdentifier = {};
        std::strncpy(mIdentifier.mDescription, description.c_str(),
                     sizeof(mIdentifier.mDescription) - 1);
        std::strncpy(mIdentifier.mDriver, driver.c_str(), sizeof(mIdentifier.mDriver) - 1);
        // Sixteen consecutive bytes from id, so 0x11 gives 0x11 to 0x20; another id changes the
        // whole identifier.
        for (int i = 0; i < 16; ++i)
            mIdentifier.mDeviceIdentifier[i] = static_cast<uint8_t>(id + i);
    }
    // The `occurrence`-th call named `call` (every one for 0) fails with `result`.
    void Fail(const std::string& call, Platform::HRESULT result, int occurrence = 0)
    {
        // One entry per call name, so a later Fail for the same name replaces the earlier one.
        // Occurrences count from construction, not from this moment.
        mFailures[call] = {occurrence, result};
    }
    int Calls(const std::string& call) const
    {
        const auto found = mCalls.find(call);
        return found == mCalls.end() ? 0 : found->second;
    }

    uint32_t AddRef() override { return static_cast<uint32_t>(++mReferences); }
    uint32_t Release() override { return static_cast<uint32_t>(--mReferences); }
    Platform::HRESULT QueryInterface(Platform::InterfaceId id, void** out) override
    {
        if (const Platform::HRESULT failed = Called("QueryInterface"); failed < 0)
            return failed;
        if (id != Platform::InterfaceId::IDirect3D7)
            return Platform::DDERR_UNSUPPORTED;
        mDirect3D.AddRef();
        *out = static_cast<Platform::IDirect3D7*>(&mDirect3D);
        return Platform::DD_OK;
    }
    Platform::HRESULT SetCooperativeLevel(Platform::WindowHandle, uint32_t flags) override
    {
        // Stored before the scripted result is looked up, so the flags are visible even when the
        // call fails.
        mCooperativeFlags = flags;
        return Called("SetCooperativeLevel");
    }
    Platform::HRESULT SetDisplayMode(int, int, int) override { return Platform::DD_OK; }
    Platform::HRESULT RestoreDisplayMode() override { return Platform::DD_OK; }
    Platform::HRESULT CreateSurface(const Platform::SurfaceDescription* description,
                                    Platform::IDirectDrawSurface** out, void*) override
    {
        if (const Platform::HRESULT failed = Called("CreateSurface"); failed < 0)
            return failed;
        // Applies when the description carries no pixel format of its own.
        Platform::DisplayFormat format = mPlainFormat;
        if (description->mFlags & Platform::DDSD_PIXELFORMAT)
            format = {description->mBitsPerPixel, description->mRedMask, description->mGreenMask,
                      description->mBlueMask, description->mAlphaMask};
        auto* surface = new Platform::MemorySurface(description->mWidth, description->mHeight,
                                                    format, description->mCaps);
        surface->SetCaps2(description->mCaps2);
        // Keeps the surface alive for mSurfaces, so its pixels can be examined after the caller
        // has released it.
        surface->AddRef();
        mSurfaces.push_back(surface);
        *out = surface;
        return Platform::DD_OK;
    }
    Platform::HRESULT CreateClipper(uint32_t, Platform::IDirectDrawClipper**, void*) override
    {
        return Platform::DDERR_UNSUPPORTED;
    }
    Platform::HRESULT GetMonitorFrequency(uint32_t* hertz) override
    {
        *hertz = 60;
        return Platform::DD_OK;
    }
    Platform::HRESULT FlipToGDISurface() override { return Platform::DD_OK; }
    Platform::HRESULT PresentPrimary(bool) override { return Platform::DD_OK; }
    Platform::HRESULT CreatePalette(uint32_t, const Platform::PaletteEntry*,
                                    Platform::IDirectDrawPalette**, void*) override
    {
        return Platform::DDERR_UNSUPPORTED;
    }
    Platform::HRESULT GetDeviceIdentifier(Platform::DDDeviceIdentifier2* identifier,
                                          uint32_t) override
    {
        if (const Platform::HRESULT failed = Called("GetDeviceIdentifier"); failed < 0)
            return failed;
        *identifier = mIdentifier;
        return Platform::DD_OK;
    }
    Platform::HRESULT GetAvailableVidMem(const Platform::DDSCaps2* caps, uint32_t* total,
                                         uint32_t* free) override
    {
        if (const Platform::HRESULT failed = Called("GetAvailableVidMem"); failed < 0)
            return failed;
        mVidMemCaps = caps->mCaps;
        *total = mVideoMemory;
        *free = mVideoMemory;
        return Platform::DD_OK;
    }

    // The surfaces made, in order (the target first, then the two textures).
    std::vector<Platform::MemorySurface*> mSurfaces;
    DrawingDevice mDevice;
    FakeDirect3D mDirect3D{mDevice};
    Platform::DDDeviceIdentifier2 mIdentifier;
    uint32_t mVideoMemory = 64u << 20;
    uint32_t mVidMemCaps = 0;
    uint32_t mCooperativeFlags = 0;
    // A target created in a format that is not 32 bits wide turns drawing off, though calls and
    // vertices are still recorded.
    Platform::DisplayFormat mPlainFormat = TestSupport::FakeSurfaceLayer::X8R8G8B8();
    int mReferences = 1;

private:
    // Counts the call before looking for a failure, so failed calls count too. After
    // Fail("CreateSurface", result, 2), the first call succeeds, the second returns result and the
    // third succeeds again.
    Platform::HRESULT Called(const std::string& call)
    {
        const int count = ++mCalls[call];
        const auto failure = mFailures.find(call);
        if (failure != mFailures.end() &&
            (failure->second.first == 0 || failure->second.first == count))
            return failure->second.second;
        return Platform::DD_OK;
    }

    std::map<std::string, int> mCalls;
    std::map<std::string, std::pair<int, Platform::HRESULT>> mFailures;
};

} // namespace TesterTest
