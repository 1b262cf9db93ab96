#pragma once

#include "platform/events/WindowMessages.h"

#include <cstdint>

namespace Platform {

class SingleInstance;

// The source of the window procedure's messages, drained on the main thread between updates.
// The system pump turns SDL's events into message records (once the window service has
// started SDL's video), hands out messages posted to it, makes the window timers' WM_TIMER
// messages and, when given one, reads the single-instance notify socket.
class EventPump
{
public:
    virtual ~EventPump() = default;

    // Takes the next waiting message; false when none is waiting (never blocks). Posted and
    // window-system messages come first; a timer's WM_TIMER (wParam the timer id) is made
    // only when nothing else waits, once its interval has passed since the last one, and
    // never two at a time.
    virtual bool PeekMessage(MessageRecord& message) = 0;

    // Appends `message` to the messages waiting (PostMessage).
    virtual void PostMessage(const MessageRecord& message) { (void)message; }
    // Starts, or restarts with a new interval, timer `id` of `window`: WM_TIMER every
    // `intervalMs` milliseconds at the most (10 at the least).
    virtual void SetTimer(WindowHandle window, uintptr_t id, uint32_t intervalMs)
    {
        (void)window;
        (void)id;
        (void)intervalMs;
    }
    virtual void KillTimer(WindowHandle window, uintptr_t id)
    {
        (void)window;
        (void)id;
    }
    // Reads `instance`'s notify socket in the same pump: each notification becomes message
    // `message` to `window` with the notification's two values. nullptr stops it. The
    // instance must outlive its use here.
    virtual void SetNotifySource(SingleInstance* instance, WindowHandle window, uint32_t message)
    {
        (void)instance;
        (void)window;
        (void)message;
    }
};

// The pump every caller uses: the system one unless a test installed another.
EventPump& GetEventPump();
// Installs `pump` (not owned); nullptr restores the system pump.
void SetEventPump(EventPump* pump);

// The stand-in of the system's default message handling: it does nothing and returns 0,
// except that Alt+F4 (WM_SYSKEYDOWN of VK_F4 with the Alt bit in lParam) posts WM_CLOSE to the
// window through the current pump.
intptr_t DefaultWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                           intptr_t lParam);

} // namespace Platform
