#include "framework/app/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/events/WindowMessages.h"
#include "tests/framework/widgets/RecordingWidget.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WidgetTestApplication.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Platform;
using WidgetTests::EventLog;
using WidgetTests::RecordingWidget;

namespace {

// A headless application whose widget root is a real widget manager with one logging widget
// over the whole 800 x 600 screen, holding the focus. The picture is shown half as large again
// (1200 x 900), so window positions reach the widgets remapped.
class RoundTripApplication : public TestSupport::WidgetTestApplication
{
public:
    RoundTripApplication() : WidgetTestApplication(1200, 900) { mWidget.mWantsFocus = true; }
    ~RoundTripApplication() override { mWidgetManager->RemoveWidget(&mWidget); }

    EventLog mLog;
    RecordingWidget mWidget{"w", &mLog, 0, 0, 800, 600};
};

// What one run showed: every widget call with the update number it happened at (the update
// entries carry the random draw), when the loader's completion was processed and how many
// updates ran.
struct RunResult
{
    EventLog mCalls;
    int mLoadedAt = -1;
    int mFinalUpdates = 0;
    double mMusicVolume = 0;
    bool mClosedByUser = false;
};

// A scripted message at a time after the start (in window coordinates).
struct Scripted
{
    uint32_t mAfterMs;
    uint32_t mMessage;
    uintptr_t mWParam;
    intptr_t mLParam;
};

intptr_t At(int x, int y)
{
    return MakeLParam(x, y);
}

uintptr_t WheelNotches(int notches)
{
    return MakeWParam(0, notches * WHEEL_DELTA);
}

// The recorded run: moves small and large (also while dragging), clicks and double clicks of
// both buttons, a key with its character, a wheel notch, minimise and restore, the application
// losing and regaining activation, and the mouse leaving and coming back (seen by the timer).
const std::vector<Scripted> kRecordedInput = {
    {40, WM_MOUSEMOVE, 0, At(300, 300)},
    {50, WM_MOUSEMOVE, 0, At(310, 306)},
    {60, WM_LBUTTONDOWN, MK_LBUTTON, At(310, 306)},
    {70, WM_MOUSEMOVE, MK_LBUTTON, At(330, 321)},
    {80, WM_MOUSEMOVE, MK_LBUTTON, At(600, 450)},
    {90, WM_LBUTTONUP, 0, At(600, 450)},
    {120, WM_LBUTTONDBLCLK, MK_LBUTTON, At(600, 450)},
    {130, WM_LBUTTONUP, 0, At(600, 450)},
    {150, WM_RBUTTONDOWN, MK_RBUTTON, At(90, 120)},
    {160, WM_RBUTTONUP, 0, At(95, 118)},
    {170, WM_RBUTTONDBLCLK, MK_RBUTTON, At(95, 118)},
    {175, WM_RBUTTONUP, 0, At(95, 118)},
    {200, WM_KEYDOWN, 'A', 0},
    {205, WM_CHAR, 'a', 0},
    {210, WM_KEYUP, 'A', 0},
    {250, WM_MOUSEWHEEL, WheelNotches(-1), At(95, 118)},
    {300, WM_SIZE, SIZE_MINIMIZED, 0},
    {400, WM_SIZE, SIZE_RESTORED, At(1200, 900)},
    {450, WM_ACTIVATEAPP, 0, 0},
    {480, WM_ACTIVATEAPP, 1, 0},
    // Lost and regained before either is applied: the application stays active throughout.
    {490, WM_ACTIVATEAPP, 0, 0},
    {490, WM_ACTIVATEAPP, 1, 0},
    {520, WM_TIMER, 100, 0}, // the mouse has left the window
    {560, WM_TIMER, 100, 0}, // and is back
    {600, WM_MOUSEMOVE, 0, At(1000, 700)},
    {900, WM_CLOSE, 0, 0},
};
constexpr uint32_t kMouseLeavesMs = 510;
constexpr uint32_t kMouseBackMs = 550;

// Live input while a demo plays: none of it may change the run.
const std::vector<Scripted> kLiveInput = {
    {45, WM_MOUSEMOVE, 0, At(20, 20)},
    {55, WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20)},
    {65, WM_LBUTTONUP, 0, At(20, 20)},
    {100, WM_KEYDOWN, 'B', 0},
    {101, WM_CHAR, 'q', 0},
    {102, WM_KEYUP, 'B', 0},
    {140, WM_MOUSEWHEEL, WheelNotches(2), At(20, 20)},
    {220, WM_ACTIVATEAPP, 0, 0},
    {230, WM_TIMER, 100, 0},
    {260, WM_SIZE, SIZE_MINIMIZED, 0},
    {270, WM_SIZE, SIZE_RESTORED, 0},
};

struct RunSetup
{
    bool mRecord;
    int mLoaderSteps;       // loop steps until the loader may finish
    uint32_t mMusicVolume;  // in the settings store
    std::string mClipboard; // the system clipboard's text
};

RunResult RunApplication(const std::string& demoFile, const RunSetup& setup)
{
    RunResult run;
    RoundTripApplication app;
    app.mRegistryKey = "Maker\\RoundTrip";
    app.mSettings.CreateKey("SOFTWARE\\Maker\\RoundTrip");
    app.mSettings.SetDWord("SOFTWARE\\Maker\\RoundTrip", "MusicVolume", setup.mMusicVolume);
    app.mClipboard.mText = setup.mClipboard;
    app.mDemoFileName = demoFile;
    (setup.mRecord ? app.mRecordingDemo : app.mPlayingDemo) = true;

    std::atomic<bool> release{false};
    app.mLoading = [&release] {
        while (!release)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    };
    // Every update draws a random number; one of them reads the clipboard.
    app.mWidget.mOnUpdate = [&] {
        app.mLog.back() +=
            " " + std::to_string(app.mUpdateCount) + " " + std::to_string(Kite::Rand());
        if (app.mUpdateCount == 25)
            app.mLog.push_back("clipboard " + app.GetClipboard());
        if (app.mLoaded && run.mLoadedAt < 0)
            run.mLoadedAt = app.mUpdateCount;
    };
    app.Init();
    run.mMusicVolume = app.mMusicVolume;
    app.mWidgetManager->AddWidget(&app.mWidget);
    app.mWidgetManager->SetFocus(&app.mWidget);
    app.mInMainLoop = true;

    const uint32_t start = app.mClock.TickMs();
    for (const Scripted& input : setup.mRecord ? kRecordedInput : kLiveInput)
        app.mPump.PostAt(start + input.mAfterMs,
                         {app.mMainWindow, input.mMessage, input.mWParam, input.mLParam});
    app.StartLoadingThread();
    for (int step = 0; step < 200000 && !app.mShutdown; ++step) {
        if (step == setup.mLoaderSteps)
            release = true;
        const uint32_t elapsed = app.mClock.TickMs() - start;
        app.mWindows.mMouseFocus = !(elapsed >= kMouseLeavesMs && elapsed < kMouseBackMs);
        app.RunLoopStep(nullptr);
        // The recording's loader must have finished before the close for the test to mean
        // anything; give the thread real time to notice its release.
        if (release && !app.mLoadingThreadCompleted)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    release = true;
    run.mCalls = app.mLog;
    run.mFinalUpdates = app.mUpdateCount;
    run.mClosedByUser = app.mClosedByUser;
    return run;
}

bool Contains(const EventLog& log, const std::string& prefix)
{
    for (const std::string& entry : log)
        if (entry.rfind(prefix, 0) == 0)
            return true;
    return false;
}

TEST(DemoRoundTripThreads, PlaybackRepeatsTheRecordedRunWhateverTheLoaderSettingsAndLiveInputDo)
{
    TestSupport::TempFolder folder;
    const std::string demo = folder.File("round.dmo");
    const RunResult recorded = RunApplication(demo, {true, 150, 40, "recorded text"});
    ASSERT_GT(recorded.mLoadedAt, 0) << "the loader finished before the close";
    ASSERT_GT(recorded.mFinalUpdates, recorded.mLoadedAt);
    EXPECT_TRUE(recorded.mClosedByUser);
    // The script reached the widget as meant: remapped positions, drags, both double clicks,
    // focus lost on minimising and regained, the leave seen by the timer, the clipboard.
    for (const char* call :
         {"w move 200,200", "w drag 220,214", "w drag 400,300", "w down 400,300 b0 n2",
          "w down 60,80 b1 n1", "w down 63,78 b1 n2", "w keydown 65", "w char 97", "w wheel -1",
          "w lostfocus", "w gotfocus", "w leave", "w move 666,466", "clipboard recorded text"})
        EXPECT_TRUE(Contains(recorded.mCalls, call)) << call;

    // The loader finishes much later, then at once; the store holds another volume and the
    // clipboard another text; live input arrives meanwhile.
    for (const int loaderSteps : {4000, 0}) {
        const RunResult played = RunApplication(demo, {false, loaderSteps, 90, "live text"});
        EXPECT_DOUBLE_EQ(played.mMusicVolume, 0.40);
        EXPECT_EQ(played.mLoadedAt, recorded.mLoadedAt);
        EXPECT_EQ(played.mFinalUpdates, recorded.mFinalUpdates);
        EXPECT_EQ(played.mCalls, recorded.mCalls);
        // The recorded close ended it, not the user.
        EXPECT_FALSE(played.mClosedByUser);
    }
}

} // namespace
