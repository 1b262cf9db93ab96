// Every sample machine built by the equipment manager at its first step, laid out in the draw
// list of a screen that the screen manager brings up in place of the main menu, drawn from the
// list without updates in the game's real window and read back from the X server against its
// golden.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"
#include "tests/support/TestScreen.h"

#include "game/app/ScreenManager.h"
#include "game/shopfloor/EqTemplate.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/MachineImageLists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const Kite::Rect kViewport(0, 0, 800, 600);

// Fills itself with its colour, then draws its list; it owns the machines it shows.
class ShopScreen : public TestSupport::TestScreen
{
public:
    ~ShopScreen() override { mDrawList.Clear(); }
    void Draw(Kite::Graphics* g) override
    {
        TestScreen::Draw(g);
        mDrawList.DrawLayers(g);
    }

    // Each sample model at step 0, five to a row, placed as the game screen places a machine
    // on its work spot; the number built.
    int ShowSampleShop()
    {
        Kite::EquipmentManager* manager = Kite::EquipmentManager::Instance();
        for (const auto& model : manager->templates) {
            std::unique_ptr<Kite::Equipment> machine =
                manager->CreateEquipment(model->kind, model->id, 0, 0);
            if (!machine)
                continue;
            const int n = static_cast<int>(mMachines.size());
            machine->SetXY(40 + 155 * (n % 5), 70 + 270 * (n / 5));
            machine->Update(kViewport);
            mDrawList.Add(machine.get(), 0);
            mMachines.push_back(std::move(machine));
        }
        return static_cast<int>(mMachines.size());
    }

    std::vector<std::unique_ptr<Kite::Equipment>> mMachines;
};

TEST(SampleShopWindow, EveryMachineOfTheSampleShopShowsAtItsFirstStep)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    ShopScreen* shown = nullptr;
    screens->SetScreenFactory([&shown](Kite::ScreenKind kind) -> Kite::Screen* {
        if (kind != Kite::kScreenMainMenu)
            return nullptr;
        shown = new ShopScreen;
        return shown;
    });

    TestSupport::ScriptedWindowGame app;
    int shownFrames = 0;
    int built = -1;
    bool lists = false;
    app.mScript = [&] {
        if (!TestSupport::ShownLongEnough(app, shown, "shop", shownFrames))
            return;
        if (built < 0) {
            lists = Kite::RegisterMachineImageLists();
            built = shown->ShowSampleShop();
            app.Capture("shop");
        }
    };
    app.RunToTheEnd();
    screens->SetScreenFactory(nullptr);
    EXPECT_TRUE(lists);
    EXPECT_EQ(built, 10) << "one machine of each kind; the shoes are none";
    const auto shot = app.mShots.find("shop");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the shop";
    TestSupport::ExpectMatchesGolden(*shot->second, "machines/sample_shop.png");
}

} // namespace
