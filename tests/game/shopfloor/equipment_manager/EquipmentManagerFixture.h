#pragma once

// The equipment manager on a headless game over the built data root: the sample templates and
// catalogues read, the screen manager's factory making a game screen for kind 1, the sound
// commands recorded. Each test starts with no machines, no kept cakes, no current level and
// the allowed lists the manager starts with, and leaves them so.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"

#include "game/app/ImageManager.h"
#include "game/app/Level.h"
#include "game/customers/Zozu.h"
#include "game/shopfloor/EqTemplate.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/GameScreen.h"
#include "game/shopfloor/MachineImageLists.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace EquipmentManagerTest {

const Kite::Rect kViewport(0, 0, 800, 600);

class EquipmentManagerFixture : public ScreenTests::ScreenSwitchTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
            return kind == Kite::kScreenGame ? new Kite::GameScreen : nullptr;
        };
        ResetManager();
        // The machines' own pictures, as a shop scene registers them.
        ASSERT_TRUE(Kite::RegisterMachineImageLists());
        ASSERT_TRUE(mManager->LoadTemplates());
        // Reading the templates empties the allowed lists: each test starts from the
        // manager's own.
        mManager->AddAllowedCakes({0, 1, 2, 3});
        mManager->AddAllowedFrostings({0, 1, 2, 3});
        TakeCommands();
    }
    void TearDown() override
    {
        ResetManager();
        mManager->AddAllowedCakes({0, 1, 2, 3});
        mManager->AddAllowedFrostings({0, 1, 2, 3});
        ScreenSwitchTest::TearDown();
    }

    // A machine built from the template at the step, listed with the manager and owned by
    // the test; null when none was built.
    Kite::Equipment* Build(const Kite::EqTemplate& eqTemplate, int step = 0, int bindPoint = 0)
    {
        return Keep(mManager->BuildEquipment(eqTemplate, step, bindPoint));
    }
    // The sample model of the kind (id 0) at the step.
    Kite::Equipment* BuildSample(int kind, int step = 0)
    {
        return Keep(mManager->CreateEquipment(kind, 0, step, 0));
    }
    Kite::Equipment* Keep(std::unique_ptr<Kite::Equipment> machine)
    {
        if (!machine)
            return nullptr;
        mManager->machines.push_back(machine.get());
        mOwned.push_back(std::move(machine));
        return mOwned.back().get();
    }

    // A template of the kind whose upgrades have these steps, each upgrade's work time its
    // position + 1 seconds.
    static std::shared_ptr<Kite::EqTemplate> Model(int kind, std::initializer_list<int> steps,
                                                   int id = 0)
    {
        auto model = std::make_shared<Kite::EqTemplate>();
        model->kind = kind;
        model->id = id;
        float time = 1.0f;
        for (int step : steps) {
            auto upgrade = std::make_shared<Kite::UpgradeTemplate>();
            upgrade->step = step;
            upgrade->time = time++;
            model->upgrades.push_back(upgrade);
        }
        return model;
    }
    static void AddButton(Kite::EqTemplate& model, int treat, int x = 0, int y = 0)
    {
        for (const auto& upgrade : model.upgrades) {
            auto button = std::make_shared<Kite::EqButtonTemplate>();
            button->treatid = treat;
            button->x = x;
            button->y = y;
            upgrade->buttons.push_back(button);
        }
    }

    // The level made current for the rest of the test.
    void EnterLevel(int id)
    {
        mLevel = std::make_unique<Kite::Level>(id);
        Kite::LevelManager::Instance()->mCurrentLevel = mLevel.get();
    }

    static Kite::Image* Image(const std::string& id)
    {
        return Kite::ImageManager::Instance()->GetImage(id);
    }

    // A finished cake (one layer under a frosting), which the storage machines list.
    static Kite::Zozu* Cake(int layer, int frosting = 0)
    {
        auto* cake = new Kite::Zozu(layer, 0, 0);
        EXPECT_TRUE(cake->AddFrosting(frosting)) << layer << "/" << frosting;
        return cake;
    }

    Kite::EquipmentManager* mManager = Kite::EquipmentManager::Instance();

private:
    void ResetManager()
    {
        Kite::LevelManager::Instance()->mCurrentLevel = nullptr;
        mManager->machines.clear();
        mOwned.clear();
        mManager->ClearStoredFridgeCakes();
        mManager->templates.clear();
        mManager->ClearAllowedTreats();
    }

    std::vector<std::unique_ptr<Kite::Equipment>> mOwned;
    std::unique_ptr<Kite::Level> mLevel;
};

} // namespace EquipmentManagerTest
