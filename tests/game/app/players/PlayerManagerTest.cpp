// The player manager: the profile table, the captions, the score tables, the save path and a
// new game started with a current player.
#include "game/app/PlayerManager.h"
#include "game/app/HSDB.h"
#include "game/app/LevelManager.h"
#include "game/app/ManagerHub.h"
#include "game/app/Player.h"
#include "game/app/ScreenFlow.h"
#include "game/app/SlotCaptions.h"
#include "platform/folders/Folders.h"
#include "tests/support/FreshManagers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test starts with the game's player manager as a new game finds it (FreshManagers.h).
Kite::PlayerManager& Players()
{
    return *Kite::PlayerManager::Instance();
}

// A successful add makes the new profile current, so after P0 to P6 the current one is P6. The
// eighth add must return null and leave both the table and the selection alone.
TEST(PlayerManager, SevenProfilesAtMostAndAnotherAfterADelete)
{
    Kite::PlayerManager& players = Players();
    for (int i = 0; i < 7; ++i)
        ASSERT_NE(players.AddPlayer("P" + std::to_string(i)), nullptr) << i;
    EXPECT_EQ(players.AddPlayer("Eighth"), nullptr);
    EXPECT_EQ(players.GetPlayers().size(), 7u);
    EXPECT_EQ(players.GetCurrentPlayer()->name, "P6") << "a refused add keeps the current one";

    // SelectPlayer returns the profile it made current, so this deletes the current player and
    // leaves six entries. The add that follows therefore has to select the new profile itself.
    ASSERT_TRUE(players.DeletePlayer(players.SelectPlayer("P2")));
    Kite::Player* eighth = players.AddPlayer("Eighth");
    ASSERT_NE(eighth, nullptr);
    EXPECT_EQ(players.GetCurrentPlayer(), eighth);
    // New profiles go to the end of the table; the place freed by P2 is not refilled.
    EXPECT_EQ(players.GetPlayers().back().get(), eighth);
}

// Only an identical string counts as a duplicate. Neither case nor trailing blanks are normalised,
// so three of the four adds succeed.
TEST(PlayerManager, NamesCompareExactly)
{
    Kite::PlayerManager& players = Players();
    Kite::Player* anna = players.AddPlayer("Anna");
    ASSERT_NE(anna, nullptr);
    EXPECT_NE(players.AddPlayer("anna"), nullptr) << "case makes another name";
    EXPECT_NE(players.AddPlayer("Anna "), nullptr) << "so does a blank";
    EXPECT_EQ(players.AddPlayer("Anna"), nullptr);
    EXPECT_EQ(players.GetPlayers().size(), 3u);
}

TEST(PlayerManager, ARenameToAnyExistingNameFails)
{
    Kite::PlayerManager& players = Players();
    Kite::Player* anna = players.AddPlayer("Anna");
    Kite::Player* ben = players.AddPlayer("Ben");
    // The new name is looked up among all profiles, the renamed one included, so a rename to the
    // same name also returns null. An unknown old name fails whether or not the new name is free.
    EXPECT_EQ(players.RenamePlayer("Anna", "Ben"), nullptr);
    EXPECT_EQ(players.RenamePlayer("Anna", "Anna"), nullptr) << "its own name too";
    EXPECT_EQ(players.RenamePlayer("Nobody", "Ben"), nullptr);
    EXPECT_EQ(players.RenamePlayer("Nobody", "Cleo"), nullptr);
    EXPECT_EQ(anna->name, "Anna");

    // The rename works in place: the same object comes back with a new name, so pointers held by
    // callers stay valid.
    EXPECT_EQ(players.RenamePlayer("Anna", "Cleo"), anna);
    EXPECT_EQ(anna->name, "Cleo");
    // Ben was added last and so is still current, although the rename touched Anna.
    EXPECT_EQ(players.GetCurrentPlayer(), ben) << "a rename selects nobody";
}

TEST(PlayerManager, AnUnknownSelectKeepsTheCurrentPlayer)
{
    Kite::PlayerManager& players = Players();
    Kite::Player* anna = players.AddPlayer("Anna");
    Kite::Player* ben = players.AddPlayer("Ben");
    EXPECT_EQ(players.SelectPlayer("Anna"), anna);
    // The lookup is case-sensitive, so "ben" matches nobody. The null result must not clear the
    // selection made just before.
    EXPECT_EQ(players.SelectPlayer("ben"), nullptr);
    EXPECT_EQ(players.GetCurrentPlayer(), anna);
    EXPECT_EQ(players.SelectPlayer("Ben"), ben);
}

TEST(PlayerManager, DeletingTheCurrentPlayerLeavesNone)
{
    Kite::PlayerManager& players = Players();
    Kite::Player* anna = players.AddPlayer("Anna");
    anna->points = 500;
    // The mode decides which score table the points go to; career uses table 0, as the table test
    // below shows.
    anna->gameMode = "MODE_CAREER";
    players.SubmitLocalScore();
    ASSERT_EQ(players.IsHighScore(), 0);

    // Neither a profile that was never added nor a null pointer is deleted; both calls return
    // false and leave Anna in place.
    Kite::Player stranger;
    EXPECT_FALSE(players.DeletePlayer(&stranger));
    EXPECT_FALSE(players.DeletePlayer(nullptr));
    EXPECT_TRUE(players.DeletePlayer(anna));
    // From here on `anna` must not be used. With no current player the queries still have to
    // answer: -1 for the high score and an empty list of completed levels.
    EXPECT_EQ(players.GetCurrentPlayer(), nullptr);
    EXPECT_TRUE(players.GetPlayers().empty());
    EXPECT_EQ(players.IsHighScore(), -1);
    EXPECT_TRUE(players.GetCompletedLevels().empty());
}

// Each token is replaced at its first occurrence only, and a repeated token stays in the text as
// written. With money -25, the first [%Money%] becomes "-25" and the second survives. Text without
// the token comes back unchanged.
TEST(SlotCaptions, EachTokenIsFilledOnce)
{
    EXPECT_EQ(Kite::FormatSlotCaptionMoney("[%Money%] and [%Money%] at [%LevelName%] [%SubLevel%]",
                                           "Bay", 3, -25),
              "-25 and [%Money%] at Bay 3");
    EXPECT_EQ(Kite::FormatSlotCaptionSubLevel("[%SubLevel%]/[%SubLevel%]", "X", 7),
              "7/[%SubLevel%]");
    EXPECT_EQ(Kite::FormatSlotCaptionStep("[%LevelName%]: [%Step%]", "Town", 4), "Town: 4");
    EXPECT_EQ(Kite::ReplaceFirstToken("no token", "[%Step%]", "1"), "no token");
}

TEST(PlayerManager, ScoreTablesByModeAndMiniGame)
{
    Kite::Player player;
    const Kite::PlayerManager& players = Players();
    struct Case
    {
        const char* mode;
        int level;
        int table;
    };
    // Career goes to table 0. The stand mini-game picks by currentLevel: 0 gives 2, 1 gives 1 and
    // 2 gives 3, so level and table numbers must not be taken as equal. Other levels, other modes
    // and a mode in the wrong case fall to table 4.
    const Case cases[] = {
        {"MODE_CAREER", 3, 0},
        {"MODE_STAND_MINIGAME", 0, 2},
        {"MODE_STAND_MINIGAME", 1, 1},
        {"MODE_STAND_MINIGAME", 2, 3},
        {"MODE_STAND_MINIGAME", 3, 4},
        {"MODE_STAND_MINIGAME", -1, 4},
        {"MODE_TUTORIAL", 0, 4},
        {"MODE_MINIGAME", 0, 4},
        {"MODE_EXP_PACK", 0, 4},
        {"mode_career", 0, 4},
        {"", 0, 4},
    };
    for (const Case& c : cases) {
        player.gameMode = c.mode;
        player.currentLevel = c.level;
        EXPECT_EQ(players.GetScoreTable(&player), c.table) << c.mode << " " << c.level;
    }
    // A null player gets the fallback table 4 too, so callers need no check of their own.
    EXPECT_EQ(players.GetScoreTable(nullptr), 4);
}

TEST(PlayerManager, TheScrambledSavePathUnderAnInjectedBase)
{
    Kite::PlayerManager& players = Players();
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    // The injected base has no trailing slash, and the manager adds the separator. It stands in
    // for the platform folder, so the expected paths do not depend on the machine.
    players.SetSaveBaseForTesting("/base/Saved Games");
    players.mPlainSave = false;
    levels->mFocusTest = false;
    EXPECT_EQ(players.GetSavePath(), "/base/Saved Games/Quillfern Games/Dulcetta 3/SaveSlots.du3");
    // Focus-test mode changes only the folder name, which keeps its saves apart from the normal
    // ones; the file name stays the same.
    levels->mFocusTest = true;
    EXPECT_EQ(players.GetSavePath(),
              "/base/Saved Games/Quillfern Games/Dulcetta 3 Focus Test/SaveSlots.du3");
    players.mPlainSave = true;
    EXPECT_FALSE(players.IsPlainForm()) << "focus-test mode forces the scrambled form";
    EXPECT_EQ(players.GetSavePath(),
              "/base/Saved Games/Quillfern Games/Dulcetta 3 Focus Test/SaveSlots.du3");
    // The plain form needs both mPlainSave set and focus test off. Its path is relative and
    // ignores the injected base.
    levels->mFocusTest = false;
    EXPECT_TRUE(players.IsPlainForm());
    EXPECT_EQ(players.GetSavePath(), "Save/PlayerSlots.xml");

    // An empty base means no injection, so the path starts at the platform's folder again. That
    // folder is joined here without a separator, so it has to end in one.
    players.SetSaveBaseForTesting("");
    players.mPlainSave = false;
    EXPECT_EQ(players.GetSavePath(),
              Platform::SavedGamesFolder() + "Quillfern Games/Dulcetta 3/SaveSlots.du3");
}

TEST(ManagerHub, ANewGameWithAPlayerSetsTheFlowAndResetsTheProfile)
{
    Kite::ManagerHub* hub = Kite::ManagerHub::Instance();
    Kite::ScreenFlow& flow = *Kite::ScreenFlow::Instance();
    // Each flag starts at the opposite of what StartNewGame must set, so an assignment that is
    // dropped shows up. NeedGameTutorial2 and FinaleAfterCreator start true because they must come
    // through unchanged.
    flow.IsFirsTimeAtLocation = false;
    flow.IsItANewGame = false;
    flow.NeedGameTutorial = false;
    flow.NeedShopTutorial = false;
    flow.NeedGameTutorial2 = true;
    flow.IsLocationComplete = true;
    flow.IsGameComplete = true;
    flow.FunnyReplaingGame = true;
    flow.FinaleAfterCreator = true;
    Kite::Player* player = Players().AddPlayer("Anna");
    player->money = 900;
    player->levelHistory = {0, 1};
    player->currentSubLevel = 5;
    int level = 0;
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    // These pointers only have to be non-null. No Level or SubLevel exists behind the address, so
    // StartNewGame must clear them without reading through them.
    levels->mCurrentLevel = reinterpret_cast<Kite::Level*>(&level);
    levels->mCurrentSubLevel = reinterpret_cast<Kite::SubLevel*>(&level);

    hub->StartNewGame();
    EXPECT_TRUE(flow.IsFirsTimeAtLocation);
    EXPECT_TRUE(flow.IsItANewGame);
    EXPECT_TRUE(flow.NeedGameTutorial);
    EXPECT_TRUE(flow.NeedShopTutorial);
    EXPECT_FALSE(flow.IsLocationComplete);
    EXPECT_FALSE(flow.IsGameComplete);
    EXPECT_FALSE(flow.FunnyReplaingGame);
    EXPECT_TRUE(flow.NeedGameTutorial2) << "kept";
    EXPECT_TRUE(flow.FinaleAfterCreator) << "kept";
    EXPECT_EQ(player->money, 0);
    EXPECT_TRUE(player->levelHistory.empty());
    // A new game puts the sublevel at 0, whereas ResetCurrentGame in the next test puts it at -1.
    EXPECT_EQ(player->currentSubLevel, 0);
    EXPECT_EQ(levels->mCurrentLevel, nullptr);
    EXPECT_EQ(levels->mCurrentSubLevel, nullptr);
}

// ResetCurrentGame clears how far the game has got, namely history, level, flow flags and progress
// tables, but not what the player has earned or saved. Compare ResetProgress in the profile tests,
// which also zeroes money and points.
TEST(PlayerManager, ResettingTheCurrentGameKeepsMoneyPointsAndSlots)
{
    Kite::PlayerManager& players = Players();
    Kite::Player* player = players.AddPlayer("Anna");
    player->levelHistory = {0, 2};
    player->currentLevel = 2;
    player->currentSubLevel = 4;
    player->flowFlags[Kite::kFlowFlagIsGameComplete] = true;
    // The completion flag lives both in the profile and in the screen flow. The reset must clear
    // both, or a later store or restore of the flags would bring the old value back.
    Kite::ScreenFlow::Instance()->IsGameComplete = true;
    (*player->finishedMiniGames)[0] = {1};
    (*player->superGoals)[1] = {2};
    (*player->askedMiniGames)[0] = {3};
    player->lastOutfit = "Summer";
    player->money = 300;
    player->points = 70;
    player->shoes = "Red";
    player->careerSlots.emplace_back();

    players.ResetCurrentGame();
    EXPECT_TRUE(player->levelHistory.empty());
    // -1 means that no level is chosen; 0 would be a valid level number.
    EXPECT_EQ(player->currentLevel, -1);
    EXPECT_EQ(player->currentSubLevel, -1);
    EXPECT_FALSE(player->flowFlags[Kite::kFlowFlagIsGameComplete]);
    EXPECT_FALSE(Kite::ScreenFlow::Instance()->IsGameComplete);
    EXPECT_TRUE(player->finishedMiniGames->empty());
    EXPECT_TRUE(player->superGoals->empty());
    EXPECT_TRUE(player->askedMiniGames->empty());
    EXPECT_EQ(player->lastOutfit, "");
    EXPECT_EQ(player->money, 300);
    EXPECT_EQ(player->points, 70);
    // Shoes stay although lastOutfit is cleared.
    EXPECT_EQ(player->shoes, "Red");
    EXPECT_EQ(player->careerSlots.size(), 1u);
}

TEST(PlayerManager, TheFlowFlagsGoToTheCurrentPlayerAndBack)
{
    Kite::PlayerManager& players = Players();
    Kite::Player* player = players.AddPlayer("Anna");
    Kite::ScreenFlow& flow = *Kite::ScreenFlow::Instance();
    flow.IsFirsTimeAtLocation = false;
    flow.NeedShopTutorial = true;
    flow.FunnyReplaingGame = true;
    players.StoreFlowFlags();
    // The array order is fixed: shop tutorial at index 2, game tutorial at 3, game complete at 6,
    // replay at 7. Flags this test did not set are compared with the flow's own values, so
    // whatever they held before does not matter.
    EXPECT_EQ(player->flowFlags,
              (Kite::FlowFlags{false, flow.IsItANewGame, true, flow.NeedGameTutorial,
                               flow.NeedGameTutorial2, flow.IsLocationComplete, flow.IsGameComplete,
                               true}));
    // Indices 0, 2 and 7 are flipped against the stored values, so the checks below can only pass
    // if RestoreFlowFlags really copies from the profile to the flow.
    player->flowFlags = {true, false, false, false, true, true, true, false};
    players.RestoreFlowFlags();
    EXPECT_TRUE(flow.IsFirsTimeAtLocation);
    EXPECT_FALSE(flow.IsItANewGame);
    EXPECT_TRUE(flow.NeedGameTutorial2);
    EXPECT_TRUE(flow.IsGameComplete);
    EXPECT_FALSE(flow.FunnyReplaingGame);
}

} // namespace
