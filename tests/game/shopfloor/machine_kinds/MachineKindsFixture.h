#pragma once

// The machine kinds on a headless game over the built data root: the screen manager's factory
// makes a game screen for kind 1, the sound commands and the heroine's requests are recorded,
// the random numbers are seeded, and the shop's catalogues are the small fixture ones for the
// length of a test.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/game/shopfloor/machine_kinds/MachineBuilder.h"

#include "game/customers/CakesConfig.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/Zozu.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/GameScreen.h"
#include "game/shopfloor/TreatPlace.h"
#include "game/toolkit/FlyingMoney.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace MachineKinds {

// Cake ids of the shop day's catalogues.
enum : int
{
    kRound = 0,  // price 10
    kSquare = 1, // price 15
    kCream = 0,  // price 5
    kMint = 1,   // price 7
    kCherry = 0, // price 3
};

class MachineKindsTest : public ScreenTests::ScreenSwitchTest
{
protected:
    void SetUp() override
    {
        ScreenSwitchTest::SetUp();
        mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
            return kind == Kite::kScreenGame ? new Kite::GameScreen : nullptr;
        };
        SwapCatalogues();
        ASSERT_TRUE(LoadCatalogues());
        Kite::gCakesConfig = Kite::CakesConfig();
        Heroine()->ClearActions();
        TakeCommands();
    }
    void TearDown() override
    {
        Kite::EquipmentManager::Instance()->sugarRush = false;
        Heroine()->ClearActions();
        SwapCatalogues();
        Kite::gCakesConfig = Kite::CakesConfig();
        ScreenSwitchTest::TearDown();
    }

    static Kite::HeroineManager* Heroine() { return Kite::HeroineManager::Instance(); }

    // The game screen made current; null when it did not come up.
    Kite::GameScreen* ShowGameScreen()
    {
        return dynamic_cast<Kite::GameScreen*>(SwitchTo(Kite::kScreenGame));
    }

    // A new cake of the elements, kinds in order: a layer, then frostings and decorations
    // alternating as given by the pairs (kind, id).
    static Kite::Zozu* Cake(int layer, std::initializer_list<std::pair<int, int>> more = {})
    {
        auto* cake = new Kite::Zozu(layer, 0, 0);
        for (auto [kind, id] : more) {
            bool added = false;
            if (kind == Kite::kZozuLayer)
                added = cake->AddLayer(id, true, 0, 0);
            else if (kind == Kite::kZozuFrosting)
                added = cake->AddFrosting(id);
            else
                added = cake->AddDecoration(id, true);
            EXPECT_TRUE(added) << "element " << kind << "/" << id;
        }
        cake->Update(kDesign);
        return cake;
    }
    static Kite::Zozu* Frosted(int layer = kRound, int frosting = kCream)
    {
        return Cake(layer, {{Kite::kZozuFrosting, frosting}});
    }

    static Kite::Zozu* CakeIn(Kite::Equipment& machine, int place = 0)
    {
        return dynamic_cast<Kite::Zozu*>(machine.GetPlaceContent(place));
    }

    // The number of updates of 0.01 s whose float sum first reaches `seconds`.
    static int UpdatesToReach(float seconds)
    {
        float sum = 0;
        int updates = 0;
        while (sum < seconds) {
            sum += 0.01f;
            ++updates;
        }
        return updates;
    }

    static int ButtonState(Kite::Equipment& machine, int value)
    {
        for (const auto& button : machine.buttons)
            if (button->GetValue() == value)
                return button->GetState();
        return -1;
    }

private:
    // Between the game's catalogues and the test's.
    void SwapCatalogues()
    {
        Kite::TreatInfoTable* tables[] = {&Kite::gCakesInfo, &Kite::gFrostInfo, &Kite::gDecorInfo,
                                          &Kite::gCookiesInfo, &Kite::gDrinksInfo};
        for (size_t n = 0; n < std::size(tables); ++n)
            std::swap(*tables[n], mSaved[n]);
    }
    Kite::TreatInfoTable mSaved[5];
};

} // namespace MachineKinds
