#pragma once

// The three timed mini-games as the map starts them for a new player of the career: the game
// laid out in the location's scenery, played through its real screen by the career's
// mini-game player until its screen leaves.
#include "tests/game/career/MiniGamePlayer.h"
#include "tests/game/career/ShippedGameTest.h"

#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"

#include <gtest/gtest.h>

#include <ostream>

namespace CareerTests {

// A mini-game: the location whose map invites to it, its screen, the main menu's button that
// starts it on its own, and the trophies the stand-alone game's last day awards.
struct MiniGameCase
{
    int location;
    int miniGame;
    Kite::ScreenKind kind;
    const char* mName;
    const char* menuButton;
    int succeedTrophy;
    int highScoreTrophy;
};

inline constexpr MiniGameCase kMiniGameCases[] = {
    {0, 0, Kite::kScreenRoruzEVeda, "RoruzEVeda", "Serv-O-Rama", 23, 27},
    {1, 1, Kite::kScreenCopyZozu, "CopyZozu", "Copy Cakes", 24, 28},
    {2, 2, Kite::kScreenVuzevOdado, "VuzevOdado", "Cakey Makey", 25, 29},
};

inline void PrintTo(const MiniGameCase& c, std::ostream* out)
{
    *out << c.mName;
}

class MiniGamesFromTheMapTest : public ShippedGameTest
{
    static constexpr int kUpdatesPerFrame = 2;

protected:
    // An update as the program's main loop runs them on a display of 50 frames a second: a
    // frame drawn after every other update, and after each while a screen loads.
    void Tick() override { TickDrawingEvery(kUpdatesPerFrame); }

    // What the map does when the invitation at the location is accepted, for a new player:
    // the game is laid out in the location's scenery.
    void StartFromTheMap(const MiniGameCase& c)
    {
        MakeNewPlayer("Mia");
        Kite::PlayerManager::Instance()->GetCurrentPlayer()->SetCurrentLevel(c.location);
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        levels->mGameMode = Kite::kGameModeMiniGame;
        ASSERT_TRUE(levels->SetCurrentLevel(levels->mMiniGameLevels, c.miniGame, 0, 0));
        mScreens->mRequestedLevelId = c.miniGame;
        mScreens->mRequestedSubLevel = 0;
        mScreens->mRequestedLayer = 0;
        mScreens->RequestScreen(c.kind);
        ASSERT_NO_FATAL_FAILURE(AwaitMiniGame(c));
    }

    // Waits until the mini-game's screen is the current one.
    void AwaitMiniGame(const MiniGameCase& c)
    {
        ASSERT_TRUE(TickUntil(
            [&] {
                Kite::ManagedScreen* screen = Current<Kite::ManagedScreen>();
                return screen != nullptr && MiniGamePlayer::IsMiniGame(*screen);
            },
            3000))
            << "the screen of " << c.mName << " never came";
    }

    // The mini-game on screen played as a player plays it, until its screen leaves; what its
    // result showed is kept.
    void PlayMiniGame()
    {
        MiniGamePlayer player(*mApp.GetWidgetManager(), [this] { Tick(); });
        ASSERT_TRUE(player.Play(*mScreens->GetCurrentScreen(), mRecord));
        mOutcome = player.LastOutcome();
    }

    RunRecord mRecord;
    MiniGamePlayer::Outcome mOutcome;
};

} // namespace CareerTests
