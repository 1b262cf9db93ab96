// The three timed mini-games played on their own from the main menu, as a new player comes to
// them: the game is won first where the map invites to it, which opens its button in the
// menu's mini-games; from the main menu the mini-games and then the game's button are pressed
// where they are drawn, and its two days are played through the real screen by the career's
// mini-game player, their dialogs answered as a player answers them. Both days must be won,
// and the last must award the game's trophies and its high score, which the menu shows in the
// table of the game before it is back. The career's place stays the auto-save: Continue then
// takes the player back to the career, not into the mini-game.
#include "tests/game/career/MiniGamesFromTheMap.h"
#include "tests/support/CaseName.h"

#include "game/app/HSDB.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/SaveSlotRecord.h"
#include "game/dialogs/HighScoreDialog.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MapScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace CareerTests {
namespace {

// The stand-alone game's days are the mini-game level's sub-levels from 18 on, shown from 1.
constexpr int kFirstDaySubLevel = 18;
constexpr int kDays = 2;
constexpr int kHighScoresCloseButton = 11;

class MiniGamesFromTheMenu : public MiniGamesFromTheMapTest,
                             public ::testing::WithParamInterface<MiniGameCase>
{
protected:
    // The map the won game hands back to, left by its menu button, pressed where it is drawn
    // after each reaction time until the main menu shows.
    void LeaveTheMapForTheMenu()
    {
        Kite::MapScreen* map = nullptr;
        ASSERT_TRUE(TickUntil([&] { return (map = Current<Kite::MapScreen>()) != nullptr; }, 3000))
            << "the won game did not hand back to the map";
        for (int press = 0; press < 40 && Current<Kite::MainMenu>() == nullptr; ++press) {
            // The map goes once its menu button took: it is looked at while it is current.
            if (Current<Kite::MapScreen>() == map && map->mFadeOut == nullptr) {
                for (const auto& button : map->mButtons) {
                    if (button->mId == Kite::MapScreen::kMenuButton && map->HasWidget(button.get()))
                        Press(CentreOf(*button));
                }
            }
            TickUntil([&] { return Current<Kite::MainMenu>() != nullptr; }, kReactionUpdates);
        }
        ASSERT_NE(Current<Kite::MainMenu>(), nullptr) << "the map's menu button did not take";
    }

    // The table the menu shows after the last day: its top row is read, then it is closed
    // with its button, as a player closes it.
    void ReadAndCloseTheHighScores(Kite::MainMenu& menu, Kite::HighScoreData& top)
    {
        const auto table = [&] {
            return dynamic_cast<Kite::HighScoreDialog*>(
                menu.mSharedDialogs[Kite::Screen::HIGH_SCORES_DIALOG].Get());
        };
        ASSERT_TRUE(TickUntil([&] { return table() != nullptr; }, 3000))
            << "the menu showed no high scores after the game";
        TickUntil([] { return false; }, kReactionUpdates);
        ASSERT_FALSE(table()->mEntries.empty()) << "the high-score table shows no entry";
        top = *table()->mEntries.front();
        for (int press = 0; press < 40 && table() != nullptr; ++press) {
            Kite::HighScoreDialog& shown = *table();
            for (int b = 0; b < shown.GetButtonCount(); ++b) {
                if (shown.GetButton(b)->mId == kHighScoresCloseButton)
                    Press(CentreOf(*shown.GetButton(b)));
            }
            TickUntil([&] { return table() == nullptr; }, kReactionUpdates);
        }
        ASSERT_EQ(table(), nullptr) << "the high-score table did not close";
    }
};

TEST_P(MiniGamesFromTheMenu, BothDaysAreWonAndAwardItsTrophiesAndHighScore)
{
    const MiniGameCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartFromTheMap(c));
    ASSERT_NO_FATAL_FAILURE(PlayMiniGame());
    ASSERT_TRUE(mOutcome.won) << c.mName << " was not won from the map";
    ASSERT_NO_FATAL_FAILURE(LeaveTheMapForTheMenu());
    Kite::Player& player = *Kite::PlayerManager::Instance()->GetCurrentPlayer();
    ASSERT_TRUE(player.HasAutoSave()) << "the game won from the map left no auto-save";
    const Kite::SaveSlotRecord careerSave = player.autoSave;
    ASSERT_NO_FATAL_FAILURE(PressMenuButton("Mini-games"));
    ASSERT_NO_FATAL_FAILURE(PressMenuButton(c.menuButton));
    ASSERT_EQ(Current<Kite::MainMenu>(), nullptr)
        << "the menu's button of " << c.mName << " did not start it";

    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    for (int day = 1; day <= kDays; ++day) {
        ASSERT_NO_FATAL_FAILURE(AwaitMiniGame(c));
        ASSERT_EQ(levels->mGameMode, Kite::kGameModeStandaloneMiniGame);
        ASSERT_EQ(levels->GetCurrentSubLevelNumber(), kFirstDaySubLevel + day - 1)
            << c.mName << " did not go on to its day " << day;
        ASSERT_NO_FATAL_FAILURE(PlayMiniGame());
        std::printf("%s day %d: money %d, score %d, %s\n", c.mName, day, mOutcome.money,
                    player.points, mOutcome.won ? "won" : "lost");
        ASSERT_TRUE(mOutcome.won) << c.mName << "'s day " << day << " was lost";
    }

    Kite::MainMenu* menu = nullptr;
    ASSERT_TRUE(TickUntil([&] { return (menu = Current<Kite::MainMenu>()) != nullptr; }, 3000))
        << "the last day of " << c.mName << " did not lead back to the main menu";
    Kite::HighScoreData top;
    ASSERT_NO_FATAL_FAILURE(ReadAndCloseTheHighScores(*menu, top));
    // The table holds the day's points before the day's losses, which the profile's points
    // take off.
    EXPECT_EQ(top.playerName, player.name);
    EXPECT_GE(top.scores, player.points);
    EXPECT_GT(player.points, 0);
    const std::vector<int>& trophies = player.GetTrophies();
    for (const int trophy : {c.succeedTrophy, c.highScoreTrophy})
        EXPECT_NE(std::find(trophies.begin(), trophies.end(), trophy), trophies.end())
            << c.mName << " did not award trophy " << trophy;
    TickUntil([] { return false; }, kReactionUpdates);
    EXPECT_EQ(Current<Kite::MainMenu>(), menu) << "the main menu did not stay";

    // Continue resumes the career where the map left it.
    EXPECT_EQ(player.autoSave.gameMode, careerSave.gameMode);
    EXPECT_EQ(player.autoSave.currentLevel, careerSave.currentLevel);
    EXPECT_EQ(player.autoSave.currentSubLevel, careerSave.currentSubLevel);
    // Back from the mini-games' layer, where the menu may have come back, to the main one.
    ASSERT_NO_FATAL_FAILURE(PressMenuButton("Back"));
    ASSERT_NO_FATAL_FAILURE(PressMenuButton("Continue"));
    Kite::ManagedScreen* resumed = nullptr;
    ASSERT_TRUE(TickUntil(
        [&] {
            resumed = Current<Kite::ManagedScreen>();
            return resumed != nullptr && Current<Kite::MainMenu>() == nullptr;
        },
        3000))
        << "Continue opened nothing";
    EXPECT_FALSE(MiniGamePlayer::IsMiniGame(*resumed)) << "Continue opened the mini-game";
    EXPECT_NE(levels->mGameMode, Kite::kGameModeStandaloneMiniGame);
}

INSTANTIATE_TEST_SUITE_P(, MiniGamesFromTheMenu, ::testing::ValuesIn(kMiniGameCases),
                         TestSupport::CaseName());

} // namespace
} // namespace CareerTests
