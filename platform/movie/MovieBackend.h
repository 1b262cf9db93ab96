#pragma once

#include "platform/window/WindowService.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

// The control that plays movies, loaded once per run; 0 is none.
using MovieControl = std::uintptr_t;
// A movie's window over the game window; 0 is none.
using MovieWindow = std::uintptr_t;

// What a movie tells the game: a command with its argument text, or a change of its ready
// state (4: the movie is completely loaded).
struct MovieNotification
{
    enum Kind
    {
        kCommand,
        kReadyState,
    };
    Kind mKind = kCommand;
    std::string mCommand;
    std::string mArgument;
    int mReadyState = 0;
};

// Receives the notifications of a movie window, with the user data it was set with.
using MovieListener = void (*)(MovieWindow window, void* userData,
                               const MovieNotification& notification);

// Hosts movies in windows of their own over the game window. Every call is made on the main
// thread; notifications reach their listeners only inside Pump, on the calling thread.
class MovieBackend
{
public:
    virtual ~MovieBackend() = default;

    virtual MovieControl LoadControl() = 0;
    virtual void ReleaseControl(MovieControl control) = 0;

    // A child window of `parent` at (0, 0) of the given size; 0 when none can be made.
    virtual MovieWindow CreateMovieWindow(MovieControl control, WindowHandle parent, int width,
                                          int height) = 0;
    virtual void DestroyMovieWindow(MovieWindow window) = 0;
    virtual void SetListener(MovieWindow window, MovieListener listener, void* userData) = 0;
    virtual void SetBackgroundColor(MovieWindow window, uint32_t color) = 0;

    // Shows the window at the top of the z-order without moving or resizing it.
    virtual void ShowOnTop(MovieWindow window) = 0;
    // Full-screen mode: the window's normal placement over a rectangle of the physical screen,
    // then topmost.
    virtual void PlaceAt(MovieWindow window, int left, int top, int right, int bottom) = 0;
    virtual void MakeTopmost(MovieWindow window) = 0;
    // Brings the game's main window back in front without activating it: topmost in
    // full-screen mode, the top of the z-order in windowed mode.
    virtual void BringMainWindowToFront(WindowHandle mainWindow, bool topmost) = 0;

    // Hands a whole movie file to the window; false when it is not accepted.
    virtual bool PutMovie(MovieWindow window, const uint8_t* bytes, size_t size) = 0;
    virtual void SetVariable(MovieWindow window, const std::string& name,
                             const std::string& value) = 0;
    virtual void SetVariableWide(MovieWindow window, const std::wstring& name,
                                 const std::wstring& value) = 0;
    // Asks the window to paint itself again.
    virtual void Repaint(MovieWindow window) = 0;

    // Whether the movie windows show a picture of their own over the game window (the game
    // then stops drawing under them).
    virtual bool ShowsOwnPicture() const = 0;

    // Delivers the window's queued notifications to its listener.
    virtual void Pump(MovieWindow window) = 0;
};

// There is no movie player on this system: the null back end accepts every non-empty movie
// and reports it completely loaded and finished at the next pump; setting "play_state" to "1"
// answers with the quit command ("dulcetta", "kaput"). It shows no picture of its own.
MovieBackend& GetMovieBackend();
// Installs `backend` (not owned) for the process; nullptr restores the null back end.
void SetMovieBackend(MovieBackend* backend);

} // namespace Platform
