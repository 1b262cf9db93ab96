/*
 * Stands in for the 3D runtime and its device, so that rendering code can run and be checked
 * without graphics hardware. The device's calls pass through Record, which logs them, decides
 * whether they fail, and only on success runs the small action that changes the fake's state or
 * fills the caller's output. DrawPrimitive combines the vertices with the texture and states set
 * by earlier calls, so each entry of mDraws shows what was in force at that draw. FakeDirect3D
 * sits in front and lends out a device that the test owns.
 */
#pragma once

#include "platform/d3d/Direct3D.h"
#include "platform/d3d/Direct3DDevice.h"
#include "platform/display/Direct3DResults.h"

#include <map>
#include <string>
#include <vector>

namespace TestSupport {

// A 3D device that draws nothing: it answers with scripted caps and texture formats, records
// every call in order (and the vertices of every draw), and fails the calls it is told to fail
// (by method name, e.g. "GetCaps", "DrawPrimitive") with the given result: every call through
// mFailures, or only the n-th one through FailAt.
class FakeDirect3DDevice : public Platform::IDirect3DDevice7
{
public:
    // The meaning of the two numbers depends on the call: width and height for SetViewport, flags
    // and color for Clear, state and value for SetRenderState, type and vertex count for
    // DrawPrimitive. Calls without recorded arguments leave both at 0.
    struct Call
    {
        std::string mName;
        uint32_t mFirst = 0;
        uint32_t mSecond = 0;
    };

    Platform::D3DDeviceDesc7 mCaps;
    std::vector<Platform::DDPixelFormat> mFormats;
    // An entry here applies until it is erased, and takes precedence over FailAt for the same
    // name.
    std::map<std::string, Platform::HRESULT> mFailures;

    struct Draw
    {
        uint32_t mType = 0;
        std::vector<Platform::D3DTLVertex> mVertices;
        Platform::IDirectDrawSurface* mTexture = nullptr; // bound at the draw
        uint32_t mSourceBlend = 0;
        uint32_t mDestinationBlend = 0;
        bool mLinearFilter = false;
    };

    // The caps of a common device: textures from 1 x 1 to 1024 x 1024, any aspect, and the
    // A8R8G8B8 and A4R4G4B4 formats.
    void UseCommonCaps()
    {
        mCaps.mMinTextureWidth = mCaps.mMinTextureHeight = 1;
        mCaps.mMaxTextureWidth = mCaps.mMaxTextureHeight = 1024;
        // Clearing first keeps a repeated call from doubling the list; formats a test added
        // earlier are lost, so add extra ones afterwards.
        mFormats.clear();
        for (const uint32_t bits : {32u, 16u}) {
            Platform::DDPixelFormat format;
            format.mFlags = Platform::DDPF_RGB | Platform::DDPF_ALPHAPIXELS;
            format.mRGBBitCount = bits;
            // The 16-bit masks give each channel four bits, alpha on top: 0xF000, 0x0F00, 0x00F0
            // and 0x000F together cover all 16 bits without overlap. The 32-bit masks do the same
            // with eight bits each.
            format.mRGBAlphaBitMask = bits == 32 ? 0xFF000000 : 0xF000;
            format.mRBitMask = bits == 32 ? 0xFF0000 : 0x0F00;
            format.mGBitMask = bits == 32 ? 0xFF00 : 0x00F0;
            format.mBBitMask = bits == 32 ? 0xFF : 0x000F;
            mFormats.push_back(format);
        }
    }

    // The `occurrence`-th call (from 1) of `name` fails with `result`.
    void FailAt(const std::string& name, int occurrence, Platform::HRESULT result)
    {
        mFailuresAt[{name, occurrence}] = result;
    }

    std::vector<Call> mCalls;
    std::vector<Draw> mDraws;
    Platform::IDirectDrawSurface* mTexture = nullptr;
    std::map<uint32_t, uint32_t> mRenderStates;
    std::map<uint32_t, uint32_t> mStageStates; // stage 0 only
    Platform::D3DViewport7 mViewport;
    uint32_t mClearColor = 0;
    int mEnumeratedFormats = 0;
    int mReferences = 1;

    uint32_t AddRef() override { return static_cast<uint32_t>(++mReferences); }
    // Only counts and deletes nothing, because the test owns the object. The count starts at 1, so
    // a borrower that balanced its references leaves it at 1 again.
    uint32_t Release() override { return static_cast<uint32_t>(--mReferences); }

    Platform::HRESULT GetCaps(Platform::D3DDeviceDesc7* caps) override
    {
        return Record("GetCaps", 0, 0, [&] { *caps = mCaps; });
    }
    Platform::HRESULT EnumTextureFormats(Platform::EnumTextureFormatsCallback callback,
                                         void* context) override
    {
        return Record("EnumTextureFormats", 0, 0, [&] {
            // Each format is copied before the callback sees it, so writing to it cannot alter the
            // script. A cancelled format is still counted: cancelling at the first of two leaves
            // mEnumeratedFormats at 1, and the result is still DD_OK.
            for (Platform::DDPixelFormat format : mFormats) {
                ++mEnumeratedFormats;
                if (callback(&format, context) == Platform::D3DENUMRET_CANCEL)
                    break;
            }
        });
    }
    Platform::HRESULT SetViewport(const Platform::D3DViewport7* viewport) override
    {
        // The size is read for the log before any failure is decided, so the viewport must not be
        // null even when the call is scripted to fail.
        return Record("SetViewport", viewport->mWidth, viewport->mHeight,
                      [&] { mViewport = *viewport; });
    }
    Platform::HRESULT Clear(uint32_t, const Platform::DDRect*, uint32_t flags, uint32_t color,
                            float, uint32_t) override
    {
        return Record("Clear", flags, color, [&] { mClearColor = color; });
    }
    Platform::HRESULT SetRenderTarget(Platform::IDirectDrawSurface*, uint32_t) override
    {
        return Record("SetRenderTarget", 0, 0, [] {});
    }
    Platform::HRESULT BeginScene() override
    {
        return Record("BeginScene", 0, 0, [] {});
    }
    Platform::HRESULT EndScene() override
    {
        return Record("EndScene", 0, 0, [] {});
    }
    Platform::HRESULT SetRenderState(uint32_t state, uint32_t value) override
    {
        return Record("SetRenderState", state, value, [&] { mRenderStates[state] = value; });
    }
    Platform::HRESULT SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) override
    {
        // Rejected before Record, so a call for another stage leaves no trace in mCalls and does
        // not advance the count that FailAt uses.
        if (stage != 0)
            return Platform::DDERR_INVALIDPARAMS;
        return Record("SetTextureStageState", type, value, [&] { mStageStates[type] = value; });
    }
    Platform::HRESULT SetTexture(uint32_t, Platform::IDirectDrawSurface* texture) override
    {
        // The pointer is kept without AddRef, so binding does not change the surface's count. The
        // stage is ignored: the last texture set on whichever stage is the one a draw records.
        return Record("SetTexture", texture ? 1 : 0, 0, [&] { mTexture = texture; });
    }
    Platform::HRESULT DrawPrimitive(uint32_t type, uint32_t, const void* vertices, uint32_t count,
                                    uint32_t) override
    {
        return Record("DrawPrimitive", type, count, [&] {
            const auto* first = static_cast<const Platform::D3DTLVertex*>(vertices);
            // Vertices are copied because the caller may reuse its buffer after the call. Looking
            // up a state that was never set yields 0 and also inserts that 0 into the map, so
            // mRenderStates can hold entries no SetRenderState call made.
            mDraws.push_back({type, std::vector<Platform::D3DTLVertex>(first, first + count),
                              mTexture, mRenderStates[Platform::D3DRENDERSTATE_SRCBLEND],
                              mRenderStates[Platform::D3DRENDERSTATE_DESTBLEND],
                              mStageStates[Platform::D3DTSS_MAGFILTER] == Platform::D3DTFG_LINEAR});
        });
    }

    int CountCalls(const std::string& name) const
    {
        // Failed calls count too, since Record logs before it looks for a failure.
        int count = 0;
        for (const Call& call : mCalls)
            count += call.mName == name ? 1 : 0;
        return count;
    }

private:
    template <typename Action>
    Platform::HRESULT Record(const char* name, uint32_t first, uint32_t second, Action action)
    {
        mCalls.push_back({name, first, second});
        const auto failure = mFailures.find(name);
        // Returns before the counter below moves, so calls failed through mFailures do not use up
        // occurrences for FailAt.
        if (failure != mFailures.end())
            return failure->second;
        // With FailAt("DrawPrimitive", 2, result) the first draw counts 1 and succeeds, the second
        // counts 2 and fails, and the third succeeds again.
        const auto failureAt = mFailuresAt.find({name, ++mCallCounts[name]});
        if (failureAt != mFailuresAt.end())
            return failureAt->second;
        // Skipped on failure, so a failed SetTexture leaves the previous texture bound and a
        // failed GetCaps leaves the caller's structure untouched.
        action();
        return Platform::DD_OK;
    }

    std::map<std::pair<std::string, int>, Platform::HRESULT> mFailuresAt;
    std::map<std::string, int> mCallCounts;
};

// The 3D runtime that hands out one fake device (with a reference) or fails CreateDevice with
// mCreateDeviceResult. A display system may give it out for QueryInterface(IDirect3D7).
class FakeDirect3D : public Platform::IDirect3D7
{
public:
    explicit FakeDirect3D(FakeDirect3DDevice& device) : mDevice(device) {}

    uint32_t AddRef() override { return static_cast<uint32_t>(++mReferences); }
    uint32_t Release() override { return static_cast<uint32_t>(--mReferences); }
    Platform::HRESULT CreateDevice(Platform::InterfaceId type, Platform::IDirectDrawSurface* target,
                                   Platform::IDirect3DDevice7** out) override
    {
        *out = nullptr;
        // Counted, and the target noted, before any check, so refused attempts show up as well.
        // The scripted failure is tested first and hides a wrong type or null target.
        ++mDevicesAsked;
        mTarget = target;
        if (Platform::Failed(mCreateDeviceResult))
            return mCreateDeviceResult;
        if (type != Platform::InterfaceId::IDirect3DHALDevice || target == nullptr)
            return Platform::DDERR_INVALIDPARAMS;
        // The reference belongs to the caller, who must Release it: the device's count goes from 1
        // to 2 here and back to 1 afterwards.
        mDevice.AddRef();
        *out = &mDevice;
        return Platform::DD_OK;
    }

    FakeDirect3DDevice& mDevice;
    Platform::HRESULT mCreateDeviceResult = Platform::DD_OK;
    Platform::IDirectDrawSurface* mTarget = nullptr;
    int mDevicesAsked = 0;
    int mReferences = 1;
};

} // namespace TestSupport
