/*
 * Hands out the current event pump: the one installed through an atomic pointer or, while that is
 * null, the system pump, built on the first request.
 */
#include "platform/events/EventPump.h"

#include "platform/events/SdlEventPump.h"

#include <atomic>

namespace Platform {
namespace {

std::atomic<EventPump*> gInstalled{nullptr};

} // namespace

EventPump& GetEventPump()
{
    static SdlEventPump system;
    EventPump* installed = gInstalled.load();
    return installed ? *installed : static_cast<EventPump&>(system);
}

void SetEventPump(EventPump* pump)
{
    gInstalled.store(pump);
}

intptr_t DefaultWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // An installed pump that does not override PostMessage drops this close.
    if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & kKeyAltDown) != 0)
        GetEventPump().PostMessage({window, WM_CLOSE, 0, 0});
    return 0;
}

} // namespace Platform
