// The workers of screen switches: a request while a screen is still being prepared waits for
// that worker, and the main loop goes on meanwhile; in a demo the new screen comes at the
// update the recording found its worker done.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/support/ReplayFromStart.h"

namespace {

using namespace ScreenTests;

using ScreenWorkerThreads = ScreenSwitchTest;

TEST_F(ScreenWorkerThreads, ARequestDuringAPreparationWaitsForItsWorker)
{
    SwitchTo(3);
    Latch latch;
    mNextLatch = &latch;
    mScreens->RequestScreen(2);
    Step();
    Kite::ManagedScreen* first = mScreens->GetNewScreen();
    ASSERT_NE(first, nullptr);
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!latch.IsWaiting() && std::chrono::steady_clock::now() < bound)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(latch.IsWaiting());

    mScreens->RequestScreen(4);
    for (int update = 0; update < 50; ++update)
        Step();
    EXPECT_EQ(mScreens->GetNewScreen(), first) << "kept while its worker runs";
    EXPECT_EQ(mScreens->mPendingKind, 4);
    EXPECT_EQ(mScreens->GetCurrentScreen(), nullptr);
    EXPECT_EQ(mLog.IndexOf("kind 2 #2 deleted"), -1);

    latch.Open();
    RunSwitch();
    EXPECT_EQ(NameOf(mScreens->GetCurrentScreen()), "kind 4 #3");
    const int loaded = mLog.IndexOf("kind 2 #2 loaded");
    const int unloaded = mLog.IndexOf("kind 2 #2 unloads");
    const int deleted = mLog.IndexOf("kind 2 #2 deleted");
    ASSERT_GE(loaded, 0);
    EXPECT_GT(unloaded, loaded) << "released after its worker ended";
    EXPECT_GT(deleted, unloaded);
    EXPECT_LT(deleted, mLog.IndexOf("kind 4 #3 records")) << "gone before the next is prepared";
}

TEST_F(ScreenWorkerThreads, SwitchesOneAfterAnotherEachJoinTheirWorker)
{
    for (int kind : {3, 2, 4, 2, 1, 3, 0, 3})
        ASSERT_NE(SwitchTo(kind), nullptr) << kind;
    EXPECT_EQ(NameOf(mScreens->GetCurrentScreen()), "kind 3 #8");
    EXPECT_EQ(Kite::gLoadingAnimation, nullptr);
}

// A switch from the map to the shop counted in the application's updates, the first update
// being 1: the update at which the shop became current. The latch, when there is one, opens at
// the update `releaseAt` (never when that is not above 0).
int ShownAtUpdate(Kite::ScreenManager& screens, Kite::KiteAppBase& app, Latch& latch, int releaseAt)
{
    app.mUpdateCount = 0;
    screens.RequestScreen(2);
    for (int update = 1; update <= 2000; ++update) {
        ++app.mUpdateCount;
        if (update == releaseAt)
            latch.Open();
        screens.Update();
        app.ProcessDeferredDeletes();
        if (screens.GetCurrentScreen() != nullptr && screens.GetNewScreen() == nullptr)
            return update;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

TEST_F(ScreenWorkerThreads, InADemoTheNewScreenComesAtTheUpdateTheRecordingFoundItsWorkerDone)
{
    SwitchTo(3);
    Latch recordedLatch;
    mNextLatch = &recordedLatch;
    mApp.mRecordingDemo = true;
    const int recordedAt = ShownAtUpdate(*mScreens, mApp, recordedLatch, 30);
    mApp.mRecordingDemo = false;
    ASSERT_GT(recordedAt, 30);
    const Kite::Buffer recording = mApp.mDemoBuffer;

    struct Replay
    {
        const char* what;
        int releaseMs; // 0: the worker is not held
    };
    for (const Replay& replay : {Replay{"a worker done at once", 0},
                                 Replay{"a worker slower than the recorded one", 300}}) {
        SwitchTo(3);
        mApp.mDemoBuffer = recording;
        TestSupport::ReplayFromStart(mApp);
        Latch latch;
        std::thread opener;
        if (replay.releaseMs > 0) {
            mNextLatch = &latch;
            opener = std::thread([&latch, ms = replay.releaseMs] {
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                latch.Open();
            });
        }
        const int shownAt = ShownAtUpdate(*mScreens, mApp, latch, -1);
        if (opener.joinable())
            opener.join();
        mApp.mPlayingDemo = false;
        EXPECT_EQ(shownAt, recordedAt) << replay.what;
    }
}

} // namespace
