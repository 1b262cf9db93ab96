// A shop day running on the game screen: closing time with its cuckoo, sign and decision, the
// pauses under every dialog, the goal celebrations, the leftovers charged at closing, the
// play field's edge, the power-ups' presses and their flags, and the head-up texts.
#include "tests/game/shopfloor/game_screen_day/GameScreenDayFixture.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/GameResources.h"
#include "game/app/ImageObjectCompound.h"
#include "game/customers/EquipmentType.h"
#include "game/customers/MessageRouter.h"
#include "game/customers/PersonTamsel.h"
#include "game/customers/Zozu.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/shopfloor/CustomClock.h"
#include "game/shopfloor/Equipment.h"
#include "game/toolkit/FlyingMoney.h"
#include "game/toolkit/PyroEffects.h"

#include <algorithm>
#include <deque>
#include <functional>

namespace GameScreenDayTests {
namespace {

// Drives a started shop day one widget update at a time and checks how the screen treats its
// clock, money, dialogs and power-ups. BeginDay comes first: it shows the screen, answers the
// start dialog and empties the record of sound commands. The tests then set state on the counters,
// the indicators or the player directly, call Tick so that the screen reacts, and read back the
// screen, the shared managers and the commands. Taking the commands also forgets them, so each
// look covers only what was sent since the last. The derived fixtures equip the player in SetUp,
// before the day is opened.
class GameScreenRunTest : public GameScreenDayTest
{
protected:
    // Opens the day, lets its entry transition end, answers its start dialog: the day runs.
    void BeginDay(int subLevel = 0)
    {
        mApp.mActive = true;
        ASSERT_NE(OpenDay(subLevel), nullptr);
        // The bound of 1000 updates turns a dialog that never opens into a failure instead of a
        // hang.
        for (int i = 0; i < 1000 && !mScreen->mStartDialog; ++i)
            Tick();
        ASSERT_TRUE(mScreen->mStartDialog) << "the start dialog did not open";
        // A copy of the handle, since the screen's own may no longer refer to the dialog once it
        // is answered, while the loop below still has to ask the widget manager about it.
        const Kite::DialogHandle start = mScreen->mStartDialog;
        mScreen->OnDialogButton(Kite::Scene::START_DIALOG_ID, 0);
        // The first day's news of the special upgrade would pause the floor; not wanted here.
        mScreen->mUpgradeInfoPending = false;
        ASSERT_TRUE(mScreen->mDayBegun);
        // The closing dialog holds the widget tree's updates until it has left.
        Kite::WidgetManager& manager = *mApp.GetWidgetManager();
        // The handle is tested before Get on each turn, because Frame also runs the deferred
        // deletions that can remove the dialog.
        for (int i = 0; i < 1000 && start && manager.HasWidget(start.Get()); ++i)
            Frame();
        ASSERT_FALSE(start && manager.HasWidget(start.Get())) << "the start dialog did not close";
        // Drops the sounds of opening and starting, so the tests count only those of the running
        // day.
        TakeCommands();
    }

    // Updates until the day's counters show `seconds` left (bounded by the day's length).
    void RunUntilSecondsLeft(int seconds)
    {
        // A second takes 100 updates, so the bound is (12 + 1) * 100 = 1300, one second more than
        // the day. The loop stops on the very update that first shows the value, and makes no
        // update if it is shown already.
        for (int i = 0; i < (kDaySeconds + 1) * 100 && mScreen->mLevelHud.mSecondsLeft != seconds;
             ++i)
            Tick();
        ASSERT_EQ(mScreen->mLevelHud.mSecondsLeft, seconds);
    }

    // Closing time at once: no second left and the counters' clock stopped.
    void CloseShop()
    {
        // Nothing happens until the screen's next update sees this state, so callers tick
        // afterwards and count from zero.
        mScreen->mLevelHud.mSecondsLeft = 0;
        mScreen->mLevelHud.mClockRunning = false;
    }

    // Looked up anew on each call; at() throws if the screen has no object of that name, which
    // fails the test.
    Dulcetta3HelperLib::ImageObject& ClosedSign()
    {
        return *mScreen->mNamedObjects.at("ID_IMAGE_CLOSED");
    }
};

// Walks through the last seconds: no cuckoo at 11, one from 10 on, none at 0, when arrivals are
// held and the sign starts to slide. The dialog that decides the day comes only after the wait.
TEST_F(GameScreenRunTest, ClosingTimeBringsTheCuckooTheSignOnceAndTheDecisionOnThe102ndUpdate)
{
    BeginDay();
    ASSERT_NE(mScreen->mClock, nullptr);
    EXPECT_TRUE(mScreen->mClock->mStarted) << "the clock starts on the first running update";

    RunUntilSecondsLeft(11);
    EXPECT_EQ(mScreen->mCuckoo, nullptr);
    RunUntilSecondsLeft(10);
    ASSERT_NE(mScreen->mCuckoo, nullptr);
    // Kept to compare identities. After time has run out the cuckoo is gone, and the pointer
    // serves only as a key for Contains and is not dereferenced.
    Dulcetta3HelperLib::ImageObject* cuckoo = mScreen->mCuckoo.get();
    EXPECT_EQ(mScreen->mDrawList.GetLayer(cuckoo),
              mScreen->mDrawList.GetLayer(mScreen->mClock.get()));
    // The cuckoo stands at the clock's x cut to a whole pixel: a clock at 20.7 would put it at
    // 20.0.
    EXPECT_EQ(cuckoo->mX, static_cast<float>(static_cast<int>(mScreen->mClock->mX)));
    EXPECT_GT(cuckoo->GetAnimationCount(), 0) << "the sample cuckoo has pictures";
    RunUntilSecondsLeft(7);
    // The same address as at 10 seconds shows that the updates in between did not make a new one.
    EXPECT_EQ(mScreen->mCuckoo.get(), cuckoo) << "one cuckoo for the last seconds";
    EXPECT_FALSE(mScreen->mLoseDialog);
    EXPECT_FALSE(Kite::CustomerManager::Instance()->mArrivalsHeld);
    const float signX = ClosedSign().mX;
    // The sign waits to the right of 694, its final place, so the slide has a distance to cover.
    EXPECT_GT(signX, 694.0f);
    TakeCommands();

    // The update in which time runs out is the first after the floor is clear.
    RunUntilSecondsLeft(0);
    EXPECT_EQ(mScreen->mCuckoo, nullptr);
    EXPECT_FALSE(mScreen->mDrawList.Contains(cuckoo));
    EXPECT_TRUE(Kite::CustomerManager::Instance()->mArrivalsHeld);
    EXPECT_FALSE(ClosedSign().mPath.empty()) << "the sign slides";
    // Starts at 1 because the last update inside RunUntilSecondsLeft was already the closing one;
    // 101 more ticks make 102.
    int updates = 1;
    while (!mScreen->mLoseDialog && updates < 300) {
        Tick();
        ++updates;
    }
    EXPECT_EQ(updates, 102);
    EXPECT_TRUE(mScreen->mLoseDialog) << "no money: the goal is not reached";
    EXPECT_FALSE(mScreen->mWinDialog);
    // The cast drops a fraction that the slide may leave in the float position.
    EXPECT_EQ(static_cast<int>(ClosedSign().mX), 694);
    EXPECT_TRUE(ClosedSign().mPath.empty());
    const std::vector<std::string> commands = TakeCommands();
    // Once only, although closing time lasts for many updates.
    EXPECT_EQ(CountCommand(commands, "PLAY,SOUND_BAKERY_CLOSED,ITER"), 1);
    EXPECT_EQ(CountCommand(commands, "PLAY,SOUND_LOSE_LEVEL"), 1);
}

TEST_F(GameScreenRunTest, TheClosedSignHoldsEachPointOfItsSlideForItsTime)
{
    BeginDay();
    CloseShop();
    Tick();
    // A copy, because the sign uses up its own path while it moves and the durations are needed
    // for the sum below.
    const std::deque<Dulcetta3HelperLib::MovePoint> slide = ClosedSign().mPath;
    // With more than two points the sum below includes the hold of at least two of them, not just
    // the first update.
    ASSERT_GT(slide.size(), 2u) << "the sign slides";
    // The first point is reached at the next update, each later one when the one before it
    // has been held for its time.
    int expected = 1;
    // The last point's time is left out, as the path is empty once that point is reached. One
    // update stands for 10 ms: three points of 50, 30 and 20 ms would give 1 + 5 + 3 = 9 updates.
    for (size_t point = 0; point + 1 < slide.size(); ++point)
        expected += slide[point].mDurationMs / 10;
    int updates = 0;
    // The bound ends the loop if the path never empties; the count then differs from the expected
    // one and the test fails.
    while (!ClosedSign().mPath.empty() && updates < 1000) {
        Tick();
        ++updates;
    }
    EXPECT_EQ(updates, expected);
    EXPECT_EQ(static_cast<int>(ClosedSign().mX), 694);
}

TEST_F(GameScreenRunTest, ADayThatReachedItsGoalIsWonOnTheDecisionUpdate)
{
    BeginDay();
    // Exactly the goal, so this also shows that reaching it is enough and exceeding it is not
    // needed.
    mScreen->mLevelHud.AddMoney(kGoal);
    CloseShop();
    // CloseShop makes no update of its own, so the count starts at 0 here and the closing update
    // is the first tick.
    int updates = 0;
    // Waiting for either dialog lets a day wrongly lost end the loop at once and fail on the
    // checks below.
    while (!mScreen->mWinDialog && !mScreen->mLoseDialog && updates < 300) {
        Tick();
        ++updates;
    }
    EXPECT_EQ(updates, 102);
    EXPECT_TRUE(mScreen->mWinDialog) << "the first of two days wins without trophies";
    EXPECT_TRUE(mScreen->mLevelWon);
    EXPECT_FALSE(mScreen->mAreaTrophiesAwarded);
}

// Each of the day's dialogs stops the clock, the customers' clock and the power-ups, while the
// goal logo goes on flying.
TEST_F(GameScreenRunTest, EveryDialogPausesTheFloorWhileTheLogosMove)
{
    BeginDay();
    Kite::GameScreen& screen = *mScreen;
    // One way to stop the floor: how to bring it about, and how to undo it so that the next case
    // starts on a running day.
    struct Case
    {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
    };
    // All cases share one day, so each close has to leave nothing open behind it.
    const std::vector<Case> cases{
        {"confirmation", [&] { screen.ShowConfirmDialog(Kite::Scene::CONFIRM_RESTART_ID); },
         [&] { screen.CloseConfirmDialog(); }},
        {"quit", [&] { screen.ShowQuitDialog(); }, [&] { screen.CloseQuitDialog(); }},
        {"invitation to save", [&] { screen.ShowSaveAndExitDialog(false, false, false); },
         [&] { screen.CloseSaveAndExitDialog(); }},
        {"save slots", [&] { screen.ShowPlayerSaveSlotsDialog(false, false, false); },
         [&] { screen.Kite::Screen::ClosePlayerSaveSlotsDialog(); }},
        {"win", [&] { screen.ShowWinDialog(); }, [&] { screen.CloseWinDialog(); }},
        {"lose", [&] { screen.ShowLoseDialog(); }, [&] { screen.CloseLoseDialog(); }},
        {"start", [&] { screen.ShowStartDialog(); }, [&] { screen.CloseStartDialog(); }},
        {"menu", [&] { screen.ShowMenuDialog(); }, [&] { screen.CloseMenuDialog(); }},
        {"options", [&] { screen.ShowOptionsDialog(); }, [&] { screen.CloseOptionsDialog(); }},
        {"information", [&] { screen.ShowInfoDialog(true); }, [&] { screen.CloseInfoDialog(); }},
        {"upgrade information",
         [&] {
             // No dialog is opened in this case: the pending news alone has to stop the floor. Its
             // delay must outlast the updates below, because the matching close only clears the
             // flag.
             screen.mUpgradeInfoPending = true;
             screen.mUpgradeInfoDelay = 1000.0f;
         },
         [&] { screen.mUpgradeInfoPending = false; }},
    };
    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        // Without this check, a case whose dialog failed to open would be reported as a floor that
        // does not pause.
        ASSERT_TRUE(screen.mUpgradeInfoPending || screen.mConfirmDialog ||
                    screen.mSharedDialogs[Kite::Screen::QUIT_DIALOG] ||
                    screen.mSharedDialogs[Kite::Screen::SAVE_AND_EXIT_DIALOG] ||
                    screen.mSharedDialogs[Kite::Screen::SAVE_SLOTS_DIALOG] || screen.mWinDialog ||
                    screen.mLoseDialog || screen.mStartDialog || screen.mMenuDialog ||
                    screen.mOptionsDialog || screen.mInfoDialog)
            << "the dialog did not open";
        // A running break time and the goal logo's flight.
        screen.mBreakTime.mActive = true;
        // Above zero, so a break time that went on counting would show as a changed value.
        screen.mBreakTime.mCountdown = 5;
        screen.mGoalLogo.Start(500);
        const uint16_t seconds = screen.mLevelHud.mSecondsLeft;
        const uint16_t ticks = screen.mLevelHud.mTickCounter;
        const float customerClock = customers->mClock;
        const float progress = screen.mGoalLogo.mProgress;
        // At 100 updates a second this is a second and a half, enough for the seconds to change at
        // least once if the clock ran.
        Tick(150);
        EXPECT_EQ(screen.mLevelHud.mSecondsLeft, seconds);
        EXPECT_EQ(screen.mLevelHud.mTickCounter, ticks);
        EXPECT_EQ(customers->mClock, customerClock);
        EXPECT_EQ(screen.mBreakTime.mCountdown, 5);
        EXPECT_NE(screen.mGoalLogo.mProgress, progress) << "the logo stood still";
        // The dialog, the break time and the logo are all undone before the next update, so that
        // it runs on a plain day and the next case starts from the same state.
        c.close();
        screen.mBreakTime.mActive = false;
        screen.mGoalLogo.Reset();
        // A single update has to move the tick counter: the floor goes on in the first update
        // after the closing.
        Tick();
        EXPECT_NE(screen.mLevelHud.mTickCounter, ticks) << "the day did not go on";
    }
}

TEST_F(GameScreenRunTest, GoalAndSuperGoalInOneUpdatePlayOnlyTheSuperGoal)
{
    BeginDay();
    // 250 passes the goal of 100 and the super goal of 200 in one step.
    mScreen->mLevelHud.AddMoney(kSuperGoal + 50);
    // AddMoney raises both flags at once, while the screen plays its celebration only in the
    // update that follows.
    ASSERT_TRUE(mScreen->mLevelHud.mGoalReached);
    ASSERT_TRUE(mScreen->mLevelHud.mSuperGoalReached);
    Tick();
    const std::vector<std::string> commands = TakeCommands();
    EXPECT_EQ(CountCommand(commands, "PLAY,SOUND_SUPER_GOAL"), 1);
    EXPECT_EQ(CountCommand(commands, "PLAY,SOUND_SUPER_GOAL_FIREWORKS,ITER"), 1);
    EXPECT_EQ(CountCommand(commands, "PLAY,SOUND_GOAL"), 0);
    EXPECT_TRUE(mScreen->mSuperGoalLogo.IsActive());
    EXPECT_FALSE(mScreen->mGoalLogo.IsActive());
    // The goal counts as shown although its logo and sound were skipped; otherwise its celebration
    // would still be due in a later update.
    EXPECT_TRUE(mScreen->mGoalShown);
    EXPECT_TRUE(mScreen->mSuperGoalShown);
    EXPECT_NE(mScreen->mFireworks, nullptr);
    Tick(5);
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_SUPER_GOAL"), 0) << "once a day";
}

TEST_F(GameScreenRunTest, TheGoalAloneHasItsOwnLogoAndTheSuperGoalFollowsLater)
{
    BeginDay();
    // Exactly 100: the goal is reached and the super goal of 200 is not.
    mScreen->mLevelHud.AddMoney(kGoal);
    Tick();
    std::vector<std::string> commands = TakeCommands();
    EXPECT_EQ(CountCommand(commands, "PLAY,SOUND_GOAL"), 1);
    EXPECT_EQ(CountCommand(commands, "PLAY,SOUND_SUPER_GOAL"), 0);
    EXPECT_TRUE(mScreen->mGoalLogo.IsActive());
    EXPECT_TRUE(mScreen->mGoalShown);
    EXPECT_FALSE(mScreen->mSuperGoalShown);
    EXPECT_EQ(mScreen->mFireworks, nullptr);

    // Another 100 brings the total to exactly 200. The goal's celebration must not be repeated
    // beside the new one.
    mScreen->mLevelHud.AddMoney(kSuperGoal - kGoal);
    Tick();
    commands = TakeCommands();
    EXPECT_EQ(CountCommand(commands, "PLAY,SOUND_GOAL"), 0);
    EXPECT_EQ(CountCommand(commands, "PLAY,SOUND_SUPER_GOAL"), 1);
    EXPECT_TRUE(mScreen->mSuperGoalShown);
}

// Runs the day in a shop with known machines, so that cakes can be placed where closing time
// charges for them and where it does not.
class LeftoversTest : public GameScreenRunTest
{
protected:
    void SetUp() override
    {
        GameScreenRunTest::SetUp();
        // The base may have stopped before it made the player, and the lines below need one.
        if (HasFatalFailure())
            return;
        // The sample shop's machines with a fridge.
        mPlayer->equipment = {Placement("EQUIPMENT_OVEN", 0), Placement("EQUIPMENT_DISPLAYCASE", 3),
                              Placement("EQUIPMENT_REFREDGERATOR", 6),
                              Placement("EQUIPMENT_PHONE", 7), Placement("EQUIPMENT_TRASH", 9)};
    }

    static Kite::EquipmentPlacement Placement(const std::string& type, int bindPoint)
    {
        Kite::EquipmentPlacement placement;
        placement.type = type;
        placement.bindPoint = bindPoint;
        return placement;
    }

    // EXPECT is used because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns one. The machine still belongs to the EquipmentManager.
    Kite::Equipment& Machine(int kind)
    {
        Kite::Equipment* machine = Kite::EquipmentManager::Instance()->GetEquipmentByType(kind);
        EXPECT_NE(machine, nullptr) << "kind " << kind;
        return *machine;
    }
};

// Places one cake in the display case and one in the fridge, closes the shop and follows the
// charge from the flying text to the decision. The two cakes are built alike, so only the place
// can make the difference.
TEST_F(LeftoversTest, ADisplayCaseCakeCostsItsPriceInRedAndTheFridgeKeepsItsCake)
{
    BeginDay();
    Kite::Equipment& displayCase = Machine(Kite::kEquipmentDisplayCase);
    Kite::Equipment& fridge = Machine(Kite::kEquipmentFridge);
    ASSERT_GT(displayCase.GetTreatPlaceCount(), 0);
    ASSERT_GT(fridge.GetTreatPlaceCount(), 0);
    // Made with a bare new, because a place that accepts the cake takes it over. The assertions on
    // SetTreat matter for that reason: a refused cake would have no owner.
    auto* cake = new Kite::Zozu(0, 0, 0);
    const int price = cake->GetPrice();
    ASSERT_GT(price, 0);
    ASSERT_TRUE(displayCase.SetTreat(cake, 0));
    auto* kept = new Kite::Zozu(0, 0, 0);
    ASSERT_TRUE(fridge.SetTreat(kept, 0));
    // The price comes on top of the goal, so the net after the charge is exactly the goal: with a
    // price of 20, 120 - 20 = 100.
    mScreen->mLevelHud.AddMoney(kGoal + price);
    Tick();

    CloseShop();
    Tick();
    // Taken out, charged, shown and deleted (the sanitizer sees it go).
    EXPECT_EQ(displayCase.GetPlaceContent(0), nullptr);
    // The loss is kept as a positive amount; only the text carries the minus sign.
    EXPECT_EQ(mScreen->mLevelHud.mMoneyLost, price);
    ASSERT_EQ(mScreen->mFlyingMoney.size(), 1u);
    const Dulcetta3HelperLib::FlyingMoney& text = *mScreen->mFlyingMoney.front();
    EXPECT_EQ(text.mText, "-" + std::to_string(price));
    EXPECT_EQ(text.mColor, Kite::Color(255, 0, 0, 255));
    // The same pointer is still in its place, so this cake was neither taken out nor replaced.
    EXPECT_EQ(fridge.GetPlaceContent(0), kept) << "the fridge's cakes cost nothing";
    // The wait for the decision has not begun in the update that charged something.
    EXPECT_FLOAT_EQ(mScreen->mEndOfDayWait, 0.0f);

    // Nothing is left to charge: the wait starts once the text has flown.
    Tick();
    // Unchanged after another update: the same cake is not charged twice.
    EXPECT_EQ(mScreen->mLevelHud.mMoneyLost, price);
    for (int i = 0; i < 1000 && !mScreen->mFlyingMoney.empty(); ++i)
        Tick();
    ASSERT_TRUE(mScreen->mFlyingMoney.empty());
    // Leaves room for the wait before the decision, which takes about a hundred updates and begins
    // only now.
    for (int i = 0; i < 200 && !mScreen->mWinDialog; ++i)
        Tick();
    EXPECT_TRUE(mScreen->mWinDialog) << "the net money still reaches the goal";
    // Checked again at the very end, as the whole wait must not add a second charge either.
    EXPECT_EQ(mScreen->mLevelHud.mMoneyLost, price);
}

// Calls ChargeLeftovers directly, without closing the shop, to see its result: true when it
// charged something and false when nothing was left.
TEST_F(LeftoversTest, WhatTheHeroineHoldsIsChargedAndDeletedToo)
{
    BeginDay();
    Kite::PersonTamsel* heroine = Kite::HeroineManager::Instance()->heroine.get();
    ASSERT_NE(heroine, nullptr);
    auto* cake = new Kite::Zozu(0, 0, 0);
    const int price = cake->GetPrice();
    // The heroine takes the cake over here, and charging it later empties her hands.
    ASSERT_TRUE(heroine->PickUpTreat(cake));
    ASSERT_TRUE(mScreen->ChargeLeftovers());
    EXPECT_EQ(heroine->heldTreat, nullptr);
    EXPECT_EQ(mScreen->mLevelHud.mMoneyLost, price);
    ASSERT_EQ(mScreen->mFlyingMoney.size(), 1u);
    EXPECT_EQ(mScreen->mFlyingMoney.front()->mText, "-" + std::to_string(price));
    EXPECT_FALSE(mScreen->ChargeLeftovers()) << "nothing is left";
}

// A release at y 559 is on the floor and sends the heroine walking; one at y 560 is in the
// strip below it and leaves the router as it was.
TEST_F(GameScreenRunTest, TheFloorEndsAboveY560)
{
    BeginDay();
    Kite::HeroineManager* heroine = Kite::HeroineManager::Instance();
    Kite::MessageRouter* router = Kite::MessageRouter::Instance();
    heroine->ClearActions();
    // Set so that the release on the floor finds the router ready to pass the walk on.
    router->ready = true;
    mScreen->MouseButtonUp(400, 559, 0, 1);
    // One release queues exactly one action, which carries the coordinates of the release itself.
    ASSERT_EQ(heroine->actions.size(), 1u);
    EXPECT_EQ(heroine->actions.back()->x, 400);
    EXPECT_EQ(heroine->actions.back()->y, 559);

    heroine->ClearActions();
    // False here and true for the next release: trying both values shows that the flag is left
    // alone and not merely set to one of them.
    router->ready = false;
    mScreen->MouseButtonUp(400, 560, 0, 1);
    EXPECT_TRUE(heroine->actions.empty());
    EXPECT_FALSE(router->ready) << "a release below the floor leaves the router as it is";
    router->ready = true;
    // The last column of the field, still in the strip, so the rule for y holds up to the right
    // edge.
    mScreen->MouseButtonUp(799, 560, 0, 1);
    EXPECT_TRUE(heroine->actions.empty());
    EXPECT_TRUE(router->ready);
    // This y is well inside the floor, so only x can be what rules the release out.
    mScreen->MouseButtonUp(800, 100, 0, 1);
    EXPECT_TRUE(heroine->actions.empty()) << "the field ends before x 800";
}

// Gives the player the two timed power-ups and can bring them back to the same idle state between
// presses.
class PowerUpPressTest : public GameScreenRunTest
{
protected:
    void SetUp() override
    {
        GameScreenRunTest::SetUp();
        if (HasFatalFailure())
            return;
        // Set before BeginDay, so that the opened day already has one charge of each, as the press
        // test asserts.
        mPlayer->powerUps = {"BREAK_TIME", "LIGHTNING_FEET"};
    }

    // Both timed power-ups idle with one charge each, nothing running.
    void Idle()
    {
        // Both indicators are handled as BreakTime, the type they share, so one loop can reset
        // them.
        for (Kite::BreakTime* indicator :
             {static_cast<Kite::BreakTime*>(&mScreen->mBreakTime),
              static_cast<Kite::BreakTime*>(&mScreen->mLightningFeet)}) {
            // Reset comes first and the fields are set after it, so the state does not depend on
            // what Reset leaves in them.
            indicator->Reset();
            indicator->mActive = false;
            indicator->mStarted = false;
            indicator->mLevel = 1;
        }
        // The rush and the tutorial forbid a press as well, so they are cleared along with the
        // indicators.
        mScreen->mSugarRush.mState = Kite::SugarRash::STATE_COLLECTING;
        mScreen->mTutorial = false;
    }
};

TEST_F(PowerUpPressTest, APressBelowTheFloorStartsAPowerUpOnlyWhenNoneRuns)
{
    BeginDay();
    ASSERT_EQ(mScreen->mBreakTime.mLevel, 1);
    ASSERT_EQ(mScreen->mLightningFeet.mLevel, 1);
    // The press is aimed at the middle of the opaque part of each picture, wherever the screen has
    // placed it.
    const Kite::Point breakTime = mScreen->mBreakTime.GetOpaqueCenter();
    const Kite::Point lightning = mScreen->mLightningFeet.GetOpaqueCenter();
    // Both points must lie in the strip below the floor, or the press would be one on the play
    // field.
    ASSERT_GE(breakTime.mY, 560);
    ASSERT_GE(lightning.mY, 560);

    // A press and what it may start. The two expectations are separate, so that a press starting
    // the wrong power-up is noticed too.
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        Kite::Point at;
        int button;
        bool breakTimeStarts;
        bool lightningStarts;
    };
    Kite::GameScreen& screen = *mScreen;
    // The first three cases vary the target and the button on an idle screen. Each of the others
    // sets one condition that has to block a press which would otherwise count.
    const std::vector<Case> cases{
        {"break time", [] {}, breakTime, 0, true, false},
        {"lightning feet", [] {}, lightning, 0, false, true},
        {"the right button", [] {}, breakTime, 1, false, false},
        {"in the tutorial", [&] { screen.mTutorial = true; }, breakTime, 0, false, false},
        {"during a sugar rush", [&] { screen.mSugarRush.mState = Kite::SugarRash::STATE_RUSH; },
         breakTime, 0, false, false},
        {"during lightning feet", [&] { screen.mLightningFeet.mActive = true; }, breakTime, 0,
         false, false},
        {"during break time", [&] { screen.mBreakTime.mActive = true; }, lightning, 0, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Idle runs before prepare: it wipes what the previous press started, and in the other
        // order it would undo the condition of this case.
        Idle();
        c.prepare();
        mScreen->MouseButtonDown(c.at.mX, c.at.mY, c.button, 1);
        // The blocking cases set mActive and leave mStarted false, so a true mStarted can only
        // come from the press.
        EXPECT_EQ(mScreen->mBreakTime.mStarted, c.breakTimeStarts);
        EXPECT_EQ(mScreen->mLightningFeet.mStarted, c.lightningStarts);
    }
    // The last case leaves a break time active; this stops it before the teardown.
    Idle();
}

TEST_F(PowerUpPressTest, BreakTimeAndLightningFeetWorkCountAndEarnTheirTrophyOnTheThird)
{
    BeginDay();
    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    Kite::PersonTamsel* heroine = Kite::HeroineManager::Instance()->heroine.get();
    ASSERT_NE(heroine, nullptr);
    // Two earlier uses make this the third break time, while the lightning feet are used for the
    // first time. The pair shows the trophy coming on the third use and not before.
    mPlayer->usingST = 2;
    mPlayer->usingLF = 0;

    // The state of a fresh start is set by hand: mStarted reports the beginning to the next update
    // and mActive says that the effect runs.
    mScreen->mBreakTime.mStarted = true;
    mScreen->mBreakTime.mActive = true;
    mScreen->mBreakTime.mCountdown = 5;
    mScreen->mLightningFeet.mStarted = true;
    mScreen->mLightningFeet.mActive = true;
    mScreen->mLightningFeet.mCountdown = 5;
    Tick();
    std::vector<std::string> commands = TakeCommands();
    EXPECT_EQ(CountCommand(commands, "PLAY,SOUND_BREAK_TIME,ITER"), 1);
    EXPECT_EQ(CountCommand(commands, "PLAY,SOUND_LIGHTNING,ITER"), 1);
    // The screen passes the effects on to the objects they touch: the customers' patience and the
    // heroine's speed.
    EXPECT_TRUE(customers->mPatienceFrozen);
    EXPECT_TRUE(heroine->lightningFeet);

    mScreen->mBreakTime.mActive = false;
    // With mActive off, mEnded reports the end to the next update, which stops the sound, lifts
    // the effect and counts the use.
    mScreen->mBreakTime.mEnded = true;
    mScreen->mLightningFeet.mActive = false;
    mScreen->mLightningFeet.mEnded = true;
    Tick();
    commands = TakeCommands();
    EXPECT_EQ(CountCommand(commands, "STOP,SOUND_BREAK_TIME,ITER"), 1);
    // This stop has no ITER, unlike the command that started the sound and unlike the stop of the
    // break time.
    EXPECT_EQ(CountCommand(commands, "STOP,SOUND_LIGHTNING"), 1);
    EXPECT_FALSE(customers->mPatienceFrozen);
    EXPECT_FALSE(heroine->lightningFeet);
    // The use is counted when the power-up ends: 2 becomes 3 here, and 0 becomes 1 below.
    EXPECT_EQ(mPlayer->usingST, 3);
    EXPECT_EQ(mPlayer->usingLF, 1);
    const std::vector<int>& trophies = mPlayer->GetTrophies();
    EXPECT_NE(std::find(trophies.begin(), trophies.end(), 20), trophies.end())
        << "the third break time";
    EXPECT_EQ(std::find(trophies.begin(), trophies.end(), 21), trophies.end())
        << "only the first lightning feet";
}

// Takes a sugar rush through growing, running and ending, with one update after each change of
// state.
TEST_F(GameScreenRunTest, TheFirstSugarRushEarnsItsTrophyAndItsHint)
{
    BeginDay();
    mPlayer->usingSR = 0;
    // True asks for the hint. The update that shows it clears the flag, so the player is told only
    // once.
    mPlayer->firstSugarRush = true;
    Kite::SugarRash& rush = mScreen->mSugarRush;
    // The level chooses the sound: growing at level 2 plays the command that ends in 2.
    rush.mGrow = true;
    rush.mLevel = 2;
    Tick();
    std::vector<std::string> commands = TakeCommands();
    EXPECT_EQ(CountCommand(commands, "PLAY,SOUND_SHUGAR_RUSH_GROW_2"), 1);
    EXPECT_FALSE(mPlayer->firstSugarRush);
    EXPECT_TRUE(mScreen->mHintBox) << "the first rush's hint";

    // The state and the start flag are set together: the state says that the rush runs, and the
    // flag makes the next update announce it.
    rush.mState = Kite::SugarRash::STATE_RUSH;
    rush.mStarted = true;
    Tick();
    EXPECT_EQ(CountCommand(TakeCommands(), "PLAY,SOUND_SHUGAR_RUSH"), 1);
    EXPECT_TRUE(Kite::EquipmentManager::Instance()->sugarRush);
    for (Kite::Equipment* machine : Kite::EquipmentManager::Instance()->machines) {
        // In this shop only ovens sparkle during the rush, each with 5 sparkles; the other kinds
        // stay at 0.
        const int kind = machine->GetType();
        EXPECT_EQ(machine->sparkleCount, kind == Kite::kEquipmentOven ? 5 : 0) << kind;
    }

    rush.mState = Kite::SugarRash::STATE_COLLECTING;
    // Reported after the state has gone back to collecting, so the update sees a rush that is over
    // and clears the flag and the sparkles.
    rush.mEnded = true;
    Tick();
    commands = TakeCommands();
    EXPECT_EQ(CountCommand(commands, "STOP,SOUND_SHUGAR_RUSH"), 1);
    EXPECT_EQ(CountCommand(commands, "PLAY,SOUND_SHUGAR_RUSH_END"), 1);
    EXPECT_FALSE(Kite::EquipmentManager::Instance()->sugarRush);
    for (Kite::Equipment* machine : Kite::EquipmentManager::Instance()->machines)
        EXPECT_EQ(machine->sparkleCount, 0);
    EXPECT_EQ(mPlayer->usingSR, 1);
    const std::vector<int>& trophies = mPlayer->GetTrophies();
    // The first rush already earns its trophy, unlike break time and lightning feet, which need
    // three uses.
    EXPECT_NE(std::find(trophies.begin(), trophies.end(), 19), trophies.end());
}

// The break time and the patience upgrade both freeze the customers' patience: the end of
// the one leaves the flag while the other runs, in either order.
TEST_F(GameScreenRunTest, BreakTimeEndingDuringThePatienceUpgradeKeepsPatienceFrozen)
{
    BeginDay();
    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    mScreen->mBreakTime.mStarted = true;
    mScreen->mBreakTime.mActive = true;
    mScreen->mBreakTime.mCountdown = 5;
    Tick();
    ASSERT_TRUE(customers->mPatienceFrozen);
    // The patience upgrade starts meanwhile.
    mScreen->mSpecialUpState = 2;
    // The break time ends while the upgrade holds the flag, so its ending must not clear patience
    // on its own.
    mScreen->mBreakTime.mActive = false;
    mScreen->mBreakTime.mEnded = true;
    Tick();
    EXPECT_TRUE(customers->mPatienceFrozen) << "the upgrade still runs";
    // Its end leaves the flag to nobody: the next update clears it.
    mScreen->mSpecialUpState = Kite::GameScreen::kSpecialUpIdle;
    // No end is reported in this update. The screen has to notice by itself that neither effect
    // runs any more.
    Tick();
    EXPECT_FALSE(customers->mPatienceFrozen);
}

TEST_F(GameScreenRunTest, ThePatienceUpgradeEndingDuringBreakTimeKeepsPatienceFrozen)
{
    BeginDay();
    Kite::CustomerManager* customers = Kite::CustomerManager::Instance();
    mScreen->mSpecialUpState = 2;
    // Set by hand, because the state above is assigned directly and nothing has frozen patience
    // yet.
    customers->mPatienceFrozen = true;
    mScreen->mBreakTime.mStarted = true;
    mScreen->mBreakTime.mActive = true;
    mScreen->mBreakTime.mCountdown = 5;
    Tick();
    // The upgrade's effect is over (its own end leaves the flag to the running break time).
    mScreen->mSpecialUpState = Kite::GameScreen::kSpecialUpIdle;
    // The upgrade is idle by now, so only the running break time can keep the flag through this
    // update.
    Tick();
    EXPECT_TRUE(customers->mPatienceFrozen) << "the break time still counts";
    mScreen->mBreakTime.mActive = false;
    mScreen->mBreakTime.mEnded = true;
    // The last effect has ended, and the same update lifts the freeze.
    Tick();
    EXPECT_FALSE(customers->mPatienceFrozen);
}

// The font's edges blend into the black picture: a pixel counts by the channels it has.
enum class Tint
{
    Red,
    Blue,
    Grey,
};

// Tells which text colour a pixel comes from, however faint it is. Blending a colour into black
// scales its channels together, so a channel that is zero stays zero and equal channels stay about
// equal.
bool HasTint(uint32_t pixel, Tint tint)
{
    // The channels lie as 0xAARRGGBB; the alpha byte is ignored.
    const uint32_t r = (pixel >> 16) & 0xFF;
    const uint32_t g = (pixel >> 8) & 0xFF;
    const uint32_t b = pixel & 0xFF;
    switch (tint) {
    case Tint::Red:
        return r > 0 && g == 0 && b == 0;
    case Tint::Blue:
        // Blue text has some green but no red: 0xFF002040 gives r 0, g 32, b 64 and counts, while
        // pure black fails on g > 0.
        return r == 0 && b > g && g > 0;
    default:
        // Grey stands for white blended into black, as in 0xFF808080. The test on r keeps the
        // black background from counting as grey.
        return r > 0 && r == g && g == b;
    }
}

// The right and bottom edges are exclusive, and the area has to lie within the image.
int CountTint(Kite::MemoryImage& image, const Kite::Rect& area, Tint tint)
{
    int count = 0;
    for (int y = area.mY; y < area.mY + area.mHeight; ++y)
        for (int x = area.mX; x < area.mX + area.mWidth; ++x)
            count += HasTint(ImageObjectTest::PixelAt(image, x, y), tint) ? 1 : 0;
    return count;
}

// The strip under the floor as DrawHud leaves it on a black picture.
std::vector<uint32_t> HudPixels(Kite::GameScreen& screen)
{
    auto target = ImageObjectTest::Target(800, 600, 0xFF000000u);
    Kite::Graphics g(target.get());
    screen.DrawHud(&g);
    // Copies all 480000 pixels, because the picture is released when the function returns.
    return std::vector<uint32_t>(target->GetBits(), target->GetBits() + 800 * 600);
}

TEST_F(GameScreenRunTest, TheHudDrawsTheNetRedWhenNegativeAndTheSuperGoalOnceTheGoalIsReached)
{
    BeginDay();
    // The texts are drawn with this font, so without it the counts below would say nothing about
    // the colours.
    ASSERT_NE(Kite::FONT_ECLATLCG18, nullptr);
    Kite::LevelHud& hud = mScreen->mLevelHud;
    // Covers x 398 to 467 and y 560 to 599, the part of the strip that holds the net.
    const Kite::Rect netArea(398, 560, 70, 40);
    // Only the text changes between the two passes, not the money, so the colour has to follow
    // from the leading minus.
    for (const char* net : {"-12", "12"}) {
        SCOPED_TRACE(net);
        hud.mNetText = net;
        auto target = ImageObjectTest::Target(800, 600, 0xFF000000u);
        Kite::Graphics g(target.get());
        mScreen->DrawHud(&g);
        const bool negative = net[0] == '-';
        EXPECT_GT(CountTint(*target, netArea, negative ? Tint::Red : Tint::Blue), 0);
        // The other colour must be absent as well, which rules out a net drawn twice in both
        // colours.
        EXPECT_EQ(CountTint(*target, netArea, negative ? Tint::Blue : Tint::Red), 0);
        EXPECT_GT(CountTint(*target, netArea, Tint::Grey), 0) << "the white shadow";
    }

    // Whether a text is drawn: the strip changes with it.
    const auto drawsText = [&](std::string& text) {
        // Draws the strip once with a text and once with none, and compares the two pictures. This
        // finds the text without knowing its place or colour. The old content is put back for the
        // checks that follow.
        const std::string kept = text;
        text = "100";
        const std::vector<uint32_t> with = HudPixels(*mScreen);
        text.clear();
        const std::vector<uint32_t> without = HudPixels(*mScreen);
        text = kept;
        return with != without;
    };
    // The two goals take turns: before the goal is reached only its own text shows, and afterwards
    // only that of the super goal.
    hud.mGoalReached = false;
    EXPECT_TRUE(drawsText(hud.mGoalText));
    EXPECT_FALSE(drawsText(hud.mSuperGoalText));
    hud.mGoalReached = true;
    EXPECT_FALSE(drawsText(hud.mGoalText));
    EXPECT_TRUE(drawsText(hud.mSuperGoalText));

    mScreen->mTutorial = true;
    // Taken while the flag is set, which is then cleared before the comparison, so the screen is
    // back on an ordinary day whatever the result.
    const std::vector<uint32_t> tutorial = HudPixels(*mScreen);
    mScreen->mTutorial = false;
    EXPECT_EQ(std::count(tutorial.begin(), tutorial.end(), 0xFF000000u), 800 * 600)
        << "nothing in the tutorial";
}

} // namespace
} // namespace GameScreenDayTests
