#pragma once

#include "platform/display/DirectDrawSurface.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

class MemorySurface;
class Presenter;

// The 3D device that pairs a surface with a renderer texture: told before the surface's memory
// is read or written through the surface, so that it can bring the memory up to date first, and
// when the surface is freed (on any thread).
class SurfaceObserver
{
public:
    virtual ~SurfaceObserver() = default;
    // Before Lock, a Blt from or onto the surface, a Flip of it, or its presentation.
    virtual void BeforeAccess(MemorySurface& surface) = 0;
    virtual void SurfaceFreed(MemorySurface& surface) = 0;
};

// A surface of the memory back end. Rows are padded beyond width x bytes per pixel, so code
// that ignores the pitch shows its fault. A primary surface also carries the presentation
// state: a "changed" flag raised by every blit or flip onto it, and a "lost" flag raised when
// a presentation failed.
class MemorySurface final : public IDirectDrawSurface
{
public:
    MemorySurface(int width, int height, const DisplayFormat& format, uint32_t caps);

    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT QueryInterface(InterfaceId id, void** out) override;
    HRESULT GetSurfaceDesc(SurfaceDescription* description) override;
    HRESULT Lock(const DDRect* rect, SurfaceDescription* description, uint32_t flags) override;
    HRESULT Unlock(const DDRect* rect) override;
    HRESULT SetColorKey(uint32_t flags, const DDColorKey* key) override;
    HRESULT Blt(const DDRect* destRect, IDirectDrawSurface* source, const DDRect* sourceRect,
                uint32_t flags, const DDBltFx* effects) override;
    HRESULT Flip(IDirectDrawSurface* target, uint32_t flags) override;
    HRESULT GetAttachedSurface(uint32_t caps, IDirectDrawSurface** out) override;
    HRESULT SetClipper(IDirectDrawClipper* clipper) override;
    HRESULT SetPalette(IDirectDrawPalette* palette) override;

    // A full-screen primary's back buffer (the primary keeps a reference).
    void AttachBackBuffer(MemorySurface* backBuffer);

    // Presentation of a primary surface: shows it when asked (or only when it changed) and
    // marks it lost when that fails.
    HRESULT Present(Presenter& presenter, bool onlyWhenChanged);
    bool IsLost() const { return mLost; }
    bool HasChanged() const { return mChanged; }

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    uint32_t GetCaps() const { return mCaps; }
    uint32_t GetCaps2() const { return mCaps2; }
    void SetCaps2(uint32_t caps2) { mCaps2 = caps2; }
    const DisplayFormat& GetFormat() const { return mFormat; }
    IDirectDrawPalette* GetPalette() const { return mPalette; }

    // For the paired 3D device: the memory itself (reading or writing it here neither tells the
    // observer nor counts as a change), and a count raised by every change made through the
    // surface (a write lock's Unlock, a Blt onto it, a Flip).
    uint8_t* Pixels() { return mPixels.data(); }
    int GetPitch() const { return mPitch; }
    uint64_t GetChangeCount() const { return mChangeCount; }
    void SetObserver(std::shared_ptr<SurfaceObserver> observer) { mObserver = std::move(observer); }
    SurfaceObserver* GetObserver() const { return mObserver.get(); }

private:
    ~MemorySurface() override;

    uint8_t* Row(int y) { return mPixels.data() + static_cast<size_t>(y) * mPitch; }
    uint32_t ReadPixel(const uint8_t* row, int x) const;
    void WritePixel(uint8_t* row, int x, uint32_t value) const;
    bool ResolveRect(const DDRect* rect, DDRect& out) const;
    void Describe(SurfaceDescription& description);
    void NotifyAccess()
    {
        if (mObserver)
            mObserver->BeforeAccess(*this);
    }

    std::atomic<uint32_t> mReferences{1};
    int mWidth = 0;
    int mHeight = 0;
    int mPitch = 0;
    DisplayFormat mFormat;
    uint32_t mCaps = 0;
    std::vector<uint8_t> mPixels;
    bool mLocked = false;
    bool mWriteLocked = false;
    uint32_t mCaps2 = 0;
    IDirectDrawPalette* mPalette = nullptr; // one reference
    std::shared_ptr<SurfaceObserver> mObserver;
    std::atomic<uint64_t> mChangeCount{0};
    bool mHasColorKey = false;
    DDColorKey mColorKey;
    MemorySurface* mBackBuffer = nullptr;
    std::atomic<bool> mChanged{true};
    // What changed on a primary since its last presentation: the rectangles blitted onto it,
    // or the whole surface (a write lock, a flip, the first frame).
    void NoteChange(const DDRect* area);
    std::mutex mChangedAreaLock;
    bool mChangedWhole = true;
    DDRect mChangedArea;
    std::atomic<bool> mLost{false};
};

} // namespace Platform
