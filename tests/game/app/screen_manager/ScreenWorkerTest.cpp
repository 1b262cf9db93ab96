// The workers of screen switches: a request while a screen is still being prepared waits for
// that worker, and the main loop goes on meanwhile.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"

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

} // namespace
