// Running tutorial scripts: when each step is fetched, executed and completed, the waits for
// a machine, a customer and a time, the closing and opening of machines, the customers let in,
// and the end.
#include "tests/game/shopfloor/tutorial/TutorialFixture.h"

#include "game/customers/Customer.h"
#include "game/shopfloor/TutorialShowWindow.h"

namespace TutorialTest {
namespace {

using TutorialSteps = TutorialFixture;
using CustomerFloorTest::kLily;

// Each step is fetched in one update and executed from the next. The window is fetched in 1, shows
// in 2 and closes in 202; AddCustomer is fetched in 203 and runs in 204; End is fetched in 205 and
// skips in 206.
TEST_F(TutorialSteps, ATimedWindowThenACustomerThenTheEndTakeTheirUpdates)
{
    ASSERT_EQ(mWindows.CurrentTutorialScreen(), mScreen);
    Schedule(kLily);
    Schedule(kLily);
    ASSERT_TRUE(Read("<T><ShowText windowID='3' text='HINT' time='2'/><AddCustomer/><End/></T>"));
    std::vector<size_t> floor; // after each update
    // The callback runs before the script's step, so floor[n] is the size at the start of update n
    // + 1, before that update's release. The push after the run adds the size left by the last
    // one.
    Run(206, [&](int) { floor.push_back(mManager->mFloor.size()); });
    floor.push_back(mManager->mFloor.size());
    EXPECT_EQ(mWindows.calls,
              (std::vector<Call>{{"Show 3 HINT", 2}, {"Close 3", 202}, {"Skip", 206}}));
    // Floor sizes at the start of updates 203, 204, 205: the release comes in 204.
    EXPECT_EQ(floor[202], 0u);
    EXPECT_EQ(floor[203], 0u);
    EXPECT_EQ(floor[204], 1u);
    EXPECT_EQ(mTutorial->currentStep, nullptr);
    EXPECT_TRUE(mTutorial->pendingSteps.empty());
    EXPECT_EQ(mManager->mFloor.size(), 1u) << "the paused floor lets nobody else in";
}

// The tick that shows a window already counts: for time 1 the ticks run from update 2 to 102,
// which makes 101. The next window is fetched in 103 and shows in 104, where time 0 closes it at
// once.
TEST_F(TutorialSteps, TimeOneEndsOnTheHundredAndFirstTickAndTimeZeroOnTheFirst)
{
    ASSERT_TRUE(Read("<T><ShowText windowID='1' time='1'/><ShowText windowID='2'/></T>"));
    RunToEnd();
    EXPECT_EQ(
        mWindows.calls,
        (std::vector<Call>{{"Show 1 ", 2}, {"Close 1", 102}, {"Show 2 ", 104}, {"Close 2", 104}}));
}

// A wait that finds its machine replaces the time: with time 0 the window would otherwise close in
// update 2, yet it is still open after 500. The machine points back to the step, and its StartWork
// ends the wait.
TEST_F(TutorialSteps, AWindowWaitingForTheOvenStaysUntilTheOvenIsNextUsed)
{
    ASSERT_TRUE(Read("<T><ShowText windowID='0' waitFor='EQUIPMENT_OVEN' time='0'/>"
                     "<AddCustomer/></T>"));
    Run(500);
    auto* step = dynamic_cast<Kite::TutorialShowWindow*>(mTutorial->currentStep);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->waitedMachine, mOven);
    EXPECT_EQ(mOven->tutorialStep, step);
    EXPECT_FALSE(mFroster->HasTutorialStep());
    EXPECT_EQ(step->elapsed, 0.0f) << "the time does not run";
    EXPECT_EQ(mWindows.calls, (std::vector<Call>{{"Show 0 ", 2}}));

    // Work on the other machine comes first and must not close the window; a close here would be
    // recorded with update 500.
    mFroster->StartWork(1);
    // The oven starts before the script's step of update 501, so the window is already finished
    // when that step runs. A timed window ends inside the step itself, and its successor is
    // fetched one update later.
    Run(1, [&](int) { mOven->StartWork(5); });
    EXPECT_EQ(mWindows.calls, (std::vector<Call>{{"Show 0 ", 2}, {"Close 0", 501}}));
    EXPECT_FALSE(mOven->HasTutorialStep());
    // The script's step of the same update fetches the next step.
    EXPECT_EQ(mTutorial->currentStep, mTutorial->allSteps[1].get());
    EXPECT_TRUE(mTutorial->stepStarted);
}

// When no machine of the shop matches the name, the step falls back to its time, with the same
// updates as a window that has no waitFor at all.
TEST_F(TutorialSteps, AWindowWaitingForAMachineTheShopLacksWaitsItsTime)
{
    ASSERT_TRUE(Read("<T><ShowText windowID='5' waitFor='EQUIPMENT_TV' time='1'/>"
                     "<ShowText windowID='6' waitFor='EQUIPMENT_NOTHING' time='0'/></T>"));
    RunToEnd();
    EXPECT_EQ(
        mWindows.calls,
        (std::vector<Call>{{"Show 5 ", 2}, {"Close 5", 102}, {"Show 6 ", 104}, {"Close 6", 104}}));
    EXPECT_FALSE(mOven->HasTutorialStep());
}

// The step waits for the customer at the front of the floor when it is executed. The two
// AddCustomer steps run in updates 2 and 4, so the window shows in 6 with both customers present.
TEST_F(TutorialSteps, AWindowWaitingForTheCustomerClosesOnTheUpdateItPays)
{
    Schedule(kLily);
    Schedule(kLily);
    ASSERT_TRUE(Read("<T><AddCustomer/><AddCustomer/><ShowText windowID='1' waitFor='CUSTOMER' "
                     "time='1'/><End/></T>"));
    // Far beyond update 106, where time 1 would have closed the window if the time ran during the
    // wait.
    Run(400);
    ASSERT_EQ(mManager->mFloor.size(), 2u);
    Kite::Customer* first = mManager->mFloor.front();
    auto* step = dynamic_cast<Kite::TutorialShowWindow*>(mTutorial->currentStep);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->waitedCustomer, first);
    EXPECT_EQ(mWindows.calls, (std::vector<Call>{{"Show 1 ", 6}}));

    Kite::Customer* second = mManager->mFloor[1];
    Run(1, [&](int) { second->Pay(); });
    EXPECT_EQ(mWindows.calls.size(), 1u) << "only the first customer ends the wait";
    Run(1, [&](int) { first->Pay(); });
    EXPECT_EQ(mWindows.calls, (std::vector<Call>{{"Show 1 ", 6}, {"Close 1", 402}}));
    Run(1);
    EXPECT_EQ(mWindows.calls.back(), (Call{"Skip", 403})) << "the end was fetched on 402";
}

TEST_F(TutorialSteps, AWindowWaitingForACustomerOnAnEmptyFloorWaitsItsTime)
{
    ASSERT_TRUE(Read("<T><ShowText windowID='1' waitFor='CUSTOMER' time='1'/></T>"));
    RunToEnd();
    EXPECT_EQ(mWindows.calls, (std::vector<Call>{{"Show 1 ", 2}, {"Close 1", 102}}));
}

// Three steps of two updates each make the 6. The window step ends without registering with the
// oven, which would otherwise hold it until its next use, and AddCustomer still works as it needs
// no tutorial screen.
TEST_F(TutorialSteps, WithoutATutorialScreenWindowsEndAtOnceAndTheEndDoesNothing)
{
    mWindows.noScreen = true;
    Schedule(kLily);
    ASSERT_TRUE(Read("<T><ShowText windowID='1' waitFor='EQUIPMENT_OVEN'/><AddCustomer/><End/>"
                     "</T>"));
    RunToEnd();
    EXPECT_EQ(mUpdate, 6);
    EXPECT_TRUE(mWindows.calls.empty());
    EXPECT_FALSE(mOven->HasTutorialStep());
    EXPECT_EQ(mManager->mFloor.size(), 1u);
}

// A shop day's own game screen is no tutorial screen.
class TutorialOnAGameScreen : public TutorialFixture
{
protected:
    // The only change from the base fixture: with a plain GameScreen, CurrentTutorialScreen gives
    // null without the noScreen switch.
    Kite::GameScreen* MakeFloorScreen() override { return new Kite::GameScreen; }
};

TEST_F(TutorialOnAGameScreen, WindowsEndAtOnceAndTheEndDoesNothing)
{
    ASSERT_EQ(mWindows.CurrentTutorialScreen(), nullptr);
    ASSERT_TRUE(Read("<T><ShowText windowID='1' time='5'/><End/></T>"));
    RunToEnd();
    // Two updates for each of the two steps; a window that ran its time of 5 would have taken some
    // 500 more.
    EXPECT_EQ(mUpdate, 4);
    EXPECT_TRUE(mWindows.calls.empty());
}

// The lists are filled first so that CloseEquipment has something to clear. The button numbers are
// positions, not treats: 0 and 2 are the oven's cakes 5 and 7. 'True' does not read as true, so
// openAll stays off.
TEST_F(TutorialSteps, CloseEquipmentThenOpeningButtonsZeroAndTwoAllowsTheirTreatsAlone)
{
    mEquipment->AddAllowedCakes({5, 6, 7});
    mEquipment->AddAllowedFrosting(1);
    ASSERT_TRUE(Read("<T><CloseEquipment/>"
                     "<OpenEquipment equipment='EQUIPMENT_OVEN' buttons='0,2' openAll='True'/>"
                     "</T>"));
    // The first update fetches CloseEquipment and the second executes it; OpenEquipment is not
    // fetched yet, so the closed state can be checked alone.
    Run(2);
    for (TestSupport::TestMachine* machine : {mOven, mFroster}) {
        EXPECT_TRUE(machine->closed);
        EXPECT_TRUE(machine->placesLocked);
        EXPECT_EQ(PlacesEnabled(*machine), (std::vector<bool>{false, false}));
    }
    EXPECT_EQ(Enabled(*mOven), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(mEquipment->GetAllowedCakes().empty());
    EXPECT_TRUE(mEquipment->GetAllowedFrostings().empty());

    RunToEnd();
    EXPECT_FALSE(mOven->closed);
    EXPECT_EQ(Enabled(*mOven), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(mEquipment->GetAllowedCakes(), (std::vector<int>{5, 7}));
    EXPECT_TRUE(mOven->placesLocked) << "no openTreatPlace";
    EXPECT_EQ(PlacesEnabled(*mOven), (std::vector<bool>{false, false}));
    EXPECT_TRUE(mFroster->closed);
    EXPECT_EQ(Enabled(*mFroster), (std::vector<bool>{false, false}));
    EXPECT_TRUE(mEquipment->GetAllowedFrostings().empty());
}

// With openAll the buttons and places open but no treat is added to the allowed list. Listed
// buttons add theirs: position 1 is frosting 2, while 9 and -1 are out of range and ignored.
// Places then open only with openTreatPlace.
TEST_F(TutorialSteps, OpeningEverythingLeavesTheAllowedListsAndUnlocksThePlaces)
{
    struct Case
    {
        const char* attributes;
        std::vector<bool> buttons;
        bool placesLocked;
        std::vector<int> allowed;
    };
    const Case cases[] = {
        {"openAll='true'", {true, true}, false, {}},
        {"buttons='1,9,-1' openTreatPlace='true'", {false, true}, false, {2}},
        {"buttons='1'", {false, true}, true, {2}},
        {"", {false, false}, true, {}},
    };
    // Each script begins with CloseEquipment, which locks the froster again and empties the
    // allowed list, so no case inherits from the one before.
    for (const Case& c : cases) {
        ASSERT_TRUE(Read(std::string("<T><CloseEquipment/><OpenEquipment "
                                     "equipment='EQUIPMENT_FROSTER' ") +
                         c.attributes + "/></T>"));
        RunToEnd();
        EXPECT_FALSE(mFroster->closed) << c.attributes;
        EXPECT_EQ(Enabled(*mFroster), c.buttons) << c.attributes;
        EXPECT_EQ(mFroster->placesLocked, c.placesLocked) << c.attributes;
        EXPECT_EQ(PlacesEnabled(*mFroster), std::vector<bool>(2, !c.placesLocked)) << c.attributes;
        EXPECT_EQ(mEquipment->GetAllowedFrostings(), c.allowed) << c.attributes;
        EXPECT_TRUE(mOven->closed) << c.attributes;
    }
}

// The names tried are a machine the shop has not got, no name at all and the oven's name in lower
// case. Each step still completes in its two updates, so four steps end at update 8.
TEST_F(TutorialSteps, OpeningAMachineTheShopLacksOrNoneAtAllChangesNothing)
{
    ASSERT_TRUE(Read("<T><CloseEquipment/><OpenEquipment equipment='EQUIPMENT_TV' openAll='true'/>"
                     "<OpenEquipment openAll='true'/><OpenEquipment equipment='equipment_oven' "
                     "openAll='true'/></T>"));
    RunToEnd();
    EXPECT_EQ(mUpdate, 8);
    EXPECT_TRUE(mOven->closed);
    EXPECT_TRUE(mFroster->closed);
    EXPECT_EQ(Enabled(*mOven), (std::vector<bool>{false, false, false}));
}

// The limit is tested before the release, and a floor exactly at it still takes one more: with
// limit 2, customers enter at sizes 0, 1 and 2, but not at 3.
TEST_F(TutorialSteps, AddCustomerLetsOneMoreInOntoAFullFloorButNotOntoAFullerOne)
{
    for (int n = 0; n < 4; ++n)
        Schedule(kLily);
    mManager->mFloorLimit = 2;
    ASSERT_TRUE(Read("<T><AddCustomer/><AddCustomer/><AddCustomer/><AddCustomer/></T>"));
    RunToEnd();
    EXPECT_EQ(mManager->mFloor.size(), 3u);
    // The refused release takes nobody from the schedule: the index stays at the fourth customer.
    EXPECT_EQ(mManager->mNextIndex, 3);
}

} // namespace
} // namespace TutorialTest
