#pragma once

// The tutorial's script run on a tutorial screen of a headless game over the built data root,
// with the customer floor of the floor tests (its sample customers, paused as the tutorial
// screen keeps it, so that only the script lets them in) and a small shop: an oven of three
// buttons (cakes 5, 6 and 7) and a froster of two (frostings 1 and 2), each with two places.
// The window calls are recorded with the update they came in; every test starts and ends
// with no script.
#include "tests/game/customers/customer_floor/FloorFixture.h"
#include "tests/support/RecordingTutorialScreen.h"
#include "tests/support/TestMachine.h"

#include "game/customers/EquipmentType.h"
#include "game/shopfloor/EqButton.h"
#include "game/shopfloor/GameTutorialScreen.h"
#include "game/shopfloor/TreatPlace.h"
#include "game/shopfloor/TutorialElement.h"
#include "game/shopfloor/TutorialManager.h"

#include <tinyxml2.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace TutorialTest {

using Call = TestSupport::RecordingTutorialScreen::Call;

class TutorialFixture : public CustomerFloorTest::FloorTest
{
protected:
    Kite::GameScreen* MakeFloorScreen() override { return new Kite::GameTutorialScreen; }

    void SetUp() override
    {
        FloorTest::SetUp();
        ASSERT_NE(mScreen, nullptr);
        mManager->mPaused = true;
        ResetScript();
        mOven = AddMachine(Kite::kEquipmentOven, {5, 6, 7});
        mFroster = AddMachine(Kite::kEquipmentFroster, {1, 2});
        mEquipment->ClearAllowedTreats();
    }
    void TearDown() override
    {
        ResetScript();
        mEquipment->machines.clear();
        mMachines.clear();
        mEquipment->ClearAllowedTreats();
        mEquipment->AddAllowedCakes({0, 1, 2, 3});
        mEquipment->AddAllowedFrostings({0, 1, 2, 3});
        FloorTest::TearDown();
    }

    void ResetScript()
    {
        mTutorial->currentStep = nullptr;
        mTutorial->stepStarted = false;
        mTutorial->pendingSteps.clear();
        mTutorial->allSteps.clear();
    }

    // A machine of the kind listed with the equipment manager, with a button for each value
    // and two places.
    TestSupport::TestMachine* AddMachine(int kind, std::initializer_list<int> values)
    {
        auto machine = std::make_unique<TestSupport::TestMachine>(kind);
        for (int value : values)
            machine->AddButton(new Kite::EqButton(machine.get(), value));
        machine->AddTreatPlace(0, 0, 40, 40, 1.0f);
        machine->AddTreatPlace(40, 0, 40, 40, 1.0f);
        mEquipment->machines.push_back(machine.get());
        mMachines.push_back(std::move(machine));
        return mMachines.back().get();
    }

    // Reads the script from text; the text must parse.
    bool Read(const std::string& xml)
    {
        tinyxml2::XMLDocument document;
        EXPECT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
        return mTutorial->ReadScript(document);
    }

    // The script's next updates, numbered on from the last; `before` runs at the start of
    // each (with its number), as the floor's own update does before the script's step.
    void Run(int updates, const std::function<void(int)>& before = nullptr)
    {
        for (int n = 0; n < updates; ++n) {
            mWindows.update = ++mUpdate;
            if (before)
                before(mUpdate);
            mTutorial->Step();
            ApplyQueues();
        }
    }
    // Updates until the script has nothing left (at most `bound`).
    void RunToEnd(int bound = 2000)
    {
        for (int n = 0; n < bound && (mTutorial->currentStep || !mTutorial->pendingSteps.empty());
             ++n)
            Run(1);
    }

    static std::vector<bool> Enabled(Kite::Equipment& machine)
    {
        std::vector<bool> enabled;
        for (const auto& button : machine.buttons)
            enabled.push_back(button->IsEnabled());
        return enabled;
    }
    static std::vector<bool> PlacesEnabled(Kite::Equipment& machine)
    {
        std::vector<bool> enabled;
        for (const auto& place : machine.places)
            enabled.push_back(place->IsEnabled());
        return enabled;
    }

    Kite::TutorialManager* mTutorial = Kite::TutorialManager::Instance();
    Kite::EquipmentManager* mEquipment = Kite::EquipmentManager::Instance();
    TestSupport::RecordingTutorialScreen mWindows;
    TestSupport::TestMachine* mOven = nullptr;
    TestSupport::TestMachine* mFroster = nullptr;
    int mUpdate = 0;

private:
    std::vector<std::unique_ptr<TestSupport::TestMachine>> mMachines;
};

} // namespace TutorialTest
