// The application on a real window under the X server: scripted SDL events and one real click
// reach a widget through the window procedure and the input queue, the picture the widget
// draws is read back from the X server, and text goes through the real clipboard.
#include "tests/support/GoldenImage.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowTestApplication.h"
#include "tests/support/XScreenshot.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/window/SdlWindows.h"
#include "tests/framework/widgets/RecordingWidget.h"
#include "tests/gui/MarkWidget.h"
#include "tests/gui/PushedEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include <SDL.h>

using WidgetTests::EventLog;

namespace {

class GuiApplication : public TestSupport::WindowTestApplication
{
public:
    GuiApplication() : WindowTestApplication("Window test") {}
};

// Opens the application's window for each test, with one focused widget that writes what it
// receives to mLog. The tests send input, let RunUntil process it, and then look at the log or the
// picture.
class AppWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        mApp = std::make_unique<GuiApplication>();
        mApp->Init();
        // A fatal failure here keeps the test body from running, though TearDown still runs.
        ASSERT_NE(Platform::SdlWindowOf(mApp->mMainWindow), nullptr) << SDL_GetError();
        mApp->mWidgetManager->AddWidget(&mWidget);
        mApp->mWidgetManager->SetFocus(&mWidget);
        // The fixture sets both flags itself because it drives the application through RunUntil.
        mApp->mLoadingThreadCompleted = true;
        mApp->mInMainLoop = true;
        Platform::GetWindowService().Show(mApp->mMainWindow);
        Platform::GetWindowService().Focus(mApp->mMainWindow);
        // The condition is never true, so this runs for the full 300 ms and lets the window appear
        // and take the focus before the test begins.
        RunUntil([] { return false; }, 300);
    }
    void TearDown() override
    {
        // The widget belongs to the fixture, so it is taken out of the manager before the
        // application is destroyed.
        if (mApp)
            mApp->mWidgetManager->RemoveWidget(&mWidget);
        mApp.reset();
    }

    bool RunUntil(const std::function<bool()>& done, int ms) { return mApp->RunUntil(done, ms); }
    // The log without the update calls.
    EventLog InputLog() const
    {
        EventLog input;
        for (const std::string& entry : mLog)
            if (entry != "w update")
                input.push_back(entry);
        return input;
    }
    bool Logged(const std::string& entry)
    {
        return std::find(mLog.begin(), mLog.end(), entry) != mLog.end();
    }
    uint32_t SdlWindowId() { return SDL_GetWindowID(Platform::SdlWindowOf(mApp->mMainWindow)); }
    unsigned long XWindow() { return mApp->XWindowId(); }

    GuiTests::PushedEvents Push() { return GuiTests::PushedEvents(SdlWindowId()); }

    // The order of the members matters: the widget holds a pointer to the log, and mApp, declared
    // last, is destroyed before both.
    EventLog mLog;
    GuiTests::MarkWidget mWidget{&mLog};
    std::unique_ptr<GuiApplication> mApp;
};

TEST_F(AppWindow, OpensWindowed800By600)
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(Platform::SdlWindowOf(mApp->mMainWindow), &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_TRUE(mApp->mPhysicallyWindowed);
}

TEST_F(AppWindow, ScriptedEventsAndARealClickReachTheWidgetInOrderAndShow)
{
    const GuiTests::PushedEvents push = Push();
    push.Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 60);
    push.Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 60);
    push.Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 70, 80);
    push.Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 70, 80);
    push.Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    push.Text("a");
    push.Key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
    push.Wheel(1);
    // The wheel event was pushed last, so its entry is the sign that the scripted input has come
    // through.
    ASSERT_TRUE(RunUntil([&] { return Logged("w wheel 1"); }, 5000));

    const unsigned long window = XWindow();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(RunUntil([&] { return TestSupport::IsShownOnXServer(window); }, 5000))
        << "the window is not shown";
    // The pointer first goes to the screen's corner, so the second move is a real one even if it
    // already rested at the target. The second position is relative to the window, and --sync
    // waits for each move before the click.
    const std::string click = "xdotool mousemove --sync 0 0 mousemove --sync --window " +
                              std::to_string(window) + " 300 200 click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    ASSERT_TRUE(RunUntil([&] { return Logged("w code 1 at 300,200"); }, 5000))
        << testing::PrintToString(InputLog());

    // The left button is logged as 1 and the right one as -1. The key is logged by its code, 65
    // for A, and the typed text by its character, 97 for a small a.
    const std::vector<std::string> expected = {
        "w code 1 at 50,60", "w code -1 at 70,80", "w keydown 65",       "w char 97",
        "w keyup 65",        "w wheel 1",          "w code 1 at 300,200"};
    auto at = mLog.begin();
    for (const std::string& entry : expected) {
        // Each search starts at the previous match, so other entries may lie between but the order
        // must hold. A match is not stepped over, which works because the expected entries all
        // differ.
        at = std::find(at, mLog.end(), entry);
        ASSERT_NE(at, mLog.end()) << "missing or out of order: " << entry;
    }

    // Forces a complete redraw, then runs another 200 ms so that the picture reaches the X server
    // before it is read back.
    mApp->mWidgetManager->MarkAllDirty();
    mApp->mForceRedraw = true;
    mApp->DrawDirty();
    RunUntil([] { return false; }, 200);
    Kite::MemoryImage picture(nullptr);
    ASSERT_TRUE(TestSupport::CaptureWindowFromXServer(mApp->mMainWindow, picture));
    TestSupport::ExpectMatchesGolden(picture, "gui/app_window.png");
}

TEST_F(AppWindow, LatinOneTextGoesThroughTheRealClipboard)
{
    // The byte E9 is an accented e in Latin-1 but not valid UTF-8 by itself, so the text only
    // comes back equal if its encoding is handled the same way in both directions.
    mApp->SetClipboard("caf\xe9");
    EXPECT_EQ(mApp->GetClipboard(), "caf\xe9");
}

} // namespace
