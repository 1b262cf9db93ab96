#pragma once

#include "platform/events/EventPump.h"
#include "platform/events/SdlEventTranslator.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace Platform {

// The system event pump: a termination signal's request first (WM_ENDSESSION with wParam 1 to
// the main window, once it exists), then messages posted to it, then SDL's events translated
// (while SDL's event subsystem runs), then the notify socket's notifications, and, when
// nothing else waits, the timers' WM_TIMER messages, each made once its interval has passed
// since its last (as Windows makes timer messages on demand, so two never wait at once). Main
// thread.
class SdlEventPump final : public EventPump
{
public:
    // Messages go to the system window service's windows (the main one for events without
    // a window of ours), or where `lookup` says.
    SdlEventPump();
    explicit SdlEventPump(SdlEventTranslator::WindowLookup lookup);

    bool PeekMessage(MessageRecord& message) override;
    void PostMessage(const MessageRecord& message) override;
    void SetTimer(WindowHandle window, uintptr_t id, uint32_t intervalMs) override;
    void KillTimer(WindowHandle window, uintptr_t id) override;
    void SetNotifySource(SingleInstance* instance, WindowHandle window, uint32_t message) override;

    // Translates one SDL event into the waiting messages, as the pump does with the events it
    // reads (for tests that script SDL's events).
    void Feed(const SDL_Event& event);

private:
    struct Timer
    {
        WindowHandle mWindow;
        uintptr_t mId;
        uint32_t mIntervalMs;
        uint32_t mLastTick;
    };

    bool ReadTerminationRequest(MessageRecord& message);
    bool ReadSdlEvents();
    bool ReadNotifications();
    bool MakeTimerMessage(MessageRecord& message);

    SdlEventTranslator::WindowLookup mLookup;
    SdlEventTranslator mTranslator;
    std::deque<MessageRecord> mWaiting;
    std::vector<MessageRecord> mTranslated;
    std::vector<Timer> mTimers;
    size_t mNextTimer = 0;
    SingleInstance* mNotifySource = nullptr;
    WindowHandle mNotifyWindow = 0;
    uint32_t mNotifyMessage = 0;
};

} // namespace Platform
