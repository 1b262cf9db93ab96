// The closet in a real window under the X server, on the built data root with the save of a
// profile that has seen the closet before, owns the story trophy and has visited the first
// location: real clicks on the main menu's extras button and on the extras layer's closet
// button open it on the outfit of "Sweetville", a real click on the next button pages its
// drawer (one outfit: it stays), and with the pointer moved off the buttons the window, read
// back from the X server, matches its golden.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/MainMenuWindow.h"
#include "tests/support/ProfileSave.h"
#include "tests/support/ScriptedWindowGame.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/screens/ClosetScreen.h"
#include "game/screens/MainMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr const char* kSave = DULCETTA3_SOURCE_DIR "/tests/fixtures/closet/ClosetSave.xml";
constexpr int kExtrasLayer = 8;
// Updates of the closet, its entry transition over, before and after the click on next.
constexpr int kClosetUpdates = 120;
constexpr int kAfterNextUpdates = 60;

enum class Step
{
    Menu,
    ClickExtras,
    Extras,
    ClickCloset,
    Closet,
    ClickNext,
    MoveAway,
    Shown,
    Done,
};

TEST(ClosetWindow, TheExtrasButtonsOpenTheClosetAndNextPagesItsDrawer)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    TestSupport::ScriptedWindowGame app;
    ASSERT_TRUE(TestSupport::WriteFixtureSave(kSave));

    Step step = Step::Menu;
    int waited = 0;
    int x = 0;
    int y = 0;
    std::string shownAfterNext;
    auto idle = [&] {
        return screens->mBuildingKind == Kite::kScreenKindNone &&
               screens->mPendingKind == Kite::kScreenKindNone && screens->GetNewScreen() == nullptr;
    };
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 60000)
            return app.Fail("the script stopped in step " + std::to_string(int(step)));
        Kite::ManagedScreen* current = screens->GetCurrentScreen();
        auto* menu = dynamic_cast<Kite::MainMenu*>(current);
        auto* closet = dynamic_cast<Kite::ClosetScreen*>(current);
        switch (step) {
        case Step::Menu:
            if (menu == nullptr || !idle() || !TestSupport::MainMenuIsStill(*menu) ||
                app.GetTitleScreen() != nullptr)
                return;
            // No window manager gives the window the focus under Xvfb.
            app.PushFocus(true);
            if (!TestSupport::MainMenuButtonCentre(
                    *menu, Kite::MainMenu::kActionMenuBase + kExtrasLayer, x, y))
                return app.Fail("no extras button");
            step = Step::ClickExtras;
            return;
        case Step::ClickExtras:
            app.ClickAt(x, y);
            step = Step::Extras;
            return;
        case Step::Extras:
            if (menu == nullptr || menu->mCurrentLayer != kExtrasLayer ||
                !TestSupport::MainMenuIsStill(*menu))
                return;
            if (!TestSupport::MainMenuButtonCentre(*menu, Kite::MainMenu::kActionOpenCloset, x, y))
                return app.Fail("no closet button");
            step = Step::ClickCloset;
            return;
        case Step::ClickCloset:
            app.ClickAt(x, y);
            step = Step::Closet;
            return;
        case Step::Closet:
            if (closet == nullptr || !idle() || closet->mTransition != nullptr)
                return;
            if (++waited < kClosetUpdates)
                return;
            if (!closet->IsClosetLoaded() || closet->mNextButton == nullptr)
                return app.Fail("the closet did not load");
            x = closet->mNextButton->mX + closet->mNextButton->mWidth / 2;
            y = closet->mNextButton->mY + closet->mNextButton->mHeight / 2;
            step = Step::ClickNext;
            return;
        case Step::ClickNext:
            app.ClickAt(x, y);
            waited = 0;
            step = Step::MoveAway;
            return;
        case Step::MoveAway:
            if (closet == nullptr || ++waited < kAfterNextUpdates)
                return;
            shownAfterNext = closet->mShownOutfit;
            // The click landed on the next button, which the pointer is still over.
            if (!closet->mNextButton->mIsOver)
                return app.Fail("the pointer is not over the next button");
            // Off the buttons and the drawers, over the wardrobe's top.
            app.MoveTo(400, 40);
            waited = 0;
            step = Step::Shown;
            return;
        case Step::Shown:
            if (closet == nullptr || ++waited < kAfterNextUpdates)
                return;
            app.Capture("closet");
            step = Step::Done;
            return;
        case Step::Done:
            app.QuitNow();
            return;
        }
    };
    app.RunToTheEnd();
    EXPECT_EQ(step, Step::Done);
    EXPECT_EQ(shownAfterNext, "Sweetville");
    ASSERT_EQ(app.mShots.count("closet"), 1u) << "no picture of the closet";
    TestSupport::ExpectMatchesGolden(*app.mShots["closet"], "screens/closet.png");
}

} // namespace
