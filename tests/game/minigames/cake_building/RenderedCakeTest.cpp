// The fixture cake rendered by a base loaded from the sample wedding-cake folder with its own
// pictures, as the e-card screen renders the player's cakes.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/support/GoldenImage.h"

#include "framework/graphics/display/DDImage.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ZozuElements.h"
#include "game/minigames/CreateZozuBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using RenderedCake = ScreenTests::ScreenSwitchTest;

// Loads a base from the game's wedding-cake folder without building its draw list, renders the
// fixture description with it and compares the picture with a stored one. The player and trophy
// must be in place before the load, which picks trophies by what the current player owns.
TEST_F(RenderedCake, TheFixtureCakeOnTheSampleWeddingFolderMatchesItsPicture)
{
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    Kite::Player* player = players->AddPlayer("Renderer");
    ASSERT_NE(player, nullptr);
    players->mCurrent = player;
    player->trophies = {5};

    Kite::CreateZozuBase base;
    base.LoadResources("Resources/Screens/MiniGames/WeddingZozu/", "LoadOnly");
    ASSERT_TRUE(base.IsBaseLoaded());
    Kite::ZozuElements description;
    ASSERT_TRUE(Kite::LoadZozuDescriptionFile(
        description, std::string(DULCETTA3_TEST_FIXTURES) + "/cakebuilding/description.xml", ""));
    std::unique_ptr<Kite::DDImage> picture = base.RenderZozuImage(description);
    ASSERT_NE(picture, nullptr);
    // The size is settled first, so a wrong size is reported as such and not as a picture
    // mismatch.
    ASSERT_EQ(picture->mWidth, 502);
    ASSERT_EQ(picture->mHeight, 380);
    TestSupport::ExpectMatchesGolden(*picture, "cakebuilding/rendered_cake.png");
    // The player was added to a shared manager and is taken out again.
    players->DeletePlayer(player);
}

} // namespace
