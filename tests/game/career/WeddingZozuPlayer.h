#pragma once

// The wedding-cake creator played as a player designs a cake on its counter: a small cake built
// by the cake-building hands (the shelf's first layer, a frosting rubbed on, a decoration put on
// its middle), then SAVE, pressed again after each reaction time while no trophy popup shows
// and no saving is under way.
#include "tests/game/career/CakeBuilder.h"
#include "tests/game/career/CareerPlayer.h"

#include "game/dialogs/DU3Button.h"
#include "game/minigames/WeddingZozu.h"

#include <vector>

namespace CareerTests {

class WeddingZozuPlayer
{
public:
    explicit WeddingZozuPlayer(CareerPlayer& hands) : mBuilder(hands) {}

    // One update of the hand between two presses.
    void Follow(Kite::WeddingZozu& game) { mBuilder.Follow(game); }

    // One press: true when one was sent.
    bool Act(Kite::WeddingZozu& game)
    {
        if (game.mPendingSave || game.mTrophyPopup != nullptr)
            return false;
        if (!mBuilder.Planned())
            mBuilder.Plan(CakeOf(game));
        if (mBuilder.Act(game, game.mDescription))
            return true;
        Kite::DU3Button* save = game.mSaveButton.get();
        if (!mBuilder.Done() || save == nullptr || !save->mVisible)
            return false;
        return mBuilder.PressWithEmptyHands(game, *save);
    }

private:
    // The shelf's first layer, its second frosting and its second decoration.
    static std::vector<CakeBuilder::Part> CakeOf(Kite::WeddingZozu& game)
    {
        std::vector<CakeBuilder::Part> cake;
        if (game.mCakesCatalogue != nullptr && !game.mCakesCatalogue->entries.empty())
            cake.push_back({CakeBuilder::kLayer, game.mCakesCatalogue->entries.front().id, {}});
        cake.push_back({CakeBuilder::kFrosting, 1, {}});
        cake.push_back({CakeBuilder::kDecoration, 1, {}});
        return cake;
    }

    CakeBuilder mBuilder;
};

} // namespace CareerTests
