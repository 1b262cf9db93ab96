/*
 * Drives an application through its whole life without a screen: start-up, loading on a second
 * thread, the main loop, shutdown and the questions its destructor asks. The threaded tests make
 * the loader and the updates wait for each other through atomics instead of relying on timing. The
 * other tests call single steps directly or walk through tables of cases, and read the results
 * from fakes for display, sound, music, windows and settings. Tests in which the program ends
 * itself run in a child process and check its exit code and error output.
 */
#include "tests/support/CapturedLog.h"
#include "tests/support/TestApplication.h"

#include "framework/app/Random.h"
#include "framework/util/PathUtils.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/events/WindowMessages.h"
#include "platform/log/Log.h"
#include "platform/mouse/MousePosition.h"
#include "platform/process/Process.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

using TestSupport::CapturedLog;
using TestSupport::TestApplication;

namespace {

// The application is given "Maker\\Game" and puts SOFTWARE in front of it; the tests use the full
// key to look into the store.
const char kAppKey[] = "SOFTWARE\\Maker\\Game";

// Waits in real time for a condition another thread brings about.
bool WaitFor(const std::function<bool()>& done)
{
    // The limit turns a thread that never delivers into a failed check instead of a test run that
    // hangs.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Set on the thread that runs the shutdown, so that a thread that only asked for it reads false
// on its own, whatever the main thread does meanwhile.
thread_local bool tShutDownOnThisThread = false;

// An application whose loader reports progress while updates run, and which has another
// thread ask for the shutdown 100 updates after the loading completed.
class LoadingApplication : public TestApplication
{
public:
    // Sets up a handshake between loader and updates. The loader moves to step n after 5 * n
    // updates, then waits until an update has reported seeing it. Step 4 thus needs 20 updates,
    // and 100 more follow once loading is done, so a run has at least 120.
    LoadingApplication()
    {
        mRegistryKey = "Maker\\Game";
        mWindowed = true;
        mLoadingTotal = 4;
        mLoading = [this] {
            for (int step = 1; step <= 4; ++step) {
                WaitFor([&] { return mUpdatesSeen >= step * 5; });
                mLoadingDone = step;
                // Each step stays long enough for updates to see it.
                WaitFor([&] { return mDoneSeen == step; });
            }
        };
        Widgets().mOnUpdate = [this] {
            ++mUpdatesSeen;
            // The step is read before the progress: the loader moves on only once the step is
            // reported seen, so the progress recorded here is that step's.
            const int done = mLoadingDone.load();
            mProgress.push_back(GetLoadingProgress());
            mDoneSeen = done;
            // mLoaded is set when the main thread processes the completion, so the count starts
            // there and not when the loader ends. Comparing with exactly 100 makes the request
            // happen once.
            if (mLoaded && ++mUpdatesAfterLoading == 100) {
                std::thread asker([this] { Shutdown(); });
                // Joining first means that the request is complete when mShutdown is read. A false
                // value then shows that the other thread recorded a wish and did not shut down
                // itself.
                asker.join();
                mShutdownAfterAsking = mShutdown;
            }
        };
    }

    void OnLoadingDone() override
    {
        TestApplication::OnLoadingDone();
        uint32_t inProgress = 0;
        // Read in the middle of the run, because the value is 1 only between start and a regular
        // end.
        mSettings.GetDWord(kAppKey, "InProgress", inProgress);
        mInProgressWhileRunning = inProgress;
    }
    void PreShutdown() override
    {
        TestApplication::PreShutdown();
        mShutdownThread = std::this_thread::get_id();
        tShutDownOnThisThread = true;
    }

    // The two atomics are shared with the loader. The other counters and the progress list are
    // used by the updates on the main thread and need no lock.
    std::atomic<int> mUpdatesSeen{0};
    std::atomic<int> mDoneSeen{0};
    int mUpdatesAfterLoading = 0;
    std::vector<double> mProgress;
    // Starts as true, so the check for false fails if the code that sets it was never reached.
    bool mShutdownAfterAsking = true;
    uint32_t mInProgressWhileRunning = 0;
    std::thread::id mShutdownThread;
};

TEST(LifecycleThreads, HeadlessRunFromInitToTheEnd)
{
    CapturedLog log;
    LoadingApplication app;
    app.Init();
    app.Start();

    std::vector<std::string> hooks = app.Hooks();
    // Loading runs on its own thread, so its place among the main thread's hooks is not compared.
    std::erase(hooks, "RunLoading");
    EXPECT_EQ(hooks, (std::vector<std::string>{"BeforeInit", "InitAfterPak", "BeforeCreateWindow",
                                               "PostInit", "OnLoadingDone", "PreShutdown",
                                               "AfterMainLoop"}));
    EXPECT_FALSE(app.mShutdownAfterAsking) << "a foreign thread only asks";
    EXPECT_EQ(app.mShutdownThread, std::this_thread::get_id());
    EXPECT_TRUE(app.mShutdown);

    // Progress rose while updates ran and was exactly 1 once the completion was processed.
    ASSERT_FALSE(app.mProgress.empty());
    EXPECT_TRUE(std::is_sorted(app.mProgress.begin(), app.mProgress.end()));
    // The quarters have exact binary values, so counting with == works. The handshake guarantees
    // that each was recorded at least once.
    for (const double step : {0.0, 0.25, 0.5, 0.75, 1.0})
        EXPECT_GT(std::count(app.mProgress.begin(), app.mProgress.end(), step), 0) << step;
    EXPECT_EQ(app.mProgress.back(), 1.0);
    EXPECT_GE(app.mUpdateCount, 120);

    EXPECT_EQ(app.mInProgressWhileRunning, 1u);
    uint32_t inProgress = 1;
    // Starts at 1, so the 0 expected below must have come from the store.
    ASSERT_TRUE(app.mSettings.GetDWord(kAppKey, "InProgress", inProgress));
    EXPECT_EQ(inProgress, 0u);

    const std::string text = log.Text();
    for (const char* line : {"Seconds       = ", "Sleep Count   = ", "Draw Count    = ",
                             "Draw Time     = ", "Screen Blt    = ", "Resource Loading Time: "})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_NE(text.find("Update Count  = " + std::to_string(app.mUpdateCount) + "\r\n"),
              std::string::npos);
    EXPECT_EQ(app.mWindows.mShows, 1);
    EXPECT_EQ(app.mWindows.mHides, 1);
    EXPECT_EQ(app.Music().mStopAll, 1);
    EXPECT_FALSE(app.mCursorThreadRunning);
}

TEST(LifecycleThreads, ShutdownFromTheLoadingThreadWaitsForTheMainThread)
{
    LoadingApplication app;
    app.mLoading = [&app] {
        app.Shutdown();
        // The flag is thread-local, so it would be true here only if the loader itself had run
        // PreShutdown.
        app.mShutdownAfterAsking = tShutDownOnThisThread;
    };
    // The update hook would ask for a shutdown of its own after 100 updates. Without it the
    // request can come only from the loader.
    app.Widgets().mOnUpdate = nullptr;
    app.Init();
    app.Start();
    EXPECT_FALSE(app.mShutdownAfterAsking);
    EXPECT_TRUE(app.mShutdown);
    EXPECT_EQ(app.mShutdownThread, std::this_thread::get_id());
}

TEST(LifecycleThreads, TheCursorThreadFollowsTheMouse)
{
    TestApplication app;
    app.mWindowed = true;
    app.Init();
    Platform::SetMousePosition(33, 44);
    std::atomic<bool> moved{false};
    app.Widgets().mOnUpdate = [&] {
        if (app.mUpdateCount == 10) {
            // The main thread blocks inside this update until the position arrives, so only the
            // cursor thread can have passed it to the display.
            moved = WaitFor(
                [&] { return app.Display().mWantedX == 33 && app.Display().mWantedY == 44; });
            app.Shutdown();
        }
    };
    app.Start();
    // The mouse position is shared by the whole process and is put back for later tests.
    Platform::SetMousePosition(0, 0);
    EXPECT_TRUE(moved);
    EXPECT_FALSE(app.mCursorThreadRunning);
}

// Kept outside the application, because the loader writes them while the application is being
// destroyed and the test reads them afterwards.
std::atomic<bool> gLoaderStarted{false};
std::atomic<bool> gLoaderSawDisplay{false};

TEST(LifecycleThreads, DestructionWaitsForALoaderStillAtWork)
{
    // Its loading touches nothing of its own, only the application's display.
    class SlowLoader : public TestApplication
    {
    protected:
        void RunLoading() override
        {
            gLoaderStarted = true;
            // Long enough for the main thread to leave the block and start the destructor while
            // the loader is still at work.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Named by its class: the loader runs on while the derived parts of the application
            // are destroyed, and a virtual call would read the table their destructors rewrite.
            gLoaderSawDisplay = Kite::KiteAppBase::GetDisplayInterface() != nullptr;
        }
    };
    {
        // The application dies at the end of this block. If its destructor did not wait,
        // gLoaderSawDisplay would most likely still be false when it is checked.
        SlowLoader app;
        app.mWindowed = true;
        app.Init();
        app.StartLoadingThread();
        ASSERT_TRUE(app.mLoadingThreadStarted);
        ASSERT_TRUE(WaitFor([] { return gLoaderStarted.load(); }));
    }
    EXPECT_TRUE(gLoaderSawDisplay);
}

TEST(Lifecycle, InitRunsItsStepsInOrder)
{
    // Renames the product in the middle of Init and notes whether the settings had been read by
    // then. What carries the new name was set up after this hook, and what kept the old one before
    // it.
    class Named : public TestApplication
    {
    public:
        void InitAfterPak() override
        {
            TestApplication::InitAfterPak();
            mProductName = "Cake/Shop";
            mSettingsReadEarly = mReadFromRegistry;
        }
        // Starts as true, so the test notices if the hook never ran.
        bool mSettingsReadEarly = true;
    };
    Named app;
    app.mVendorFolderName = "Maker";
    app.mWindowed = true;
    app.Init();
    EXPECT_FALSE(app.mSettingsReadEarly);
    EXPECT_TRUE(app.mReadFromRegistry);
    EXPECT_TRUE(app.mInitialized);
    EXPECT_EQ(app.mNotifyMessage, Platform::RegisterWindowMessage("Cake/ShopNotify"));
    // The slash of the product name becomes an underscore, because it would otherwise name a
    // subfolder.
    EXPECT_EQ(access((app.mFolder.Path() + "Cake_ShopMutex.lock").c_str(), F_OK), 0);
    // The data folder is named before the product name may change.
    EXPECT_EQ(Kite::GetAppDataFolder(), app.mFolder.File("data") + "/Maker/Product/");
    EXPECT_EQ(app.mDemoFileName, Kite::GetAppDataFolder() + "kiteapp.dmo");
    EXPECT_EQ(app.Widgets().mMouseDest, Kite::Rect(0, 0, 640, 480));
    EXPECT_EQ(app.Display().mInitCount, 1);
    EXPECT_TRUE(app.Display().mInitWindowed);
    EXPECT_EQ(app.Display().mPresentCount, 0);
    EXPECT_EQ(app.mRefreshRate, 100);

    // The C-style generator was seeded with the run's seed.
    const int first = Kite::Rand();
    Kite::SRand(app.mRandSeed);
    EXPECT_EQ(Kite::Rand(), first);
}

TEST(Lifecycle, AWindowThatCannotFitGoesFullScreen)
{
    struct Case
    {
        int mWidth;
        int mHeight;
        bool mWindowed;
    };
    // The window has to be smaller than the 1024 x 768 desktop in both directions. 1023 x 767
    // stays a window, while being equal in just one direction already forces full screen.
    for (const Case c : {Case{800, 600, true}, Case{1024, 600, false}, Case{800, 768, false},
                         Case{1023, 767, true}}) {
        TestApplication app;
        app.mWindows.mFullWidth = 1024;
        app.mWindows.mFullHeight = 768;
        app.mWindowed = true;
        app.mWidth = c.mWidth;
        app.mHeight = c.mHeight;
        app.Init();
        EXPECT_EQ(app.mWindowed, c.mWindowed) << c.mWidth << "x" << c.mHeight;
        EXPECT_EQ(app.mForceFullScreen, !c.mWindowed);
        EXPECT_EQ(app.mPhysicallyWindowed, c.mWindowed);
    }
}

// A plain name is placed in the data folder, as kiteapp.dmo is in the test of Init's steps. A
// leading slash marks a full path, which must not get that folder in front.
TEST(Lifecycle, DemoFileNamesBeginningWithASlashStayAsTheyAre)
{
    TestApplication app;
    app.mWindowed = true;
    app.mDemoFileName = "/tmp/replay.dmo";
    app.Init();
    EXPECT_EQ(app.mDemoFileName, "/tmp/replay.dmo");
}

TEST(Lifecycle, TheDisplayStartsWithTheStored3DChoice)
{
    struct Case
    {
        bool mStored;
        uint32_t mValue;
        bool mAutoDetect;
        bool m3D;
        bool mRunTest;
        bool mAutoDetectAfter;
    };
    // Any stored value ends the automatic detection, and without one it stays as it was. The 3D
    // test is asked for by a stored 1, and by a stored 0 if detection was still on; a stored 0
    // with detection off asks for nothing.
    for (const Case c :
         {Case{false, 0, true, false, false, true}, Case{true, 0, true, false, true, false},
          Case{true, 1, false, true, true, false}, Case{true, 0, false, false, false, false}}) {
        TestApplication app;
        app.mRegistryKey = "Maker\\Game";
        app.mWindowed = true;
        app.mAutoDetect3D = c.mAutoDetect;
        if (c.mStored) {
            app.mSettings.CreateKey(kAppKey);
            app.mSettings.SetDWord(kAppKey, "Is3D", c.mValue);
        }
        app.Init();
        EXPECT_EQ(app.Display().Is3D(), c.m3D);
        EXPECT_EQ(app.mRun3DTest, c.mRunTest);
        EXPECT_EQ(app.mAutoDetect3D, c.mAutoDetectAfter);
    }
}

TEST(Lifecycle, ANewVerdictOfThe3DTestErasesTheStoredChoice)
{
    TestApplication app;
    app.mRegistryKey = "Maker\\Game";
    app.mWindowed = true;
    app.mSettings.CreateKey(kAppKey);
    app.mSettings.SetDWord(kAppKey, "Is3D", 1);
    // Runs on the fake display during Init, which is the only way to prepare it before Init reads
    // the tester's verdict.
    app.mSetUpDisplay = [](TestSupport::FakeDisplay& display) {
        display.mHasTester = true;
        display.mVerdictNew = true;
    };
    app.Init();
    uint32_t value = 0;
    EXPECT_FALSE(app.mSettings.GetDWord(kAppKey, "Is3D", value));
}

TEST(Lifecycle, ADisplayThatFailsEndsTheProgramWithCodeOne)
{
    EXPECT_EXIT(
        {
            TestApplication app;
            app.mWindowed = true;
            app.mSetUpDisplay = [](TestSupport::FakeDisplay& display) {
                display.mInitResult = Kite::DisplayInterface::RESULT_SURFACE_FAIL;
            };
            Platform::SetMessageBoxHookForTesting(
                [](const std::string& title, const std::string& text, int, int answer) {
                    std::fprintf(stderr, "%s|%s\n", title.c_str(), text.c_str());
                    return answer;
                });
            app.Init();
        },
        testing::ExitedWithCode(1), "FATAL ERROR\\|Failed to initialize DirectDraw: ");
}

// Unlike a display that fails, missing DirectX ends with code 0, so a caller cannot tell it from a
// normal exit by the code alone.
TEST(Lifecycle, MissingDirectXShowsTheBoxAndExitsWithCodeZero)
{
    EXPECT_EXIT(
        {
            TestApplication app;
            app.mDirectXPresent = false;
            Platform::SetMessageBoxHookForTesting(
                [](const std::string& title, const std::string& text, int, int answer) {
                    std::fprintf(stderr, "%s|%s\n", title.c_str(), text.c_str());
                    return answer;
                });
            app.Init();
        },
        testing::ExitedWithCode(0),
        "You need DirectX\\|This application requires DirectX to run\\.");
}

// The second Shutdown repeats neither the hook nor the hiding of the window. Start then returns
// without entering the main loop, so AfterMainLoop is missing from the hooks.
TEST(Lifecycle, ShutdownAndStartAfterShutdownDoNothingMore)
{
    TestApplication app;
    app.mWindowed = true;
    app.Init();
    app.Shutdown();
    app.Shutdown();
    app.Start();
    std::vector<std::string> hooks = app.Hooks();
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "PreShutdown"), 1);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "AfterMainLoop"), 0);
    EXPECT_EQ(app.mWindows.mHides, 1);
}

// Even BeforeInit is absent, so Init checks for the shutdown before it does anything else.
TEST(Lifecycle, InitAfterAnEarlyShutdownDoesNothing)
{
    TestApplication app;
    app.Shutdown();
    app.Init();
    EXPECT_TRUE(app.Hooks() == std::vector<std::string>{"PreShutdown"});
    EXPECT_FALSE(app.mInitialized);
}

// The mute table: what the fakes were given and what "Muted" keeps.
TEST(Volumes, MutingCountsAndSavesOnlyUserMutes)
{
    struct Case
    {
        const char* mName;
        std::vector<std::pair<bool, bool>> mCalls; // {mute?, automatic?}
        bool mMuted;
        uint32_t mSaved;
    };
    // The sound is off while any mute is left, and "Muted" is saved as 1 only if one of those is
    // not automatic. Automatic, then user, then an automatic unmute leaves 2 - 1 = 1 mute, the
    // user's, so 1 is saved. User, then automatic, then a user unmute also leaves one, but it is
    // automatic, so 0 is saved. Unmuting at zero leaves the count at zero.
    const Case cases[] = {
        {"nothing", {}, false, 0},
        {"user mute", {{true, false}}, true, 1},
        {"automatic mute", {{true, true}}, true, 0},
        {"twice, unmuted once", {{true, false}, {true, false}, {false, false}}, true, 1},
        {"unmute at zero", {{false, false}}, false, 0},
        {"auto then user, auto undone", {{true, true}, {true, false}, {false, true}}, true, 1},
        {"user then auto, user undone", {{true, false}, {true, true}, {false, false}}, true, 0},
    };
    for (const Case& c : cases) {
        TestApplication app;
        app.mRegistryKey = "Maker\\Game";
        app.mWindowed = true;
        app.Init();
        for (const auto& [mute, automatic] : c.mCalls) {
            if (mute)
                app.Mute(automatic);
            else
                app.Unmute(automatic);
        }
        EXPECT_EQ(app.IsMuted(), c.mMuted) << c.mName;
        // 0.85 is the volume the application starts with. Muting sends 0 to the managers and
        // leaves the stored setting alone, as GetSfxVolume shows.
        const double expected = c.mMuted ? 0.0 : 0.85;
        EXPECT_EQ(app.Sound().mVolumes.back(), expected) << c.mName;
        EXPECT_EQ(app.Music().mVolumes.back(), expected) << c.mName;
        // Init applies the volume once, which gives the 1. A second mute still sends 0 again.
        EXPECT_EQ(app.Sound().mVolumes.size(), 1 + c.mCalls.size()) << "each call re-applies";
        EXPECT_EQ(app.GetSfxVolume(), 0.85);
        app.SaveSettingsToRegistry();
        // 9 is neither of the values that may be saved, so a value that was never written fails
        // the check.
        uint32_t saved = 9;
        app.mSettings.GetDWord(kAppKey, "Muted", saved);
        EXPECT_EQ(saved, c.mSaved) << c.mName;
    }
}

TEST(Volumes, MasterVolumeAlsoSetsTheEffectsVolume)
{
    TestApplication app;
    app.mRegistryKey = "Maker\\Game";
    app.mWindowed = true;
    app.Init();
    // One call changes both the master and the effects volume, so a separate effects volume has to
    // be set after it.
    app.SetMasterVolume(0.5);
    EXPECT_EQ(app.GetSfxVolume(), 0.5);
    EXPECT_EQ(app.GetMasterVolume(), 0.5);
    EXPECT_EQ(app.Sound().mMasterVolume, 0.5);
    app.SetMusicVolume(0.25);
    EXPECT_EQ(app.Music().mVolumes.back(), 0.25);
    app.SaveSettingsToRegistry();
    uint32_t saved = 0;
    app.mSettings.GetDWord(kAppKey, "SfxVolume", saved);
    // Volumes are stored as whole percent: 0.5 becomes 50 and 0.25 becomes 25.
    EXPECT_EQ(saved, 50u);
    app.mSettings.GetDWord(kAppKey, "MusicVolume", saved);
    EXPECT_EQ(saved, 25u);
}

TEST(Volumes, SamplesPlayOnceAndReleaseThemselves)
{
    TestApplication app;
    app.mWindowed = true;
    app.Init();
    // Sample 3 is the only one loaded. Playing sample 4 creates no instance and does not fail,
    // which leaves two instances for three calls.
    app.Sound().mLoaded = {3};
    app.PlaySample(3);
    app.PlaySampleWithPan(3, -2500);
    app.PlaySample(4);
    ASSERT_EQ(app.Sound().mInstances.size(), 2u);
    const auto& plain = *app.Sound().mInstances[0];
    EXPECT_EQ(plain.mPlays, 1);
    EXPECT_FALSE(plain.mLooping);
    EXPECT_TRUE(plain.mAutoRelease);
    // Playing without a pan leaves the pan untouched instead of setting it to 0.
    EXPECT_TRUE(plain.mPans.empty());
    EXPECT_EQ(app.Sound().mInstances[1]->mPans, std::vector<int>{-2500});
    EXPECT_EQ(app.Sound().mInstances[1]->mPlays, 1);
}

TEST(Volumes, WithoutSoundAManagerIsStillThere)
{
    // Throws away the fake manager after the base class has made it, so that Init finds none and
    // has to supply one itself.
    class Silent : public TestApplication
    {
    public:
        Silent() { mSoundManager.reset(); }
    };
    Silent app;
    app.mWindowed = true;
    app.mSoundDisabled = true;
    app.Init();
    ASSERT_NE(app.mSoundManager, nullptr);
    EXPECT_FALSE(app.mSoundManager->Initialized());
    // Callers need not test for sound: the manager is never null after Init, and playing on an
    // uninitialised one returns quietly.
    app.PlaySample(1);
}

TEST(LoadingProgress, FollowsTheLoaderAndIsOneWhenDone)
{
    TestApplication app;
    EXPECT_EQ(app.GetLoadingProgress(), 0.0) << "not started";
    // The total is still 0 here, so the result must be 0 and not the outcome of a division by
    // zero.
    app.mLoadingThreadStarted = true;
    EXPECT_EQ(app.GetLoadingProgress(), 0.0) << "nothing announced";
    app.mLoadingTotal = 4;
    app.mLoadingDone = 1;
    EXPECT_EQ(app.GetLoadingProgress(), 0.25);
    // A loader may report more than it announced: 6 of 4 would be 1.5 and is cut to 1.
    app.mLoadingDone = 6;
    EXPECT_EQ(app.GetLoadingProgress(), 1.0) << "capped";
    // With 1 of 4 done the ratio is 0.25, so the 1 that follows comes from mLoaded alone.
    app.mLoadingDone = 1;
    app.mLoaded = true;
    EXPECT_EQ(app.GetLoadingProgress(), 1.0) << "exactly 1 once processed";
}

TEST(LoadingProgress, CompletionIsProcessedOnceOnTheMainThread)
{
    TestApplication app;
    app.mWindowed = true;
    app.Init();
    app.mYieldToLoader = true;
    EXPECT_TRUE(app.TryUpdateTick());
    EXPECT_FALSE(app.mLoaded);
    // Set by hand in place of a loader thread. The next tick notices it, calls OnLoadingDone and
    // stops yielding to the loader; the tick after that must not do it again.
    app.mLoadingThreadCompleted = true;
    EXPECT_TRUE(app.TryUpdateTick());
    EXPECT_TRUE(app.TryUpdateTick());
    EXPECT_TRUE(app.mLoaded);
    EXPECT_FALSE(app.mYieldToLoader);
    std::vector<std::string> hooks = app.Hooks();
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "OnLoadingDone"), 1);
    EXPECT_EQ(app.mUpdateCount, 3);
    EXPECT_EQ(app.Music().mUpdates, 3);
}

// Dialog buttons 1000 and 1001 reach the application as button ids.
TEST(DialogButtons, MapToButtonIds)
{
    // Overriding the one-argument press would hide the overload with a click count, so the using
    // declaration brings it back for the last check.
    class Buttons : public TestApplication
    {
    public:
        using TestApplication::OnButtonPressed;
        void OnButtonPressed(int id) override { mPressed.push_back(id); }
        void OnButtonReleased(int id) override { mReleased.push_back(id); }
        std::vector<int> mPressed;
        std::vector<int> mReleased;
    };
    Buttons app;
    // Button 1000 adds 2000 to the dialog's id and button 1001 adds 3000, so dialog 5 gives 2005
    // and 3005. The neighbours 999 and 1002 give nothing.
    for (const int button : {1000, 1001, 999, 1002}) {
        app.OnDialogButtonPressed(5, button);
        app.OnDialogButtonReleased(7, button);
    }
    EXPECT_EQ(app.mPressed, (std::vector<int>{2005, 3005}));
    EXPECT_EQ(app.mReleased, (std::vector<int>{2007, 3007}));
    app.mPressed.clear();
    app.OnButtonPressed(4, 2); // with a click count it forwards to the plain press
    EXPECT_EQ(app.mPressed, std::vector<int>{4});
}

TEST(ProductVersion, OnlyTheProgramsOwnFileHasOne)
{
    TestApplication app;
    EXPECT_EQ(app.mProductVersion, Platform::ProductVersion());
    EXPECT_FALSE(app.mProductVersion.empty());
    EXPECT_EQ(app.GetProductVersion("/bin/sh"), "");
    EXPECT_EQ(app.GetProductVersion(""), "");
    // The application keeps its folder without the final slash, while the platform function
    // returns it with one.
    EXPECT_EQ(app.mProgramFolder + "/", Platform::ExecutableFolder());
}

// The hardware-acceleration questions at the end of a run, with scripted answers.
struct QuestionCase
{
    const char* mName;
    bool mChanged;
    int mStored; // -1 none, -2 a text value, else the DWORD
    // Copied to the fake's mHasTester. Nothing here marks the verdict as new, which would be a
    // different case.
    bool mTesterClean;
    bool m3D;
    bool mRuntimeFailure;
    bool mScreenSaver;
    // Given to every box, so a case cannot answer two questions differently.
    int mAnswer;
    std::vector<std::string> mAsked;
    // Looked up as a number after the application is gone; a text value does not count as one.
    int mIs3DAfter; // -1 none
};

class HardwareQuestions : public testing::TestWithParam<QuestionCase>
{
};

TEST_P(HardwareQuestions, AtMostOneQuestion)
{
    const QuestionCase& c = GetParam();
    std::vector<std::string> asked;
    Platform::SetMessageBoxHookForTesting(
        [&](const std::string& title, const std::string& text, int buttons, int) {
            EXPECT_EQ(title, "Maker Hardware Acceleration Confirmation");
            EXPECT_EQ(buttons, Platform::kButtonsYesNo);
            // Known questions are shortened to a label. Any other text is kept whole, so a failure
            // shows exactly what was asked.
            asked.push_back(text.find("switched on during") != std::string::npos ? "SWITCHED_ON"
                            : text.find("may not have been working") != std::string::npos
                                ? "NOT_WORKING"
                                : text);
            return c.mAnswer;
        });
    // The settings outlive the application, whose destructor asks the questions.
    TestSupport::MemorySettingsStore settings;
    {
        auto app = std::make_unique<TestApplication>();
        app->SetSettingsStore(&settings);
        app->mVendorName = "Maker";
        app->mRegistryKey = "Maker\\Game";
        app->mWindowed = true;
        app->mIsScreenSaver = c.mScreenSaver;
        app->Init();
        // Written after Init, which reads Is3D itself and would otherwise act on it. The flags
        // below are set here for the same reason.
        if (c.mStored == -2)
            settings.SetString(kAppKey, "Is3D", "1");
        else if (c.mStored >= 0)
            settings.SetDWord(kAppKey, "Is3D", static_cast<uint32_t>(c.mStored));
        app->m3DChanged = c.mChanged;
        app->Display().mHasTester = c.mTesterClean;
        app->Display().m3D = c.m3D;
        app->Display().mRuntimeFailure = c.mRuntimeFailure;
        // Shutting down early separates the two stages: no box may appear yet, and the destructor
        // at the end of the block does the asking.
        app->Shutdown();
        EXPECT_TRUE(asked.empty()) << "asked only by the destructor";
    }
    uint32_t is3DAfter = 0;
    const bool hasIs3D = settings.GetDWord(kAppKey, "Is3D", is3DAfter);
    // The hook refers to local variables of this test and must be gone before they are.
    Platform::SetMessageBoxHookForTesting(nullptr);
    EXPECT_EQ(asked, c.mAsked) << c.mName;
    if (c.mIs3DAfter < 0)
        EXPECT_TRUE(!hasIs3D || c.mStored == -2) << c.mName;
    else
        EXPECT_TRUE(hasIs3D && is3DAfter == static_cast<uint32_t>(c.mIs3DAfter)) << c.mName;
}

// After a change, an existing number or a clean 3D test lets the new state be written without
// asking. Otherwise switching on is asked about: yes stores 1, while no stores nothing and also
// skips the question about the failure. A stored choice does not skip that one: 1 is rewritten
// first, then the answer no turns it to 0. A screen saver asks nothing, and a text value counts as
// no stored choice.
INSTANTIATE_TEST_SUITE_P(
    Table, HardwareQuestions,
    testing::Values(
        QuestionCase{
            "unchanged", false, -1, false, true, false, false, Platform::kAnswerYes, {}, -1},
        QuestionCase{"stored choice is rewritten",
                     true,
                     0,
                     false,
                     true,
                     false,
                     false,
                     Platform::kAnswerYes,
                     {},
                     1},
        QuestionCase{"clean 3D test is rewritten",
                     true,
                     -1,
                     true,
                     false,
                     false,
                     false,
                     Platform::kAnswerYes,
                     {},
                     0},
        QuestionCase{"switched on, kept",
                     true,
                     -1,
                     false,
                     true,
                     false,
                     false,
                     Platform::kAnswerYes,
                     {"SWITCHED_ON"},
                     1},
        QuestionCase{"switched on, declined, no second question",
                     true,
                     -1,
                     false,
                     true,
                     true,
                     false,
                     Platform::kAnswerNo,
                     {"SWITCHED_ON"},
                     -1},
        QuestionCase{"switched off, nothing to ask",
                     true,
                     -1,
                     false,
                     false,
                     false,
                     false,
                     Platform::kAnswerYes,
                     {},
                     -1},
        QuestionCase{"stored choice, then a failure turned off",
                     true,
                     1,
                     false,
                     true,
                     true,
                     false,
                     Platform::kAnswerNo,
                     {"NOT_WORKING"},
                     0},
        QuestionCase{"failure only, kept",
                     false,
                     -1,
                     false,
                     true,
                     true,
                     false,
                     Platform::kAnswerYes,
                     {"NOT_WORKING"},
                     -1},
        QuestionCase{"failure in a screen saver",
                     false,
                     -1,
                     false,
                     true,
                     true,
                     true,
                     Platform::kAnswerNo,
                     {},
                     -1},
        QuestionCase{"a text value is no stored choice",
                     true,
                     -2,
                     false,
                     true,
                     false,
                     false,
                     Platform::kAnswerYes,
                     {"SWITCHED_ON"},
                     1}));

TEST(WindowProc, TheNotifyMessageBringsTheMainWindowBack)
{
    TestApplication app;
    app.mWindowed = true;
    app.Init();
    EXPECT_EQ(app.WindowProc(app.mMainWindow, app.mNotifyMessage, 0, 0), 0);
    EXPECT_EQ(app.mWindows.mRestores, 1);
    // A wParam of 1 leaves the count at 1, so the message alone is not enough. Both messages are
    // dealt with on arrival, which is why the queue stays empty.
    app.WindowProc(app.mMainWindow, app.mNotifyMessage, 1, 0);
    EXPECT_EQ(app.mWindows.mRestores, 1) << "only wParam 0 restores";
    EXPECT_TRUE(app.mQueuedMessages.empty());
}

} // namespace
