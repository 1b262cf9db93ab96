// The comics gallery in a real window under the X server, on the built data root with the save
// of a profile that has unlocked one comic of the second location: real clicks on the main
// menu's extras button and on the extras layer's gallery button open it, and after a fixed
// number of updates the window, read back from the X server, matches its golden.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/MainMenuWindow.h"
#include "tests/support/ProfileSave.h"
#include "tests/support/ScriptedWindowGame.h"

#include "framework/app/Random.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/ScreenManager.h"
#include "game/screens/Gallery.h"
#include "game/screens/MainMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr const char* kSave = DULCETTA3_SOURCE_DIR "/tests/fixtures/main_menu/CompletedCareer.xml";
constexpr int kExtrasLayer = 8;
// Updates of the gallery, its entry transition over, before its picture.
constexpr int kGalleryUpdates = 120;

enum class Step
{
    Menu,
    ClickExtras,
    Extras,
    ClickGallery,
    Gallery,
    Done,
};

TEST(GalleryWindow, TheExtrasButtonsOpenTheGalleryWithTheOneComic)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    TestSupport::ScriptedWindowGame app;
    ASSERT_TRUE(TestSupport::WriteFixtureSave(kSave));

    Step step = Step::Menu;
    int galleryUpdates = 0;
    int x = 0;
    int y = 0;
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
            if (!TestSupport::MainMenuButtonCentre(*menu, Kite::MainMenu::kActionOpenGallery, x, y))
                return app.Fail("no gallery button");
            step = Step::ClickGallery;
            return;
        case Step::ClickGallery:
            // The floating pictures start from the draws after this seed.
            Kite::SRand(1);
            app.ClickAt(x, y);
            step = Step::Gallery;
            return;
        case Step::Gallery: {
            auto* gallery = dynamic_cast<Kite::Gallery*>(current);
            if (gallery == nullptr || !idle() || gallery->mTransition != nullptr)
                return;
            // The pointer stays where the gallery button was, over the background: the first
            // location shows nothing.
            if (++galleryUpdates < kGalleryUpdates)
                return;
            app.Capture("gallery");
            step = Step::Done;
            return;
        }
        case Step::Done:
            app.QuitNow();
            return;
        }
    };
    app.RunToTheEnd();
    EXPECT_EQ(step, Step::Done);
    ASSERT_EQ(app.mShots.count("gallery"), 1u) << "no picture of the gallery";
    TestSupport::ExpectMatchesGolden(*app.mShots["gallery"], "screens/gallery_one_comic.png");
}

} // namespace
