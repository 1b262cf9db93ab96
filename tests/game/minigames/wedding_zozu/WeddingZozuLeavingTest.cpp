// Leaving the wedding-cake creator: SAVE hands the cake to the player for the e-card screen
// (after the mini-game trophy's popup in the career), BACK or SKIP leaves without it, and the
// pause menu's answers; the naming and save-slot dialogs it builds but never shows; its
// unloading and a catalogue of fewer than four decorations.
#include "tests/game/minigames/wedding_zozu/WeddingZozuFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/ScreenFlow.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/toolkit/ScrollbarWidgetDU3.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace WeddingZozuTests {
namespace {

using Kite::Point;

constexpr int kCreatorFlowState = 15;
constexpr int kMiniGameTrophy = 22;

class Leaving : public WeddingZozuTest
{
protected:
    void LoadInMode(Kite::GameMode mode)
    {
        ApplyFixtureProfile();
        Kite::LevelManager::Instance()->mGameMode = mode;
        ASSERT_NE(Load(), nullptr);
        mFlow->FinaleAfterCreator = false;
        // A layer and a decoration on it.
        PutLayer(1);
        Press(DecorationShelfPoint(0));
        Move(OnTheCake());
        Press(OnTheCake());
        ASSERT_EQ(Records(), 2u);
    }

    void PressButton(int id) { mScreen->OnButtonClicked(id); }
    bool Won(int trophy) const
    {
        return std::count(mPlayer->trophies.begin(), mPlayer->trophies.end(), trophy) != 0;
    }
    void ExpectTheCakeHandedOver()
    {
        ASSERT_NE(mPlayer->currentWeddingZozu, nullptr);
        EXPECT_EQ(mPlayer->currentWeddingZozu->elements, mScreen->mDescription.elements);
        EXPECT_NE(mPlayer->currentWeddingZozu.get(), &mScreen->mDescription) << "a copy";
    }

    Kite::ScreenFlow* mFlow = Kite::ScreenFlow::Instance();
};

// The trophy's popup comes first; the press waits for it and is carried out by an update once
// no popup is shown.
TEST_F(Leaving, SaveInTheCareerWaitsForTheTrophyPopup)
{
    LoadInMode(Kite::kGameModeCareer);
    EXPECT_EQ(mFlow->mCurrent, kCreatorFlowState);
    PressButton(Kite::WeddingZozu::kSaveButtonId);
    EXPECT_TRUE(Won(kMiniGameTrophy));
    EXPECT_TRUE(mScreen->mPendingSave);
    EXPECT_EQ(FadeTarget(), -1);
    EXPECT_EQ(mPlayer->currentWeddingZozu, nullptr);
    int updates = 0;
    while (FadeTarget() == -1 && ++updates < 5000)
        Tick();
    EXPECT_GT(updates, 1);
    EXPECT_EQ(FadeTarget(), Kite::kScreenECard);
    EXPECT_FALSE(mScreen->mPendingSave);
    EXPECT_TRUE(mFlow->FinaleAfterCreator);
    ExpectTheCakeHandedOver();
}

TEST_F(Leaving, SaveInTheStandAloneGameGoesStraightToTheECard)
{
    LoadInMode(Kite::kGameModeStandaloneMiniGame);
    ASSERT_NE(mScreen->mBackButton, nullptr);
    PressButton(Kite::WeddingZozu::kSaveButtonId);
    EXPECT_FALSE(Won(kMiniGameTrophy));
    EXPECT_TRUE(mScreen->mTrophyQueue.empty());
    EXPECT_EQ(FadeTarget(), Kite::kScreenECard);
    EXPECT_FALSE(mFlow->FinaleAfterCreator);
    ExpectTheCakeHandedOver();
}

// BACK in the stand-alone game, SKIP in the career: the next screen of the flow, the flag only
// in the career; the stand-alone game's flow then gives the main menu.
TEST_F(Leaving, BackOrSkipLeavesWithoutTheCake)
{
    struct Case
    {
        Kite::GameMode mode;
        bool flag;
    };
    for (const Case c :
         {Case{Kite::kGameModeStandaloneMiniGame, false}, Case{Kite::kGameModeCareer, true}}) {
        SCOPED_TRACE(c.mode);
        LoadInMode(c.mode);
        PressButton(Kite::WeddingZozu::kBackButtonId);
        EXPECT_EQ(mScreen->mHeldItem, nullptr);
        EXPECT_EQ(FadeTarget(), Kite::kScreenNextInFlow);
        EXPECT_EQ(mFlow->FinaleAfterCreator, c.flag);
        EXPECT_EQ(mPlayer->currentWeddingZozu, nullptr);
        EXPECT_FALSE(Won(kMiniGameTrophy));
        if (c.mode == Kite::kGameModeStandaloneMiniGame) {
            mScreens->RequestScreen(FadeTarget());
            EXPECT_EQ(mScreens->mPendingKind, Kite::kScreenMainMenu);
        }
        mScreens->RequestScreen(Kite::kScreenMainMenu);
        RunSwitch();
    }
}

TEST_F(Leaving, SaveWithoutAPlayerDoesNothing)
{
    LoadInMode(Kite::kGameModeStandaloneMiniGame);
    Kite::PlayerManager::Instance()->mCurrent = nullptr;
    PressButton(Kite::WeddingZozu::kSaveButtonId);
    Kite::PlayerManager::Instance()->mCurrent = mPlayer;
    EXPECT_EQ(FadeTarget(), -1);
    EXPECT_EQ(mPlayer->currentWeddingZozu, nullptr);
}

// Another part may open the scene's pause menu: LEAVE goes on to the flow's next screen, BACK
// TO GAME closes it.
TEST_F(Leaving, ThePauseMenuLeavesOrGoesBackToTheCake)
{
    LoadInMode(Kite::kGameModeCareer);
    mScreen->ShowMenuDialog();
    ASSERT_TRUE(mScreen->mMenuDialog);
    mScreen->OnDialogButton(Kite::Scene::MENU_DIALOG_ID, 4);
    EXPECT_FALSE(mScreen->mMenuDialog);
    EXPECT_EQ(FadeTarget(), -1);
    mScreen->OnDialogButton(Kite::Scene::MENU_DIALOG_ID, 0);
    EXPECT_EQ(FadeTarget(), Kite::kScreenNextInFlow);
}

// Built from their templates, never shown; closing forgets them, and a screen that goes with
// them still built deletes them (the sanitizer's leak check).
TEST_F(Leaving, TheNamingAndSaveSlotDialogsAreBuiltButNotShown)
{
    LoadInMode(Kite::kGameModeCareer);
    mScreen->OpenSetNameDialog();
    mScreen->OpenSaveWeddingZozuDialog();
    ASSERT_TRUE(mScreen->mSetNameDialog);
    ASSERT_TRUE(mScreen->mSaveZozuDialog);
    EXPECT_EQ(mScreen->mSetNameDialog->mId, 1);
    EXPECT_EQ(mScreen->mSaveZozuDialog->mId, 0);
    EXPECT_EQ(mScreen->mSetNameDialog->mWidgetManager, nullptr);
    EXPECT_EQ(mScreen->mSaveZozuDialog->mWidgetManager, nullptr);
    mScreen->CloseSetNameDialog();
    mScreen->CloseSaveWeddingZozuDialog();
    EXPECT_FALSE(mScreen->mSetNameDialog);
    EXPECT_FALSE(mScreen->mSaveZozuDialog);
    mScreen->OpenSetNameDialog();
    mScreen->OpenSaveWeddingZozuDialog();
    mScreen->NullHook();
    mScreens->RequestScreen(Kite::kScreenMainMenu);
    RunSwitch();
}

TEST_F(Leaving, UnloadingTakesTheScrollBarAwayAndForgetsTheTrophies)
{
    LoadInMode(Kite::kGameModeCareer);
    ASSERT_NE(mScreen->mTrophyScrollBar, nullptr);
    mScreen->UnloadResources();
    EXPECT_EQ(mScreen->mTrophyScrollBar, nullptr);
    EXPECT_TRUE(mScreen->mTrophyShelf.empty());
    Tick();
}

// The shelf draws the decorations there are: a short catalogue is no read past its end (the
// sanitizer's check), and its decorations still go on the cake.
TEST_F(Leaving, FewerThanFourDecorationsAreDrawnAsThereAre)
{
    LoadInMode(Kite::kGameModeCareer);
    mScreen->mDecorationShelf.resize(2);
    Kite::MemoryImage picture;
    picture.Create(800, 600);
    Kite::Graphics g(&picture);
    mScreen->Draw(&g);
    Press(DecorationShelfPoint(1));
    Move(OnTheCake());
    Press(OnTheCake());
    EXPECT_EQ(Records(), 3u);
    mScreen->Draw(&g);
    ExpectDescriptionMatchesCake(true);
}

} // namespace
} // namespace WeddingZozuTests
