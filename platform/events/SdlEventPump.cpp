#include "platform/events/SdlEventPump.h"

#include "platform/clock/Clock.h"
#include "platform/instance/SingleInstance.h"
#include "platform/signals/TerminationSignals.h"
#include "platform/window/SdlWindows.h"

#include <algorithm>
#include <utility>

namespace Platform {
namespace {

constexpr uint32_t kShortestTimerMs = 10;

WindowHandle WindowForSdlId(uint32_t sdlWindowId)
{
    const WindowHandle window = sdlWindowId != 0 ? WindowOfSdlId(sdlWindowId) : 0;
    // Events without a window of ours (the quit request, the display's) go to the main one.
    return window != 0 ? window : CurrentMainWindow();
}

} // namespace

SdlEventPump::SdlEventPump() : SdlEventPump(WindowForSdlId) {}

SdlEventPump::SdlEventPump(SdlEventTranslator::WindowLookup lookup)
    : mLookup(lookup), mTranslator(std::move(lookup))
{
}

bool SdlEventPump::PeekMessage(MessageRecord& message)
{
    if (ReadTerminationRequest(message))
        return true;
    if (mWaiting.empty() && !ReadSdlEvents())
        ReadNotifications();
    if (!mWaiting.empty()) {
        message = mWaiting.front();
        mWaiting.pop_front();
        return true;
    }
    return MakeTimerMessage(message);
}

void SdlEventPump::PostMessage(const MessageRecord& message)
{
    mWaiting.push_back(message);
}

void SdlEventPump::Feed(const SDL_Event& event)
{
    mTranslated.clear();
    mTranslator.Translate(event, mTranslated);
    mWaiting.insert(mWaiting.end(), mTranslated.begin(), mTranslated.end());
}

bool SdlEventPump::ReadSdlEvents()
{
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return false;
    // One event at a time, until one gives messages: the rest wait in SDL's queue.
    SDL_Event event;
    while (mWaiting.empty() && SDL_PollEvent(&event) != 0)
        Feed(event);
    return !mWaiting.empty();
}

bool SdlEventPump::ReadTerminationRequest(MessageRecord& message)
{
    if (!TerminationRequested())
        return false;
    // Before the main window exists the request waits for it.
    const WindowHandle window = mLookup(0);
    if (window == 0 || !TakeTerminationRequest())
        return false;
    message = {window, WM_ENDSESSION, 1, 0};
    return true;
}

bool SdlEventPump::ReadNotifications()
{
    if (mNotifySource == nullptr || mNotifyMessage == 0)
        return false;
    int32_t wParam = 0;
    int32_t lParam = 0;
    if (!mNotifySource->PollNotify(wParam, lParam))
        return false;
    mWaiting.push_back({mNotifyWindow, mNotifyMessage,
                        static_cast<uintptr_t>(static_cast<uint32_t>(wParam)),
                        static_cast<intptr_t>(lParam)});
    return true;
}

bool SdlEventPump::MakeTimerMessage(MessageRecord& message)
{
    if (mTimers.empty())
        return false;
    const uint32_t now = GetClock().TickMs();
    // Round robin, so that a short timer cannot starve a long one.
    for (size_t n = 0; n < mTimers.size(); ++n) {
        Timer& timer = mTimers[(mNextTimer + n) % mTimers.size()];
        if (TickDifference(now, timer.mLastTick) < timer.mIntervalMs)
            continue;
        timer.mLastTick = now;
        mNextTimer = (mNextTimer + n + 1) % mTimers.size();
        message = {timer.mWindow, WM_TIMER, timer.mId, 0};
        return true;
    }
    return false;
}

void SdlEventPump::SetTimer(WindowHandle window, uintptr_t id, uint32_t intervalMs)
{
    // As the system's timers do, a shorter interval is taken as the shortest one, so that a
    // timer of 0 cannot keep a message loop from ever finding the queue empty.
    intervalMs = std::max(intervalMs, kShortestTimerMs);
    const uint32_t now = GetClock().TickMs();
    for (Timer& timer : mTimers) {
        if (timer.mWindow == window && timer.mId == id) {
            timer.mIntervalMs = intervalMs;
            timer.mLastTick = now;
            return;
        }
    }
    mTimers.push_back({window, id, intervalMs, now});
}

void SdlEventPump::KillTimer(WindowHandle window, uintptr_t id)
{
    mTimers.erase(std::remove_if(mTimers.begin(), mTimers.end(),
                                 [&](const Timer& timer) {
                                     return timer.mWindow == window && timer.mId == id;
                                 }),
                  mTimers.end());
    mNextTimer = 0;
}

void SdlEventPump::SetNotifySource(SingleInstance* instance, WindowHandle window, uint32_t message)
{
    mNotifySource = instance;
    mNotifyWindow = window;
    mNotifyMessage = message;
}

} // namespace Platform
