#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// An opaque window handle; 0 is no window.
using WindowHandle = std::uintptr_t;

// A rectangle in screen (or, where said, client) pixels.
struct WindowRect
{
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;

    bool operator==(const WindowRect&) const = default;
};

// How the main window is made.
struct MainWindowSpec
{
    std::string mTitle; // Latin-1
    int mClientWidth = 0;
    int mClientHeight = 0;
    // Windowed: a titled window with a close and a minimise button, its frame's top-left at
    // (mX, mY). Full screen: a borderless window covering the desktop at its own resolution
    // (no mode change: the display scales the picture into it); mX and mY are ignored.
    bool mFullScreen = false;
    int mX = 0;
    int mY = 0;
    // Windowed windows start hidden unless this is set; full-screen ones always show.
    bool mVisible = false;
    // The window's icon: "<name>.png" in the working directory (the data root); without
    // that file the window has no icon of its own.
    std::string mIconName = "IDI_MAIN_ICON";
};

// Where a window is: its frame's top-left, and whether it is minimised or maximised
// (GetWindowPlacement's normal position and show command).
struct WindowPlacement
{
    int mX = 0;
    int mY = 0;
    bool mMinimized = false;
    bool mMaximized = false;
    // SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOWNORMAL, or SW_HIDE for a hidden window.
    int mShowCommand = 0;
};

// The window calls of the application: making the main and the invisible window, showing,
// placing and focusing them, and the desktop's sizes. The system service drives SDL's video
// (main thread only), which starts with the first call that needs it. Calls on a handle that
// is no window, or on the invisible window (a handle without a window behind it), do nothing
// and report failure where they report anything.
class WindowService
{
public:
    virtual ~WindowService() = default;

    // Width and height that a window's client area can reach on the desktop (the work area
    // less a window frame); a window of the design size at least this large cannot be shown.
    virtual void FullScreenClientSize(int& width, int& height) = 0;
    virtual void Show(WindowHandle window) = 0;
    virtual void Hide(WindowHandle window) = 0;
    // Brings a window to the front and gives it the input focus (SetForegroundWindow).
    virtual void Focus(WindowHandle window) = 0;
    // Brings a window to the front, restoring it first when it is minimised.
    virtual void Restore(WindowHandle window) = 0;

    // The calls below have defaults for services without a window system (tests' fakes):
    // nothing is made, nothing moves, nothing is known.

    // Makes the main window; 0 when it cannot be made (SDL_GetError's text in LastError).
    virtual WindowHandle CreateMainWindow(const MainWindowSpec& spec)
    {
        (void)spec;
        return 0;
    }
    // A handle that messages can be addressed to, without a window behind it.
    virtual WindowHandle CreateInvisibleWindow() { return 0; }
    virtual void DestroyWindow(WindowHandle window) { (void)window; }
    virtual std::string LastError() { return std::string(); }

    // ShowWindow(SW_SHOWNOACTIVATE): shows without taking the focus.
    virtual void ShowNoActivate(WindowHandle window) { (void)window; }
    virtual void Minimize(WindowHandle window) { (void)window; }
    // Un-minimises (or un-maximises) without raising.
    virtual void RestoreOnly(WindowHandle window) { (void)window; }
    // Raises above the other windows without restoring.
    virtual void Raise(WindowHandle window) { (void)window; }
    virtual bool GetPlacement(WindowHandle window, WindowPlacement& placement)
    {
        (void)window;
        (void)placement;
        return false;
    }
    // The desktop less task bars and panels (SDL_GetDisplayUsableBounds of the first
    // display, or of the display the window is on when one is given).
    virtual bool GetWorkArea(WindowRect& area, WindowHandle window = 0)
    {
        (void)area;
        (void)window;
        return false;
    }
    // The frame of a window whose client area is `client` (AdjustWindowRect): the border
    // sizes of the window manager once a framed window has existed, none before (Wayland and
    // some window managers tell nothing).
    virtual WindowRect FrameForClient(const WindowRect& client) { return client; }
    // Moves the window's frame's top-left to (x, y); best effort (Wayland ignores it).
    virtual void Move(WindowHandle window, int x, int y)
    {
        (void)window;
        (void)x;
        (void)y;
    }
    // The window's frame in screen coordinates (GetWindowRect).
    virtual bool GetWindowRect(WindowHandle window, WindowRect& rect)
    {
        (void)window;
        (void)rect;
        return false;
    }
    // The screen position of the client area's top-left (ClientToScreen of (0, 0)).
    virtual bool GetClientOrigin(WindowHandle window, int& x, int& y)
    {
        (void)window;
        (void)x;
        (void)y;
        return false;
    }
    // The client area's size in pixels.
    virtual bool GetClientSize(WindowHandle window, int& width, int& height)
    {
        (void)window;
        (void)width;
        (void)height;
        return false;
    }
    // Whether the window has the input focus (GetActiveWindow() == window).
    virtual bool IsActive(WindowHandle window)
    {
        (void)window;
        return false;
    }
    // Whether the mouse is over the window (WindowFromPoint(GetCursorPos()) == window).
    virtual bool HasMouseFocus(WindowHandle window)
    {
        (void)window;
        return false;
    }
    // SetCapture / ReleaseCapture: while captured the window keeps receiving the mouse
    // outside its client area.
    virtual void SetCapture(WindowHandle window) { (void)window; }
    virtual void ReleaseCapture() {}
    // The system screen saver (and monitor power-save) is held off while inhibited.
    virtual void SetScreenSaverInhibited(bool inhibited) { (void)inhibited; }
};

// The service every caller uses: the system one unless a test installed another.
WindowService& GetWindowService();
// Installs `service` (not owned); nullptr restores the system service.
void SetWindowService(WindowService* service);

} // namespace Platform
