// How a machine completes the tutorial step it holds, and opens its buttons for the tutorial.
#include "tests/game/shopfloor/equipment_base/EquipmentFixture.h"

#include "game/app/EquipmentPlacement.h"
#include "game/shopfloor/TutorialElement.h"
#include "game/shopfloor/TutorialManager.h"

namespace {

using namespace EquipmentTest;

// A step that counts its completions.
class CountedStep : public Kite::TutorialElement
{
public:
    // Counts first, then lets the base class clear the manager's current step, so the real effect
    // can be checked too.
    void Complete() override
    {
        ++completions;
        TutorialElement::Complete();
    }
    int completions = 0;
};

// One step is both the manager's current step and the one the machine holds. mStep is declared
// before mMachine, so it's destroyed after the machine that points to it.
class TutorialHooks : public EquipmentFixture
{
protected:
    TutorialHooks() : mMachine(MakeMachine(Kite::kEquipmentFroster))
    {
        mMachine->AddTreatPlace(10, 10, 40, 40, 1.0f);
        Kite::TutorialManager::Instance()->currentStep = &mStep;
        mMachine->SetTutorialStep(&mStep);
    }
    // The manager is shared and mustn't keep the address of a step that dies with the fixture.
    ~TutorialHooks() override { Kite::TutorialManager::Instance()->currentStep = nullptr; }

    CountedStep mStep;
    std::unique_ptr<TestSupport::TestMachine> mMachine;
};

TEST_F(TutorialHooks, ARefusedPutKeepsTheStepAndASuccessfulOneCompletesIt)
{
    std::unique_ptr<TestTreat> drink(Item(Kite::kTreatDrink));
    EXPECT_FALSE(mMachine->PutTreat(drink.get(), 0));
    EXPECT_TRUE(mMachine->HasTutorialStep());
    EXPECT_EQ(mStep.completions, 0);

    EXPECT_TRUE(mMachine->PutTreat(Item(Kite::kTreatCake), 0));
    EXPECT_FALSE(mMachine->HasTutorialStep());
    EXPECT_EQ(mStep.completions, 1);
    EXPECT_EQ(Kite::TutorialManager::Instance()->currentStep, nullptr);
}

TEST_F(TutorialHooks, TakingStartingOrFinishingAWorkCompletesTheStepOnce)
{
    // The place is empty throughout, so GetTreat completes the step even though no item comes off.
    const struct
    {
        const char* name;
        void (*use)(TestSupport::TestMachine&);
    } uses[] = {
        {"GetTreat", [](TestSupport::TestMachine& m) { delete m.GetTreat(0); }},
        {"StartWork while idle", [](TestSupport::TestMachine& m) { m.StartWork(0); }},
        {"the work time reached",
         [](TestSupport::TestMachine& m) {
             m.SetWorking(true);
             m.AdvanceWork(2.0f);
         }},
    };
    for (const auto& use : uses) {
        SCOPED_TRACE(use.name);
        mStep.completions = 0;
        // StartWork leaves the step alone on a working machine, so each pass begins idle.
        mMachine->SetWorking(false);
        mMachine->SetTutorialStep(&mStep);
        use.use(*mMachine);
        // The second use finds no step left, so the count stays at 1.
        use.use(*mMachine);
        EXPECT_EQ(mStep.completions, 1);
        EXPECT_FALSE(mMachine->HasTutorialStep());
    }
}

TEST_F(TutorialHooks, StartWorkOnAWorkingMachineKeepsTheStep)
{
    mMachine->SetWorking(true);
    mMachine->StartWork(0);
    EXPECT_TRUE(mMachine->HasTutorialStep());
}

TEST_F(TutorialHooks, AnOvenWithAStepRefusesPutDowns)
{
    auto oven = MakeMachine(Kite::kEquipmentOven);
    oven->AddTreatPlace(10, 10, 40, 40, 1.0f);
    // Holding a step makes the oven refuse put-downs, unlike the froster above, which takes a cake
    // and completes its step.
    oven->SetTutorialStep(&mStep);
    EXPECT_TRUE(oven->refusesPutDown);
    std::unique_ptr<TestTreat> cake(Item(Kite::kTreatCake));
    EXPECT_FALSE(oven->PutTreat(cake.get(), 0));
}

TEST_F(TutorialHooks, OpenButtonEnablesItAndAllowsItsTreat)
{
    Kite::EquipmentManager* manager = Kite::EquipmentManager::Instance();
    // A copy, since OpenButton adds to the shared list; the reference taken further down reads the
    // live one.
    const std::vector<int> frostings = manager->GetAllowedFrostings();
    AddButton(*mMachine, 9, 110, 150);
    mMachine->DisableButtons();
    EXPECT_FALSE(mMachine->IsButtonEnabled(0));
    // There is one button, so 3 and -1 are out of range and have no effect.
    mMachine->OpenButton(3);
    mMachine->OpenButton(-1);
    EXPECT_FALSE(mMachine->IsButtonEnabled(3));
    mMachine->OpenButton(0);
    EXPECT_TRUE(mMachine->IsButtonEnabled(0));
    const std::vector<int>& now = manager->GetAllowedFrostings();
    EXPECT_EQ(now.back(), 9);
    // The clear empties the cakes as well as the frostings, so both are put back for later tests.
    manager->ClearAllowedTreats();
    manager->AddAllowedCakes({0, 1, 2, 3});
    manager->AddAllowedFrostings(frostings);
}

TEST_F(TutorialHooks, TheMachinesPlacementNamesItsKind)
{
    mMachine->SetDescriptor(12);
    Kite::EquipmentPlacement placement;
    mMachine->GetPlacement(placement);
    EXPECT_EQ(placement.type, "EQUIPMENT_FROSTER");
    EXPECT_EQ(placement.descriptor, 12);
}

} // namespace
