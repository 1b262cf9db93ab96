// A demo recorded on a real window under the X server, then played back while a developer's
// live keys arrive: 'p' pauses the playback, F11 takes a screenshot that must equal what the X
// server shows at that moment, Shift+F11 dumps every image the application holds, and the
// recorded close still ends the playback afterwards.
#include "tests/support/TempFolder.h"
#include "tests/support/WindowTestApplication.h"
#include "tests/support/XScreenshot.h"

#include "framework/app/KiteAppBase.h"
#include "framework/formats/ImageLib.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/window/SdlWindows.h"
#include "platform/window/WindowService.h"
#include "tests/framework/widgets/RecordingWidget.h"
#include "tests/gui/MarkWidget.h"
#include "tests/gui/PushedEvents.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using WidgetTests::EventLog;

namespace {

// The mark widget's size, which the window has too.
constexpr int kDemoWidth = 800;
constexpr int kDemoHeight = 600;

// The window tests' application on the real display, taking the test program's demo switches
// ("--record FILE" or "--play FILE") before it starts.
class DemoWindowApplication : public TestSupport::WindowTestApplication
{
public:
    explicit DemoWindowApplication(const std::vector<std::string>& args)
        : WindowTestApplication("Demo window test")
    {
        for (size_t i = 0; i + 1 < args.size(); i += 2) {
            if (args[i] == "--record")
                mRecordingDemo = true;
            else if (args[i] == "--play")
                mPlayingDemo = true;
            else
                continue;
            mDemoFileName = args[i + 1];
        }
    }

protected:
    std::unique_ptr<Kite::DisplayInterface> CreateDisplayInterface() override
    {
        return KiteAppBase::CreateDisplayInterface();
    }
};

// One run of the application with the mark widget and two images of its own.
class DemoRun
{
public:
    explicit DemoRun(const std::vector<std::string>& args) : mApp(args)
    {
        // The widget is there before the start, so that whatever focus the window gets while
        // it opens reaches the widget through the recorded input alone.
        mApp.mWidgetManager->AddWidget(&mWidget);
        mApp.mWidgetManager->SetFocus(&mWidget);
        mApp.Init();
        for (const int size : {24, 64}) {
            auto image = std::make_unique<Kite::MemoryImage>(&mApp);
            std::vector<uint32_t> bits(static_cast<size_t>(size) * size);
            for (int i = 0; i < size * size; ++i)
                bits[static_cast<size_t>(i)] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u);
            image->SetBits(bits.data(), size, size, true);
            mImages.push_back(std::move(image));
        }
        mApp.mInMainLoop = true;
        Platform::GetWindowService().Show(mApp.mMainWindow);
        Platform::GetWindowService().Focus(mApp.mMainWindow);
        const unsigned long xWindow = mApp.XWindowId();
        mShown = xWindow != 0 &&
                 RunUntil([xWindow] { return TestSupport::IsShownOnXServer(xWindow); }, 5000);
        mApp.StartLoadingThread();
    }
    ~DemoRun()
    {
        mApp.mWidgetManager->RemoveWidget(&mWidget);
        mImages.clear();
    }

    bool RunUntil(const std::function<bool()>& done, int ms) { return mApp.RunUntil(done, ms); }
    void RunFor(int ms)
    {
        RunUntil([] { return false; }, ms);
    }
    bool Logged(const std::string& entry) const
    {
        return std::find(mLog.begin(), mLog.end(), entry) != mLog.end();
    }
    // The widget's input calls in order, without the updates.
    EventLog InputLog() const
    {
        EventLog input;
        for (const std::string& entry : mLog)
            if (entry.rfind("w update", 0) != 0)
                input.push_back(entry);
        return input;
    }

    GuiTests::PushedEvents Push()
    {
        return GuiTests::PushedEvents(SDL_GetWindowID(Platform::SdlWindowOf(mApp.mMainWindow)));
    }

    EventLog mLog;
    GuiTests::MarkWidget mWidget{&mLog};
    DemoWindowApplication mApp;
    bool mShown = false;
    std::vector<std::unique_ptr<Kite::MemoryImage>> mImages;
};

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t CountOf(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Each run's data folder is under a fresh XDG data home.
class DemoDebugKeys : public testing::Test
{
protected:
    void TearDown() override { Kite::SetAppDataFolder(""); }

    std::string Data(const std::string& name) const { return Kite::GetAppDataFolder() + name; }

    TestSupport::TempFolder mFolder;
    TestSupport::ScopedEnv mDataHome{"XDG_DATA_HOME", mFolder.File("data")};
};

// The last input of the recorded script, as the widget logs it.
const char* const kLastRecordedInput = "w wheel -1";

TEST_F(DemoDebugKeys, LiveF11AndShiftF11DuringPlaybackWriteTheScreenAndTheImageDump)
{
    const std::string demo = mFolder.File("window.dmo");
    EventLog recorded;
    {
        DemoRun run({"--record", demo});
        ASSERT_TRUE(run.mShown) << "the window is not shown";
        run.RunFor(300);
        run.Push().Move(200, 150);
        run.RunFor(60);
        run.Push().Move(520, 330);
        run.RunFor(60);
        run.Push().Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 520, 330);
        run.Push().Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 520, 330);
        run.RunFor(60);
        run.Push().Move(610, 420);
        run.Push().Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 610, 420);
        run.Push().Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 610, 420);
        run.RunFor(60);
        run.Push().Key(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C);
        run.Push().Text("c");
        run.Push().Key(SDL_KEYUP, SDLK_c, SDL_SCANCODE_C);
        run.RunFor(60);
        run.Push().Wheel(-1);
        ASSERT_TRUE(run.RunUntil([&] { return run.Logged(kLastRecordedInput); }, 5000))
            << testing::PrintToString(run.InputLog());
        // Time enough after the last input for the keys of the playback below.
        run.RunFor(1500);
        run.Push().Close();
        ASSERT_TRUE(run.RunUntil([&] { return run.mApp.mShutdown.load(); }, 5000));
        recorded = run.InputLog();
    }
    ASSERT_TRUE(std::filesystem::exists(demo));
    for (const char* call :
         {"w down 520,330 b0 n1", "w down 610,420 b1 n1", "w keydown 67", "w char 99"})
        EXPECT_NE(std::find(recorded.begin(), recorded.end(), call), recorded.end()) << call;

    DemoRun run({"--play", demo});
    ASSERT_TRUE(run.mShown) << "the window is not shown";
    ASSERT_EQ(Kite::GetAppDataFolder().rfind(mFolder.File("data"), 0), 0u);
    ASSERT_TRUE(run.RunUntil([&] { return run.Logged(kLastRecordedInput); }, 10000))
        << testing::PrintToString(run.InputLog());
    // A live 'p' pauses the playback, so that the screen stays as it is while the keys act.
    run.Push().Text("p");
    ASSERT_TRUE(run.RunUntil([&] { return run.mApp.mPaused; }, 5000));
    run.RunFor(200);

    const std::string shot = Data("_screenshots/image1.png");
    run.Push().Key(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11);
    run.Push().Key(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11);
    ASSERT_TRUE(run.RunUntil([&] { return std::filesystem::exists(shot); }, 5000));
    Kite::MemoryImage screen;
    ASSERT_TRUE(TestSupport::CaptureWindowFromXServer(run.mApp.mMainWindow, screen));
    const std::unique_ptr<ImageLib::Image> written = ImageLib::GetPNGImage(shot);
    ASSERT_TRUE(written);
    ASSERT_EQ(written->mWidth, kDemoWidth);
    ASSERT_EQ(written->mHeight, kDemoHeight);
    ASSERT_EQ(screen.mWidth, kDemoWidth);
    ASSERT_EQ(screen.mHeight, kDemoHeight);
    int differing = 0;
    const uint32_t* shown = screen.GetBits();
    for (int i = 0; i < kDemoWidth * kDemoHeight; ++i)
        if ((written->GetBits()[i] | 0xFF000000u) != shown[i])
            ++differing;
    EXPECT_EQ(differing, 0) << "pixels of the screenshot that the X server does not show";
    // The picture is the replayed one: the last click's mark is in it.
    EXPECT_EQ(shown[420 * kDemoWidth + 610] & 0xFFFFFFu, 0xFF8000u);

    const std::string page = Data("_dump/imagelist.html");
    run.Push().Key(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
    run.Push().Key(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11, KMOD_LSHIFT);
    run.Push().Key(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11, KMOD_LSHIFT);
    run.Push().Key(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    ASSERT_TRUE(run.RunUntil([&] { return std::filesystem::exists(page); }, 5000));
    // Shift+F11 dumps and takes no second screenshot.
    EXPECT_FALSE(std::filesystem::exists(Data("_screenshots/image2.png")));
    const std::string html = ReadText(page);
    EXPECT_NE(html.find("</HTML>"), std::string::npos);
    const size_t images = run.mApp.mMemoryImages.size();
    EXPECT_GE(images, run.mImages.size());
    EXPECT_EQ(CountOf(html, "<TR>"), images);
    for (size_t i = 0; i < images; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "img%04d.png", static_cast<int>(i));
        EXPECT_TRUE(std::filesystem::exists(Data("_dump/") + name)) << name;
        std::snprintf(name, sizeof(name), "thumb%04d.jpg", static_cast<int>(i));
        EXPECT_TRUE(std::filesystem::exists(Data("_dump/") + name)) << name;
    }
    for (const char* size : {"24 x 24<BR>", "64 x 64<BR>"})
        EXPECT_NE(html.find(size), std::string::npos) << size;

    // The live keys changed nothing of the run: unpaused, it replays to the recorded close.
    run.Push().Text("p");
    ASSERT_TRUE(run.RunUntil([&] { return run.mApp.mShutdown.load(); }, 10000))
        << "paused " << run.mApp.mPaused << ", update " << run.mApp.mUpdateCount << " of "
        << run.mApp.mDemoLength;
    EXPECT_FALSE(run.mApp.mClosedByUser);
    EXPECT_EQ(run.InputLog(), recorded);
}

} // namespace
