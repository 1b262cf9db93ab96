// A machine's clicks, work timer, puts and takes, kind table and sparkles.
#include "tests/game/shopfloor/equipment_base/EquipmentFixture.h"
#include "tests/support/FakePyroHost.h"

#include "framework/app/Random.h"
#include "game/shopfloor/EqStatusbar.h"
#include "game/toolkit/PyroEffects.h"

namespace {

using namespace EquipmentTest;
using Kite::Equipment;

// The empty class only gives these tests a suite name of their own.
class Machine : public EquipmentFixture
{
};

TEST_F(Machine, MouseDownPostsARequestForThePlaceHit)
{
    struct Case
    {
        const char* name;
        bool cakeInPlaceOne;
        int x;
        int y;
        int button;
        Kite::GameMode mode;
        // A click that isn't taken posts no request, so the action and index of such a case are
        // not compared.
        bool taken;
        int action;
        int index;
    };
    // Place 0 covers (110..140, 110..140) and place 1 (150..180, 110..140) of the machine at
    // (100, 100); (190, 170) is on the picture outside both.
    const Case cases[] = {
        {"picture only, every place empty", false, 190, 170, 0, Kite::kGameModeCareer, false, 0, 0},
        {"picture only, place 1 holding a cake", true, 190, 170, 0, Kite::kGameModeCareer, true, 1,
         1},
        {"left click on place 0", false, 120, 120, 0, Kite::kGameModeCareer, true, 1, 0},
        {"right click on place 0", false, 120, 120, 1, Kite::kGameModeCareer, true, 4, 0},
        {"right click in the tutorial", false, 120, 120, 1, Kite::kGameModeTutorial, true, 1, 0},
        {"the bottom right corner of place 1", false, 180, 140, 0, Kite::kGameModeCareer, true, 1,
         1},
        {"outside the machine", false, 300, 300, 0, Kite::kGameModeCareer, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Heroine()->ClearActions();
        mSounds.clear();
        // The mode lives in a shared manager, so every case sets it, and the fixture's destructor
        // puts career back.
        Kite::LevelManager::Instance()->mGameMode = c.mode;
        auto machine = MakeMachine(Kite::kEquipmentOven);
        machine->AddTreatPlace(10, 10, 30, 30, 1.0f);
        machine->AddTreatPlace(50, 10, 30, 30, 1.0f);
        machine->SetNodeIds({4, 7});
        if (c.cakeInPlaceOne) {
            ASSERT_TRUE(machine->SetTreat(Item(Kite::kTreatCake), 1));
        }

        // A place's far edges count as inside: place 1 starts at (150, 110) and is 30 wide and
        // high, so (180, 140) still hits it. A click on the picture outside both places is taken
        // only if a place holds something, and then goes to that place.
        EXPECT_EQ(machine->OnMouseDown(c.x, c.y, c.button), c.taken);
        EXPECT_EQ(machine->selected, c.taken);
        EXPECT_EQ(Played("PLAY,SOUND_GALOCHKA,ITER"), c.taken);
        // This must be an ASSERT, since front() below needs a queued request.
        ASSERT_EQ(Heroine()->actions.size(), c.taken ? 1u : 0u);
        if (!c.taken)
            continue;
        const Kite::TMMessage& posted = *Heroine()->actions.front();
        EXPECT_EQ(posted.equipment, machine.get());
        EXPECT_EQ(posted.type, Kite::kMessageTypeEquipment);
        EXPECT_EQ(posted.destination, Kite::kMessageDestinationHeroine);
        // A left click gives action 1 and a right click 4, except in the tutorial, where a right
        // click also gives 1.
        EXPECT_EQ(posted.action, c.action);
        EXPECT_EQ(posted.index, c.index);
        EXPECT_EQ(posted.nodeIds, (std::vector<int>{4, 7}));
        EXPECT_EQ(machine->selectedPlace, c.index);
    }
}

TEST_F(Machine, AClickOnAButtonIsTheButtonsAndLockedPlacesTakeNone)
{
    auto machine = MakeMachine(Kite::kEquipmentOven);
    machine->AddTreatPlace(10, 10, 30, 30, 1.0f);
    // The button covers 160 to 180 across and 150 to 170 down, which is on the machine's picture
    // but outside place 0. The click at (165, 155) therefore lies on both, and the button must win
    // without selecting the machine.
    AddButton(*machine, 2, 160, 150);

    EXPECT_TRUE(machine->OnMouseDown(165, 155, 0));
    EXPECT_FALSE(machine->selected);
    EXPECT_EQ(Actions(), (std::vector<int>{Kite::kMessageActionStartWork}));
    // The request's index is the button's value, not a place.
    EXPECT_EQ(Heroine()->actions.front()->index, 2);

    // The queue is emptied so that the last check sees only what the second click posts.
    Heroine()->ClearActions();
    machine->LockPlaces();
    // The point (120, 120) lies inside place 0, so it is the lock that turns the click down.
    EXPECT_FALSE(machine->OnMouseDown(120, 120, 0));
    EXPECT_TRUE(Heroine()->actions.empty());
}

TEST_F(Machine, OtherRequestsNeitherSelectNorSound)
{
    auto machine = MakeMachine(Kite::kEquipmentFroster);
    machine->RequestAltUse(3);
    machine->RequestApply(6);
    // RequestAltUse gives action 4, the same as a right click, and RequestApply gives 5. Both are
    // queued in the order they were made.
    ASSERT_EQ(Actions(), (std::vector<int>{4, 5}));
    EXPECT_EQ(Heroine()->actions[0]->index, 3);
    EXPECT_EQ(Heroine()->actions[1]->index, 6);
    EXPECT_FALSE(machine->selected);
    EXPECT_TRUE(mSounds.empty());
}

TEST_F(Machine, TheWorkTimerFeedsTheBarsAndNeverStopsTheWork)
{
    auto machine = MakeMachine(Kite::kEquipmentOven);
    auto* bar = new Kite::EqStatusbar(machine.get());
    machine->AddStatusbar(bar);
    // A work time of zero or less is ignored, so the machine keeps its 2.0 seconds and the
    // percentage never divides by zero.
    machine->SetWorkTime(0);
    machine->SetWorkTime(-1);
    EXPECT_FLOAT_EQ(machine->GetWorkTime(), 2.0f);

    machine->Update(ImageObjectTest::kDesign);
    EXPECT_FLOAT_EQ(machine->GetElapsedTime(), 0.0f) << "an idle machine does not count";
    machine->SetWorking(true);
    for (int step = 0; step < 100; ++step)
        machine->Update(ImageObjectTest::kDesign);
    // A hundred steps of a hundredth of a second make 1.0 of the 2.0 seconds, which is 50 percent.
    // The tolerance allows for the rounding of the summed steps.
    EXPECT_NEAR(bar->percent, 50.0f, 0.1f);

    // The flag belongs to the shared manager and empties the bar at the next update, although the
    // machine is still working.
    Kite::EquipmentManager::Instance()->sugarRush = true;
    machine->Update(ImageObjectTest::kDesign);
    EXPECT_FLOAT_EQ(bar->percent, 0.0f);
    Kite::EquipmentManager::Instance()->sugarRush = false;

    // These 150 steps alone would reach only 75 percent. A value over 100 shows that the time
    // counted before the sugar rush was kept.
    for (int step = 0; step < 150; ++step)
        machine->Update(ImageObjectTest::kDesign);
    // Passing the work time doesn't clear the working state. That takes a call to
    // SetWorking(false).
    EXPECT_TRUE(machine->IsWorking());
    EXPECT_GT(bar->percent, 100.0f);
}

TEST_F(Machine, StartWorkLightsTheChosenButtonAndCancelsTheClick)
{
    auto machine = MakeMachine(Kite::kEquipmentOven);
    Kite::EqButton* first = AddButton(*machine, 1, 110, 150);
    Kite::EqButton* second = AddButton(*machine, 2, 140, 150);
    // The machine is left selected and done, one button pressed and the other in state 1, so that
    // StartWork has each of these to clear.
    machine->selected = true;
    machine->MarkDone();
    second->pressed = true;
    first->SetState(1);

    EXPECT_TRUE(machine->StartWork(2));
    EXPECT_FALSE(machine->IsDone());
    EXPECT_FALSE(machine->selected);
    EXPECT_FALSE(second->pressed);
    EXPECT_EQ(first->GetState(), 0);
    // The button whose value was passed goes to state 2, and the other falls back to 0.
    EXPECT_EQ(second->GetState(), 2);
    // StartWork only prepares the work. The timer doesn't run until SetWorking(true) is called.
    EXPECT_FALSE(machine->IsWorking());
}

TEST_F(Machine, PutTreatRefusesWhileWorkingAndFallsBackToPlaceZero)
{
    auto machine = MakeMachine(Kite::kEquipmentOven);
    machine->AddTreatPlace(10, 10, 30, 30, 1.0f);
    machine->AddTreatPlace(50, 10, 30, 30, 1.0f);
    std::unique_ptr<Kite::Treat> cake(Item(Kite::kTreatCake));

    // Each refusal is tried alone and then lifted, so the put that follows can fail only for its
    // place number.
    machine->SetWorking(true);
    EXPECT_FALSE(machine->PutTreat(cake.get(), 0));
    machine->SetWorking(false);
    machine->refusesPutDown = true;
    EXPECT_FALSE(machine->PutTreat(cake.get(), 0));
    machine->refusesPutDown = false;

    // There are only places 0 and 1, so 7 falls back to place 0.
    EXPECT_TRUE(machine->PutTreat(cake.get(), 7));
    // The machine holds the cake now, so the unique_ptr must let go of it or it would be deleted
    // twice.
    EXPECT_EQ(machine->GetPlaceContent(0), cake.release());
    EXPECT_EQ(machine->GetPlaceContent(1), nullptr);
    // Only the put falls back. Asking for the content of place 7 gives null, not the cake in place
    // 0.
    EXPECT_EQ(machine->GetPlaceContent(7), nullptr);

    auto bare = MakeMachine(Kite::kEquipmentOven);
    std::unique_ptr<Kite::Treat> other(Item(Kite::kTreatCake));
    // A refused item stays with its caller, so the unique_ptr keeps it through both calls and
    // deletes it at the end.
    EXPECT_FALSE(bare->PutTreat(other.get(), 0)) << "a machine without places";
    EXPECT_EQ(bare->GetTreat(0), nullptr);
    EXPECT_FALSE(bare->SetTreat(other.get(), 0));
}

TEST_F(Machine, AClosedMachineGivesNothingButAnOven)
{
    for (int kind : {Kite::kEquipmentOven, Kite::kEquipmentDisplayCase}) {
        SCOPED_TRACE(kind);
        auto machine = MakeMachine(kind);
        machine->AddTreatPlace(10, 10, 30, 30, 1.0f);
        ASSERT_TRUE(machine->SetTreat(Item(Kite::kTreatCake), 0));
        machine->SetClosed(true);
        // A treat that is given out belongs to the caller. From the closed display case comes
        // null, and the cake stays in the machine.
        std::unique_ptr<Kite::Treat> taken(machine->GetTreat(0));
        EXPECT_EQ(taken != nullptr, kind == Kite::kEquipmentOven);
    }
}

TEST_F(Machine, CanAcceptTreatByKindAndState)
{
    std::unique_ptr<Kite::Treat> cake(Item(Kite::kTreatCake));
    std::unique_ptr<Kite::Treat> drink(Item(Kite::kTreatDrink));
    std::unique_ptr<Kite::Treat> cookie(Item(Kite::kTreatCookie));
    struct Case
    {
        int kind;
        bool cake;
        bool drink;
        bool cookie;
    };
    // Each row gives the answers of an idle machine. The trash takes all three treats, while the
    // TV and the phone take none.
    const Case cases[] = {
        {Kite::kEquipmentOven, true, false, false},
        {Kite::kEquipmentFroster, true, false, false},
        {Kite::kEquipmentDecorator, true, false, false},
        {Kite::kEquipmentDisplayCase, true, false, false},
        {Kite::kEquipmentFridge, true, false, false},
        {Kite::kEquipmentMicrowave, false, false, true},
        {Kite::kEquipmentDrinkMachine, false, true, false},
        {Kite::kEquipmentTrash, true, true, true},
        {Kite::kEquipmentTV, false, false, false},
        {Kite::kEquipmentPhone, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Equipment::NameFromType(c.kind));
        // The machine has no picture and no places, so the answers rest on its kind and working
        // state alone.
        TestSupport::TestMachine machine(c.kind);
        EXPECT_EQ(machine.CanAcceptTreat(cake.get()), c.cake);
        EXPECT_EQ(machine.CanAcceptTreat(drink.get()), c.drink);
        EXPECT_EQ(machine.CanAcceptTreat(cookie.get()), c.cookie);
        machine.SetWorking(true);
        // The drink machine takes a drink while idle but not while working, so of the two kinds
        // that accept drinks only the trash still says yes.
        EXPECT_EQ(machine.CanAcceptTreat(drink.get()), c.drink && c.kind == Kite::kEquipmentTrash)
            << "only the trash takes a drink while working";
    }
}

TEST(EquipmentType, NamesAreSpelledAsTheFilesSpellThem)
{
    const std::pair<int, const char*> names[] = {
        {0, "EQUIPMENT_OVEN"},          {1, "EQUIPMENT_FROSTER"}, {2, "EQUIPMENT_DECORATOR"},
        {3, "EQUIPMENT_DISPLAYCASE"},   {4, "EQUIPMENT_TV"},      {5, "EQUIPMENT_MICROVAWE"},
        {6, "EQUIPMENT_REFREDGERATOR"}, {7, "EQUIPMENT_PHONE"},   {8, "EQUIPMENT_DRINKMACHINE"},
        {9, "EQUIPMENT_TRASH"},         {13, "EQUIPMENT_SHOES"},
    };
    // Each pair is checked in both directions, so a name and its number must stay in step. The
    // numbers are not continuous: after 9 comes 13.
    for (const auto& [type, name] : names) {
        EXPECT_EQ(Equipment::TypeFromName(name), type) << name;
        EXPECT_EQ(Equipment::NameFromType(type), name) << type;
    }
    // Names must match exactly. The usual spelling of microwave and a lower case name both count
    // as unknown and give 10.
    for (const char* unknown : {"EQUIPMENT_NULL", "EQUIPMENT_MICROWAVE", "equipment_oven", ""})
        EXPECT_EQ(Equipment::TypeFromName(unknown), 10) << unknown;
    // Going back from a number is only possible for the listed kinds. The gaps 11 and 12 and
    // values outside the table share one name with 10.
    for (int type : {10, 11, 12, 14, -1})
        EXPECT_EQ(Equipment::NameFromType(type), "EQUIPMENT_NULL") << type;
}

TEST_F(Machine, SparklesStartOneEveryTwentyStepsIntoAtMostFiveSlots)
{
    TestSupport::FakePyroHost host;
    for (int effect = 0; effect < 11; ++effect)
        host.AddEffect(TestSupport::PyroEffectText(50, 0.5));
    // A fixed seed makes the random choices the same on every run.
    Kite::SRand(7);
    // MakeMachine already runs one update, but the sparkle count is still unset then, so the
    // twenty steps are counted from here.
    auto machine = MakeMachine(Kite::kEquipmentOven);
    machine->sparkleCount = 5;

    auto running = [&machine] {
        return std::count_if(machine->sparkles.begin(), machine->sparkles.end(),
                             [](const auto& slot) { return slot != nullptr; });
    };
    // These are steps 1 to 19, which may make the five slots but must leave them empty. The next
    // update is step 20 and starts the first sparkle.
    for (int step = 1; step < 20; ++step)
        machine->Update(ImageObjectTest::kDesign);
    EXPECT_EQ(machine->sparkles.size(), 5u);
    EXPECT_EQ(running(), 0);
    machine->Update(ImageObjectTest::kDesign);
    ASSERT_EQ(running(), 1);
    // The first sparkle goes into the first slot.
    const Kite::PyroEffects& first = *machine->sparkles.front();
    EXPECT_TRUE(first.mActive);
    // A sparkle starts somewhere on the machine's picture, which is 100 x 80 at (100, 100): x from
    // 100 up to but not including 200, and y from 100 up to but not including 180.
    EXPECT_GE(first.mX, 100.0f);
    EXPECT_LT(first.mX, 200.0f);
    EXPECT_GE(first.mY, 100.0f);
    EXPECT_LT(first.mY, 180.0f);

    long most = 0;
    // By step 400 there have been twenty chances to start a sparkle, far more than the five slots
    // can hold at once.
    for (int step = 21; step <= 400; ++step) {
        machine->Update(ImageObjectTest::kDesign);
        most = std::max(most, static_cast<long>(running()));
    }
    // Equality checks both sides: the slots do all fill up, and no sixth sparkle ever runs beside
    // them.
    EXPECT_EQ(most, 5);

    // Setting the count to 0 removes the slots at the next update, along with any sparkle still in
    // them.
    machine->sparkleCount = 0;
    machine->Update(ImageObjectTest::kDesign);
    EXPECT_TRUE(machine->sparkles.empty());
}

TEST_F(Machine, AMachineWithoutAPictureStartsNoSparkle)
{
    TestSupport::FakePyroHost host;
    for (int effect = 0; effect < 11; ++effect)
        host.AddEffect(TestSupport::PyroEffectText(50, 0.5));
    // This machine is built directly because MakeMachine would give it a picture.
    TestSupport::TestMachine machine(Kite::kEquipmentOven);
    machine.sparkleCount = 5;
    // Forty steps pass two starting points, at 20 and at 40.
    for (int step = 0; step < 40; ++step)
        machine.Update(ImageObjectTest::kDesign);
    // The slots are made even without a picture. Only the sparkles to fill them are missing.
    ASSERT_EQ(machine.sparkles.size(), 5u);
    for (const auto& slot : machine.sparkles)
        EXPECT_EQ(slot, nullptr);
}

TEST_F(Machine, SetXMovesTheButtonsAlongAndTheMachineByItsDrawOffset)
{
    auto machine = MakeMachine(Kite::kEquipmentOven);
    Kite::EqButton* button = AddButton(*machine, 0, 130, 150);
    // The offset is set before the move because SetXY adds it to the position it is given.
    machine->SetDrawOffset(5, -4);
    machine->SetXY(300, 200);
    // The machine lands at 300 + 5 and 200 - 4.
    EXPECT_FLOAT_EQ(machine->mX, 305.0f);
    EXPECT_FLOAT_EQ(machine->mY, 196.0f);
    // The button moves by 200 and 100, from (130, 150) to (330, 250). It follows the plain
    // position, so the draw offset isn't added to it.
    EXPECT_FLOAT_EQ(button->mX, 330.0f);
    EXPECT_FLOAT_EQ(button->mY, 250.0f);
}

} // namespace
