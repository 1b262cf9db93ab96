#pragma once

#include "platform/display/DirectDraw.h"
#include "platform/display/Presenter.h"

#include <atomic>
#include <memory>

namespace Platform {

class MemorySurface;

// The display object of the memory back end: surfaces in memory, the primary shown through a
// presenter made for the cooperating window by the display system.
class MemoryDirectDraw final : public IDirectDraw
{
public:
    MemoryDirectDraw() = default;

    uint32_t AddRef() override { return ++mReferences; }
    uint32_t Release() override;
    HRESULT QueryInterface(InterfaceId id, void** out) override;
    HRESULT SetCooperativeLevel(WindowHandle window, uint32_t flags) override;
    HRESULT SetDisplayMode(int width, int height, int bitsPerPixel) override;
    HRESULT RestoreDisplayMode() override;
    HRESULT CreateSurface(const SurfaceDescription* description, IDirectDrawSurface** out,
                          void* outer) override;
    HRESULT CreateClipper(uint32_t flags, IDirectDrawClipper** out, void* outer) override;
    HRESULT GetMonitorFrequency(uint32_t* hertz) override;
    HRESULT FlipToGDISurface() override;
    HRESULT PresentPrimary(bool onlyWhenChanged) override;
    HRESULT CreatePalette(uint32_t flags, const PaletteEntry* entries, IDirectDrawPalette** out,
                          void* outer) override;
    HRESULT GetDeviceIdentifier(DDDeviceIdentifier2* identifier, uint32_t flags) override;
    HRESULT GetAvailableVidMem(const DDSCaps2* caps, uint32_t* total, uint32_t* free) override;

    // The window the display cooperates with (0 before SetCooperativeLevel).
    WindowHandle GetWindow() const { return mWindow; }

    // The depth SetDisplayMode recorded (it does not change the display format).
    int GetModeDepth() const { return mModeDepth; }

private:
    ~MemoryDirectDraw() override;

    HRESULT CreatePrimary(const SurfaceDescription& description, IDirectDrawSurface** out);
    Presenter* GetPresenter();

    std::atomic<uint32_t> mReferences{1};
    WindowHandle mWindow = 0;
    bool mExclusive = false;
    int mModeWidth = 0;
    int mModeHeight = 0;
    int mModeDepth = 0;
    MemorySurface* mPrimary = nullptr; // one reference of our own
    std::unique_ptr<Presenter> mPresenter;
};

} // namespace Platform
