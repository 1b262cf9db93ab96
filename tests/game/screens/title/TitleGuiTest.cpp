// The title in the game's real window under the X server, on the sample data with a fake
// clock and a scripted loading progress: the splashes run undrawn, then the run is held at fixed
// updates of the intro and the window's picture, read back from the X server, is compared with the
// goldens of the shine (state 1) and of the loading dots stopped at nine (state 2); run on past the
// hand-over, the main menu of the saved profile (the effects off) shows its main layer with the
// title gone.
#include "tests/support/FakeClock.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/HangGuard.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/ProfileSave.h"
#include "tests/support/ScriptedWindowGame.h"
#include "tests/support/WindowDisplay.h"
#include "tests/support/XScreenshot.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ScreenManager.h"
#include "game/app/TitleScreen.h"
#include "game/screens/MainMenu.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Intro updates (counted from the update that took the last splash away) at which the run is
// held for a picture: state 1 with its shine half turned, and state 2 with nine dots shown.
constexpr int kShineUpdate = 216;
constexpr int kDotsUpdate = 360;
// A corner of the main menu's backdrop without a button, where the pointer waits for the menu's
// picture.
constexpr int kRestX = 790;
constexpr int kRestY = 590;

// The game on the system's window, events and display, with its settings in memory: 2D
// drawing without the 3D test and a refresh rate of 100 Hz, so that every update moves the
// intro by one whole step and the pictures are the same on every machine.
class TitleWindowApplication : public TestSupport::PrivateDataFolder,
                               public TestSupport::GameTestEnvironment,
                               public Kite::GameApp
{
public:
    TitleWindowApplication() : GameTestEnvironment(DULCETTA3_BUILT_DATA_ROOT)
    {
        SetSettingsStore(&mSettings);
        mWindowed = true;
        mAutoDetect3D = false;
        WriteRegistryInt("Is3D", 0);
    }

    // Half the loading until the dots' picture is taken, then the real progress.
    double GetLoadingProgress() override
    {
        const double real = GameApp::GetLoadingProgress();
        return mHoldProgress ? std::min(real, 0.5) : real;
    }

    void UpdateTick() override
    {
        GameApp::UpdateTick();
        Kite::TitleScreen* title = mTitleScreen;
        if (title == nullptr || !title->GetSplashes().empty())
            return;
        ++mIntroUpdates;
        if (mIntroUpdates == kShineUpdate || mIntroUpdates == kDotsUpdate) {
            // Held here: nothing updates until the picture is taken, which the next frame
            // does.
            mPaused = true;
            title->MarkDirty();
            mStateAtHold = title->GetState();
            mDotsAtHold = title->GetDotsShown();
        }
    }

    bool DrawDirty() override
    {
        // The splashes' frames are not drawn: they are many, and no picture is taken of them.
        if (mTitleScreen != nullptr && !mTitleScreen->GetSplashes().empty()) {
            mHasPendingDraw = false;
            mLastDrawSkipped = true;
            return false;
        }
        const bool drawn = GameApp::DrawDirty();
        if (mPaused && drawn) {
            auto& shot = mIntroUpdates == kShineUpdate ? mShine : mDots;
            shot = Capture();
            if (mIntroUpdates == kShineUpdate)
                mShineState = mStateAtHold;
            else {
                mDotsState = mStateAtHold;
                mDotsCount = mDotsAtHold;
                mHoldProgress = false;
            }
            mPaused = false;
        }
        auto* menu =
            dynamic_cast<Kite::MainMenu*>(Kite::ScreenManager::Instance()->GetCurrentScreen());
        // The menu's picture is taken as its own window test takes it: the window active and
        // the pointer away from the buttons, whose hovered look differs.
        if (menu != nullptr && mTitleScreen == nullptr && !mMenuPrepared) {
            mMenuPrepared = true;
            TestSupport::PushWindowFocus(mMainWindow, true);
            TestSupport::RunPointerCommand(mMainWindow, kRestX, kRestY, "");
        }
        const Kite::Point pointer = mWidgetManager->GetLastMousePosition();
        // A few frames after the menu's entry and its title panel's fade-in ended, so that the
        // window shows what was drawn.
        const bool menuStill = menu != nullptr && menu->mTransition == nullptr &&
                               menu->mEnteringPanel == nullptr && menu->mLeavingPanel == nullptr &&
                               pointer.mX == kRestX && pointer.mY == kRestY;
        if (drawn && menuStill && mTitleScreen == nullptr && ++mFramesWithMenu == 3) {
            mMenu = Capture();
            QuitNow(); // the live screen would ask first; this is its yes
        }
        return drawn;
    }

    std::unique_ptr<Kite::MemoryImage> mShine;
    std::unique_ptr<Kite::MemoryImage> mDots;
    std::unique_ptr<Kite::MemoryImage> mMenu;
    int mShineState = -1;
    int mDotsState = -1;
    int mDotsCount = -1;

protected:
    std::unique_ptr<Kite::DisplayInterface> CreateDisplayInterface() override
    {
        return std::make_unique<TestSupport::WindowDisplay>();
    }

private:
    std::unique_ptr<Kite::MemoryImage> Capture() { return TestSupport::CaptureWindow(mMainWindow); }

    TestSupport::MemorySettingsStore mSettings;
    std::atomic<bool> mHoldProgress{true};
    int mIntroUpdates = 0;
    int mStateAtHold = -1;
    int mDotsAtHold = -1;
    int mFramesWithMenu = 0;
    bool mMenuPrepared = false;
};

TEST(TitleWindow, TheTitleShinesShowsNineDotsAtHalfTheLoadingAndFadesIntoTheMainMenu)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    TestSupport::FakeClock clock;
    TestSupport::ScopedClock useClock(clock);
    TitleWindowApplication app;
    // The menu's picture is the one of its own window test: one profile, the effects off.
    ASSERT_TRUE(TestSupport::WriteProfileSave("Mia", false));
    {
        // A bound for a hang, not a speed target: about a thousand frames are drawn.
        TestSupport::HangGuard guard("the title in its window");
        app.Init();
        ASSERT_FALSE(app.mShutdown);
        app.mRefreshRate = 100;
        app.Start();
    }
    EXPECT_EQ(app.mShineState, 1);
    EXPECT_EQ(app.mDotsState, 2);
    EXPECT_EQ(app.mDotsCount, 9);
    ASSERT_NE(app.mShine, nullptr) << "no picture of the shine";
    ASSERT_NE(app.mDots, nullptr) << "no picture of the dots";
    ASSERT_NE(app.mMenu, nullptr) << "no picture of the main menu";
    TestSupport::ExpectMatchesGolden(*app.mShine, "screens/title_shine.png");
    TestSupport::ExpectMatchesGolden(*app.mDots, "screens/title_nine_dots.png");
    EXPECT_EQ(app.GetTitleScreen(), nullptr);
    TestSupport::ExpectMatchesGolden(*app.mMenu, "screens/mainmenu_layer0.png");
}

} // namespace
