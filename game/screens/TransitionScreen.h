#pragma once

#include "game/screens/PlaceholderScreen.h"

#include <string>

namespace Kite {

class FlashMoviePlayer;

// The movie screen of the story's cut scenes. Without a movie back end it has no player and
// goes on with the story at its first update, as a finished movie does.
class TransitionScreen : public PlaceholderScreen
{
public:
    TransitionScreen();

    void Update() override;

    // The movie's player; none here.
    FlashMoviePlayer* mMoviePlayer = nullptr;

protected:
    TransitionScreen(std::string className, const Color& color);

private:
    // The step after a movie: back to the gallery when it was played from there, else on
    // along the career; then the flow's screen is requested.
    void ContinueFlow();

    bool mMovieFinished = false;
};

} // namespace Kite
