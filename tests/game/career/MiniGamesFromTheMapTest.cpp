// The three timed mini-games as the map starts them for a new player of the career, each
// played through its real screen by the career's mini-game player: pressed where things are
// drawn, one press per reaction time. Each must be won, and its win must leave the player the
// power-up charges the next shop day offers.
#include "tests/game/career/MiniGamePlayer.h"
#include "tests/game/career/ShippedGameTest.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/shopfloor/GameScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace CareerTests {
namespace {

class MiniGamesFromTheMapTest : public ShippedGameTest
{
protected:
    // Every update draws, the loading ones included.
    void Tick() override { DrawnTick(); }

    // What the map does when the invitation at the location is accepted: the game is laid
    // out in the location's scenery.
    void StartFromTheMap(int location, int miniGame, Kite::ScreenKind kind)
    {
        MakeNewPlayer("Mia");
        Kite::PlayerManager::Instance()->GetCurrentPlayer()->SetCurrentLevel(location);
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mGameMode = Kite::kGameModeMiniGame;
        ASSERT_TRUE(levels->SetCurrentLevel(levels->mMiniGameLevels, miniGame, 0, 0));
        mScreens->mRequestedLevelId = miniGame;
        mScreens->mRequestedSubLevel = 0;
        mScreens->mRequestedLayer = 0;
        mScreens->RequestScreen(kind);
        ASSERT_TRUE(TickUntil(
            [&] {
                Kite::ManagedScreen* screen = Current<Kite::ManagedScreen>();
                return screen != nullptr && MiniGamePlayer::IsMiniGame(*screen);
            },
            3000))
            << "the mini-game's screen never came";
    }

    RunRecord mRecord;
};

struct Case
{
    int location;
    int miniGame;
    Kite::ScreenKind kind;
    const char* name;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class EachMiniGame : public MiniGamesFromTheMapTest, public ::testing::WithParamInterface<Case>
{
};

TEST_P(EachMiniGame, IsWonThroughItsScreenAndChargesAPowerUp)
{
    const Case& c = GetParam();
    StartFromTheMap(c.location, c.miniGame, c.kind);
    if (HasFatalFailure())
        return;
    MiniGamePlayer player(*mApp.GetWidgetManager(), [this] { Tick(); });
    ASSERT_TRUE(player.Play(*mScreens->GetCurrentScreen(), mRecord));
    for (const std::string& line : mRecord.miniGames)
        std::printf("%s\n", line.c_str());
    EXPECT_EQ(mRecord.miniGames.count(std::string("won ") + c.name), 1u)
        << c.name << " was not won";
    // The next day of the location offers the charges where the floor shows them.
    Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeCareer;
    mScreens->mRequestedLevelId = c.location;
    mScreens->mRequestedSubLevel = 1;
    mScreens->mRequestedLayer = c.location;
    mScreens->RequestScreen(Kite::kScreenGame);
    Kite::GameScreen* shop = nullptr;
    ASSERT_TRUE(TickUntil([&] { return (shop = Current<Kite::GameScreen>()) != nullptr; }, 3000))
        << "no shop day after " << c.name;
    EXPECT_GT(shop->mBreakTime.mLevel + shop->mLightningFeet.mLevel, 0)
        << c.name << " left the next day no power-up charge";
}

INSTANTIATE_TEST_SUITE_P(, EachMiniGame,
                         ::testing::Values(Case{0, 0, Kite::kScreenRoruzEVeda, "RoruzEVeda"},
                                           Case{1, 1, Kite::kScreenCopyZozu, "CopyZozu"},
                                           Case{2, 2, Kite::kScreenVuzevOdado, "VuzevOdado"}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace CareerTests
