// The serving game's play: a stacked cake served and paid, the lives, the power-up points,
// the trash, the end of the game and its dialogs, and the mends of the belt's bookkeeping.
#include "tests/game/minigames/roruz_e_veda/RoruzFixture.h"

#include "game/customers/CustomerManager.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/toolkit/FlyingMoney.h"

#include <algorithm>
#include <string>
#include <vector>

namespace RoruzTests {
namespace {

std::vector<std::string> FlyingTexts(RoruzEVeda& game)
{
    std::vector<std::string> texts;
    for (const auto& money : game.mFlyingMoney)
        texts.push_back(money->mText);
    return texts;
}

class RoruzServingTest : public RoruzTest
{
protected:
    // One customer on the floor who wants (0, 0) under (1, 1).
    void OneCustomer(int hearts, bool heartLost)
    {
        FakeServingCustomers::FloorCustomer customer;
        customer.orders = {FakeServingCustomers::TwoLayers(0, 0, 1, 1)};
        customer.hearts = hearts;
        customer.heartLost = heartLost;
        customer.centre = Kite::Point(380, 200);
        mFloor->mFloor = {customer};
    }

    // A running belt whose slots 0 and 1 stand apart in the middle of the path.
    void PlayingBelt()
    {
        EmptyBelt();
        AppendCake(0, 0);
        AppendCake(1, 1);
        AppendCake(0, 1);
        mGame->mBeltPhase = 0.5f + 3 * kSpacing;
        mGame->mBeltRunning = true;
        mGame->AdvanceBelt(0.0f);
        mGame->mBeltDrawList.UpdateAll(mGame->mViewport);
    }

    // The flying texts leave the screen's list before they go.
    void ClearFlyingMoney()
    {
        for (const auto& money : mGame->mFlyingMoney) {
            mGame->mDrawList.Remove(money.get());
            auto& adds = mGame->mPendingAdds;
            adds.erase(std::remove_if(adds.begin(), adds.end(),
                                      [&](const auto& add) { return add.first == money.get(); }),
                       adds.end());
        }
        mGame->mFlyingMoney.clear();
    }

    Kite::Point CentreOf(int slot) { return mGame->GetEntries()[slot]->GetOpaqueCenter(); }

    // Picks the cake of slot `from` and drops it onto the cake of slot `onto`.
    void Stack(int from, int onto) { DropAt(from, CentreOf(onto)); }
    // Picks the cake of slot `from` and drops it at `target`.
    void DropAt(int from, Kite::Point target)
    {
        const Kite::Point pick = CentreOf(from);
        mGame->MouseButtonDown(pick.mX, pick.mY, 1, 1);
        ASSERT_NE(mGame->mCarriedZozu, nullptr);
        mGame->MouseDrag(target.mX, target.mY);
        // The game's update lays the carried cake out where it was dragged.
        mGame->mCarriedZozu->Update(mGame->mViewport);
        mGame->MouseButtonDown(target.mX, target.mY, 1, 1);
    }
};

TEST_F(RoruzServingTest, AServePaysByTheCustomersHeartsAndPatience)
{
    struct Case
    {
        int hearts;
        bool heartLost;
        bool standalone;
        int lives;
        int breakLevel;
        int feetLevel;
        int money;        // earned by the serve
        const char* text; // the flying amount; empty for none
        size_t queued;    // power-up points queued
        int livesAfter;
    };
    const std::vector<Case> cases = {
        {1, false, false, 3, 0, 0, 5, "", 0, 3},     {3, false, false, 3, 0, 0, 12, "$12", 1, 3},
        {3, true, false, 3, 0, 0, 7, "$7", 0, 3},    {2, false, false, 3, 4, 4, 11, "$11", 0, 3},
        {2, false, false, 3, 4, 0, 11, "$11", 1, 3}, {3, false, true, 3, 0, 0, 12, "$12", 0, 3},
        {3, false, true, 1, 0, 0, 12, "$12", 0, 2},  {3, false, true, 2, 0, 0, 12, "$12", 0, 3},
        {3, false, true, 0, 0, 0, 12, "$12", 0, 0},  {3, true, true, 2, 0, 0, 7, "$7", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.hearts << " hearts, lost " << c.heartLost << ", stand-alone "
                     << c.standalone << ", lives " << c.lives);
        Kite::LevelManager::Instance()->mGameMode =
            c.standalone ? Kite::kGameModeStandaloneMiniGame : Kite::kGameModeCareer;
        // The lives lost are the leftmost ones.
        for (const auto& icon : mGame->mLifeIcons)
            mGame->mBeltDrawList.Remove(icon.get());
        mGame->mLifeIcons.clear();
        for (int i = 3 - c.lives; i < 3; ++i)
            mGame->AddLifeIcon(700 + 32 * i);
        mGame->mLevelHud.Reset();
        ClearFlyingMoney();
        mGame->mPowerUpAnimationQueue.clear();
        mGame->mBreakTime.mLevel = c.breakLevel;
        mGame->mLightningFeet.mLevel = c.feetLevel;
        OneCustomer(c.hearts, c.heartLost);
        auto cake = Stacked(0, 0, 1, 1);
        ASSERT_TRUE(mGame->ServeZozu(cake.get()));
        EXPECT_EQ(mGame->mLevelHud.mMoneyEarned, c.money);
        EXPECT_EQ(mGame->mResultEarned, c.money);
        const std::vector<std::string> texts = FlyingTexts(*mGame);
        if (c.text[0] == '\0')
            EXPECT_TRUE(texts.empty());
        else
            EXPECT_EQ(texts, std::vector<std::string>{c.text});
        EXPECT_EQ(mGame->mPowerUpAnimationQueue.size(), c.queued);
        if (c.queued == 1 && c.breakLevel == 4)
            EXPECT_EQ(mGame->mPowerUpAnimationQueue.front(), 2);
        EXPECT_EQ(mGame->GetLives(), c.livesAfter);
        // A restored life takes the leftmost free place.
        std::vector<int> places;
        for (const auto& icon : mGame->mLifeIcons)
            places.push_back(static_cast<int>(icon->mX));
        std::sort(places.begin(), places.end());
        EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end());
    }
}

TEST_F(RoruzServingTest, ARestoredLifeTakesTheLeftmostFreePlace)
{
    Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeStandaloneMiniGame;
    mGame->LoseLife(Kite::Point(0, 0));
    ASSERT_EQ(mGame->GetLives(), 2);
    OneCustomer(3, false);
    auto cake = Stacked(0, 0, 1, 1);
    ASSERT_TRUE(mGame->ServeZozu(cake.get()));
    ASSERT_EQ(mGame->GetLives(), 3);
    EXPECT_EQ(static_cast<int>(mGame->mLifeIcons.back()->mX), 700);
    EXPECT_EQ(mGame->mLifeIcons.back()->mY, 571.0f);
}

TEST_F(RoruzServingTest, ACustomerLeavingUnservedCostsFiveAndALife)
{
    for (int loss = 1; loss <= 4; ++loss) {
        SCOPED_TRACE(loss);
        mGame->LoseLife(Kite::Point(300, 250));
        EXPECT_EQ(mGame->mLevelHud.mMoneyLost, 5 * loss);
        EXPECT_EQ(mGame->GetLives(), std::max(3 - loss, 0));
        EXPECT_EQ(FlyingTexts(*mGame).back(), "-$5");
    }
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_MG_LIVE,ITER"), 3);
}

TEST_F(RoruzServingTest, AStackedCakeThatMatchesAnOrderIsServedAndFadesAway)
{
    OneCustomer(3, false);
    PlayingBelt();
    Stack(1, 0);
    EXPECT_EQ(mGame->mCarriedZozu, nullptr);
    Zozu* served = mGame->GetEntries()[0];
    EXPECT_EQ(mFloor->mServed, 1);
    EXPECT_TRUE(mGame->mStackedEntries.empty());
    EXPECT_TRUE(served->mFadingOut);
    EXPECT_EQ(mGame->mLevelHud.mMoneyEarned, 12);
    // The picked slot stays a gap.
    EXPECT_EQ(mGame->GetEntries()[1], nullptr);
    EXPECT_EQ(mGame->GetEntryCount(), 3);
    // A fading cake is neither picked up nor a drop target.
    const Kite::Point at = served->GetOpaqueCenter();
    mGame->MouseButtonDown(at.mX, at.mY, 1, 1);
    EXPECT_EQ(mGame->mCarriedZozu, nullptr);
    DropAt(2, at);
    EXPECT_NE(mGame->mCarriedZozu, nullptr);
    EXPECT_EQ(served->GetElementIds().size(), 4u);
}

TEST_F(RoruzServingTest, ACakeWaitingToEnterTheBeltCanNeitherBeTakenNorStackedOn)
{
    PlayingBelt();
    // The newest slot still waits before the start of the path, undrawn.
    mGame->mBeltPhase = 2.5f * kSpacing;
    mGame->AdvanceBelt(0.0f);
    mGame->mBeltDrawList.UpdateAll(mGame->mViewport);
    Zozu* waiting = mGame->GetEntries()[2];
    ASSERT_FALSE(mGame->mBeltDrawList.Contains(waiting));
    // It keeps a picture and a position that a press there would hit.
    const Kite::Point at = CentreOf(2);
    ASSERT_TRUE(waiting->HitTestPixel(at.mX, at.mY, 0, -1));

    mGame->MouseButtonDown(at.mX, at.mY, 1, 1);
    EXPECT_EQ(mGame->mCarriedZozu, nullptr);

    DropAt(1, at);
    EXPECT_NE(mGame->mCarriedZozu, nullptr);
    EXPECT_EQ(waiting->GetElementIds().size(), 2u);
    EXPECT_TRUE(mGame->mStackedEntries.empty());
}

TEST_F(RoruzServingTest, AStackedCakeBehindAFallenSlotIsStillOffered)
{
    PlayingBelt();
    Stack(1, 2);
    ASSERT_EQ(mGame->mStackedEntries, (std::vector<int>{2}));
    Zozu* stacked = mGame->GetEntries()[2];
    // The front slot falls off: the stacked slot moves down one.
    mGame->mBeltPhase = 1.0f + kSpacing + 0.01f;
    mGame->AdvanceBelt(0.0f);
    ASSERT_EQ(mGame->GetEntries()[1], stacked);
    EXPECT_EQ(mGame->mStackedEntries, (std::vector<int>{1}));
    // A customer who wants it comes; the next click serves it.
    FakeServingCustomers::FloorCustomer customer;
    const auto ids = stacked->GetElementIds();
    customer.orders = {FakeServingCustomers::TwoLayers(ids[0], ids[1], ids[2], ids[3])};
    mFloor->mFloor = {customer};
    mGame->mBeltPhase = 0.5f + 3 * kSpacing;
    mGame->AdvanceBelt(0.0f);
    mGame->MouseButtonDown(5, 5, 1, 1);
    EXPECT_EQ(mFloor->mServed, 1);
    EXPECT_TRUE(stacked->mFadingOut);
}

TEST_F(RoruzServingTest, TheMenuButtonOpensTheMenuOnlyWithAnEmptyHand)
{
    PlayingBelt();
    const Kite::Point pick = CentreOf(0);
    mGame->MouseButtonDown(pick.mX, pick.mY, 1, 1);
    mGame->OnButtonReleased(0);
    EXPECT_FALSE(mGame->mMenuDialog);
    mGame->MouseButtonDown(700, 10, 1, 1);
    EXPECT_NE(mGame->mCarriedZozu, nullptr);
}

TEST_F(RoruzServingTest, TheAreYouSureDialogGoesToTheMainMenu)
{
    mGame->OnDialogButton(2001, 1);
    EXPECT_EQ(mScreens->mPendingKind, Kite::kScreenKindNone);
    mGame->OnDialogButton(2001, 0);
    EXPECT_EQ(mScreens->mPendingKind, Kite::kScreenMainMenu);
}

TEST_F(RoruzServingTest, TheStartAndLoseDialogsStartAndStopTheBeltsSound)
{
    mGame->OnDialogButton(0, 0);
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_CONVEYOR"), 1);
    mGame->ShowLoseDialog();
    ASSERT_TRUE(mGame->mLoseDialog);
    mGame->OnDialogButton(3, 0);
    EXPECT_FALSE(mGame->mLoseDialog);
    EXPECT_EQ(CountCommand(TakeCommands(), "STOP,SOUND_CONVEYOR"), 1);
    EXPECT_NE(mGame->mFadeOut, nullptr);
}

TEST_F(RoruzServingTest, TheCustomerManagersLinkDiesWithTheGame)
{
    Kite::CustomerManager* manager = Kite::CustomerManager::Instance();
    {
        RoruzEVeda other;
        manager->SetServingGame(&other);
    }
    EXPECT_EQ(manager->mServingGame, nullptr);
}

class RoruzEndTest : public RoruzServingTest
{
protected:
    // Time is up, the shop and the belt are empty: the next update ends the game.
    void TimeUp(int money)
    {
        mGame->mStartDialogShown = true;
        mGame->mLevelHud.mSecondsLeft = 0;
        mGame->mLevelHud.AddMoney(static_cast<uint16_t>(money));
        mGame->mBeltRunning = false;
        ClearFlyingMoney();
        mFloor->mFloor.clear();
    }
};

TEST_F(RoruzEndTest, NetMoneyBelowTheGoalLosesAndTheLoseDialogComesBack)
{
    TimeUp(19);
    mGame->Update();
    ASSERT_TRUE(mGame->mLoseDialog);
    EXPECT_TRUE(mFloor->mArrivalsHeld);
    EXPECT_FALSE(mGame->mWinDialog);
    // A button that neither restarts nor leaves closes it; a later step opens it again.
    mGame->OnDialogButton(3, 5);
    EXPECT_FALSE(mGame->mLoseDialog);
    mGame->Update();
    EXPECT_TRUE(mGame->mLoseDialog);
}

TEST_F(RoruzEndTest, AWinAddsFivePerLifeLeft)
{
    mGame->LoseLife(Kite::Point(0, 0));
    mGame->mLevelHud.Reset();
    mGame->mLevelHud.Start(18, 20, 40, 60);
    TimeUp(25);
    mGame->Update();
    EXPECT_TRUE(mGame->mLevelWon);
    EXPECT_EQ(mGame->mLevelHud.mMoneyEarned, 35);
    EXPECT_TRUE(mGame->mWinDialog || mGame->mDeferredWin);
}

} // namespace
} // namespace RoruzTests
