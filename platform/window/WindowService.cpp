#include "platform/window/WindowService.h"

#include <SDL.h>

#include <atomic>
#include <climits>

namespace Platform {
namespace {

class SystemWindowService final : public WindowService
{
public:
    void FullScreenClientSize(int& width, int& height) override
    {
        // Asked only of a video subsystem that the window layer started; without one nothing
        // limits the window's size.
        SDL_Rect usable;
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            width = usable.w;
            height = usable.h;
            return;
        }
        width = INT_MAX;
        height = INT_MAX;
    }

    // No window exists before the window layer creates one.
    void Show(WindowHandle) override {}
    void Hide(WindowHandle) override {}
    void Focus(WindowHandle) override {}
    void Restore(WindowHandle) override {}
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

} // namespace Platform
