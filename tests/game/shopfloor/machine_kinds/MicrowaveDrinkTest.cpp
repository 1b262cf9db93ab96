// The cookie oven's automatic batches and the drink machine's pouring and choice of drink.
#include "tests/game/shopfloor/machine_kinds/MachineKindsFixture.h"

#include "game/customers/Cookie.h"
#include "game/customers/Drink.h"

namespace {

using namespace MachineKinds;

// Each test gets its own machine, made after the base set-up because that loads the catalogues and
// empties the recorded commands. A test's first TakeCommands therefore holds nothing from before
// the machine was made.
class MicrowaveTest : public MachineKindsTest
{
protected:
    void SetUp() override
    {
        MachineKindsTest::SetUp();
        mMicrowave = MakeMicrowave(100, 100);
    }

    std::unique_ptr<Kite::Microwave> mMicrowave;
};

TEST_F(MicrowaveTest, TheFirstBatchStartsOnceTheDelayHasRunInFloatSteps)
{
    // The start timer grows by 0.01 in single precision on each update until it reaches the
    // delay; the update after that starts the batch.
    float timer = 0;
    // The count starts at 1 for the extra update that starts the batch. A hundred float steps of
    // 0.01 fall just short of 1.0, so the loop runs 101 times and the count ends at 102.
    int expected = 1;
    while (timer < 1.0f) {
        timer += 0.01f;
        ++expected;
    }
    mMicrowave->ScheduleStart();
    int updates = 0;
    // The limit of 1000 turns a batch that never starts into a failed count instead of an endless
    // loop.
    while (!mMicrowave->IsWorking() && updates < 1000) {
        mMicrowave->Update(kDesign);
        ++updates;
    }
    EXPECT_EQ(updates, expected);
    EXPECT_EQ(expected, 102);
    EXPECT_EQ(mMicrowave->GetWorkValue(), Kite::Microwave::kAutomaticCookie);
    EXPECT_EQ(mMicrowave->door->direction, 1);
    EXPECT_FALSE(mMicrowave->startPending);

    // A second schedule finds the timer run out: it starts on the next update.
    RunUntilIdle(*mMicrowave);
    // The cookies of the first batch must go first, since a start is refused while any are inside.
    mMicrowave->ClearPlaces();
    mMicrowave->ScheduleStart();
    mMicrowave->Update(kDesign);
    EXPECT_TRUE(mMicrowave->IsWorking());
}

TEST_F(MicrowaveTest, ABatchFillsEveryPlaceAndTheLastCookieTakenStartsTheNext)
{
    ASSERT_TRUE(mMicrowave->StartWork(0));
    EXPECT_EQ(TakeCommands(), std::vector<std::string>{"PLAY,SOUND_COOKIE_OVEN_START,ITER"});
    // This update brings the batch to 0.01 s, which is not yet past the mark, so no sound is due;
    // the next one brings it to 0.02 s.
    mMicrowave->Update(kDesign);
    EXPECT_TRUE(TakeCommands().empty());
    mMicrowave->Update(kDesign);
    EXPECT_EQ(TakeCommands(), std::vector<std::string>{"PLAY,SOUND_COOKIE_OVEN_START,ITER"})
        << "again on the update that takes the batch past 0.01 s";

    RunUntilIdle(*mMicrowave);
    const std::vector<std::string> done = TakeCommands();
    EXPECT_EQ(CountCommand(done, "PLAY,SOUND_ZOZU_PLACE,ITER"), 3);
    EXPECT_EQ(CountCommand(done, "PLAY,SOUND_COOKIE_READY,ITER"), 1);
    EXPECT_EQ(done.back(), "PLAY,SOUND_COOKIE_READY,ITER");
    EXPECT_EQ(mMicrowave->door->direction, -1);
    for (int n = 0; n < 3; ++n) {
        auto* cookie = dynamic_cast<Kite::Cookie*>(mMicrowave->GetPlaceContent(n));
        ASSERT_NE(cookie, nullptr) << "place " << n;
        int x = 0;
        int y = 0;
        mMicrowave->places[static_cast<size_t>(n)]->GetPosition(x, y);
        EXPECT_EQ(static_cast<int>(cookie->mY), y + 40 - 24) << "on the bottom edge";
    }
    // The test keeps ownership because a refused put leaves the cookie with the caller.
    std::unique_ptr<Kite::Cookie> held(new Kite::Cookie(0));
    EXPECT_FALSE(mMicrowave->PutTreat(held.get(), 0)) << "it takes nothing from the heroine";
    EXPECT_FALSE(mMicrowave->StartWork(0)) << "cookies still inside";

    // GetTreat hands the cookie over to the caller. The places are emptied in the order 0, 2, 1 to
    // show that the restart depends on the last cookie leaving, not on the highest place.
    std::unique_ptr<Kite::Treat> first(mMicrowave->GetTreat(0));
    std::unique_ptr<Kite::Treat> second(mMicrowave->GetTreat(2));
    EXPECT_FALSE(mMicrowave->IsWorking());
    std::unique_ptr<Kite::Treat> third(mMicrowave->GetTreat(1));
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(mMicrowave->IsWorking()) << "the next batch starts at once";
    EXPECT_EQ(mMicrowave->GetWorkValue(), 0);
}

TEST_F(MicrowaveTest, ADisabledPlaceGetsNoCookie)
{
    mMicrowave->places[1]->SetEnabled(false);
    ASSERT_TRUE(mMicrowave->StartWork(0));
    RunUntilIdle(*mMicrowave);
    EXPECT_EQ(mMicrowave->CountOccupiedPlaces(), 2);
    EXPECT_EQ(mMicrowave->GetPlaceContent(1), nullptr);
}

class DrinkMachineTest : public MachineKindsTest
{
};

TEST_F(DrinkMachineTest, TheWantedDrinkOrTheBestLowerOne)
{
    auto machine = MakeDrinkMachine(100, 100, {0, 1, 3});
    // Each pair is the wanted drink and the one served from 0, 1 and 3. A wanted 2 falls back to 1
    // and a wanted 5 to 3, while -1 has nothing at or below it and gives -1.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {5, 3}, {0, 0}, {-1, -1}};
    for (auto [wanted, served] : cases)
        EXPECT_EQ(machine->GetAvailableDrink(wanted), served) << "wanted " << wanted;
    auto none = MakeDrinkMachine(0, 0, {});
    EXPECT_EQ(none->GetAvailableDrink(2), -1);
}

TEST_F(DrinkMachineTest, PoursTheChosenDrinkSilentlyIntoAnEmptyPlace)
{
    auto machine = MakeDrinkMachine(100, 100, {0, 1, 2});
    ASSERT_TRUE(machine->StartWork(2));
    EXPECT_EQ(TakeCommands(), std::vector<std::string>{"PLAY,SOUND_DRINKMACHINE,ITER"});
    RunUntilIdle(*machine);
    auto* drink = dynamic_cast<Kite::Drink*>(machine->GetPlaceContent(0));
    ASSERT_NE(drink, nullptr);
    EXPECT_EQ(drink->GetId(), 2);
    // The stop is the only command since the start, so neither the placing nor the finish has a
    // sound of its own.
    EXPECT_EQ(TakeCommands(), std::vector<std::string>{"STOP,SOUND_DRINKMACHINE"});

    // The two refusals differ in what they leave behind: a full place resets the buttons to 0,
    // while a machine at work keeps them at 2.
    EXPECT_FALSE(machine->StartWork(1)) << "a drink still in the place";
    EXPECT_EQ(ButtonState(*machine, 1), 0) << "and the buttons reset";
    std::unique_ptr<Kite::Treat> taken(machine->GetTreat(0));
    ASSERT_TRUE(machine->StartWork(1));
    EXPECT_FALSE(machine->StartWork(0)) << "working";
    EXPECT_EQ(ButtonState(*machine, 0), 2);
    EXPECT_FALSE(MakeDrinkMachine(0, 0, {0})->StartWork(-1));
}

} // namespace
