// The end of a boxing game: the stand-alone game's last day with its trophies and score, and
// the answers of the win and lose dialogs.
#include "tests/game/minigames/vuzev_odado/VuzevOdadoFixture.h"

#include "game/app/HSDB.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/TextManager.h"
#include "game/app/Transitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace VuzevOdadoTests {
namespace {

using Kite::VuzevOdado;

// Brings a game to its end and follows the result into the profile and on to the next screen. Most
// tests set the final state directly, call FinishGame and then answer the dialog through
// OnDialogButton; one plays the day by boxing cakes. What a button did is read from the dialog
// flags, the player's fields and the target of the fade. The player lives in the shared
// PlayerManager, so each one made here must be deleted again before the next test.
class End : public VuzevOdadoTest
{
protected:
    void TearDown() override
    {
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        // Tests without a profile leave this null, and so does the booking test, which deletes its
        // players itself.
        if (mPlayer != nullptr)
            players->DeletePlayer(mPlayer);
        VuzevOdadoTest::TearDown();
    }

    Kite::Player* MakePlayer()
    {
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        mPlayer = players->AddPlayer("Boxer");
        players->mCurrent = mPlayer;
        // With the flag set, StartGame would open the first-time help, and the game waits behind
        // that dialog.
        mPlayer->vuzevOdadoFirstTime = false;
        // On the career's first area, whose scenery the game stands in.
        mPlayer->SetCurrentLevel(0);
        // The storage is made just when the profile has none, so that the finished days can be
        // looked up later.
        if (mPlayer->finishedMiniGames == nullptr)
            mPlayer->finishedMiniGames = std::make_shared<Kite::SubLevelStorage>();
        return mPlayer;
    }

    void FillEveryHole()
    {
        mGame->mBoxedCounts = mGame->mHoleCapacities;
        // No cake is boxed here, so nothing else would mark the game as over.
        mGame->mGameOver = true;
    }

    int FadeTarget() const
    {
        // -1 stands for no fade started, which lets a test check that a button did not leave the
        // screen.
        return mGame->mFadeOut != nullptr ? mGame->mFadeOut->GetNextScreen() : -1;
    }

    int Count(int trophy) const
    {
        const std::vector<int>& trophies = mPlayer->GetTrophies();
        return static_cast<int>(std::count(trophies.begin(), trophies.end(), trophy));
    }

    Kite::Player* mPlayer = nullptr;
};

TEST_F(End, TheStandaloneGamesLastDayScoresAndAwardsItsTrophies)
{
    MakePlayer();
    // As an earlier stand-alone day leaves the profile.
    mPlayer->gameMode = "MODE_STAND_MINIGAME";
    mPlayer->SetCurrentLevel(kLevelId);
    StartGame(Kite::kGameModeStandaloneMiniGame, kLastStandaloneDay);
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    // The sizes below are read from table 3, so the test stops here if the player's score would go
    // to another one.
    ASSERT_EQ(players->GetScoreTable(mPlayer), 3);
    const size_t before = players->GetHSDB()->GetLocalTable(3).size();
    mGame->mResultEarned = 25;
    FillEveryHole();
    mGame->FinishGame();
    EXPECT_TRUE(mGame->mFinished);
    EXPECT_EQ(players->GetHSDB()->GetLocalTable(3).size(), before + 1);
    // On the last day the 25 points are in the profile as soon as FinishGame returns, before any
    // dialog is answered.
    EXPECT_EQ(mPlayer->points, mGame->mPlayerPointsAtLoad + 25);
    EXPECT_EQ(Count(25), 1);
    EXPECT_EQ(Count(29), 1);
    // The win dialog waits for the trophies' pop-ups.
    EXPECT_TRUE(mGame->mDeferredWin);
    EXPECT_FALSE(mGame->mWinDialog);
}

TEST_F(End, TheLoseDialogsAnswers)
{
    StartGame();
    // Over with holes still open, which FinishGame takes as a loss.
    mGame->mGameOver = true;
    mGame->FinishGame();
    ASSERT_TRUE(mGame->mLoseDialog);
    TakeCommands();
    mGame->OnDialogButton(Kite::Scene::LOSE_DIALOG_ID, 0);
    EXPECT_FALSE(mGame->mLoseDialog);
    EXPECT_EQ(FadeTarget(), Kite::kScreenVuzevOdado);
    EXPECT_EQ(CountCommand(TakeCommands(), "STOP,SOUND_CONVEYOR"), 1);
}

TEST_F(End, TheLoseDialogsSecondButtonAsksForTheMainMenu)
{
    StartGame();
    mGame->ShowLoseDialog();
    mGame->OnDialogButton(Kite::Scene::LOSE_DIALOG_ID, 1);
    EXPECT_FALSE(mGame->mLoseDialog);
    EXPECT_TRUE(mGame->mConfirmDialog);
    // The answer just asks for confirmation, so the screen must not begin to fade yet.
    EXPECT_EQ(FadeTarget(), -1);
}

TEST_F(End, AWonMapDayIsBookedAndTheFlowGoesOn)
{
    MakePlayer();
    StartGame();
    FillEveryHole();
    mGame->FinishGame();
    ASSERT_TRUE(mGame->mWinDialog);
    // The day is booked by this answer, so the profile is checked after it.
    mGame->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 0);
    EXPECT_FALSE(mGame->mWinDialog);
    EXPECT_TRUE(mPlayer->vuzevOdadoWon);
    // at() throws for an unknown key, so the entry is required first.
    ASSERT_EQ(mPlayer->finishedMiniGames->count(kLevelId), 1u);
    EXPECT_EQ(mPlayer->finishedMiniGames->at(kLevelId), (std::vector<int>{kMapDay}));
    EXPECT_EQ(FadeTarget(), Kite::kScreenNextInFlow);
}

// A day won by boxing the wanted cakes books what it earned: on the map the money, in the
// stand-alone game the points.
TEST_F(End, AWonDayBooksWhatItEarned)
{
    struct Case
    {
        Kite::GameMode mode;
        int day;
        // A pointer to member lets one loop check money for the map day and points for the
        // stand-alone day.
        int Kite::Player::*booked;
    };
    for (const Case& c :
         {Case{Kite::kGameModeMiniGame, kMapDay, &Kite::Player::money},
          Case{Kite::kGameModeStandaloneMiniGame, kFirstStandaloneDay, &Kite::Player::points}}) {
        MakePlayer();
        mPlayer->money = 40;
        mPlayer->points = 300;
        StartGame(c.mode, c.day);
        // Holes 0 and 1 want cake 1 with frosting 0, hole 2 cake 0 with frosting 1; one each.
        mGame->mCombinations = {{0, 1}, {1, 0}};
        mGame->mHoleCombinations = {1, 1, 0};
        mGame->MakeHoleModels();
        mGame->mHoleCapacities = {1, 1, 1};
        mGame->mBoxedCounts = {0, 0, 0};
        // The unwanted cake fills no hole, but its 1 still belongs to the sum booked at the end.
        EXPECT_EQ(Box(FullCake(2, 2)), 1);
        EXPECT_EQ(Box(FullCake(1, 0)), 5);
        EXPECT_EQ(Box(FullCake(1, 0)), 5);
        EXPECT_EQ(Box(FullCake(0, 1)), 5);
        // The third wanted cake fills the last hole and ends the game by itself, without
        // FillEveryHole.
        ASSERT_TRUE(mGame->mGameOver);
        mGame->FinishGame();
        ASSERT_TRUE(mGame->mWinDialog);
        EXPECT_TRUE(mGame->IsLevelWon());
        // Read just before the answer, so that the difference is what the button books: 1 + 5 + 5
        // + 5 = 16.
        const int before = mPlayer->*c.booked;
        mGame->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 0);
        EXPECT_EQ(mPlayer->*c.booked, before + 16) << c.mode;
        Kite::PlayerManager::Instance()->DeletePlayer(mPlayer);
        // Cleared after the deletion, or TearDown would delete the last player a second time.
        mPlayer = nullptr;
    }
}

TEST_F(End, TheWinDialogsOtherButtons)
{
    StartGame();
    FillEveryHole();
    mGame->FinishGame();
    ASSERT_TRUE(mGame->mWinDialog);
    // Without a player the first button goes on in the flow.
    mGame->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 0);
    EXPECT_EQ(FadeTarget(), Kite::kScreenNextInFlow);
}

TEST_F(End, AFailedSaveFromTheWinDialogStillGoesOnOnce)
{
    MakePlayer();
    StartGame();
    FillEveryHole();
    mGame->FinishGame();
    ASSERT_TRUE(mGame->mWinDialog);
    mGame->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 1);
    EXPECT_FALSE(mGame->mWinDialog);
    // The win is booked when the save button is pressed, so it does not depend on how the saving
    // ends.
    EXPECT_TRUE(mPlayer->vuzevOdadoWon);
    ASSERT_TRUE(mGame->mSharedDialogs[Kite::Screen::SAVE_SLOTS_DIALOG]);
    // A write that fails reports nothing but closes the slots, as the slots dialog does.
    mGame->ClosePlayerSaveSlotsDialog();
    EXPECT_FALSE(mGame->mSharedDialogs[Kite::Screen::SAVE_SLOTS_DIALOG]);
    // Closing the slots is what moves the flow on, whether or not something was written.
    EXPECT_EQ(FadeTarget(), Kite::kScreenNextInFlow);
}

TEST_F(End, PlayingAgainStartsANewGame)
{
    StartGame();
    mGame->ShowWinDialog();
    mGame->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 3);
    EXPECT_EQ(FadeTarget(), Kite::kScreenVuzevOdado);
}

TEST_F(End, TheFirstTimeHelpShowsOnceAndCloses)
{
    MakePlayer();
    mPlayer->vuzevOdadoFirstTime = true;
    StartGame();
    // The flag is cleared when the help opens, not when it closes, so the help does not come back
    // even if the player leaves while it is up.
    EXPECT_FALSE(mPlayer->vuzevOdadoFirstTime);
    ASSERT_TRUE(mGame->mFirstTimeDialog);
    // It tells this game's rules.
    Kite::TextManager::Instance()->LoadText(nullptr);
    EXPECT_EQ(Kite::TextManager::Instance()->GetText("ID_TEXT__DLG_VUZEVODADOFIRSTDIALOG_HEADER"),
              "Box the cakes");
    // The game waits while it is open.
    mGame->Update();
    EXPECT_FALSE(mGame->mStartDialog);
    mGame->OnDialogButton(VuzevOdado::kFirstTimeDialogId, 0);
    // Runs the deletions the app has put off before the dialog's state is checked.
    mApp.ProcessDeferredDeletes();
    EXPECT_FALSE(mGame->mFirstTimeDialog);
    mGame->Update();
    // The start dialog was held back by the help and comes with the first update after it.
    EXPECT_TRUE(mGame->mStartDialog);
}

} // namespace
} // namespace VuzevOdadoTests
