// The serving game's extras: the trash, the power-up awards and their first-time help, the
// cuckoo before the end of the clock, the stand-alone game's last day with its trophies and
// its entry in the high-score table, and the win dialog's answers on the sample days.
#include "tests/game/minigames/roruz_e_veda/RoruzFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/RecordingImage.h"

#include "framework/graphics/Graphics.h"
#include "game/app/HSDB.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/TextManager.h"
#include "game/app/Transitions.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/PlayerSaveSlotsDialog.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/ImageObjectCell.h"
#include "platform/files/AtomicFile.h"

#include <algorithm>
#include <string>
#include <vector>

namespace RoruzTests {
namespace {

constexpr int kTrophyMiniGameSucceed = 23;
constexpr int kTrophyHighScore = 27;
constexpr int kServingTable = 2;

class RoruzAwardsTest : public RoruzTest
{
protected:
    void TearDown() override
    {
        if (mPlayer != nullptr)
            Kite::PlayerManager::Instance()->DeletePlayer(mPlayer);
        RoruzTest::TearDown();
    }

    // A current player who has seen the game's first-time help.
    Kite::Player* MakePlayer()
    {
        Kite::PlayerManager* players = Kite::PlayerManager::Instance();
        mPlayer = players->AddPlayer("Server");
        players->mCurrent = mPlayer;
        mPlayer->roruzEVedaFirstTime = false;
        return mPlayer;
    }

    // The start dialog answered: the frame step runs the game.
    void Running()
    {
        mGame->mStartDialogShown = true;
        if (mGame->mStartDialog)
            mGame->OnDialogButton(Kite::Scene::START_DIALOG_ID, 0);
        mApp.ProcessDeferredDeletes();
        ASSERT_FALSE(mGame->mStartDialog);
    }

    // One patient customer who takes the next cake offered.
    void PatientCustomer()
    {
        FakeServingCustomers::FloorCustomer customer;
        customer.orders = {FakeServingCustomers::TwoLayers(0, 0, 1, 1)};
        customer.hearts = 3;
        customer.centre = Kite::Point(380, 200);
        mFloor->mFloor = {customer};
    }

    int Count(int trophy) const
    {
        const std::vector<int>& trophies = mPlayer->GetTrophies();
        return static_cast<int>(std::count(trophies.begin(), trophies.end(), trophy));
    }

    Kite::Player* mPlayer = nullptr;
};

TEST_F(RoruzAwardsTest, ACakeDroppedOnTheTrashIsThrownAwayForFree)
{
    ASSERT_NE(mGame->mTrash, nullptr);
    // Its pictures are there even when no shop day registered them before.
    EXPECT_GT(mGame->mTrash->GetWidth(), 0);
    EXPECT_EQ(mGame->mTrash->mX + mGame->mTrash->GetWidth() / 2, 268.0f);
    EmptyBelt();
    AppendCake(0, 0);
    mGame->mBeltPhase = 0.5f + kSpacing;
    mGame->mBeltRunning = true;
    mGame->AdvanceBelt(0.0f);
    mGame->mBeltDrawList.UpdateAll(mGame->mViewport);
    const Kite::Point pick = mGame->GetEntries()[0]->GetOpaqueCenter();

    // Away from the trash a click with the cake in the hand keeps it there.
    mGame->MouseButtonDown(pick.mX, pick.mY, 1, 1);
    Zozu* carried = mGame->mCarriedZozu;
    ASSERT_NE(carried, nullptr);
    mGame->MouseDrag(700, 100);
    carried->Update(mGame->mViewport);
    mGame->MouseButtonDown(700, 100, 1, 1);
    EXPECT_EQ(mGame->mCarriedZozu, carried);

    // Over the trash: the lid works, the cake is gone and nothing is paid or lost.
    mGame->mTrash->working = false;
    mGame->mTrash->elapsed = 500;
    TakeCommands();
    mGame->MouseDrag(268, 364);
    carried->Update(mGame->mViewport);
    mGame->MouseButtonDown(268, 364, 1, 1);
    EXPECT_EQ(mGame->mCarriedZozu, nullptr);
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_TRASH"), 1);
    EXPECT_TRUE(mGame->mTrash->working);
    EXPECT_EQ(mGame->mTrash->elapsed, 0.0f);
    EXPECT_EQ(mGame->mLevelHud.mMoneyEarned, 0);
    EXPECT_EQ(mGame->mLevelHud.mMoneyLost, 0);
    EXPECT_EQ(mGame->GetEntries()[0], nullptr);
}

TEST_F(RoruzAwardsTest, QueuedPowerUpsPlayOneAtATimeOverTheirIndicators)
{
    Running();
    mGame->mBreakTime.mLevel = 1;
    mGame->mLightningFeet.mLevel = 2;
    mGame->mPowerUpAnimationQueue = {1, 2};
    mGame->Update();
    ASSERT_NE(mGame->mPowerUpAnimation, nullptr);
    EXPECT_EQ(mGame->mPowerUpAnimation->mX, 94.0f);
    EXPECT_EQ(mGame->mPowerUpAnimation->mY, 284.0f);
    EXPECT_EQ(mGame->mDrawList.GetLayer(mGame->mPowerUpAnimation.get()), 255);
    EXPECT_EQ(mGame->mBreakTime.mLevel, 2);
    EXPECT_TRUE(mGame->mBreakTime.mPulseActive);
    EXPECT_FLOAT_EQ(mGame->mBreakTime.mPulsePeak, 1.2f);
    EXPECT_EQ(mGame->mLightningFeet.mLevel, 2);
    // The second waits for the first to end.
    EXPECT_EQ(mGame->mPowerUpAnimationQueue.size(), 1u);
    mGame->Update();
    EXPECT_EQ(mGame->mLightningFeet.mLevel, 2);

    mGame->mPowerUpAnimation->mFinished = true;
    mGame->Update();
    ASSERT_NE(mGame->mPowerUpAnimation, nullptr);
    EXPECT_EQ(mGame->mPowerUpAnimation->mX, 168.0f);
    EXPECT_EQ(mGame->mLightningFeet.mLevel, 3);
    EXPECT_TRUE(mGame->mPowerUpAnimationQueue.empty());
}

// The shipped thumbs-up plays at its own frame rate and shows once in a frame, as in the boxing
// game: one frame step is one tick of its timer, and a drawn frame draws it once.
TEST_F(RoruzAwardsTest, APowerUpAnimationRunsAtItsRateAndIsDrawnOnce)
{
    Running();
    mGame->mPowerUpAnimationQueue = {1};
    mGame->Update();
    auto* animation =
        dynamic_cast<Dulcetta3HelperLib::ImageObjectCell*>(mGame->mPowerUpAnimation.get());
    ASSERT_NE(animation, nullptr);
    const int period = animation->mFrameTimer.mPeriod;
    ASSERT_GT(period, 1);
    ASSERT_GT(animation->GetFrameCount(), 2);
    const int frame = animation->mFrame;
    for (int i = 0; i < period; ++i)
        mGame->Update();
    ASSERT_EQ(mGame->mPowerUpAnimation.get(), animation);
    EXPECT_EQ(animation->mFrame, frame + 1) << "one frame of the animation per its frame time";

    TestSupport::RecordingImage screen(800, 600, true);
    Kite::Graphics graphics(&screen);
    mGame->Draw(&graphics);
    const std::string picture = TestSupport::RecordingImage::Name(animation->mImages.front());
    ASSERT_NE(picture, "?");
    const std::vector<std::string> log = screen.Take();
    const auto drawn = std::count_if(log.begin(), log.end(), [&](const auto& line) {
        return line.find(" from " + picture + " ") != std::string::npos;
    });
    EXPECT_EQ(drawn, 1);
}

TEST_F(RoruzAwardsTest, EachPowerUpsHelpComesOncePerPlayer)
{
    MakePlayer();
    mPlayer->firstLightningFeet = true;
    Running();
    Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeCareer;
    // A full clock indicator leaves the feet as the only award.
    mGame->mBreakTime.mLevel = 4;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        PatientCustomer();
        auto cake = Stacked(0, 0, 1, 1);
        ASSERT_TRUE(mGame->ServeZozu(cake.get()));
        ASSERT_EQ(mGame->mPowerUpAnimationQueue, (std::deque<int>{2}));
        mFloor->mFloor.clear();
        mGame->Update();
        ASSERT_NE(mGame->mPowerUpAnimation, nullptr);
        mGame->mPowerUpAnimation->mFinished = true;
        mGame->Update();
        EXPECT_EQ(mGame->mPowerUpAnimation, nullptr);
        EXPECT_FALSE(mPlayer->firstLightningFeet);
        Kite::DU3Dialog* info = mGame->mInfoDialog.Get();
        if (round == 1) {
            EXPECT_EQ(info, nullptr);
            break;
        }
        ASSERT_NE(info, nullptr);
        ASSERT_GE(info->GetTextCount(), 2);
        Kite::TextManager* texts = Kite::TextManager::Instance();
        EXPECT_EQ(info->GetText(0)->mText, texts->GetText("ID_TEXT__POWERUP_NAME_LIGHTFEET"));
        EXPECT_EQ(info->GetText(1)->mText, texts->GetText("ID_TEXT__POWERUP_NAME_DESC_LIGHTFEET"));
        // The help holds the game until it is closed.
        const int updates = mFloor->mUpdates;
        mGame->Update();
        EXPECT_EQ(mFloor->mUpdates, updates);
        mGame->CloseInfoDialog();
        mApp.ProcessDeferredDeletes();
    }
}

TEST_F(RoruzAwardsTest, TheCuckooCallsBetweenTenAndSevenSecondsLeftAndLeavesAtTheEnd)
{
    Running();
    ASSERT_NE(mGame->mClock, nullptr);
    const struct
    {
        int secondsLeft;
        bool cuckoo;
    } cases[] = {{12, false}, {11, false}, {10, true}, {7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        mGame->mLevelHud.mSecondsLeft = c.secondsLeft;
        mGame->Update();
        EXPECT_EQ(mGame->mCuckoo != nullptr, c.cuckoo);
    }
    ASSERT_NE(mGame->mCuckoo, nullptr);
    // The clock is in the belt's list, so the cuckoo goes to the automatic layer, whose band
    // the list chooses by the cuckoo's height.
    const auto& entries = mGame->mDrawList.GetEntries();
    const auto cuckoo = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
        return entry.mObject == mGame->mCuckoo.get();
    });
    ASSERT_NE(cuckoo, entries.end());
    EXPECT_EQ(cuckoo->mAutoLayer, 1);

    // Time up with a customer still waiting: the cuckoo goes, the shop closes, no result yet.
    PatientCustomer();
    mGame->mLevelHud.mSecondsLeft = 0;
    mGame->Update();
    EXPECT_EQ(mGame->mCuckoo, nullptr);
    EXPECT_TRUE(mFloor->mArrivalsHeld);
    EXPECT_FALSE(mGame->mWinDialog);
    EXPECT_FALSE(mGame->mLoseDialog);
}

// A day of the sample level selected as the game loads: by default the last day of the
// stand-alone game, which gives the trophies and the score.
class RoruzLastDayTest : public RoruzAwardsTest
{
protected:
    void BeforeLoad() override
    {
        Kite::LevelManager* levels = Kite::LevelManager::Instance();
        if (levels->mMiniGameLevels.empty())
            ASSERT_TRUE(levels->LoadLevelsDefinition());
        ASSERT_TRUE(levels->SetGameMode(mMode, 0, mDayNumber, 0));
        MakePlayer();
        // As an earlier stand-alone day leaves the profile.
        if (mMode == Kite::kGameModeStandaloneMiniGame)
            mPlayer->gameMode = "MODE_STAND_MINIGAME";
        mPlayer->SetCurrentLevel(0);
    }

    // The clock has run out with the goal reached: the next update ends the game.
    void WinNow()
    {
        Running();
        mGame->mLevelHud.mSecondsLeft = 0;
        mGame->mLevelHud.AddMoney(static_cast<uint16_t>(mGame->mLevelHud.mGoal));
        mGame->mBeltRunning = false;
        mFloor->mFloor.clear();
        // A score no sample entry beats.
        mGame->mPlayerPointsAtLoad = 1000000;
        mGame->Update();
        ASSERT_TRUE(mGame->mLevelWon);
    }

    Kite::GameMode mMode = Kite::kGameModeStandaloneMiniGame;
    int mDayNumber = 19;
};

using RoruzStandaloneLastDay = RoruzLastDayTest;

TEST_F(RoruzStandaloneLastDay, AwardsTheTrophiesOnceAndScoresInTheServingTable)
{
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    ASSERT_TRUE(Kite::LevelManager::Instance()->IsLastSubLevel());
    ASSERT_EQ(players->GetScoreTable(mPlayer), kServingTable);
    const size_t before = players->GetHSDB()->GetLocalTable(kServingTable).size();
    WinNow();
    EXPECT_EQ(Count(kTrophyMiniGameSucceed), 1);
    EXPECT_EQ(Count(kTrophyHighScore), 1);
    EXPECT_EQ(players->GetHSDB()->GetLocalTable(kServingTable).size(), before + 1);
    EXPECT_EQ(mPlayer->points, 1000000 + mGame->mLevelHud.mMoneyEarned);
    EXPECT_TRUE(players->GetShowHighScores());
    // The win dialog waits for the trophies' pop-ups.
    EXPECT_TRUE(mGame->mDeferredWin);
    EXPECT_FALSE(mGame->mWinDialog);
    // A second win on the day adds no trophy.
    mGame->mLevelWon = false;
    mGame->mDeferredWin = false;
    mGame->Update();
    EXPECT_EQ(Count(kTrophyMiniGameSucceed), 1);
}

class RoruzFirstStandaloneDay : public RoruzLastDayTest
{
protected:
    RoruzFirstStandaloneDay() { mDayNumber = 18; }
};

class RoruzMapsDay : public RoruzLastDayTest
{
protected:
    RoruzMapsDay()
    {
        mMode = Kite::kGameModeMiniGame;
        mDayNumber = 0;
    }
};

// Only the last day of the stand-alone game gives the trophy and the score.
void ExpectNoTrophyNorScore(RoruzEVeda& game, Kite::Player& player)
{
    const std::vector<int>& trophies = player.GetTrophies();
    EXPECT_EQ(std::count(trophies.begin(), trophies.end(), kTrophyMiniGameSucceed), 0);
    EXPECT_EQ(std::count(trophies.begin(), trophies.end(), kTrophyHighScore), 0);
    EXPECT_TRUE(game.mWinDialog);
}

TEST_F(RoruzFirstStandaloneDay, GivesNoTrophyNorScore)
{
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    const size_t before = players->GetHSDB()->GetLocalTable(kServingTable).size();
    WinNow();
    ExpectNoTrophyNorScore(*mGame, *mPlayer);
    EXPECT_EQ(players->GetHSDB()->GetLocalTable(kServingTable).size(), before);
}

TEST_F(RoruzMapsDay, GivesNoTrophyNorScore)
{
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    const size_t before = players->GetHSDB()->GetLocalTable(kServingTable).size();
    WinNow();
    ExpectNoTrophyNorScore(*mGame, *mPlayer);
    EXPECT_EQ(players->GetHSDB()->GetLocalTable(kServingTable).size(), before);
}

int FadeTarget(const RoruzEVeda& game)
{
    return game.mFadeOut != nullptr ? game.mFadeOut->GetNextScreen() : -1;
}

TEST_F(RoruzMapsDay, TheWinDialogsFirstButtonBooksTheDayAsAMiniGameAndGoesOn)
{
    const int moneyBefore = mPlayer->money;
    WinNow();
    ASSERT_TRUE(mGame->mWinDialog);
    const int result = mGame->mResultMoney;
    ASSERT_GT(result, 0);
    TakeCommands();
    mGame->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 0);
    EXPECT_EQ(CountCommand(TakeCommands(), "STOP,SOUND_CONVEYOR"), 1);
    EXPECT_FALSE(mGame->mWinDialog);
    EXPECT_TRUE(mPlayer->roruzEVedaWon);
    ASSERT_NE(mPlayer->finishedMiniGames, nullptr);
    EXPECT_EQ(mPlayer->finishedMiniGames->at(0), (std::vector<int>{0}));
    // The day's money goes to the player as a mini-game's does.
    EXPECT_EQ(mPlayer->money, moneyBefore + result);
    EXPECT_EQ(FadeTarget(*mGame), Kite::kScreenNextInFlow);
}

TEST_F(RoruzFirstStandaloneDay, TheWinDialogsFirstButtonGoesOnToTheNextDay)
{
    WinNow();
    mGame->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 0);
    EXPECT_EQ(Kite::LevelManager::Instance()->GetCurrentSubLevelNumber(), 19);
    EXPECT_FALSE(Kite::PlayerManager::Instance()->GetShowHighScores());
    EXPECT_EQ(FadeTarget(*mGame), Kite::kScreenNextInFlow);
}

TEST_F(RoruzStandaloneLastDay, TheWinDialogsFirstButtonLeavesTheLastDayForTheHighScores)
{
    WinNow();
    mGame->mDeferredWin = false;
    Kite::PlayerManager::Instance()->SetShowHighScores(false);
    mGame->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 0);
    EXPECT_TRUE(Kite::PlayerManager::Instance()->GetShowHighScores());
    EXPECT_EQ(FadeTarget(*mGame), Kite::kScreenMainMenu);
}

TEST_F(RoruzMapsDay, TheWinDialogsOtherButtons)
{
    WinNow();
    // A button the dialog does not have only closes it; the flag is not set.
    mGame->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 7);
    EXPECT_FALSE(mGame->mWinDialog);
    EXPECT_FALSE(mPlayer->roruzEVedaWon);
    EXPECT_EQ(FadeTarget(*mGame), -1);
    // The main menu asks first.
    mGame->ShowWinDialog();
    mGame->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 2);
    EXPECT_TRUE(mPlayer->roruzEVedaWon);
    EXPECT_TRUE(mGame->mConfirmDialog);
    EXPECT_EQ(FadeTarget(*mGame), -1);
    // A new game of the same day.
    mGame->ShowWinDialog();
    mGame->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 3);
    EXPECT_EQ(FadeTarget(*mGame), Kite::kScreenRoruzEVeda);
}

// The win dialog's save slots, whose write fails: the dialog closes with the failure told and
// the game goes on to the next screen once, as after a saved slot.
TEST_F(RoruzMapsDay, AFailedSaveAfterTheWinGoesOnOnce)
{
    WinNow();
    mGame->OnDialogButton(Kite::Scene::WIN_DIALOG_ID, 1);
    auto* slots = dynamic_cast<Kite::PlayerSaveSlotsDialog*>(
        mGame->mSharedDialogs[Kite::Screen::SAVE_SLOTS_DIALOG].Get());
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(FadeTarget(*mGame), -1);
    TestSupport::CapturedLog log;
    Platform::SetWriteStageSeamForTesting(
        [](Platform::WriteStage, const std::string&, const std::string&) { return false; });
    slots->Update();
    slots->OnButtonReleased(3);
    Platform::SetWriteStageSeamForTesting(nullptr);
    mApp.ProcessDeferredDeletes();
    const std::string failure = Kite::TextManager::Instance()->GetText("ID_TEXT__SAVE_FAILED");
    ASSERT_FALSE(failure.empty());
    EXPECT_NE(log.Text().find(failure), std::string::npos);
    EXPECT_FALSE(mGame->mSharedDialogs[Kite::Screen::SAVE_SLOTS_DIALOG]);
    EXPECT_EQ(FadeTarget(*mGame), Kite::kScreenNextInFlow);
    // The day is booked for the next save that succeeds.
    ASSERT_NE(mPlayer->finishedMiniGames, nullptr);
    EXPECT_EQ(mPlayer->finishedMiniGames->count(0), 1u);
    // Nothing goes on a second time.
    auto* fade = mGame->mFadeOut;
    mGame->Update();
    EXPECT_EQ(mGame->mFadeOut, fade);
}

} // namespace
} // namespace RoruzTests
