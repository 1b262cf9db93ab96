// The main menu in a real window under the X server, on the built data root with a save of
// one profile and the effects off: the title handed over and gone, the main layer once its
// title panel has faded in, and a real click on the player panel's button that switches to
// the player layer; both pictures read back from the X server against their goldens.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/MainMenuWindow.h"
#include "tests/support/ScriptedWindowGame.h"

#include "framework/graphics/Point.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/screens/MainMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

enum class Step
{
    Menu,
    MainLayer,
    Click,
    Players,
    Done,
};

// A corner of the backdrop with no button: the pointer waits there for a picture, since a
// hovered button looks different.
constexpr int kRestX = 790;
constexpr int kRestY = 590;
// Frames drawn on a still menu before its picture, so that the window shows what was drawn.
constexpr int kStillFrames = 5;

// No switch, wipe or fade under way, and the pointer at rest.
bool IsStill(TestSupport::ScriptedWindowGame& app, const Kite::MainMenu& menu)
{
    const Kite::Point pointer = app.GetWidgetManager()->GetLastMousePosition();
    return TestSupport::MainMenuIsStill(menu) && pointer.mX == kRestX && pointer.mY == kRestY;
}

TEST(MainMenuWindow, TheMainLayerAndAClickOnThePanelButtonToThePlayers)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    TestSupport::ScriptedWindowGame app;
    app.WriteProfileSave("Mia", false);

    Step step = Step::Menu;
    int still = 0;
    bool titleGone = false;
    int flowState = -1;
    int panelX = 0;
    int panelY = 0;
    auto idle = [&] {
        return screens->mBuildingKind == Kite::kScreenKindNone &&
               screens->mPendingKind == Kite::kScreenKindNone && screens->GetNewScreen() == nullptr;
    };
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 30000)
            return app.Fail("the script stopped in step " + std::to_string(int(step)));
        auto* menu = dynamic_cast<Kite::MainMenu*>(screens->GetCurrentScreen());
        switch (step) {
        case Step::Menu:
            if (menu == nullptr || !idle() || menu->mTransition != nullptr)
                return;
            // No window manager gives the window the focus under Xvfb.
            app.PushFocus(true);
            app.MoveTo(kRestX, kRestY);
            titleGone = app.GetTitleScreen() == nullptr;
            flowState = Kite::ScreenFlow::Instance()->mCurrent;
            if (menu->mPanelButton == nullptr)
                return app.Fail("no panel button");
            panelX = menu->mPanelButton->mX + menu->mPanelButton->mWidth / 2;
            panelY = menu->mPanelButton->mY + menu->mPanelButton->mHeight / 2;
            step = Step::MainLayer;
            return;
        case Step::MainLayer:
            if (menu == nullptr || !IsStill(app, *menu) || ++still < kStillFrames)
                return;
            if (menu->mCurrentLayer != 0)
                return app.Fail("the menu opened layer " + std::to_string(menu->mCurrentLayer));
            app.Capture("layer0");
            step = Step::Click;
            return;
        case Step::Click:
            app.ClickAt(panelX, panelY);
            still = 0;
            step = Step::Players;
            return;
        case Step::Players:
            if (menu == nullptr || menu->mCurrentLayer != 3)
                return;
            if (still == 0) {
                // The click's pointer rests where the panel button was.
                app.MoveTo(kRestX, kRestY);
                still = 1;
                return;
            }
            if (!IsStill(app, *menu))
                return;
            if (++still < kStillFrames)
                return;
            app.Capture("players");
            step = Step::Done;
            return;
        case Step::Done:
            app.QuitNow();
            return;
        }
    };
    // The start and a few hundred drawn frames: a bound for a hang on a busy machine.
    app.RunToTheEnd();
    EXPECT_EQ(step, Step::Done);
    EXPECT_TRUE(titleGone) << "the title was not handed over";
    EXPECT_EQ(flowState, 0);
    ASSERT_EQ(app.mShots.count("layer0"), 1u) << "no picture of the main layer";
    ASSERT_EQ(app.mShots.count("players"), 1u) << "no picture of the player layer";
    TestSupport::ExpectMatchesGolden(*app.mShots["layer0"], "screens/mainmenu_layer0.png");
    TestSupport::ExpectMatchesGolden(*app.mShots["players"], "screens/mainmenu_players.png");
}

} // namespace
