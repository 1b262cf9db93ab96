#pragma once

#include "framework/graphics/NativeDisplay.h"
#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "platform/window/WindowService.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Kite {

class D3DInterface;
class Image;
class MemoryImage;

// What the application object asks of the display: initialising it for a window or full
// screen, presenting, the refresh data that paces the main loop, the 3D choice and the 3D
// test's verdict, the software cursor that the cursor thread moves, and the display lock. The
// display interface proper derives from this class.
class DisplayInterface : public NativeDisplay
{
public:
    // Results of Init.
    enum Result
    {
        RESULT_OK = 0,
        RESULT_FAIL = 1,
        RESULT_DD_CREATE_FAIL = 2,
        RESULT_SURFACE_FAIL = 3,
        RESULT_EXCLUSIVE_FAIL = 4,
        RESULT_DISPCHANGE_FAIL = 5,
        RESULT_INVALID_COLORDEPTH = 6,
        RESULT_3D_FAIL = 7,
    };

    ~DisplayInterface() override;

    // (Re)initialises the display for `window`; one of the results above.
    virtual int Init(Platform::WindowHandle window, bool windowed) = 0;
    // Presents the composed frame (or the part in `area`, null for all); false when the
    // surfaces were lost.
    virtual bool Redraw(const Rect* area) = 0;

    virtual int GetRefreshRate() const = 0;
    virtual int GetMillisecondsPerFrame() const = 0;
    // The size of the draw buffer and where the frame appears in the window.
    virtual int GetDrawWidth() const = 0;
    virtual int GetDrawHeight() const = 0;
    virtual Rect GetPresentationRect() const = 0;
    // The text of the last failure, for the start-up error message.
    virtual std::string GetLastError() const = 0;

    // Frames are drawn with the 3D layer.
    virtual bool Is3D() const = 0;
    virtual void Set3D(bool is3D) = 0;
    // The 3D layer, or null when frames are drawn in 2D.
    virtual D3DInterface* GetD3DInterface() { return nullptr; }
    // The 3D capability test: whether it exists (ran), why it refused 3D, its warning, and
    // whether its verdict is new rather than taken from the stored cache.
    virtual bool Has3DTester() const { return false; }
    virtual std::string Get3DFailureReason() const { return std::string(); }
    virtual std::string Get3DWarning() const { return std::string(); }
    virtual bool Is3DVerdictNew() const { return false; }
    // A 3D call failed while the program ran.
    virtual bool Had3DRuntimeFailure() const { return false; }

    // Whether the display system object exists, and giving the desktop its own mode back.
    virtual bool DisplaySystemExists() const = 0;
    virtual void RestoreDisplayMode() = 0;

    // The image every frame is composed in.
    virtual Image* GetScreenImage() = 0;
    // A new, empty image that can be drawn to the screen. This base makes a plain memory image;
    // a display with images of its own makes those.
    virtual std::unique_ptr<MemoryImage> NewImage();
    // Chooses the surface the screen image draws into; GetScreenImage may change.
    virtual void SetDrawSurfaceInVideoMemory(bool inVideoMemory) { (void)inVideoMemory; }
    // The software cursor's picture (null: none); true when it differs from the one before.
    // Taken under the display lock.
    virtual bool SetCursorImage(Image* image);
    Image* GetCursorImage() const { return mCursorImage; }

    // The name of an Init result ("RESULT_UNKNOWN" for 7 and every other code).
    static std::string ResultToString(int result);

    // Software cursor, for the cursor thread: moving it at once (under the display lock, and
    // never presenting from the calling thread), or only storing where the next presentation
    // should draw it; where it was drawn last; whether any frame was presented yet. These
    // are called from the cursor thread while the main thread presents.
    virtual void SetCursorPos(int x, int y) = 0;
    virtual void SetWantedCursorPos(int x, int y) = 0;
    virtual Point GetDrawnCursorPos() const = 0;
    virtual bool HasPresentedFrame() const = 0;
    // Shows what the cursor thread changed on the screen since the last frame; the main loop
    // calls it on every step.
    virtual void PresentChangedPrimary() {}

    // Reads the drawing surface back (0xAARRGGBB pixels, rows from the top), for screenshots;
    // false when there is no surface to read. This base reads the screen image when it is a
    // memory image.
    virtual bool ReadDrawSurface(int& width, int& height, std::vector<uint32_t>& pixels);

    // The recursive lock that serialises surfaces, presentation, the cursor and the
    // application's image registry.
    std::recursive_mutex& DisplayLock() { return mDisplayLock; }

protected:
    Image* mCursorImage = nullptr;

private:
    std::recursive_mutex mDisplayLock;
};

} // namespace Kite
