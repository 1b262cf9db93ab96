#pragma once

// The copying game played as a player copies the model standing beside the stand: the model's
// parts, in the order it was built, built on the stand by the cake-building hands (each taken
// from its shelf and put where the model shows it) while the clock runs; then STOP.
#include "tests/game/career/CakeBuilder.h"
#include "tests/game/career/CareerPlayer.h"

#include "game/minigames/CopyZozu.h"

namespace CareerTests {

class CopyZozuPlayer
{
public:
    explicit CopyZozuPlayer(CareerPlayer& hands) : mBuilder(hands) {}

    // One update of the hand between two presses.
    void Follow(Kite::CopyZozu& game) { mBuilder.Follow(game); }

    // One press: true when one was sent.
    bool Act(Kite::CopyZozu& game)
    {
        if (game.mFinished || !game.mRunning || !game.mLevelHud.IsClockRunning())
            return false;
        if (!mBuilder.Planned())
            mBuilder.Plan(CakeBuilder::PartsOf(game.mModelElements));
        if (mBuilder.Act(game, game.mPlayerElements))
            return true;
        return mBuilder.Done() && PressStop(game);
    }

private:
    // STOP once the copy is done: the seconds left pay a bonus.
    bool PressStop(Kite::CopyZozu& game)
    {
        Kite::DU3Button* stop = game.mStartStopButton.get();
        if (stop == nullptr || !stop->mVisible || stop->mDisabled || mStopped)
            return false;
        mStopped = game.mHeldItem == nullptr;
        return mBuilder.PressWithEmptyHands(game, *stop);
    }

    CakeBuilder mBuilder;
    bool mStopped = false;
};

} // namespace CareerTests
