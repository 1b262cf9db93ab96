// The three timed mini-games as the map starts them for a new player of the career, each
// played through its real screen by the career's mini-game player: pressed where things are
// drawn, one press per reaction time. Each must be won, and its win must leave the player the
// power-up charges the next shop day offers.
#include "tests/game/career/MiniGamesFromTheMap.h"
#include "tests/support/CaseName.h"

#include "game/app/LevelManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/shopfloor/GameScreen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace CareerTests {
namespace {

class EachMiniGame : public MiniGamesFromTheMapTest,
                     public ::testing::WithParamInterface<MiniGameCase>
{
};

TEST_P(EachMiniGame, IsWonThroughItsScreenAndChargesAPowerUp)
{
    const MiniGameCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartFromTheMap(c));
    ASSERT_NO_FATAL_FAILURE(PlayMiniGame());
    for (const std::string& line : mRecord.miniGames)
        std::printf("%s\n", line.c_str());
    EXPECT_EQ(mRecord.miniGames.count(std::string("won ") + c.mName), 1u)
        << c.mName << " was not won";
    // The next day of the location offers the charges where the floor shows them.
    Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeCareer;
    mScreens->mRequestedLevelId = c.location;
    mScreens->mRequestedSubLevel = 1;
    mScreens->mRequestedLayer = c.location;
    mScreens->RequestScreen(Kite::kScreenGame);
    Kite::GameScreen* shop = nullptr;
    ASSERT_TRUE(TickUntil([&] { return (shop = Current<Kite::GameScreen>()) != nullptr; }, 3000))
        << "no shop day after " << c.mName;
    EXPECT_GT(shop->mBreakTime.mLevel + shop->mLightningFeet.mLevel, 0)
        << c.mName << " left the next day no power-up charge";
}

INSTANTIATE_TEST_SUITE_P(, EachMiniGame, ::testing::ValuesIn(kMiniGameCases),
                         TestSupport::CaseName());

} // namespace
} // namespace CareerTests
