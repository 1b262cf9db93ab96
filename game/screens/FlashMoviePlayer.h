#pragma once

#include "platform/movie/MovieBackend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kite {

// The movie control of the run: loaded by the program entry at start (or by the first player
// when still empty) and released at exit. Shared by every player, owned by none.
extern Platform::MovieControl gFlashControl;
// The movie back end's control, 0 when none can be loaded. There are no program resources to
// host a control from here: the back end's own control is the registered one.
Platform::MovieControl LoadFlashControl();
// Releases the shared control, if any, and forgets it.
void ReleaseFlashControl();

// Plays one cut-scene movie in a window of its own over the game window. It hands the movie
// the game's volumes and the variables of an XML file, plays the sounds the movie asks for,
// and records the movie's two replies: finished, and quit requested. The owner pumps the
// movie's notifications on the main thread and reads the flags after it.
class FlashMoviePlayer
{
public:
    // The movie is the whole file at `moviePath`; `variablesFile` may be empty.
    FlashMoviePlayer(std::string moviePath, std::string variablesFile);
    ~FlashMoviePlayer();
    FlashMoviePlayer(const FlashMoviePlayer&) = delete;
    FlashMoviePlayer& operator=(const FlashMoviePlayer&) = delete;

    // Reads the movie file whole and hands it to the window; the result is the loaded flag.
    // A file that cannot be opened or read whole, or a size below 1 byte or above 64 MiB,
    // loads nothing.
    bool PlayMovie(const std::string& path);
    // Sets a variable from each element child of the variables file's root ("id", "value").
    void LoadVariables();
    // "play_state" as a decimal text; only with a window and a loaded movie.
    void SetPlayState(int state);
    // The back end's listener; `player` is the player the window belongs to.
    static void OnNotify(Platform::MovieWindow window, void* player,
                         const Platform::MovieNotification& notification);
    // Resumes the game's drawing (when this player suspended it), destroys the window, brings
    // the game window back in front and frees the movie.
    void Close();
    // Delivers the window's notifications to this player.
    void PumpNotifications();
    // Asks the movie window to paint itself.
    void Repaint();

    bool IsLoaded() const { return mLoaded; }
    bool IsFinished() const { return mFinished; }
    bool IsQuitRequested() const { return mQuitRequested; }
    bool HasSuspendedDrawing() const { return mDrawingSuspended; }

    // The largest movie file read into memory.
    static constexpr long kMaxMovieBytes = 64L * 1024 * 1024;

private:
    // Shows the window at the top; in full-screen mode also over the display's picture.
    void ShowAndPlace();
    // Only a movie that is shown with a picture of its own hides the game's drawing.
    void SuspendDrawing();
    // Only with a window and a loaded movie.
    void SetVariable(const std::string& name, const std::string& value);

    Platform::MovieControl mControl = 0;
    Platform::MovieWindow mWindow = 0;
    std::string mVariablesFile;
    std::vector<uint8_t> mMovieData;
    bool mLoaded = false;
    bool mFinished = false;
    bool mQuitRequested = false;
    bool mDrawingSuspended = false;
};

} // namespace Kite
