// The eight machines of the golden set in a row in the game's real window under the X server,
// drawn without updates by a screen that the screen manager brings up in place of the main
// menu, read back from the X server against their golden.
#include "tests/game/shopfloor/machine_kinds/GoldenMachines.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"
#include "tests/support/TestScreen.h"

#include "game/app/ScreenManager.h"
#include "game/customers/CakesConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Fills itself with its colour, then draws the machines once they are made.
class MachineRowScreen : public TestSupport::TestScreen
{
public:
    void Draw(Kite::Graphics* g) override
    {
        TestScreen::Draw(g);
        for (const MachineKinds::GoldenMachine& golden : mMachines)
            golden.machine->Draw(g);
    }

    std::vector<MachineKinds::GoldenMachine> mMachines;
};

TEST(MachineRowWindow, TheEightKindsShowAsDrawnInMemory)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    MachineRowScreen* shown = nullptr;
    screens->SetScreenFactory([&shown](Kite::ScreenKind kind) -> Kite::Screen* {
        if (kind != Kite::kScreenMainMenu)
            return nullptr;
        shown = new MachineRowScreen;
        return shown;
    });

    TestSupport::ScriptedWindowGame app;
    int shownFrames = 0;
    bool catalogues = false;
    app.mScript = [&] {
        // Once the picture is read back the machines go while their pictures are there.
        if (app.mShots.count("row") != 0 && shown != nullptr)
            shown->mMachines.clear();
        if (!TestSupport::ShownLongEnough(app, shown, "row", shownFrames))
            return;
        if (shown->mMachines.empty()) {
            catalogues = MachineKinds::LoadCatalogues();
            Kite::gCakesConfig = Kite::CakesConfig();
            shown->mMachines = MachineKinds::MakeGoldenMachines(5, 245, 100);
            app.Capture("row");
        }
    };
    app.RunToTheEnd();
    screens->SetScreenFactory(nullptr);
    MachineKinds::ClearCatalogues();
    EXPECT_TRUE(catalogues);
    const auto shot = app.mShots.find("row");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the machines";
    TestSupport::ExpectMatchesGolden(*shot->second, "machines/row.png");
}

} // namespace
