// The application on a real window under the X server: scripted SDL events and one real click
// reach a widget through the window procedure and the input queue, the picture the widget
// draws is read back from the X server, and text goes through the real clipboard.
#include "tests/support/GoldenImage.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowTestApplication.h"
#include "tests/support/XScreenshot.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/window/SdlWindows.h"
#include "tests/framework/widgets/RecordingWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

// The X headers (also behind SDL_syswm.h) define macros such as None and Bool, which clash
// with GoogleTest's own names: they come last.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using WidgetTests::EventLog;

namespace {

// A widget over the whole screen that logs every input call and draws one mark for each kind
// of input it has seen, so that the picture tells what arrived.
class MarkWidget : public WidgetTests::RecordingWidget
{
public:
    MarkWidget(EventLog* log) : RecordingWidget("w", log, 0, 0, 800, 600) { mWantsFocus = true; }

    void MouseDown(int x, int y, int clickCode) override
    {
        Note("code " + std::to_string(clickCode) + " at " + std::to_string(x) + "," +
             std::to_string(y));
        Seen(clickCode == 1 ? 0 : clickCode == -1 ? 1 : 2);
        mLastClickX = x;
        mLastClickY = y;
        RecordingWidget::MouseDown(x, y, clickCode);
    }
    void KeyDown(int keyCode) override
    {
        Seen(3);
        RecordingWidget::KeyDown(keyCode);
    }
    void KeyChar(char c) override
    {
        Seen(4);
        RecordingWidget::KeyChar(c);
    }
    void MouseWheel(int delta) override
    {
        Seen(5);
        RecordingWidget::MouseWheel(delta);
    }

    void Draw(Kite::Graphics* g) override
    {
        static const Kite::Color kMarks[] = {{220, 40, 40},  {40, 200, 60},   {240, 220, 40},
                                             {40, 120, 240}, {240, 240, 240}, {40, 220, 220}};
        g->SetColor(Kite::Color(30, 30, 60));
        g->FillRect(0, 0, mWidth, mHeight);
        for (int i = 0; i < 6; ++i) {
            g->SetColor(mSeen[i] ? kMarks[i] : Kite::Color(70, 70, 90));
            g->FillRect(40 + i * 120, 40, 80, 80);
        }
        if (mLastClickX >= 0) {
            g->SetColor(Kite::Color(255, 128, 0));
            g->FillRect(mLastClickX - 5, mLastClickY - 5, 11, 11);
        }
    }

private:
    void Note(const std::string& what) { mLog->push_back("w " + what); }
    void Seen(int mark)
    {
        mSeen[mark] = true;
        MarkDirty();
    }

    bool mSeen[6] = {};
    int mLastClickX = -1;
    int mLastClickY = -1;
};

class GuiApplication : public TestSupport::WindowTestApplication
{
public:
    GuiApplication() : WindowTestApplication("Window test") {}
};

class AppWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        mApp = std::make_unique<GuiApplication>();
        mApp->Init();
        ASSERT_NE(Platform::SdlWindowOf(mApp->mMainWindow), nullptr) << SDL_GetError();
        mApp->mWidgetManager->AddWidget(&mWidget);
        mApp->mWidgetManager->SetFocus(&mWidget);
        mApp->mLoadingThreadCompleted = true;
        mApp->mInMainLoop = true;
        Platform::GetWindowService().Show(mApp->mMainWindow);
        Platform::GetWindowService().Focus(mApp->mMainWindow);
        RunUntil([] { return false; }, 300);
    }
    void TearDown() override
    {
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
    Window XWindow() { return mApp->XWindowId(); }

    void PushButton(Uint32 type, Uint8 button, int x, int y)
    {
        SDL_Event event{};
        event.button.type = type;
        event.button.windowID = SdlWindowId();
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    void PushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode)
    {
        SDL_Event event{};
        event.key.type = type;
        event.key.windowID = SdlWindowId();
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scancode;
        SDL_PushEvent(&event);
    }

    EventLog mLog;
    MarkWidget mWidget{&mLog};
    std::unique_ptr<GuiApplication> mApp;
};

// Reads the window's picture back from the X server.
std::unique_ptr<Kite::MemoryImage> CaptureWindow(Window window, int width, int height)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    XSync(display, False);
    XImage* picture = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    std::unique_ptr<Kite::MemoryImage> image;
    if (picture != nullptr) {
        image = std::make_unique<Kite::MemoryImage>(nullptr);
        image->Create(width, height);
        uint32_t* bits = image->GetBits();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bits[y * width + x] = 0xFF000000u | (XGetPixel(picture, x, y) & 0xFFFFFFu);
        image->MarkBitsModified();
        XDestroyImage(picture);
    }
    XCloseDisplay(display);
    return image;
}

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
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 60);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 60);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 70, 80);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 70, 80);
    PushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    text.text.windowID = SdlWindowId();
    SDL_strlcpy(text.text.text, "a", sizeof(text.text.text));
    SDL_PushEvent(&text);
    PushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A);
    SDL_Event wheel{};
    wheel.wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SdlWindowId();
    wheel.wheel.y = 1;
    SDL_PushEvent(&wheel);
    ASSERT_TRUE(RunUntil([&] { return Logged("w wheel 1"); }, 5000));

    const Window window = XWindow();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(RunUntil([&] { return TestSupport::IsShownOnXServer(window); }, 5000))
        << "the window is not shown";
    const std::string click = "xdotool mousemove --sync 0 0 mousemove --sync --window " +
                              std::to_string(window) + " 300 200 click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    ASSERT_TRUE(RunUntil([&] { return Logged("w code 1 at 300,200"); }, 5000))
        << testing::PrintToString(InputLog());

    const std::vector<std::string> expected = {
        "w code 1 at 50,60", "w code -1 at 70,80", "w keydown 65",       "w char 97",
        "w keyup 65",        "w wheel 1",          "w code 1 at 300,200"};
    auto at = mLog.begin();
    for (const std::string& entry : expected) {
        at = std::find(at, mLog.end(), entry);
        ASSERT_NE(at, mLog.end()) << "missing or out of order: " << entry;
    }

    mApp->mWidgetManager->MarkAllDirty();
    mApp->mForceRedraw = true;
    mApp->DrawDirty();
    RunUntil([] { return false; }, 200);
    std::unique_ptr<Kite::MemoryImage> picture = CaptureWindow(window, 800, 600);
    ASSERT_NE(picture, nullptr);
    TestSupport::ExpectMatchesGolden(*picture, "gui/app_window.png");
}

TEST_F(AppWindow, LatinOneTextGoesThroughTheRealClipboard)
{
    mApp->SetClipboard("caf\xe9");
    EXPECT_EQ(mApp->GetClipboard(), "caf\xe9");
}

} // namespace
