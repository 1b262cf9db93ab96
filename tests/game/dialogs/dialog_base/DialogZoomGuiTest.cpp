// The game in a real window under the X server: a plain test screen opens a dialog with every
// element kind, and the window's picture, read back from the X server, shows it half way
// through its zoom and then open. The dialog takes one update per drawn frame. Once on the
// game's own display, whose screen has a surface, and once on the window display, whose screen
// is a plain memory image: the zoom's faded stretch must show on both.
#include "tests/support/GameTestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/HangGuard.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/ScriptedWindowGame.h"
#include "tests/support/TestScreen.h"
#include "tests/support/XScreenshot.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ScreenManager.h"
#include "game/app/TitleScreen.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/DialogHandle.h"
#include "platform/display/DisplaySystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A dialog that moves on only when the test lets it, one update at a time.
class SteppedDialog : public Kite::DU3Dialog
{
public:
    using DU3Dialog::DU3Dialog;
    void Update() override
    {
        if (mAllowed == 0)
            return;
        --mAllowed;
        if (mSnapshotReady)
            ++mZoomUpdates;
        DU3Dialog::Update();
    }
    int mAllowed = 0;
    int mZoomUpdates = 0;
};

// The dialog with every element kind, shown over `screen`, zooming at the test's pace.
Kite::DialogHandle OpenSteppedDialog(TestSupport::TestScreen* screen, bool& templateLoaded)
{
    Kite::DU3DialogTemplate dialogTemplate;
    templateLoaded = dialogTemplate.Load(
        (std::string(DULCETTA3_TEST_FIXTURES) + "/toolkit/EveryElementDialog.xml").c_str());
    auto* dialog = new SteppedDialog(40, screen, true);
    dialog->BuildFromTemplate(dialogTemplate);
    dialog->Show();
    return Kite::DialogHandle(dialog);
}

// The game on the system's window, events and display, with its settings in memory: 2D
// drawing without the 3D test, so that the picture is the same on every machine.
class DialogWindowApplication : public TestSupport::GameTestEnvironment, public Kite::GameApp
{
public:
    DialogWindowApplication() : GameTestEnvironment(DULCETTA3_BUILT_DATA_ROOT)
    {
        SetSettingsStore(&mSettings);
        // The real display system: the window shows what the game's own display presents.
        Platform::SetDisplaySystem(nullptr);
        mWindowed = true;
        mAutoDetect3D = false;
        WriteRegistryInt("Is3D", 0);
    }

    bool DrawDirty() override
    {
        if (!GameApp::DrawDirty())
            return false;
        auto* screen = dynamic_cast<TestSupport::TestScreen*>(
            Kite::ScreenManager::Instance()->GetCurrentScreen());
        if (screen == nullptr)
            return true;
        // The main menu takes the title away when it comes; the test screen in its place does
        // the same.
        if (mTitleScreen != nullptr) {
            mWidgetManager->RemoveWidget(mTitleScreen);
            AddDeferredDelete(mTitleScreen);
            mTitleScreen = nullptr;
            return true;
        }
        if (screen->mTransition != nullptr)
            return true;
        if (!mDialog) {
            OpenDialog(screen);
            return true;
        }
        auto* dialog = static_cast<SteppedDialog*>(mDialog.Get());
        if (dialog == nullptr) {
            QuitNow(); // the live screen would ask first; this is its yes
            return true;
        }
        // Each picture is taken a few frames after that update, when what was drawn is on the
        // window; the dialog waits meanwhile.
        const bool midZoom = dialog->mZoomUpdates == 15 && !mMidZoom;
        const bool open = !dialog->mZoomingIn && dialog->mZoomUpdates > 0;
        if (midZoom || open) {
            if (++mHeldFrames < 3)
                return true;
            mHeldFrames = 0;
            if (midZoom) {
                mMidZoom = Capture();
            } else {
                mOpen = Capture();
                QuitNow(); // the live screen would ask first; this is its yes
                return true;
            }
        }
        if (dialog->mZoomingIn && dialog->mAllowed == 0)
            dialog->mAllowed = 1;
        return true;
    }

    std::unique_ptr<Kite::MemoryImage> mMidZoom;
    std::unique_ptr<Kite::MemoryImage> mOpen;
    bool mTemplateLoaded = false;

private:
    void OpenDialog(TestSupport::TestScreen* screen)
    {
        mDialog = OpenSteppedDialog(screen, mTemplateLoaded);
    }

    std::unique_ptr<Kite::MemoryImage> Capture() { return TestSupport::CaptureWindow(mMainWindow); }

    TestSupport::MemorySettingsStore mSettings;
    Kite::DialogHandle mDialog;
    int mHeldFrames = 0;
};

TEST(DialogZoomWindow, ADialogZoomsOpenOverAPlainScreen)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager::Instance()->SetScreenFactory(
        [](Kite::ScreenKind) -> Kite::Screen* { return new TestSupport::TestScreen; });
    DialogWindowApplication app;
    {
        TestSupport::HangGuard guard("the game in its window");
        app.Init();
        ASSERT_FALSE(app.mShutdown);
        app.Start();
    }
    Kite::ScreenManager::Instance()->SetScreenFactory(nullptr);
    EXPECT_TRUE(app.mTemplateLoaded);
    ASSERT_NE(app.mMidZoom, nullptr) << "no picture half way through the zoom";
    ASSERT_NE(app.mOpen, nullptr) << "no picture of the open dialog";
    TestSupport::ExpectMatchesGolden(*app.mMidZoom, "toolkit/dialog_zoom_mid.png");
    TestSupport::ExpectMatchesGolden(*app.mOpen, "toolkit/dialog_zoom_open.png");
}

TEST(DialogZoomWindow, ADialogZoomsOpenOnAMemoryScreen)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
    screens->SetScreenFactory(
        [](Kite::ScreenKind) -> Kite::Screen* { return new TestSupport::TestScreen; });
    TestSupport::ScriptedWindowGame app;
    Kite::DialogHandle handle;
    bool templateLoaded = false;
    bool opened = false;
    app.mScript = [&] {
        TestSupport::SkipTitleOnceLoaded(app);
        if (app.mUpdateCount > 20000)
            return app.Fail("the dialog did not open");
        auto* screen = dynamic_cast<TestSupport::TestScreen*>(screens->GetCurrentScreen());
        if (screen == nullptr || screen->mTransition != nullptr)
            return;
        if (!opened) {
            handle = OpenSteppedDialog(screen, templateLoaded);
            opened = true;
            return;
        }
        auto* dialog = static_cast<SteppedDialog*>(handle.Get());
        if (dialog == nullptr)
            return app.Fail("the dialog went");
        if (app.mShots.count("open") != 0)
            return app.QuitNow();
        if (!dialog->mZoomingIn && dialog->mZoomUpdates > 0)
            return app.Capture("open");
        if (dialog->mZoomUpdates == 15 && app.mShots.count("mid") == 0)
            return app.Capture("mid");
        dialog->mAllowed = 1;
    };
    app.RunToTheEnd();
    screens->SetScreenFactory(nullptr);
    EXPECT_TRUE(templateLoaded);
    ASSERT_EQ(app.mShots.count("mid"), 1u) << "no picture half way through the zoom";
    ASSERT_EQ(app.mShots.count("open"), 1u) << "no picture of the open dialog";
    TestSupport::ExpectMatchesGolden(*app.mShots["mid"], "toolkit/dialog_zoom_mid_memory.png");
    TestSupport::ExpectMatchesGolden(*app.mShots["open"], "toolkit/dialog_zoom_open_memory.png");
}

} // namespace
