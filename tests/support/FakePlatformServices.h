/*
 * Replaces the event pump, windows, cursors, clipboard, link launcher and screen saver with
 * in-memory objects, so code that uses them can run with no desktop behind it. A test fills the
 * public fields with the answers it wants, runs the code, then reads the recorded calls and counts
 * from the same objects. The classes do not share state; the event pump alone relies on something
 * outside itself, the platform clock, whose tick decides when a scripted message is due. None of
 * them installs itself.
 */
#pragma once

#include "platform/clipboard/Clipboard.h"
#include "platform/clock/Clock.h"
#include "platform/cursors/CursorService.h"
#include "platform/events/EventPump.h"
#include "platform/links/LinkLauncher.h"
#include "platform/screensaver/ScreenSaver.h"
#include "platform/window/WindowService.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// An event pump that hands out scripted messages, each once the clock has reached its time.
class FakeEventPump final : public Platform::EventPump
{
public:
    bool PeekMessage(Platform::MessageRecord& message) override
    {
        ++mPeeks;
        // Only the front message is looked at, so one queued behind a later time waits for it. The
        // difference is unsigned: with the clock at 100 and the message due at 150 it wraps to
        // 4294967246, above 0x7fffffff, and nothing goes out; at 150 it is 0 and the message goes.
        if (mScript.empty() || Platform::TickDifference(Platform::GetClock().TickMs(),
                                                        mScript.front().first) > 0x7fffffffu)
            return false;
        message = mScript.front().second;
        mScript.pop_front();
        return true;
    }

    void PostAt(uint32_t tick, const Platform::MessageRecord& message)
    {
        // Appended without sorting, so post in rising time order.
        mScript.emplace_back(tick, message);
    }
    // Posted messages wait for the script's next turn, in order.
    void PostMessage(const Platform::MessageRecord& message) override
    {
        // mPosted keeps the message after PeekMessage has handed it out. The script's copy is
        // stamped with the current tick, so it is due at once but still waits behind what is
        // already queued.
        mPosted.push_back(message);
        mScript.emplace_back(Platform::GetClock().TickMs(), message);
    }
    void SetTimer(Platform::WindowHandle window, uintptr_t id, uint32_t intervalMs) override
    {
        // Only the latest timer is kept, and no timer messages come from it; a test posts those
        // itself.
        mTimerWindow = window;
        mTimerId = id;
        mTimerInterval = intervalMs;
    }

    std::deque<std::pair<uint32_t, Platform::MessageRecord>> mScript;
    std::vector<Platform::MessageRecord> mPosted;
    int mPeeks = 0;
    Platform::WindowHandle mTimerWindow = 0;
    uintptr_t mTimerId = 0;
    uint32_t mTimerInterval = 0;
};

// A window service without a window system: windows are numbers, the desktop and the
// activation are scripted, and every call is recorded.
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

    Platform::WindowHandle CreateMainWindow(const Platform::MainWindowSpec& spec) override
    {
        mCreated.push_back(spec);
        // With the starting value untouched, mCreated[i] describes window 0x100 + i.
        return mNextWindow++;
    }
    // One fixed handle below the main windows' range, not entered in mCreated.
    Platform::WindowHandle CreateInvisibleWindow() override { return kInvisibleWindow; }
    void DestroyWindow(Platform::WindowHandle window) override { mDestroyed.push_back(window); }
    void Move(Platform::WindowHandle window, int x, int y) override
    {
        mMoves.push_back({window, x, y});
    }
    void ShowNoActivate(Platform::WindowHandle) override { ++mShowsWithoutActivation; }
    void Minimize(Platform::WindowHandle) override { ++mMinimizes; }
    bool GetPlacement(Platform::WindowHandle, Platform::WindowPlacement& placement) override
    {
        // Move, Minimize and Restore do not touch mPlacement, so it stays what the test set.
        placement = mPlacement;
        return true;
    }
    bool GetWorkArea(Platform::WindowRect& area, Platform::WindowHandle) override
    {
        area = mWorkArea;
        return true;
    }
    Platform::WindowRect FrameForClient(const Platform::WindowRect& client) override
    {
        // Grows the client area by the border on each side and the title bar on top. With border 2
        // and title bar 20, a client of 800 by 600 at 100,100 gets a frame of 804 by 624 at 98,78.
        return {client.mX - mBorder, client.mY - mTitleBar - mBorder, client.mWidth + 2 * mBorder,
                client.mHeight + mTitleBar + 2 * mBorder};
    }
    bool IsActive(Platform::WindowHandle) override { return mActive; }
    bool HasMouseFocus(Platform::WindowHandle) override { return mMouseFocus; }
    void SetCapture(Platform::WindowHandle window) override
    {
        mCapture = window;
        ++mCaptures;
    }
    void ReleaseCapture() override
    {
        mCapture = 0;
        ++mCaptureReleases;
    }
    void SetScreenSaverInhibited(bool inhibited) override { mSaverInhibited = inhibited; }

    static constexpr Platform::WindowHandle kInvisibleWindow = 0x10;

    // Script.
    int mFullWidth = 1920;
    int mFullHeight = 1050;
    Platform::WindowRect mWorkArea{0, 0, 1920, 1050};
    int mBorder = 2;
    int mTitleBar = 20;
    Platform::WindowPlacement mPlacement{0, 0, false, false, Platform::SW_SHOWNORMAL};
    bool mActive = true;
    bool mMouseFocus = true;

    // Record.
    int mShows = 0;
    int mHides = 0;
    int mFocuses = 0;
    int mRestores = 0;
    int mShowsWithoutActivation = 0;
    int mMinimizes = 0;
    int mCaptures = 0;
    int mCaptureReleases = 0;
    Platform::WindowHandle mCapture = 0;
    bool mSaverInhibited = false;
    Platform::WindowHandle mNextWindow = 0x100;
    std::vector<Platform::MainWindowSpec> mCreated;
    std::vector<Platform::WindowHandle> mDestroyed;
    struct MoveCall
    {
        Platform::WindowHandle mWindow;
        int mX;
        int mY;
    };
    std::vector<MoveCall> mMoves;
};

// A cursor service that hands out numbered cursors and remembers the one shown.
class FakeCursorService final : public Platform::CursorService
{
public:
    Platform::CursorHandle GetSystemCursor(Platform::SystemCursor which) override
    {
        // The enum's value is added to a base, the same sum as in System(), so tests can compare
        // the two. Made cursors start at 0x2000 and stay apart as long as that value is below
        // 0x1000.
        return kFirstSystemCursor + static_cast<Platform::CursorHandle>(which);
    }
    Platform::CursorHandle CreateMonochromeCursor(const uint8_t* andMask, const uint8_t* xorMask,
                                                  int width, int height, int hotX,
                                                  int hotY) override
    {
        // Rows are padded to whole bytes at one bit per pixel: 20 by 20 needs 3 * 20 = 60 bytes.
        // Both masks must hold that many, as they are copied in full.
        const int bytes = (width + 7) / 8 * height;
        mMade.push_back({std::vector<uint8_t>(andMask, andMask + bytes),
                         std::vector<uint8_t>(xorMask, xorMask + bytes), hotX, hotY});
        // Taken after the push, so the first cursor is 0x2000 and handle minus 0x2000 is its index
        // in mMade. DestroyCursor removes nothing there, which keeps the indexes right.
        return kFirstMadeCursor + mMade.size() - 1;
    }
    void DestroyCursor(Platform::CursorHandle cursor) override { mDestroyed.push_back(cursor); }
    void SetCursor(Platform::CursorHandle cursor) override { mCurrent = cursor; }
    Platform::CursorHandle CurrentCursor() override { return mCurrent; }

    static Platform::CursorHandle System(Platform::SystemCursor which)
    {
        return kFirstSystemCursor + static_cast<Platform::CursorHandle>(which);
    }

    struct Made
    {
        std::vector<uint8_t> mAnd;
        std::vector<uint8_t> mXor;
        int mHotX;
        int mHotY;
    };
    static constexpr Platform::CursorHandle kFirstSystemCursor = 0x1000;
    static constexpr Platform::CursorHandle kFirstMadeCursor = 0x2000;
    std::vector<Made> mMade;
    std::vector<Platform::CursorHandle> mDestroyed;
    Platform::CursorHandle mCurrent = 0x1000;
};

// A clipboard in memory.
class FakeClipboard final : public Platform::Clipboard
{
public:
    bool SetText(const std::string& latin1) override
    {
        mText = latin1;
        ++mSets;
        return true;
    }
    std::string GetText() override { return mText; }

    std::string mText;
    int mSets = 0;
};

// A link launcher that records the addresses and reports the scripted outcome.
class FakeLinkLauncher final : public Platform::LinkLauncher
{
public:
    bool Launch(const std::string& address) override
    {
        // Logged before the outcome, so refused launches show up too; a refusal leaves mState as
        // it was.
        mLaunched.push_back(address);
        if (!mStarts)
            return false;
        mState = State::Running;
        return true;
    }
    State Poll(int& exitStatus) override
    {
        exitStatus = mExitStatus;
        // A finished result is reported once: the first Poll after Finish returns Succeeded or
        // Failed, the next Idle. Running is returned until Finish is called.
        const State state = mState;
        if (state == State::Succeeded || state == State::Failed)
            mState = State::Idle;
        return state;
    }
    // The launcher finishes with `status` (0 succeeded).
    void Finish(int status)
    {
        mExitStatus = status;
        mState = status == 0 ? State::Succeeded : State::Failed;
    }

    bool mStarts = true;
    State mState = State::Idle;
    int mExitStatus = 0;
    std::vector<std::string> mLaunched;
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
        // Written even when the answer is false, so the return value decides whether the tick
        // counts.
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
