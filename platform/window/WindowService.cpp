/*
 * Drives SDL's windows behind opaque handles and lets a substitute service take the place of the
 * system one. Handles lead through one locked table to SDL windows, or to null for the invisible
 * window, and calls on a window begin by looking it up and do nothing on null. SDL works with
 * client areas while callers place frames, so border sizes learnt from a framed window are added
 * or taken away in between. Video starts on demand in StartVideo, reached from GetWorkArea and
 * CreateMainWindow.
 */
#include "platform/window/WindowService.h"

#include "platform/log/Log.h"
#include "platform/process/LibraryStartAllocations.h"
#include "platform/text/Latin1.h"
#include "platform/window/SdlWindows.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <map>
#include <mutex>
#include <vector>

namespace Platform {
namespace {

// The largest icon that is read; a bigger file is no icon.
constexpr png_uint_32 kMaxIconSide = 512;

struct WindowEntry
{
    SDL_Window* mWindow = nullptr; // null for the invisible window
};

// The windows of the system service, by handle. Windows are made and destroyed on the main
// thread; the display may look a handle up from it too, so the table has a lock.
struct WindowTable
{
    std::mutex mLock;
    std::map<WindowHandle, WindowEntry> mEntries;
    // Counts up and is never handed out twice, so a handle kept after DestroyWindow finds nothing
    // rather than a newer window. It starts at 1 because 0 means no window.
    WindowHandle mNextHandle = 1;
    // Set by CreateMainWindow to the newest main window. Destroying that one resets this to 0,
    // even if an older main window still exists.
    WindowHandle mMainWindow = 0;
};

WindowTable& Table()
{
    static WindowTable table;
    return table;
}

// Null stands for both an unknown handle and the invisible window, which is why callers need just
// one check. The lock covers the search alone; the pointer returned is good until DestroyWindow is
// called for the handle.
SDL_Window* Lookup(WindowHandle window)
{
    WindowTable& table = Table();
    std::lock_guard<std::mutex> guard(table.mLock);
    const auto it = table.mEntries.find(window);
    return it != table.mEntries.end() ? it->second.mWindow : nullptr;
}

// Loads "<name>.png" as an RGBA surface; null when the file is missing or unusable.
SDL_Surface* LoadIcon(const std::string& name, std::vector<png_byte>& pixels)
{
    if (name.empty())
        return nullptr;
    const std::string path = name + ".png";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return nullptr;
    if (image.width == 0 || image.height == 0 || image.width > kMaxIconSide ||
        image.height > kMaxIconSide) {
        // A successful begin leaves libpng holding memory and the open file, so giving up here
        // needs an explicit free.
        png_image_free(&image);
        DebugOutput("Window icon " + path + " has an unusable size\n");
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        DebugOutput("Window icon " + path + " cannot be read\n");
        return nullptr;
    }
    // The surface borrows the pixel memory instead of copying it, so the caller's vector must stay
    // alive and unresized until the surface is freed.
    return SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), static_cast<int>(image.width), static_cast<int>(image.height), 32,
        static_cast<int>(image.width * 4), SDL_PIXELFORMAT_RGBA32);
}

class SystemWindowService final : public WindowService
{
public:
    void FullScreenClientSize(int& width, int& height) override
    {
        // Asked before the first window is made: SDL's video starts here then. Without video
        // nothing limits the window's size.
        WindowRect area;
        if (GetWorkArea(area, 0)) {
            // The frame of an empty client area is just the borders. With a work area of 1920 by
            // 1040 and borders of 1 left, right and bottom and 30 on top, the client area can
            // reach 1918 by 1009.
            const WindowRect frame = FrameForClient(WindowRect{0, 0, 0, 0});
            width = area.mWidth - frame.mWidth;
            height = area.mHeight - frame.mHeight;
            return;
        }
        width = INT_MAX;
        height = INT_MAX;
    }

    void Show(WindowHandle window) override
    {
        if (SDL_Window* sdl = Lookup(window)) {
            SDL_ShowWindow(sdl);
            LearnBorders(sdl);
        }
    }
    void Hide(WindowHandle window) override
    {
        if (SDL_Window* sdl = Lookup(window))
            SDL_HideWindow(sdl);
    }
    void Focus(WindowHandle window) override
    {
        if (SDL_Window* sdl = Lookup(window))
            SDL_RaiseWindow(sdl);
    }
    void Restore(WindowHandle window) override
    {
        if (SDL_Window* sdl = Lookup(window)) {
            // SDL_RestoreWindow would also undo a maximised state, so it is called for a minimised
            // window only.
            if (SDL_GetWindowFlags(sdl) & SDL_WINDOW_MINIMIZED)
                SDL_RestoreWindow(sdl);
            SDL_RaiseWindow(sdl);
        }
    }

    WindowHandle CreateMainWindow(const MainWindowSpec& spec) override
    {
        if (!StartVideo())
            return 0;
        Uint32 flags = 0;
        // Full screen keeps these undefined positions. A windowed spec at (100, 100) with borders
        // of 1 left and 30 on top asks SDL for (101, 130).
        int x = SDL_WINDOWPOS_UNDEFINED;
        int y = SDL_WINDOWPOS_UNDEFINED;
        if (spec.mFullScreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        } else {
            // SDL places the client area; the caller places the frame.
            x = spec.mX + mBorderLeft;
            y = spec.mY + mBorderTop;
            if (!spec.mVisible)
                flags |= SDL_WINDOW_HIDDEN;
        }
        const std::string title = Latin1ToUtf8(spec.mTitle);
        SDL_Window* sdl =
            SDL_CreateWindow(title.c_str(), x, y, spec.mClientWidth, spec.mClientHeight, flags);
        if (sdl == nullptr) {
            mLastError = SDL_GetError();
            DebugOutput("The main window cannot be made: " + mLastError + "\n");
            return 0;
        }
        // Declared outside the condition because the icon surface points into it.
        // SDL_SetWindowIcon keeps its own copy, so both may go afterwards.
        std::vector<png_byte> pixels;
        if (SDL_Surface* icon = LoadIcon(spec.mIconName, pixels)) {
            SDL_SetWindowIcon(sdl, icon);
            SDL_FreeSurface(icon);
        }
        if (!spec.mFullScreen)
            LearnBorders(sdl);
        // Add takes the table's lock itself and lets it go before returning. Locking ahead of this
        // call would deadlock, since std::mutex is not recursive.
        const WindowHandle handle = Add(sdl);
        WindowTable& table = Table();
        std::lock_guard<std::mutex> guard(table.mLock);
        table.mMainWindow = handle;
        return handle;
    }

    WindowHandle CreateInvisibleWindow() override { return Add(nullptr); }

    void DestroyWindow(WindowHandle window) override
    {
        // The entry leaves the table first and the SDL window is destroyed after the lock is
        // released, so a new lookup cannot return a window that is being destroyed and nothing
        // waits on the lock during SDL's call.
        SDL_Window* sdl = nullptr;
        {
            WindowTable& table = Table();
            std::lock_guard<std::mutex> guard(table.mLock);
            const auto it = table.mEntries.find(window);
            if (it == table.mEntries.end())
                return;
            sdl = it->second.mWindow;
            table.mEntries.erase(it);
            if (table.mMainWindow == window)
                table.mMainWindow = 0;
        }
        if (sdl != nullptr)
            SDL_DestroyWindow(sdl);
    }

    std::string LastError() override { return mLastError; }

    void ShowNoActivate(WindowHandle window) override
    {
        if (SDL_Window* sdl = Lookup(window)) {
            // The hint is global to SDL and read while the window is being shown. Setting it back
            // to 0 lets later calls of Show activate their window again.
            SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
            SDL_ShowWindow(sdl);
            SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "0");
            LearnBorders(sdl);
        }
    }
    void Minimize(WindowHandle window) override
    {
        if (SDL_Window* sdl = Lookup(window))
            SDL_MinimizeWindow(sdl);
    }
    void RestoreOnly(WindowHandle window) override
    {
        if (SDL_Window* sdl = Lookup(window))
            SDL_RestoreWindow(sdl);
    }
    void Raise(WindowHandle window) override
    {
        if (SDL_Window* sdl = Lookup(window))
            SDL_RaiseWindow(sdl);
    }

    bool GetPlacement(WindowHandle window, WindowPlacement& placement) override
    {
        SDL_Window* sdl = Lookup(window);
        if (sdl == nullptr)
            return false;
        const Uint32 flags = SDL_GetWindowFlags(sdl);
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(sdl, &x, &y);
        // SDL reports the client area's corner; taking off the remembered borders gives the
        // frame's corner, the inverse of what Move adds.
        placement.mX = x - BorderLeft(sdl);
        placement.mY = y - BorderTop(sdl);
        placement.mMinimized = (flags & SDL_WINDOW_MINIMIZED) != 0;
        placement.mMaximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
        // Minimised is tested first, so a window that carries both flags reports 2.
        if (placement.mMinimized)
            placement.mShowCommand = 2; // SW_SHOWMINIMIZED
        else if (placement.mMaximized)
            placement.mShowCommand = 3; // SW_SHOWMAXIMIZED
        else if (flags & SDL_WINDOW_HIDDEN)
            placement.mShowCommand = 0; // SW_HIDE
        else
            placement.mShowCommand = 1; // SW_SHOWNORMAL
        return true;
    }

    bool GetWorkArea(WindowRect& area, WindowHandle window) override
    {
        if (!StartVideo())
            return false;
        int display = 0;
        // Handle 0 or the invisible window leaves the first display selected; so does a negative
        // index, which is SDL's error result.
        if (SDL_Window* sdl = Lookup(window))
            display = std::max(0, SDL_GetWindowDisplayIndex(sdl));
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0)
            return false;
        area = WindowRect{usable.x, usable.y, usable.w, usable.h};
        return true;
    }

    WindowRect FrameForClient(const WindowRect& client) override
    {
        return WindowRect{client.mX - mBorderLeft, client.mY - mBorderTop,
                          client.mWidth + mBorderLeft + mBorderRight,
                          client.mHeight + mBorderTop + mBorderBottom};
    }

    void Move(WindowHandle window, int x, int y) override
    {
        if (SDL_Window* sdl = Lookup(window))
            SDL_SetWindowPosition(sdl, x + BorderLeft(sdl), y + BorderTop(sdl));
    }

    bool GetWindowRect(WindowHandle window, WindowRect& rect) override
    {
        SDL_Window* sdl = Lookup(window);
        if (sdl == nullptr)
            return false;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        SDL_GetWindowPosition(sdl, &x, &y);
        SDL_GetWindowSize(sdl, &width, &height);
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
        // Asks SDL for this window's present borders instead of the remembered ones. If it cannot
        // tell, all four become 0 and the rectangle is the bare client area.
        if (IsFramed(sdl) && SDL_GetWindowBordersSize(sdl, &top, &left, &bottom, &right) != 0)
            top = left = bottom = right = 0;
        rect = WindowRect{x - left, y - top, width + left + right, height + top + bottom};
        return true;
    }

    bool GetClientOrigin(WindowHandle window, int& x, int& y) override
    {
        SDL_Window* sdl = Lookup(window);
        if (sdl == nullptr)
            return false;
        SDL_GetWindowPosition(sdl, &x, &y);
        return true;
    }

    bool GetClientSize(WindowHandle window, int& width, int& height) override
    {
        SDL_Window* sdl = Lookup(window);
        if (sdl == nullptr)
            return false;
        SDL_GetWindowSize(sdl, &width, &height);
        return true;
    }

    bool IsActive(WindowHandle window) override
    {
        SDL_Window* sdl = Lookup(window);
        return sdl != nullptr && (SDL_GetWindowFlags(sdl) & SDL_WINDOW_INPUT_FOCUS) != 0;
    }

    bool HasMouseFocus(WindowHandle window) override
    {
        SDL_Window* sdl = Lookup(window);
        // SDL_GetMouseFocus returns null while the mouse is over none of the program's windows.
        // Without the null check an unknown handle would then count as having the mouse.
        return sdl != nullptr && SDL_GetMouseFocus() == sdl;
    }

    void SetCapture(WindowHandle window) override
    {
        // SDL captures for the window that has the input focus; without it nothing happens.
        if (Lookup(window) != nullptr)
            SDL_CaptureMouse(SDL_TRUE);
    }
    void ReleaseCapture() override
    {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
            SDL_CaptureMouse(SDL_FALSE);
    }

    void SetScreenSaverInhibited(bool inhibited) override
    {
        // Kept even when video is not running yet; StartVideo applies it later.
        mScreenSaverInhibited = inhibited;
        ApplyScreenSaver();
    }

private:
    bool StartVideo()
    {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
            return true;
        bool started = false;
        {
            // The inner block ends this object's life right after SDL_InitSubSystem, before the
            // error is read and logged.
            const LibraryStartAllocations libraryStart;
            started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        }
        if (!started) {
            mLastError = SDL_GetError();
            DebugOutput("SDL's video cannot be started: " + mLastError + "\n");
            return false;
        }
        // SDL holds the screen saver off from the start; the window procedure's rules decide.
        ApplyScreenSaver();
        return true;
    }

    void ApplyScreenSaver()
    {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
            return;
        if (mScreenSaverInhibited)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }

    static WindowHandle Add(SDL_Window* sdl)
    {
        WindowTable& table = Table();
        std::lock_guard<std::mutex> guard(table.mLock);
        const WindowHandle handle = table.mNextHandle++;
        table.mEntries[handle].mWindow = sdl;
        return handle;
    }

    static bool IsFramed(SDL_Window* sdl)
    {
        // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test
        // covers both kinds of full screen.
        return (SDL_GetWindowFlags(sdl) & (SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN)) == 0;
    }
    int BorderLeft(SDL_Window* sdl) const { return IsFramed(sdl) ? mBorderLeft : 0; }
    int BorderTop(SDL_Window* sdl) const { return IsFramed(sdl) ? mBorderTop : 0; }

    // The window manager's border sizes, known once a framed window is on the screen.
    void LearnBorders(SDL_Window* sdl)
    {
        if (!IsFramed(sdl))
            return;
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
        // A failed or all-zero answer leaves the sizes learnt earlier in place.
        if (SDL_GetWindowBordersSize(sdl, &top, &left, &bottom, &right) == 0 &&
            top + left + bottom + right > 0) {
            mBorderTop = top;
            mBorderLeft = left;
            mBorderBottom = bottom;
            mBorderRight = right;
        }
    }

    std::string mLastError;
    // Shared by the windows of this service: the last framed window measured sets them for all.
    int mBorderTop = 0;
    int mBorderLeft = 0;
    int mBorderBottom = 0;
    int mBorderRight = 0;
    bool mScreenSaverInhibited = true;
};

SystemWindowService& SystemService()
{
    static SystemWindowService service;
    return service;
}

std::atomic<WindowService*> gInstalled{nullptr};

} // namespace

WindowService& GetWindowService()
{
    WindowService* installed = gInstalled.load();
    return installed ? *installed : static_cast<WindowService&>(SystemService());
}

void SetWindowService(WindowService* service)
{
    gInstalled.store(service);
}

// Looks in the system service's table even while another service is installed.
SDL_Window* SdlWindowOf(WindowHandle window)
{
    return Lookup(window);
}

WindowHandle WindowOfSdlId(uint32_t sdlWindowId)
{
    SDL_Window* wanted =
        SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetWindowFromID(sdlWindowId) : nullptr;
    // Invisible windows are stored with a null pointer, so searching for null would return one of
    // their handles.
    if (wanted == nullptr)
        return 0;
    WindowTable& table = Table();
    std::lock_guard<std::mutex> guard(table.mLock);
    for (const auto& [handle, entry] : table.mEntries)
        if (entry.mWindow == wanted)
            return handle;
    return 0;
}

WindowHandle CurrentMainWindow()
{
    WindowTable& table = Table();
    std::lock_guard<std::mutex> guard(table.mLock);
    return table.mMainWindow;
}

} // namespace Platform
