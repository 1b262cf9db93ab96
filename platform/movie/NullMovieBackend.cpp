/*
 * Imitates a movie player by queueing the notifications a caller would wait for, without decoding
 * or drawing anything. PutMovie and the variable setters append to a window's queue, and Pump
 * later hands the entries to that window's listener in order. No listener runs inside the setters,
 * so a caller sees the answers only once it pumps.
 */
#include "platform/movie/NullMovieBackend.h"

#include <utility>

namespace Platform {

namespace {

MovieNotification Command(const char* command, const char* argument)
{
    MovieNotification notification;
    notification.mKind = MovieNotification::kCommand;
    notification.mCommand = command;
    notification.mArgument = argument;
    return notification;
}

} // namespace

MovieControl NullMovieBackend::LoadControl()
{
    // Incremented before it is returned, so the first control is 1 and 0 keeps meaning none.
    return ++mLastControl;
}

MovieWindow NullMovieBackend::CreateMovieWindow(MovieControl control, WindowHandle parent,
                                                int width, int height)
{
    (void)parent;
    (void)width;
    (void)height;
    // Only 0 is turned away; other numbers are not compared with the controls handed out.
    if (control == 0)
        return 0;
    // Numbers are not reused after a window is destroyed, so an old handle finds nothing instead
    // of a newer window.
    const MovieWindow window = ++mLastWindow;
    mWindows[window] = Window();
    return window;
}

void NullMovieBackend::DestroyMovieWindow(MovieWindow window)
{
    // Notifications still queued go with the window; an unknown number changes nothing.
    mWindows.erase(window);
}

void NullMovieBackend::SetListener(MovieWindow window, MovieListener listener, void* userData)
{
    const auto found = mWindows.find(window);
    if (found == mWindows.end())
        return;
    found->second.mListener = listener;
    found->second.mUserData = userData;
}

void NullMovieBackend::SetBackgroundColor(MovieWindow window, uint32_t color)
{
    (void)window;
    (void)color;
}

void NullMovieBackend::PlaceAt(MovieWindow window, int left, int top, int right, int bottom)
{
    (void)window;
    (void)left;
    (void)top;
    (void)right;
    (void)bottom;
}

void NullMovieBackend::BringMainWindowToFront(WindowHandle mainWindow, bool topmost)
{
    (void)mainWindow;
    (void)topmost;
}

bool NullMovieBackend::PutMovie(MovieWindow window, const uint8_t* bytes, size_t size)
{
    // The bytes are neither examined nor kept: a non-empty buffer for an existing window counts as
    // a movie.
    if (bytes == nullptr || size == 0 || mWindows.find(window) == mWindows.end())
        return false;
    MovieNotification loaded;
    loaded.mKind = MovieNotification::kReadyState;
    loaded.mReadyState = 4;
    // Queued ahead of the finish command, so the listener hears that the movie is loaded before it
    // hears that it ended.
    Queue(window, loaded);
    Queue(window, Command("FINISH_STATUS", "TRUE"));
    return true;
}

void NullMovieBackend::SetVariable(MovieWindow window, const std::string& name,
                                   const std::string& value)
{
    // Other names and values are dropped. The wide setter tests the same pair and queues the same
    // command.
    if (name == "play_state" && value == "1")
        Queue(window, Command("dulcetta", "kaput"));
}

void NullMovieBackend::SetVariableWide(MovieWindow window, const std::wstring& name,
                                       const std::wstring& value)
{
    if (name == L"play_state" && value == L"1")
        Queue(window, Command("dulcetta", "kaput"));
}

void NullMovieBackend::Queue(MovieWindow window, MovieNotification notification)
{
    // An unknown window drops the notification, which is why the variable setters need no check of
    // their own.
    const auto found = mWindows.find(window);
    if (found != mWindows.end())
        found->second.mQueue.push_back(std::move(notification));
}

// A listener may destroy its window: the window is looked up again before each delivery.
void NullMovieBackend::Pump(MovieWindow window)
{
    // Runs until the queue is empty, so whatever a listener queues during its callback is
    // delivered in the same call.
    for (;;) {
        const auto found = mWindows.find(window);
        if (found == mWindows.end() || found->second.mQueue.empty())
            return;
        // Taken out of the queue before the callback, because the listener may erase the window
        // and its queue.
        const MovieNotification notification = std::move(found->second.mQueue.front());
        found->second.mQueue.pop_front();
        // Without a listener the notification is discarded, not kept for one set later.
        if (found->second.mListener != nullptr)
            found->second.mListener(window, found->second.mUserData, notification);
    }
}

} // namespace Platform
