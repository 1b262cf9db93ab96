#pragma once

// A test machine over pictures made in code, with the requests it posts and the sound
// commands it plays recorded; every test leaves the managers as it found them.
#include "tests/game/toolkit/ImageObjectTestSupport.h"
#include "tests/support/TestMachine.h"

#include "game/app/LevelManager.h"
#include "game/app/SoundCommand.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/Treat.h"
#include "game/customers/TreatKind.h"
#include "game/shopfloor/EqButton.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/TreatPlace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace EquipmentTest {

constexpr uint32_t kMachineColour = 0xFF806040;
constexpr uint32_t kButtonColour = 0xFF2040C0;
constexpr uint32_t kItemColour = 0xFFE0C080;

// An item of one opaque picture.
class TestTreat : public Kite::Treat
{
public:
    TestTreat(int kind, Kite::Image* picture) : Treat(kind) { ShowSinglePicture(picture); }
    int GetTreatType() override { return kind; }
};

class EquipmentFixture : public ImageObjectTest::ToolkitFixture
{
protected:
    EquipmentFixture()
    {
        Kite::SetSoundCommandObserver(
            [this](const std::string& command) { mSounds.push_back(command); });
        Heroine()->ClearActions();
        Heroine()->current = Kite::TMMessage();
    }
    ~EquipmentFixture() override
    {
        Kite::SetSoundCommandObserver(nullptr);
        Heroine()->ClearActions();
        Heroine()->current = Kite::TMMessage();
        Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeCareer;
        Kite::EquipmentManager::Instance()->sugarRush = false;
    }

    static Kite::HeroineManager* Heroine() { return Kite::HeroineManager::Instance(); }

    // A machine of the kind with a 100 x 80 picture at (100, 100).
    std::unique_ptr<TestSupport::TestMachine> MakeMachine(int kind)
    {
        auto machine = std::make_unique<TestSupport::TestMachine>(kind);
        machine->AddImage(Solid(100, 80, kMachineColour));
        machine->SetPosition(100, 100, true);
        machine->Update(ImageObjectTest::kDesign);
        return machine;
    }
    // A 20 x 20 button of the value at (x, y) with three state pictures, owned by the machine.
    Kite::EqButton* AddButton(Kite::Equipment& machine, int value, int x, int y)
    {
        auto* button = new Kite::EqButton(&machine, value);
        for (uint32_t shade : {kButtonColour, 0xFF4060E0u, 0xFF6080FFu})
            button->AddStateImage(Solid(20, 20, shade));
        button->SetPosition(x, y, true);
        button->Update(ImageObjectTest::kDesign);
        machine.AddButton(button);
        return button;
    }
    // A new item of the kind, width x height, not yet owned by anyone.
    TestTreat* Item(int kind, int width = 30, int height = 20)
    {
        return new TestTreat(kind, Solid(width, height, kItemColour));
    }

    // The actions of the requests queued for the heroine, front first.
    static std::vector<int> Actions()
    {
        std::vector<int> actions;
        for (const auto& message : Heroine()->actions)
            actions.push_back(message->action);
        return actions;
    }
    bool Played(const std::string& command) const
    {
        return std::find(mSounds.begin(), mSounds.end(), command) != mSounds.end();
    }

    std::vector<std::string> mSounds;
};

} // namespace EquipmentTest
