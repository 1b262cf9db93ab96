/*
 * Declares a movie back end whose whole state is two counters and a map from window number to
 * listener and pending notifications. Calls that would place, show or colour a window do nothing,
 * while putting a movie or setting a variable can feed a window's queue, which Pump empties. A
 * window must be created before it can take a listener or a movie.
 */
#pragma once

#include "platform/movie/MovieBackend.h"

#include <deque>
#include <map>

namespace Platform {

// The movie back end of a system without a movie player: controls and windows are numbers,
// and each window queues the notifications a movie that ends at once would send.
class NullMovieBackend : public MovieBackend
{
public:
    MovieControl LoadControl() override;
    // A control has no state behind its number, so windows made with it go on working after its
    // release.
    void ReleaseControl(MovieControl control) override { (void)control; }
    MovieWindow CreateMovieWindow(MovieControl control, WindowHandle parent, int width,
                                  int height) override;
    void DestroyMovieWindow(MovieWindow window) override;
    void SetListener(MovieWindow window, MovieListener listener, void* userData) override;
    void SetBackgroundColor(MovieWindow window, uint32_t color) override;
    void ShowOnTop(MovieWindow window) override { (void)window; }
    void PlaceAt(MovieWindow window, int left, int top, int right, int bottom) override;
    void MakeTopmost(MovieWindow window) override { (void)window; }
    void BringMainWindowToFront(WindowHandle mainWindow, bool topmost) override;
    bool PutMovie(MovieWindow window, const uint8_t* bytes, size_t size) override;
    void SetVariable(MovieWindow window, const std::string& name,
                     const std::string& value) override;
    void SetVariableWide(MovieWindow window, const std::wstring& name,
                         const std::wstring& value) override;
    void Repaint(MovieWindow window) override { (void)window; }
    // Nothing covers the game window, so the game has to keep drawing it.
    bool ShowsOwnPicture() const override { return false; }
    void Pump(MovieWindow window) override;

private:
    struct Window
    {
        MovieListener mListener = nullptr;
        // Handed back to the listener as it came; it is not owned here.
        void* mUserData = nullptr;
        std::deque<MovieNotification> mQueue;
    };
    // Takes its argument by value so that it can be moved into the window's queue.
    void Queue(MovieWindow window, MovieNotification notification);

    // Both counters hold the last number given out and only grow.
    MovieControl mLastControl = 0;
    MovieWindow mLastWindow = 0;
    std::map<MovieWindow, Window> mWindows;
};

} // namespace Platform
