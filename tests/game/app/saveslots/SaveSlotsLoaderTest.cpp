// The staged loader's save-slots step over the sample data root: no save gives no profiles; a
// scrambled save in the saved-games folder brings its profiles, current player and "HD".
#include "tests/game/app/saveslots/SaveSlotsFixture.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/HangGuard.h"
#include "tests/support/RunUntilHandedOver.h"

#include "game/app/GameApp.h"
#include "game/app/ScreenManager.h"
#include "platform/folders/Folders.h"

namespace {

using TestSupport::GameTestApplication;
using TestSupport::RunUntilHandedOver;

std::string ScrambledSavePath()
{
    return Platform::SavedGamesFolder() + "Quillfern Games/Dulcetta 3/SaveSlots.du3";
}

TEST(SaveSlotsLoader, WithoutASaveTheGameHasNoProfiles)
{
    GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    RunUntilHandedOver(app);
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    EXPECT_FALSE(players->IsPlainForm()) << "the sample configuration saves scrambled";
    EXPECT_TRUE(players->GetPlayers().empty());
    EXPECT_EQ(players->GetCurrentPlayer(), nullptr);
    EXPECT_EQ(players->GetCaption(Kite::kSlotCaptionEmptySlot), "Empty slot");
    EXPECT_FALSE(std::filesystem::exists(ScrambledSavePath())) << "loading writes nothing";
}

TEST(SaveSlotsLoader, AScrambledSaveBringsItsProfilesCurrentPlayerAndDetail)
{
    GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    Kite::Player expected;
    SaveSlotsTests::FillEverything(expected, "Second");
    {
        // The save as the game writes it, made by this process's manager before the start.
        players->AddPlayer("First");
        SaveSlotsTests::FillEverything(*players->AddPlayer("Second"), "Second");
        players->SelectPlayer("Second");
        players->SetHighDetail(false);
        SaveSlotsTests::WriteFile(ScrambledSavePath(), players->PrintSlotsFile(false));
        while (!players->GetPlayers().empty())
            players->DeletePlayer(players->GetPlayers().front().get());
        players->SetHighDetail(true);
    }
    RunUntilHandedOver(app);
    ASSERT_EQ(players->GetPlayers().size(), 2u);
    EXPECT_EQ(players->GetPlayers()[0]->name, "First");
    ASSERT_NE(players->GetCurrentPlayer(), nullptr);
    EXPECT_EQ(players->GetCurrentPlayer(), players->GetPlayers()[1].get());
    SaveSlotsTests::ExpectSameSavedProfile(*players->GetCurrentPlayer(), expected);
    EXPECT_FALSE(app.mHighDetail.load());
}

} // namespace
