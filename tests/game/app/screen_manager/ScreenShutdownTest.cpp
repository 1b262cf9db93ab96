// Closing the window while screens are being prepared, and a start that fails after the
// main menu was prepared: the program ends, with no worker left writing to a deleted screen.
#include "tests/game/app/startup/StartupRoots.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/HangGuard.h"

#include "game/app/ImageManager.h"
#include "game/app/ScreenManager.h"
#include "game/screens/MainMenu.h"
#include "game/screens/PlaceholderScreen.h"
#include "platform/events/WindowMessages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

using TestSupport::GameTestApplication;

// A screen whose preparation loads pictures until the image manager answers null, which it
// does once the game is shutting down.
class PictureLoadingScreen : public Kite::PlaceholderScreen
{
public:
    explicit PictureLoadingScreen(std::atomic<int>& loads)
        : PlaceholderScreen("PictureLoadingScreen", Kite::Color(0, 0, 0)), mLoads(loads)
    {
    }
    void LoadResources(const std::string& screenName, const std::string& areaName) override
    {
        PlaceholderScreen::LoadResources(screenName, areaName);
        Kite::ImageManager* images = Kite::ImageManager::Instance();
        for (int n = 0; n < 100000; ++n) {
            if (images->LoadImage("Images/Game/coin", "COIN_" + std::to_string(n), false) ==
                nullptr)
                return;
            ++mLoads;
        }
    }

private:
    std::atomic<int>& mLoads;
};

class ScreenShutdownThreads : public ::testing::Test
{
protected:
    void TearDown() override { Kite::ScreenManager::Instance()->SetScreenFactory(nullptr); }
};

TEST_F(ScreenShutdownThreads, AWindowCloseDuringASwitchEndsTheProgram)
{
    GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    std::atomic<int> loads{0};
    screens->SetScreenFactory([&loads](Kite::ScreenKind kind) -> Kite::Screen* {
        return kind == 3 ? new PictureLoadingScreen(loads) : nullptr;
    });
    bool requested = false;
    bool closed = false;
    app.mOnUpdate = [&] {
        if (!requested && dynamic_cast<Kite::MainMenu*>(screens->GetCurrentScreen()) != nullptr) {
            requested = true;
            screens->RequestScreen(3);
        } else if (requested && !closed && loads > 2) {
            closed = true;
            app.mPump.PostMessage({app.mMainWindow, Platform::WM_CLOSE, 0, 0});
        }
    };
    {
        TestSupport::HangGuard guard("the game closed during a switch");
        app.Init();
        app.Start();
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(app.mShutdown);
    EXPECT_EQ(screens->GetCurrentScreen(), nullptr) << "closed between two screens";
    ASSERT_NE(screens->GetNewScreen(), nullptr);
    EXPECT_EQ(screens->mBuildingKind, 3);
}

TEST_F(ScreenShutdownThreads, AWindowCloseWhileTheMainMenuIsPreparedEndsTheProgram)
{
    GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    app.HoldStep(5);
    bool posted = false;
    app.mOnUpdate = [&] {
        if (!posted && app.IsHolding()) {
            posted = true;
            app.mPump.PostMessage({app.mMainWindow, Platform::WM_CLOSE, 0, 0});
        }
    };
    {
        TestSupport::HangGuard guard("the game closed during loader step 5");
        app.Init();
        app.Start();
    }
    EXPECT_TRUE(posted);
    EXPECT_TRUE(app.mShutdown);
    EXPECT_EQ(Kite::ScreenManager::Instance()->GetCurrentScreen(), nullptr);
}

// The group "Game" loads after the loader has prepared the main menu; its failure ends the
// program with exit code 1 before the menu is shown, and the menu still goes cleanly.
TEST(ScreenStartup, AFailedGameGroupAfterTheMainMenuWasPreparedExitsCleanly)
{
    TestSupport::TempFolder folder;
    StartupTests::LayOutRoot(folder.Path());
    StartupTests::fs::remove(StartupTests::fs::path(folder.Path()) / "Images" / "Game" /
                             "coin.png");
    const TestSupport::ChildResult run = StartupTests::RunProgramOn(folder.Path());
    ASSERT_TRUE(run.mFinished) << run.mOutput;
    EXPECT_EQ(run.mExitCode, 1) << run.mOutput;
    EXPECT_NE(run.mOutput.find("Failed to load image: Images/Game/coin"), std::string::npos)
        << run.mOutput;
    EXPECT_EQ(run.mOutput.find("Sanitizer"), std::string::npos) << run.mOutput;
    EXPECT_EQ(run.mOutput.find("runtime error"), std::string::npos) << run.mOutput;
}

} // namespace
