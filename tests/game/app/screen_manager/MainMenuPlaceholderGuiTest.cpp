// The game in a real window under the X server: the title hands over, the main menu prepared
// by the loader is shown with the title gone, and the window's picture, read back from the X
// server, is the main menu's placeholder.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/HangGuard.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/WindowDisplay.h"
#include "tests/support/XScreenshot.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"
#include "game/screens/MainMenu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

// The game on the system's window, events and display, with its settings in memory: 2D
// drawing without the 3D test, so that the picture is the same on every machine.
class GameWindowApplication : public TestSupport::GameTestEnvironment, public Kite::GameApp
{
public:
    GameWindowApplication() : GameTestEnvironment(DULCETTA3_BUILT_DATA_ROOT)
    {
        SetSettingsStore(&mSettings);
        mWindowed = true;
        mAutoDetect3D = false;
        WriteRegistryInt("Is3D", 0);
    }

    bool DrawDirty() override
    {
        if (!GameApp::DrawDirty())
            return false;
        auto* menu =
            dynamic_cast<Kite::MainMenu*>(Kite::ScreenManager::Instance()->GetCurrentScreen());
        // A few frames after the menu came, so that the window shows what was drawn.
        if (menu != nullptr && mTitleScreen == nullptr && ++mFramesWithMenu == 3) {
            mShot = TestSupport::CaptureWindow(mMainWindow);
            mFlowState = Kite::ScreenFlow::Instance()->mCurrent;
            QuitNow(); // the live screen would ask first; this is its yes
        }
        return true;
    }

    std::unique_ptr<Kite::MemoryImage> mShot;
    int mFlowState = -1;

protected:
    std::unique_ptr<Kite::DisplayInterface> CreateDisplayInterface() override
    {
        return std::make_unique<TestSupport::WindowDisplay>();
    }

private:
    TestSupport::MemorySettingsStore mSettings;
    int mFramesWithMenu = 0;
};

TEST(MainMenuPlaceholderWindow, TheTitleHandsOverToTheMainMenu)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    GameWindowApplication app;
    {
        TestSupport::HangGuard guard("the game in its window");
        app.Init();
        ASSERT_FALSE(app.mShutdown);
        app.Start();
    }
    EXPECT_EQ(app.GetTitleScreen(), nullptr);
    EXPECT_EQ(app.mFlowState, 0);
    ASSERT_NE(app.mShot, nullptr) << "no picture of the main menu";
    TestSupport::ExpectMatchesGolden(*app.mShot, "screens/mainmenu_placeholder.png");
}

} // namespace
