#pragma once

#include "platform/d3d/Direct3D.h"
#include "platform/display/DisplaySystem.h"
#include "platform/display/NullPresenter.h"

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TestSupport {

// A scripted machine under the memory surface layer, installed for its lifetime: the display
// format (the standard ones and a 24-bit desktop), the desktop size, the refresh rate, the
// window's client size, one null presenter that every display object presents into, entry
// points that can be left out, and calls that fail with a chosen result. Its 3D runtime is
// mDirect3D when set (a fake), else the renderer one over mRenderer (none by default, so 3D
// devices cannot be made; a test hands in a software renderer).
class FakeSurfaceLayer final : public Platform::DisplaySystem
{
public:
    static Platform::DisplayFormat X8R8G8B8() { return {32, 0xFF0000, 0xFF00, 0xFF}; }
    static Platform::DisplayFormat X8B8G8R8() { return {32, 0xFF, 0xFF00, 0xFF0000}; }
    static Platform::DisplayFormat R5G6B5() { return {16, 0xF800, 0x07E0, 0x001F}; }
    static Platform::DisplayFormat X1R5G5B5() { return {16, 0x7C00, 0x03E0, 0x001F}; }
    static Platform::DisplayFormat B5G6R5() { return {16, 0x001F, 0x07E0, 0xF800}; }
    static Platform::DisplayFormat R8G8B8() { return {24, 0xFF0000, 0xFF00, 0xFF}; }

    explicit FakeSurfaceLayer(const Platform::DisplayFormat& format = X8R8G8B8()) : mFormat(format)
    {
        Platform::SetDisplaySystem(this);
    }
    ~FakeSurfaceLayer() override { Platform::SetDisplaySystem(nullptr); }
    FakeSurfaceLayer(const FakeSurfaceLayer&) = delete;
    FakeSurfaceLayer& operator=(const FakeSurfaceLayer&) = delete;

    Platform::DisplayFormat GetDisplayFormat() override { return mFormat; }
    void GetDesktopSize(int& width, int& height) override
    {
        width = mDesktopWidth;
        height = mDesktopHeight;
    }
    int GetRefreshRate() override { return mRefreshRate; }
    int GetDesktopBitsPerPixel() override { return mDesktopBitsPerPixel; }
    uint32_t GetVideoMemory() override { return mVideoMemory; }
    SDL_Renderer* GetRenderer(Platform::WindowHandle) override { return mRenderer; }
    void GetDeviceIdentifier(Platform::WindowHandle window,
                             Platform::DDDeviceIdentifier2& identifier) override
    {
        if (mHasIdentifier)
            identifier = mIdentifier;
        else
            DisplaySystem::GetDeviceIdentifier(window, identifier);
    }
    Platform::IDirect3D7* CreateDirect3D(Platform::IDirectDraw* owner) override
    {
        if (mDirect3D == nullptr)
            return DisplaySystem::CreateDirect3D(owner);
        mDirect3D->AddRef();
        return mDirect3D;
    }
    void GetClientSize(Platform::WindowHandle, int& width, int& height) override
    {
        width = mClientWidth;
        height = mClientHeight;
    }
    std::unique_ptr<Platform::Presenter> CreatePresenter(Platform::WindowHandle) override
    {
        ++mPresentersMade;
        return std::make_unique<Forwarder>(mPresenter);
    }
    EntryPoint FindEntryPoint(const char* name) override
    {
        if (mMissingEntryPoints.count(name) != 0)
            return nullptr;
        return DisplaySystem::FindEntryPoint(name);
    }
    Platform::HRESULT CallResult(const char* call) override
    {
        const int count = ++mCalls[call];
        for (const Failure& failure : mFailures)
            if (failure.mCall == call && (failure.mOccurrence == 0 || failure.mOccurrence == count))
                return failure.mResult;
        return Platform::DD_OK;
    }

    // The `occurrence`-th call of `call` (every one for 0) fails with `result`.
    void Fail(const std::string& call, Platform::HRESULT result, int occurrence = 0)
    {
        mFailures.push_back({call, occurrence, result});
    }
    int Calls(const std::string& call) const
    {
        const auto found = mCalls.find(call);
        return found == mCalls.end() ? 0 : found->second;
    }

    Platform::DisplayFormat mFormat;
    int mDesktopWidth = 1280;
    int mDesktopHeight = 800;
    int mRefreshRate = 60;
    int mDesktopBitsPerPixel = 32;
    uint32_t mVideoMemory = 256u << 20;
    SDL_Renderer* mRenderer = nullptr;
    Platform::IDirect3D7* mDirect3D = nullptr;
    // The device identifier to report when mHasIdentifier is set.
    bool mHasIdentifier = false;
    Platform::DDDeviceIdentifier2 mIdentifier;
    int mClientWidth = 800;
    int mClientHeight = 600;
    std::set<std::string> mMissingEntryPoints;
    Platform::NullPresenter mPresenter;
    int mPresentersMade = 0;

private:
    struct Failure
    {
        std::string mCall;
        int mOccurrence;
        Platform::HRESULT mResult;
    };

    // Hands every frame to the one null presenter, which outlives the display objects.
    class Forwarder final : public Platform::Presenter
    {
    public:
        explicit Forwarder(Platform::NullPresenter& target) : mTarget(target) {}
        void SetFullScreen(bool fullScreen) override { mTarget.SetFullScreen(fullScreen); }
        bool Present(const Platform::SurfaceDescription& frame,
                     const Platform::DDRect* changed) override
        {
            return mTarget.Present(frame, changed);
        }

    private:
        Platform::NullPresenter& mTarget;
    };

    std::vector<Failure> mFailures;
    std::map<std::string, int> mCalls;
};

} // namespace TestSupport
