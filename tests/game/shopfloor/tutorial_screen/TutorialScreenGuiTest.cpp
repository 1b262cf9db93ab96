// The first lesson in the game's real window, requested as the flow requests it for a new
// player on the sample tutorial level: the first hint window once it has zoomed in, with its
// arrow and the skip button, read back from the X server against its golden; then a real
// click on the skip button fades out to the career flow's next screen, the shop day. The
// heroine's outfits are left out of the root, so that no frame depends on her idle timing.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"
#include "tests/support/TempFolder.h"

#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/app/Transitions.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/shopfloor/GameTutorialScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The picture is taken this many updates after the lesson became the current screen: the
// first window has opened and zoomed in by then.
constexpr int kShotUpdate = 120;

// The sample root as the build lays it (the sample content and what the generators wrote),
// without the outfits.
void LayOutLessonRoot(const fs::path& root)
{
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::create_directories(root);
    fs::copy(DULCETTA3_DATA_SOURCE, root, options);
    fs::copy(DULCETTA3_GENERATED_DATA, root, options);
    fs::remove_all(root / "Resources/Tamsel/Apron");
    fs::remove_all(root / "Resources/Tamsel/Casual");
}

TEST(TutorialScreenWindow, TheFirstHintShowsAndTheSkipButtonLeavesForTheDay)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    TestSupport::TempFolder folder;
    const fs::path root = fs::path(folder.Path()) / "root";
    LayOutLessonRoot(root);

    TestSupport::ScriptedWindowGame app(root.string());
    bool requested = false;
    bool clicked = false;
    bool fadedOut = false;
    bool done = false;
    int shownAt = -1;
    int flowState = -1;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 60000)
            return app.Fail("the lesson did not lead on to the day");
        if (done)
            return app.QuitNow();
        if (!app.mLoaded || !TestSupport::ScreensSettled())
            return;
        Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
        if (!requested) {
            requested = true;
            TestSupport::RequestFirstLesson("Dana");
            return;
        }
        Kite::ManagedScreen* current = screens->GetCurrentScreen();
        auto* lesson = dynamic_cast<Kite::GameTutorialScreen*>(current);
        if (!clicked) {
            if (lesson == nullptr)
                return;
            if (shownAt < 0)
                shownAt = app.mUpdateCount;
            const int shown = app.mUpdateCount - shownAt;
            if (shown == kShotUpdate) {
                const auto window = lesson->mTutorialWindows.find(0);
                if (window == lesson->mTutorialWindows.end() || !window->second ||
                    window->second->mZoomingIn)
                    return app.Fail("the first hint window is not shown");
                app.Capture("first_hint");
            } else if (shown > kShotUpdate && app.mShots.count("first_hint") != 0) {
                app.ClickAt(720, 575);
                clicked = true;
            }
            return;
        }
        if (lesson != nullptr) {
            fadedOut = fadedOut || lesson->mFadeOut != nullptr;
            return;
        }
        if (dynamic_cast<Kite::GameScreen*>(current) != nullptr) {
            flowState = Kite::ScreenFlow::Instance()->mCurrent;
            done = true;
        }
    };
    app.RunToTheEnd();
    const auto shot = app.mShots.find("first_hint");
    ASSERT_NE(shot, app.mShots.end()) << "no picture of the first hint";
    TestSupport::ExpectMatchesGolden(*shot->second, "tutorial/first_hint.png");
    EXPECT_TRUE(fadedOut) << "the skip button started no fade-out";
    EXPECT_TRUE(done) << "the day did not follow the lesson";
    EXPECT_EQ(flowState, 10);
}

} // namespace
