#include "game/app/ImageManager.h"
#include "game/app/ScreenManager.h"
#include "tests/support/GameTestApplication.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

TEST(ShutdownQuery, ARequestFromAnotherThreadOrABegunShutdownBothCount)
{
    TestSupport::GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    EXPECT_FALSE(app.IsShuttingDown());
    app.mShutdownRequested = true;
    EXPECT_TRUE(app.IsShuttingDown());
    // The main loop clears the request when it runs the shutdown.
    app.mShutdownRequested = false;
    app.mShutdown = true;
    EXPECT_TRUE(app.IsShuttingDown());
}

TEST(ShutdownQuery, TheImageManagerLoadsNothingOnceTheGameIsShuttingDown)
{
    TestSupport::GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    app.Init();
    Kite::ImageManager& images = *Kite::ImageManager::Instance();
    Kite::MemoryImage* coin = images.LoadImage("Images/Game/coin", "COIN", false);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(images.LoadImage("Images/Game/coin", "COIN", false), coin) << "kept by id";
    EXPECT_EQ(images.LoadImage("Images/Game/no_such_picture", "", false), nullptr);

    app.Shutdown();
    EXPECT_EQ(images.LoadImage("Images/Game/shop_floor", "FLOOR", false), nullptr);
    EXPECT_EQ(images.LoadImage("Images/Game/coin", "COIN", false), nullptr);
}

// Without a live screen the quit takes the screen manager's lock around the framework's
// shutdown and gives it back, so a loader waiting for it goes on and sees the shutdown.
TEST(ShutdownQuery, TheQuitWithoutAScreenGivesTheScreenLockBack)
{
    TestSupport::GameTestApplication app(DULCETTA3_BUILT_DATA_ROOT);
    app.Init();
    app.Shutdown();
    ASSERT_TRUE(app.mShutdown);
    bool locked = false;
    std::thread other([&] {
        std::recursive_mutex& lock = Kite::ScreenManager::Instance()->CriticalSection();
        locked = lock.try_lock();
        if (locked)
            lock.unlock();
    });
    other.join();
    EXPECT_TRUE(locked);
}

} // namespace
