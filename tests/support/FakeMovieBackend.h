/*
 * Lets code that shows movies run without a player, with the test acting as the movie. The code
 * under test loads a control, creates a window with it, sets a listener and pumps; the test puts
 * notifications in that window's queue, and Pump passes them to the listener. Handles are plain
 * counters, and the window map decides which of them still count. Calls go into one shared log,
 * except Pump and ShowsOwnPicture, which leave no line.
 */
#pragma once

#include "platform/movie/MovieBackend.h"
#include "platform/text/WideText.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace TestSupport {

// A movie back end that records every call in order, as one line each ("put 1 12 bytes",
// "variable 1 soundvol=75", "wide 1 name=value" ...), and plays nothing by itself: the test
// queues the notifications a movie would send. Installed for its lifetime; the null back end
// comes back when it goes.
class FakeMovieBackend : public Platform::MovieBackend
{
public:
    FakeMovieBackend() { Platform::SetMovieBackend(this); }
    ~FakeMovieBackend() override { Platform::SetMovieBackend(nullptr); }
    // The registered pointer is this very object, and a copy's destructor would unregister it
    // while the original is still in use, so copying is ruled out.
    FakeMovieBackend(const FakeMovieBackend&) = delete;
    FakeMovieBackend& operator=(const FakeMovieBackend&) = delete;

    Platform::MovieControl LoadControl() override
    {
        Note("load control");
        // A scripted failure returns 0 and leaves the counter alone, so the first control that
        // loads is 1 whatever failed before it.
        return mFailControl ? 0 : ++mLastControl;
    }
    void ReleaseControl(Platform::MovieControl control) override
    {
        Note("release control " + std::to_string(control));
    }
    Platform::MovieWindow CreateMovieWindow(Platform::MovieControl control,
                                            Platform::WindowHandle parent, int width,
                                            int height) override
    {
        Note("create window " + std::to_string(control) + " " + std::to_string(parent) + " " +
             std::to_string(width) + "x" + std::to_string(height));
        // The call is already in the log here, so a test sees failed attempts too. A control of 0,
        // as a failed LoadControl returns, gives no window either.
        if (mFailWindow || control == 0)
            return 0;
        // Numbers go up and are not reused, so a handle kept after DestroyMovieWindow never
        // reaches a newer window.
        const Platform::MovieWindow window = ++mLastWindow;
        mWindows[window] = Window();
        return window;
    }
    void DestroyMovieWindow(Platform::MovieWindow window) override
    {
        Note("destroy " + std::to_string(window));
        // Takes the listener and anything still queued with it; an unknown handle erases nothing.
        mWindows.erase(window);
    }
    void SetListener(Platform::MovieWindow window, Platform::MovieListener listener,
                     void* userData) override
    {
        Note("listener " + std::to_string(window));
        // Looked up with find, since indexing would add an entry and make HasWindow true for a
        // handle that was never created.
        const auto found = mWindows.find(window);
        if (found != mWindows.end()) {
            found->second.mListener = listener;
            found->second.mUserData = userData;
        }
    }
    void SetBackgroundColor(Platform::MovieWindow window, uint32_t color) override
    {
        // The colour is logged in decimal: 0xFFFFFF on window 1 gives "background 1 16777215".
        Note("background " + std::to_string(window) + " " + std::to_string(color));
    }
    void ShowOnTop(Platform::MovieWindow window) override
    {
        Note("show " + std::to_string(window));
    }
    void PlaceAt(Platform::MovieWindow window, int left, int top, int right, int bottom) override
    {
        Note("place " + std::to_string(window) + " " + std::to_string(left) + "," +
             std::to_string(top) + "," + std::to_string(right) + "," + std::to_string(bottom));
    }
    void MakeTopmost(Platform::MovieWindow window) override
    {
        Note("topmost " + std::to_string(window));
    }
    void BringMainWindowToFront(Platform::WindowHandle mainWindow, bool topmost) override
    {
        Note("main window to front " + std::to_string(mainWindow) +
             (topmost ? " topmost" : " top"));
    }
    bool PutMovie(Platform::MovieWindow window, const uint8_t* bytes, size_t size) override
    {
        (void)bytes;
        Note("put " + std::to_string(window) + " " + std::to_string(size) + " bytes");
        return !mFailPut;
    }
    void SetVariable(Platform::MovieWindow window, const std::string& name,
                     const std::string& value) override
    {
        Note("variable " + std::to_string(window) + " " + name + "=" + value);
        // The reply is only queued, so the listener hears it from Pump and not from inside
        // SetVariable. SetVariableWide has no such reply.
        if (mQuitOnPlayState1 && name == "play_state" && value == "1")
            Queue(window, Command("dulcetta", "kaput"));
    }
    void SetVariableWide(Platform::MovieWindow window, const std::wstring& name,
                         const std::wstring& value) override
    {
        Note("wide " + std::to_string(window) + " " + Platform::WideToUtf8(name) + "=" +
             Platform::WideToUtf8(value));
    }
    void Repaint(Platform::MovieWindow window) override
    {
        Note("repaint " + std::to_string(window));
    }
    bool ShowsOwnPicture() const override { return mShowsOwnPicture; }
    void Pump(Platform::MovieWindow window) override
    {
        for (;;) {
            // Found afresh each round because the listener may destroy the window, which ends the
            // loop, or queue more, which goes out in this same call.
            const auto found = mWindows.find(window);
            if (found == mWindows.end() || found->second.mQueue.empty())
                return;
            // Copied and popped before the listener runs: the listener may erase the window and
            // its queue, and a nested Pump must not deliver the same one twice.
            const Platform::MovieNotification notification = found->second.mQueue.front();
            found->second.mQueue.pop_front();
            // Without a listener the notification is dropped, not kept for a later one.
            if (found->second.mListener != nullptr)
                found->second.mListener(window, found->second.mUserData, notification);
        }
    }

    // --- The test's side ---
    static Platform::MovieNotification Command(const std::string& command,
                                               const std::string& argument)
    {
        Platform::MovieNotification notification;
        notification.mKind = Platform::MovieNotification::kCommand;
        notification.mCommand = command;
        notification.mArgument = argument;
        return notification;
    }
    static Platform::MovieNotification ReadyState(int state)
    {
        Platform::MovieNotification notification;
        notification.mKind = Platform::MovieNotification::kReadyState;
        notification.mReadyState = state;
        return notification;
    }
    // Queued for the next pump of the window; a window that does not exist takes nothing.
    void Queue(Platform::MovieWindow window, const Platform::MovieNotification& notification)
    {
        const auto found = mWindows.find(window);
        if (found != mWindows.end())
            found->second.mQueue.push_back(notification);
    }
    // The window made last, 0 before the first.
    Platform::MovieWindow LastWindow() const { return mLastWindow; }
    // LastWindow keeps its number after the window is destroyed; this tells whether it still
    // exists.
    bool HasWindow(Platform::MovieWindow window) const { return mWindows.count(window) != 0; }
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> calls;
        // Swapping leaves mCalls empty, so each take holds just the lines since the one before.
        calls.swap(mCalls);
        return calls;
    }

    std::vector<std::string> mCalls;
    bool mFailControl = false;
    bool mFailWindow = false;
    bool mFailPut = false;
    bool mShowsOwnPicture = false;
    // Answers "play_state" "1" with the quit command, as the game's movies do.
    bool mQuitOnPlayState1 = true;

private:
    struct Window
    {
        Platform::MovieListener mListener = nullptr;
        void* mUserData = nullptr;
        std::deque<Platform::MovieNotification> mQueue;
    };
    void Note(const std::string& call) { mCalls.push_back(call); }

    Platform::MovieControl mLastControl = 0;
    Platform::MovieWindow mLastWindow = 0;
    std::map<Platform::MovieWindow, Window> mWindows;
};

} // namespace TestSupport
