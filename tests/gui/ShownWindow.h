#pragma once

#include "platform/window/WindowService.h"

#include <SDL.h>

#include <string>

namespace GuiTests {

// A visible main window of the system's window service at (10, 10) with a client area of the
// given size, for tests that put a display on a window of their own; destroyed with the object.
class ShownWindow
{
public:
    ShownWindow(const std::string& title, int width, int height)
    {
        Platform::MainWindowSpec spec;
        spec.mTitle = title;
        spec.mClientWidth = width;
        spec.mClientHeight = height;
        spec.mX = 10;
        spec.mY = 10;
        spec.mVisible = true;
        mHandle = Platform::GetWindowService().CreateMainWindow(spec);
        SDL_PumpEvents();
    }
    ~ShownWindow()
    {
        if (mHandle != 0)
            Platform::GetWindowService().DestroyWindow(mHandle);
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    // 0 when the window could not be made (the reason is the window service's last error).
    Platform::WindowHandle Handle() const { return mHandle; }

private:
    Platform::WindowHandle mHandle = 0;
};

} // namespace GuiTests
