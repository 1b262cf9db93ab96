#pragma once

#include "platform/clock/Clock.h"
#include "platform/events/EventPump.h"
#include "platform/screensaver/ScreenSaver.h"
#include "platform/window/WindowService.h"

#include <deque>
#include <utility>

namespace TestSupport {

// An event pump that hands out scripted messages, each once the clock has reached its time.
class FakeEventPump final : public Platform::EventPump
{
public:
    bool PeekMessage(Platform::MessageRecord& message) override
    {
        ++mPeeks;
        if (mScript.empty() || Platform::TickDifference(Platform::GetClock().TickMs(),
                                                        mScript.front().first) > 0x7fffffffu)
            return false;
        message = mScript.front().second;
        mScript.pop_front();
        return true;
    }

    void PostAt(uint32_t tick, const Platform::MessageRecord& message)
    {
        mScript.emplace_back(tick, message);
    }

    std::deque<std::pair<uint32_t, Platform::MessageRecord>> mScript;
    int mPeeks = 0;
};

// A window service that records its calls.
class FakeWindowService final : public Platform::WindowService
{
public:
    void FullScreenClientSize(int& width, int& height) override
    {
        width = mFullWidth;
        height = mFullHeight;
    }
    void Show(Platform::WindowHandle) override { ++mShows; }
    void Hide(Platform::WindowHandle) override { ++mHides; }
    void Focus(Platform::WindowHandle) override { ++mFocuses; }
    void Restore(Platform::WindowHandle) override { ++mRestores; }

    int mFullWidth = 1920;
    int mFullHeight = 1050;
    int mShows = 0;
    int mHides = 0;
    int mFocuses = 0;
    int mRestores = 0;
};

// A screen saver with scripted answers; by default none is configured.
class FakeScreenSaver final : public Platform::ScreenSaver
{
public:
    int TimeoutSeconds() override { return mTimeoutSeconds; }
    bool IsActive() override { return mActive; }
    bool QueryRunning(bool& running) override
    {
        running = mRunning;
        return true;
    }
    bool LastInputTime(uint32_t& tick) override
    {
        tick = mLastInput;
        return mKnowsLastInput;
    }

    int mTimeoutSeconds = 600;
    bool mActive = false;
    bool mRunning = false;
    bool mKnowsLastInput = true;
    uint32_t mLastInput = 0;
};

} // namespace TestSupport
