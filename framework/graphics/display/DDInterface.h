#pragma once

// This folder holds the 2D display, its surfaces and the surface images drawn on them. It
// starts and presents through the 3D layer (graphics/d3d), whose room lies below this one.

#include "framework/graphics/Rect.h"
#include "framework/graphics/display/DisplayInterface.h"
#include "framework/graphics/display/DisplayRatio.h"
#include "platform/display/DirectDraw.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kite {

class D3DInterface;
class D3DTester;
class DDImage;
class DisplayHost;
class Image;

// The display format has blue below green below red: the surface blitters' fast paths apply.
// Written under the display lock.
extern bool gStandardRGBOrder;

// The display: binds the surface layer, fits the application's design size to the window or
// the desktop, creates the primary surface, the back buffer and the draw surface every frame is
// composed on, publishes the pixel format and the tables that software drawing into surfaces
// needs, draws the software cursor and presents each frame.
//
// Its lock (DisplayLock) serialises every use of the surfaces between the main thread, the
// cursor thread and the threads that create images.
class DDInterface : public DisplayInterface
{
public:
    explicit DDInterface(DisplayHost* app);
    ~DDInterface() override;
    DDInterface(const DDInterface&) = delete;
    DDInterface& operator=(const DDInterface&) = delete;

    // --- The display seam ---
    int Init(Platform::WindowHandle window, bool windowed) override;
    bool Redraw(const Rect* area) override;
    int GetRefreshRate() const override { return static_cast<int>(mRefreshRate); }
    int GetMillisecondsPerFrame() const override { return mMillisecondsPerFrame; }
    int GetDrawWidth() const override { return mWidth; }
    int GetDrawHeight() const override { return mHeight; }
    Rect GetPresentationRect() const override { return mPresentationRect; }
    std::string GetLastError() const override { return mErrorString; }
    bool Is3D() const override { return mIs3D; }
    void Set3D(bool is3D) override { mIs3D = is3D; }
    D3DInterface* GetD3DInterface() override { return mD3DInterface.get(); }
    bool Has3DTester() const override { return mD3DTester != nullptr; }
    std::string Get3DFailureReason() const override;
    std::string Get3DWarning() const override;
    bool Is3DVerdictNew() const override;
    // The 3D layer could not make the draw surface its render target when it last began a
    // scene.
    bool Had3DRuntimeFailure() const override;
    bool DisplaySystemExists() const override { return mDD != nullptr; }
    void RestoreDisplayMode() override;
    Image* GetScreenImage() override;
    // In 3D the screen image holds no current picture: the draw surface is locked through
    // the surface layer, which writes the device's render target back into it first (main
    // thread only). In 2D the base's copy of the screen image.
    bool ReadDrawSurface(int& width, int& height, std::vector<uint32_t>& pixels) override;
    void SetCursorPos(int x, int y) override;
    void SetWantedCursorPos(int x, int y) override;
    Point GetDrawnCursorPos() const override;
    bool HasPresentedFrame() const override { return mInitCount > 0 && mPresentCount > 0; }
    // Shows the primary surface when the cursor thread changed it since the last frame.
    void PresentChangedPrimary() override;

    // --- Surfaces ---
    // Releases everything Init made.
    void Cleanup();
    // A surface as described; sets gStandardRGBOrder from the primary surface's format and
    // refuses any format but 16 or 32 bits per pixel (DDERR_INVALIDPIXELFORMAT).
    Platform::HRESULT CreateSurface(Platform::SurfaceDescription* description,
                                    Platform::IDirectDrawSurface** surface);
    // True when `result` is a failure, after storing "call name: result name" as last error.
    bool CheckResult(Platform::HRESULT result, const std::string& callName);
    // Zeroes every row of the surface.
    void ClearSurface(Platform::IDirectDrawSurface* surface);
    // Chooses the surface the screen image draws into and makes a new screen image.
    void SetDrawSurfaceInVideoMemory(bool videoMemory) override;

    // --- Software cursor (its image is set through the base) ---
    void DrawCursorTo(Platform::IDirectDrawSurface* target, bool screenCoordinates);
    void RestoreCursorArea(Platform::IDirectDrawSurface* surface);
    void MoveCursor(int x, int y);

    // --- Surface images ---
    void AddDDImage(DDImage* image);
    void RemoveDDImage(DDImage* image);
    // The application's images are surface images on this display.
    std::unique_ptr<MemoryImage> NewImage() override;

    // --- Published state ---
    DisplayHost* mApp = nullptr;
    std::unique_ptr<D3DInterface> mD3DInterface;
    std::unique_ptr<D3DTester> mD3DTester;
    bool mIs3D = false;
    std::atomic<bool> mInRedraw{false};
    Platform::IDirectDraw* mDD = nullptr;
    Platform::IDirectDraw7* mDD7 = nullptr;
    Platform::IDirectDrawSurface* mPrimarySurface = nullptr;
    Platform::IDirectDrawSurface* mSecondarySurface = nullptr; // back buffer or video surface
    Platform::IDirectDrawSurface* mDrawSurface = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    AspectRatio mAspect;
    int mDesktopWidth = 0;
    int mDesktopHeight = 0;
    AspectRatio mDesktopAspect;
    bool mIsWidescreen = false; // the aspect is corrected
    int mDisplayWidth = 0;
    int mDisplayHeight = 0;
    AspectRatio mDisplayAspect;
    Rect mPresentationRect;
    int mFullscreenBits = 0;
    uint32_t mRefreshRate = 60;
    int mMillisecondsPerFrame = 16;
    // Additive clamp tables: 2m + 1 entries for a channel of m = 2^bits - 1, entry i = min(i, m).
    std::vector<uint32_t> mRedAddTable;
    std::vector<uint32_t> mGreenAddTable;
    std::vector<uint32_t> mBlueAddTable;
    // Conversion tables: entry i = (i x mask / 255) & mask.
    uint32_t mRedConvTable[256] = {};
    uint32_t mGreenConvTable[256] = {};
    uint32_t mBlueConvTable[256] = {};
    bool mInitialized = false;
    Platform::WindowHandle mHWnd = 0;
    bool mIsWindowed = true;
    std::unique_ptr<DDImage> mScreenImage;
    std::set<DDImage*> mDDImageSet;
    bool mVideoOnlyDraw = false;
    int mInitCount = 0;
    int mCursorWidth = 64;
    int mCursorHeight = 64;
    // Shared with the cursor thread without the lock.
    std::atomic<int> mCursorX{0};
    std::atomic<int> mCursorY{0};
    std::atomic<int> mCursorDrawnX{0};
    std::atomic<int> mCursorDrawnY{0};
    bool mHasOldCursorArea = false; // the cursor is drawn
    Platform::IDirectDrawSurface* mOldCursorArea = nullptr;
    Platform::IDirectDrawSurface* mNewCursorArea = nullptr;
    std::unique_ptr<DDImage> mOldCursorAreaImage;
    std::unique_ptr<DDImage> mNewCursorAreaImage;
    std::string mErrorString;
    std::atomic<int> mPresentCount{0};

private:
    int InitSurfaces(Platform::WindowHandle window, bool windowed);
    int InitWindowed(Platform::WindowHandle window);
    int InitFullScreen(Platform::WindowHandle window);
    bool DetectHardwareAcceleration(Platform::WindowHandle window);
    int CreateDrawSurfaceAndClipper(Platform::WindowHandle window, const char* drawSurfaceCall,
                                    const char* clipperCall);
    void BuildTables();
    void GrowWindow(Platform::WindowHandle window);
    // The cursor rectangle at (x, y) clipped to the presentation rectangle, and its part of
    // the cursor area.
    void CursorRects(int x, int y, Rect& clipped, Rect& area) const;
    // A presented area grown by the software cursor's last and new places.
    Rect WithCursorAreas(const Rect& area) const;
    void DrawCursorImage(DDImage* target, int x, int y);
    // Copies what lies under the cursor at (x, y) from `from` into a cursor area; a failed
    // copy is retried once clipped to the primary surface (the rectangles are updated).
    bool SaveBackground(Platform::IDirectDrawSurface* area, Platform::IDirectDrawSurface* from,
                        int x, int y, Rect& clipped, Rect& areaRect);
    // Shows the primary surface; false when that failed.
    bool Present(bool onlyWhenChanged);
    void PrintSize(const char* format, int width, int height, const AspectRatio& aspect);

    Platform::DirectDrawCreateFunction mDirectDrawCreate = nullptr;
    Platform::DirectDrawCreateExFunction mDirectDrawCreateEx = nullptr;
};

} // namespace Kite
