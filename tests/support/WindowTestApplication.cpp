/*
 * Puts a real application window under a test's control: the constructor fills in the settings
 * before start-up, and RunUntil steps the main loop on the calling thread until a condition holds.
 */
#include "tests/support/WindowTestApplication.h"

#include "platform/window/SdlWindows.h"
#include "tests/support/WindowDisplay.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>

namespace TestSupport {

WindowTestApplication::WindowTestApplication(const std::string& title)
{
    SetSettingsStore(&mSettings);
    mWidth = 800;
    mHeight = 600;
    mWindowed = true;
    mSoundDisabled = true;
    mWindowTitle = title;
}

bool WindowTestApplication::RunUntil(const std::function<bool()>& done, int ms)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // A condition that already holds succeeds without a step, even with `ms` 0. The clock is read
    // only between steps, so a long step can overrun the limit.
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        RunLoopStep(nullptr);
    }
    return true;
}

unsigned long WindowTestApplication::XWindowId()
{
    SDL_Window* window = Platform::SdlWindowOf(mMainWindow);
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

std::unique_ptr<Kite::DisplayInterface> WindowTestApplication::CreateDisplayInterface()
{
    return std::make_unique<WindowDisplay>();
}

} // namespace TestSupport
