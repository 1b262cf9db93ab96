#include "framework/app/Random.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

using TestSupport::TestApplication;

namespace {

// One run of a headless application with a loading thread, random draws inside its updates
// and the settings reads of Init. The loader finishes once the test has run `loaderSteps`
// loop steps; a recording run ends with a window close at fake time `closeAt`.
struct RunResult
{
    std::vector<std::pair<int, int>> mDraws; // (update, draw)
    int mLoadedAt = -1;                      // update count when the completion was processed
    int mFinalUpdates = 0;
    double mMusicVolume = 0;
};

RunResult RunApplication(const std::string& demoFile, bool record, int loaderSteps,
                         uint32_t musicVolume)
{
    RunResult run;
    TestApplication app;
    app.mRegistryKey = "Maker\\RoundTrip";
    app.mSettings.CreateKey("SOFTWARE\\Maker\\RoundTrip");
    app.mSettings.SetDWord("SOFTWARE\\Maker\\RoundTrip", "MusicVolume", musicVolume);
    app.mDemoFileName = demoFile;
    app.mWindowed = true;
    (record ? app.mRecordingDemo : app.mPlayingDemo) = true;

    std::atomic<bool> release{false};
    app.mLoading = [&release] {
        while (!release)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    };
    app.Widgets().mOnUpdate = [&] {
        run.mDraws.emplace_back(app.mUpdateCount, Kite::Rand());
        if (app.mLoaded && run.mLoadedAt < 0)
            run.mLoadedAt = app.mUpdateCount;
    };
    app.Init();
    run.mMusicVolume = app.mMusicVolume;
    if (record)
        app.mPump.PostAt(app.mClock.TickMs() + 900, {app.mMainWindow, Platform::WM_CLOSE, 0, 0});
    app.StartLoadingThread();
    for (int step = 0; step < 200000 && !app.mShutdown; ++step) {
        if (step == loaderSteps)
            release = true;
        app.RunLoopStep(nullptr);
        // The recording's loader must have finished before the close for the test to mean
        // anything; give the thread real time to notice its release.
        if (release && !app.mLoadingThreadCompleted)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    release = true;
    run.mFinalUpdates = app.mUpdateCount;
    return run;
}

TEST(DemoRoundTripThreads, PlaybackRepeatsTheRecordedRunWhateverTheLoaderAndSettingsDo)
{
    TestSupport::TempFolder folder;
    const std::string demo = folder.File("round.dmo");
    const RunResult recorded = RunApplication(demo, true, 150, 40);
    ASSERT_GT(recorded.mLoadedAt, 0) << "the loader finished before the close";
    ASSERT_GT(recorded.mFinalUpdates, recorded.mLoadedAt);

    // The loader finishes much later, then at once; the store holds another volume.
    for (const int loaderSteps : {4000, 0}) {
        const RunResult played = RunApplication(demo, false, loaderSteps, 90);
        EXPECT_DOUBLE_EQ(played.mMusicVolume, 0.40);
        EXPECT_EQ(played.mLoadedAt, recorded.mLoadedAt);
        EXPECT_EQ(played.mFinalUpdates, recorded.mFinalUpdates);
        EXPECT_EQ(played.mDraws, recorded.mDraws);
    }
}

} // namespace
