// The game in a real window under the X server, its updates driven by the fake clock, with two
// labelled test screens made through the screen factory: the veil the fader lays over the
// screen while the window has lost the focus, and a slow load of the second screen with its
// loading picture and the circle reveal that follows. The pictures are read back from the X
// server and compared with goldens checked by eye.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ScriptedWindowGame.h"

#include "framework/app/Random.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/LoadingAnimation.h"
#include "game/app/ScreenManager.h"
#include "game/app/Transitions.h"
#include "game/screenbase/Fader.h"
#include "game/screens/PlaceholderScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A flat screen with its label; the second one's loading waits at a latch.
class LabelledScreen : public Kite::PlaceholderScreen
{
public:
    LabelledScreen(const std::string& label, const Kite::Color& color, ScreenTests::Latch* latch)
        : PlaceholderScreen(label, color), mLatch(latch)
    {
    }
    void LoadResources(const std::string& screenName, const std::string& areaName) override
    {
        if (mLatch != nullptr)
            mLatch->Wait();
        PlaceholderScreen::LoadResources(screenName, areaName);
    }

private:
    ScreenTests::Latch* mLatch;
};

// The steps of the test, one after the other, each ending when it answers true.
// A focus event is sent only in the update after a picture was taken: its handling updates
// the widgets once more before the next drawing.
enum class Step
{
    Settle,
    LoseFocus,
    FocusLost,
    Veiled,
    RegainFocus,
    FocusBack,
    Unveiled,
    StartLoad,
    SlowLoad,
    Loading,
    Loaded,
    Entry,
    Done,
};

TEST(TransitionWindow, TheVeilTheLoadingPictureAndTheCircleReveal)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    ScreenTests::Latch latch;
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    screens->SetScreenFactory([&latch](Kite::ScreenKind kind) -> Kite::Screen* {
        if (kind == Kite::kScreenMainMenu)
            return new LabelledScreen("TEST SCREEN ONE", Kite::Color(176, 214, 240), nullptr);
        if (kind == Kite::kScreenShop)
            return new LabelledScreen("TEST SCREEN TWO", Kite::Color(246, 200, 150), &latch);
        return nullptr;
    });

    TestSupport::ScriptedWindowGame app;
    Step step = Step::Settle;
    int counted = 0;
    int activeAt = -1;
    int entryType = -1;
    auto current = [&]() -> Kite::PlaceholderScreen* {
        return dynamic_cast<LabelledScreen*>(screens->GetCurrentScreen());
    };
    auto idle = [&] {
        return screens->mBuildingKind == Kite::kScreenKindNone &&
               screens->mPendingKind == Kite::kScreenKindNone &&
               screens->GetNewScreen() == nullptr && Kite::gLoadingAnimation == nullptr;
    };
    app.mScript = [&] {
        // The subject is the switch between the test's screens, not the title before them.
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 20000)
            return app.Fail("the script stopped in step " + std::to_string(int(step)));
        Kite::PlaceholderScreen* screen = current();
        switch (step) {
        case Step::Settle:
            // Screen one live, its entry over, the window focused and the veil gone.
            if (screen == nullptr || screen->GetClassName() != "TEST SCREEN ONE" || !idle() ||
                screen->mTransition != nullptr)
                return;
            if (counted == 0)
                app.PushFocus(true);
            if (++counted < 100 || !app.mActive || !screen->mFader->IsDone())
                return;
            app.Capture("A");
            step = Step::LoseFocus;
            return;
        case Step::LoseFocus:
            app.PushFocus(false);
            step = Step::FocusLost;
            return;
        case Step::FocusLost:
            if (app.mActive)
                return;
            counted = 1;
            step = Step::Veiled;
            return;
        case Step::Veiled:
            if (++counted < 82)
                return;
            app.Capture("veil");
            step = Step::RegainFocus;
            return;
        case Step::RegainFocus:
            app.PushFocus(true);
            step = Step::FocusBack;
            return;
        case Step::FocusBack:
            if (!app.mActive)
                return;
            counted = 1;
            step = Step::Unveiled;
            return;
        case Step::Unveiled:
            if (++counted < 82)
                return;
            app.Capture("A again");
            step = Step::StartLoad;
            return;
        case Step::StartLoad:
            app.SetTransitionsEnabled(true);
            screens->RequestScreen(Kite::kScreenShop);
            step = Step::SlowLoad;
            return;
        case Step::SlowLoad: {
            Kite::LoadingAnimation* animation = Kite::gLoadingAnimation;
            if (animation == nullptr || !animation->mLoading)
                return;
            // The update before the first that saw the worker's flag: the reveal delay has
            // counted every update since.
            activeAt = animation->mUpdateCount - animation->mRevealDelay.mCounter;
            step = Step::Loading;
            return;
        }
        case Step::Loading: {
            Kite::LoadingAnimation* animation = Kite::gLoadingAnimation;
            if (animation == nullptr)
                return app.Fail("the loading picture went before the load ended");
            const int since = animation->mUpdateCount - activeAt;
            if (since == 49)
                app.Capture("A at 49");
            if ((since == 49 && animation->mRevealed) || (since == 50 && !animation->mRevealed))
                return app.Fail("the loading picture was not revealed at update 50");
            if (since < 100)
                return;
            app.Capture("loading at 100");
            ScreenTests::SeedForTheOutwardCircle();
            latch.Open();
            step = Step::Loaded;
            return;
        }
        case Step::Loaded:
            if (screen == nullptr || screen->GetClassName() != "TEST SCREEN TWO")
                return;
            if (screen->mTransition == nullptr)
                return app.Fail("screen two came without an entry transition");
            entryType = screen->mTransition->GetType();
            step = Step::Entry;
            [[fallthrough]];
        case Step::Entry:
            if (screen->mTransition == nullptr || screen->mTransition->mUpdateCount < 60)
                return;
            app.Capture("entry at 60");
            step = Step::Done;
            return;
        case Step::Done:
            app.QuitNow();
            return;
        }
    };
    app.RunToTheEnd();
    screens->SetScreenFactory(nullptr);
    latch.Open();
    EXPECT_EQ(step, Step::Done);
    EXPECT_EQ(entryType, 16);
    // The picture, its golden and the tolerance per channel: the loading picture shows the
    // snapshot of screen one through a blit, whose blend rounds full intensity down a step.
    // It comes first, so that a regeneration of the goldens keeps screen one's own picture.
    const std::vector<std::tuple<std::string, std::string, int>> goldens = {
        {"A at 49", "transitions/window_screen_one.png", 1},
        {"A", "transitions/window_screen_one.png", 0},
        {"veil", "transitions/window_veil.png", 0},
        {"A again", "transitions/window_screen_one.png", 0},
        {"loading at 100", "transitions/window_loading.png", 0},
        {"entry at 60", "transitions/window_entry_circle.png", 0},
    };
    for (const auto& [shot, golden, tolerance] : goldens) {
        SCOPED_TRACE(shot);
        auto found = app.mShots.find(shot);
        ASSERT_NE(found, app.mShots.end()) << "no picture";
        if (tolerance == 0)
            TestSupport::ExpectMatchesGolden(*found->second, golden);
        else
            TestSupport::ExpectMatchesGoldenWithin(*found->second, golden, tolerance, 0.0);
    }
}

} // namespace
