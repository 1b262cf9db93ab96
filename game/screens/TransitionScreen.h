#pragma once

#include "game/screenbase/Screen.h"

#include <memory>
#include <string>

namespace Kite {

class FlashMoviePlayer;

// The movie screen of the story's cut scenes and of the gallery's replays. It shows black
// while the movie plays in its own window, follows the window's focus, and when the movie
// ends, or button 0 skips it, moves the career on (or back to the gallery). Keys and presses
// on the game window are the movie's business, not the screen's.
// A screen with no movie to play goes on at its first update; a movie that asks to quit ends
// the game. The screen manager loads it on the main thread when it shows it.
class TransitionScreen : public Screen
{
public:
    TransitionScreen();
    ~TransitionScreen() override;

    // Chooses and starts the movie: `movieName` first (a replay, recorded as watched), then
    // the movie of the flow's current state.
    void LoadResources(const std::string& screenName, const std::string& movieName) override;
    void UnloadResources() override {}
    void OnAttachedToManager(WidgetManager* manager) override;
    void OnDetachedFromManager(WidgetManager* manager) override;
    void Update() override;
    // Black on the first call; the movie covers the rest.
    void Draw(Graphics* g) override;
    // Keys do nothing, Escape included.
    void KeyDown(int keyCode) override { (void)keyCode; }
    // Presses do nothing.
    void MouseButtonDown(int x, int y, int button, int clickCount) override
    {
        (void)x;
        (void)y;
        (void)button;
        (void)clickCount;
    }
    // Button 0 skips the movie.
    void OnButtonReleased(int id) override;
    // The window's quit request: a playing movie is told to end (its quit command then ends
    // the game at its next update); with none playing nothing would answer, so the game
    // quits at once.
    bool RequestQuit() override;

    FlashMoviePlayer* GetMoviePlayer() const { return mMoviePlayer.get(); }
    // A loaded movie still playing: the screen has not moved on yet.
    bool IsMoviePlaying() const;

    std::unique_ptr<FlashMoviePlayer> mMoviePlayer;
    // The application's active flag at the previous update.
    bool mLastActive = true;
    bool mFirstDraw = true;
    // Set once the screen has moved the flow on or ended the game: it does nothing more.
    bool mDone = false;

private:
    // A player for the movie of the table's id, in place of any earlier one; false when the
    // table has no such movie.
    bool StartMovie(const std::string& id);
    // Back to the gallery after a replay, else one step along the career; then the flow's
    // screen is requested.
    void ContinueFlow();
};

} // namespace Kite
