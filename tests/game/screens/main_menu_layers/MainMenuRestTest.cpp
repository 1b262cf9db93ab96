// The main menu of a returning player at rest, no dialog open: the widget manager draws it
// again only where its picture changes (the heroine's frames and bob, the sparkles), never
// whole, and what the parts drawn again leave on the screen is what a whole drawing gives.
#include "tests/game/screens/main_menu_layers/MainMenuFixture.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class MainMenuRestTest : public MainMenuTests::MainMenuTest
{
protected:
    // Updates and draws what they marked, `updates` times; counts the drawings.
    int Run(int updates)
    {
        Kite::WidgetManager* manager = mApp.GetWidgetManager();
        int drawings = 0;
        for (int n = 0; n < updates; ++n) {
            Tick();
            if (!manager->DrawScreen())
                continue;
            ++drawings;
            Kite::Rect drawn;
            EXPECT_TRUE(manager->GetDrawnArea(drawn)) << "update " << n << ": drawn whole";
        }
        return drawings;
    }

    // The menu of the returning player "Mia", once its buttons have wiped in and it was drawn
    // whole, held for 500 updates; the drawings it made meanwhile (-1 when it did not open).
    int HoldMenu(bool effects)
    {
        Kite::MainMenu* menu = OpenMenu(effects, {"Mia"});
        if (menu == nullptr || menu->mNewPlayerDialog)
            return -1;
        Settle(menu);
        for (int n = 0; n < 300; ++n)
            Tick();
        Kite::WidgetManager* manager = mApp.GetWidgetManager();
        manager->MarkAllDirty();
        manager->DrawScreen();
        return Run(500);
    }

    // The screen's pixels that differ from a whole drawing of it.
    int DifferingFromAWholeDrawing()
    {
        Kite::WidgetManager* manager = mApp.GetWidgetManager();
        auto* screen = dynamic_cast<Kite::MemoryImage*>(manager->mImage);
        if (screen == nullptr)
            return -1;
        const size_t pixels = static_cast<size_t>(screen->mWidth) * screen->mHeight;
        const std::vector<uint32_t> parts(screen->GetBits(), screen->GetBits() + pixels);
        manager->MarkAllDirty();
        manager->DrawScreen();
        int differing = 0;
        for (size_t i = 0; i < pixels; ++i)
            differing += parts[i] != screen->GetBits()[i] ? 1 : 0;
        return differing;
    }
};

} // namespace

TEST_F(MainMenuRestTest, WithTheEffectsOnOnlyTheHeroineAndTheSparklesAreDrawnAgain)
{
    const int drawings = HoldMenu(true);
    // The heroine plays her idle frames: drawn again, in parts, now and then.
    EXPECT_GT(drawings, 0);
    EXPECT_LT(drawings, 250) << "the menu was drawn at most updates";
    EXPECT_EQ(DifferingFromAWholeDrawing(), 0);
}

TEST_F(MainMenuRestTest, WithTheEffectsOffNothingIsDrawnAgain)
{
    EXPECT_EQ(HoldMenu(false), 0);
    EXPECT_EQ(DifferingFromAWholeDrawing(), 0);
}
