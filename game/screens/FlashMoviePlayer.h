#pragma once

namespace Kite {

// The player of a movie screen's movie. State 0 pauses, 2 resumes and 1 ends the movie.
class FlashMoviePlayer
{
public:
    virtual ~FlashMoviePlayer() = default;
    virtual void SetPlayState(int state) { mPlayState = state; }

    int mPlayState = 0;
};

} // namespace Kite
