#pragma once

#include <cstdint>

namespace Platform {

// An opaque window handle; 0 is no window.
using WindowHandle = std::uintptr_t;

// The window calls the application object makes outside its own window code: the size a
// full-screen window's client area may have, and showing, hiding and focusing the main window.
// The real service has no windows of its own yet; the window layer installs one that does.
class WindowService
{
public:
    virtual ~WindowService() = default;

    // Width and height that a window's client area can reach on the desktop (the work area
    // less a window frame); a window of the design size at least this large cannot be shown.
    virtual void FullScreenClientSize(int& width, int& height) = 0;
    virtual void Show(WindowHandle window) = 0;
    virtual void Hide(WindowHandle window) = 0;
    virtual void Focus(WindowHandle window) = 0;
    // Brings a window to the front, restoring it first when it is minimised.
    virtual void Restore(WindowHandle window) = 0;
};

// The service every caller uses: the system one unless a test installed another.
WindowService& GetWindowService();
// Installs `service` (not owned); nullptr restores the system service.
void SetWindowService(WindowService* service);

} // namespace Platform
