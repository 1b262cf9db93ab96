// The loading picture: the still frame alone for the first 49 updates, the reveal and its
// fade, the word and its dots, the dismissal before and after the reveal, and a slow load
// through the real screen manager.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/app/TextManager.h"
#include "game/toolkit/ImageObjectCompound.h"

#include <atomic>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

using namespace ScreenTests;

using LoadingAnimationTest = ScreenSwitchTest;

TEST_F(LoadingAnimationTest, OnlyTheSnapshotShowsUntilTheFiftiethUpdate)
{
    Kite::LoadingAnimation animation;
    ASSERT_NE(animation.mAnimation, nullptr);
    EXPECT_NE(animation.GetSnapshot(), nullptr);
    animation.mLoading = true;
    for (int n = 1; n <= 49; ++n) {
        animation.Update();
        ASSERT_FALSE(animation.mRevealed) << n;
        ASSERT_EQ(animation.mAnimation->mAlpha, 0) << n;
    }
    animation.Update();
    EXPECT_TRUE(animation.mRevealed);
    EXPECT_EQ(animation.mAnimation->mAlpha, 0) << "the reveal update does not step";
    for (int n = 51; n <= 55; ++n)
        animation.Update();
    EXPECT_EQ(animation.mAnimation->mAlpha, 51);
    for (int n = 56; n <= 75; ++n)
        animation.Update();
    EXPECT_EQ(animation.mAnimation->mAlpha, 255);
}

TEST_F(LoadingAnimationTest, InactiveItDoesNothing)
{
    Kite::LoadingAnimation animation;
    for (int n = 1; n <= 200; ++n)
        animation.Update();
    EXPECT_FALSE(animation.mRevealed);
}

TEST_F(LoadingAnimationTest, TheDotsGrowEveryFiftyUpdates)
{
    Kite::LoadingAnimation animation;
    const std::string word = Kite::TextManager::Instance()->GetText("ID_TEXT__LOADING");
    EXPECT_EQ(animation.mText, word);
    EXPECT_EQ(animation.mShownText, word + " ");
    animation.mLoading = true;
    std::vector<std::string> shown;
    for (int n = 1; n <= 300; ++n) {
        animation.Update();
        if (n >= 100 && n % 50 == 0)
            shown.push_back(animation.mShownText);
    }
    const std::vector<std::string> expected = {word + " ", word + " .", word + " ..", word + " ...",
                                               word + " "};
    EXPECT_EQ(shown, expected);
}

TEST_F(LoadingAnimationTest, DismissBeforeTheRevealEndsItAtOnce)
{
    Kite::LoadingAnimation animation;
    animation.mLoading = true;
    for (int n = 1; n <= 20; ++n)
        animation.Update();
    animation.Dismiss();
    EXPECT_FALSE(animation.mLoading);
    for (int n = 1; n <= 100; ++n)
        animation.Update();
    EXPECT_FALSE(animation.mRevealed);
}

TEST_F(LoadingAnimationTest, DismissAfterTheRevealFadesOut)
{
    Kite::LoadingAnimation animation;
    animation.mLoading = true;
    for (int n = 1; n <= 100; ++n)
        animation.Update();
    ASSERT_EQ(animation.mAnimation->mAlpha, 255);
    animation.Dismiss();
    EXPECT_TRUE(animation.mLoading);
    for (int n = 1; n <= 25; ++n)
        animation.Update();
    EXPECT_EQ(animation.mAnimation->mAlpha, 0);
}

TEST_F(LoadingAnimationTest, DrawsTheSnapshotWithTheWord)
{
    Kite::LoadingAnimation animation;
    animation.mLoading = true;
    Kite::MemoryImage target;
    target.Create(800, 600);
    Kite::Graphics g(&target);
    animation.Draw(&g);
    for (int n = 1; n <= 100; ++n)
        animation.Update();
    animation.Draw(&g);
    EXPECT_EQ(g.GetColor().mAlpha, 255);
    EXPECT_FALSE(g.GetColorizeImages());
}

// The text is centred on the animation's first element, or on the screen without the file.
TEST_F(LoadingAnimationTest, TheWordIsCentredOnTheFirstElementOrTheScreen)
{
    {
        Kite::LoadingAnimation animation;
        ASSERT_FALSE(animation.mAnimation->mChildren.empty());
        Dulcetta3HelperLib::ImageObject* first = animation.mAnimation->mChildren.front();
        EXPECT_EQ(animation.mTextArea,
                  Kite::Rect(static_cast<int>(first->mX), static_cast<int>(first->mY),
                             first->GetWidth(), first->GetHeight()));
    }
    const std::filesystem::path root = std::filesystem::current_path();
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("s34-no-animation-" + std::to_string(getpid()));
    std::filesystem::create_directories(empty);
    std::filesystem::current_path(empty);
    {
        Kite::LoadingAnimation animation;
        EXPECT_TRUE(animation.mAnimation->mChildren.empty());
        EXPECT_EQ(animation.mTextArea, Kite::Rect(0, 0, 800, 600));
        animation.mLoading = true;
        for (int n = 1; n <= 75; ++n)
            animation.Update();
        EXPECT_EQ(animation.mAnimation->mAlpha, 255) << "the empty compound fades as usual";
    }
    std::filesystem::current_path(root);
    std::filesystem::remove_all(empty);
}

TEST_F(LoadingAnimationTest, PreloadOnAnotherThread)
{
    std::thread loader([] { Kite::LoadingAnimation::PreloadImages(); });
    loader.join();
    Kite::LoadingAnimation animation;
    EXPECT_FALSE(animation.mAnimation->mChildren.empty());
}

using LoadingAnimationThreads = ScreenSwitchTest;

// A worker toggling the flags while the main thread updates and draws.
TEST_F(LoadingAnimationThreads, FlagsChangeWhileTheMainThreadDraws)
{
    Kite::LoadingAnimation animation;
    Kite::MemoryImage target;
    target.Create(800, 600);
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        for (int i = 0; i < 2000 && !stop; ++i) {
            animation.mLoading = (i % 3) != 0;
            if (i % 7 == 0)
                animation.Dismiss();
            std::this_thread::yield();
        }
    });
    Kite::Graphics g(&target);
    for (int n = 0; n < 400; ++n) {
        animation.Update();
        if (n % 20 == 0)
            animation.Draw(&g);
    }
    stop = true;
    worker.join();
    SUCCEED();
}

// A slow load through the real screen manager: the picture reveals 50 updates after the
// first update that sees the worker's flag, then the load ends and the entry transition
// takes over.
TEST_F(LoadingAnimationThreads, ASlowLoadRevealsThePictureAndEndsWithAnEntry)
{
    SwitchTo(3);
    Latch latch;
    mNextLatch = &latch;
    mScreens->RequestScreen(2);
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Kite::LoadingAnimation* animation = nullptr;
    while (std::chrono::steady_clock::now() < bound) {
        Step();
        animation = Kite::gLoadingAnimation;
        if (latch.IsWaiting() && animation != nullptr && animation->mLoading)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->mLoading);
    const int start = animation->mUpdateCount;
    auto& manager = *mApp.GetWidgetManager();
    while (!animation->mRevealed && animation->mUpdateCount < start + 200)
        manager.UpdateFrame();
    EXPECT_EQ(animation->mUpdateCount - start, 50);
    for (int n = 0; n < 60; ++n)
        manager.UpdateFrame();
    EXPECT_GT(animation->mAnimation->mAlpha, 0);
    latch.Open();
    RunSwitch();
    EXPECT_EQ(Kite::gLoadingAnimation, nullptr);
    EXPECT_EQ(NameOf(mScreens->GetCurrentScreen()), "kind 2 #2");
    EXPECT_NE(EntryTransitionType(), -1);
}

} // namespace
