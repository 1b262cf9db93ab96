// The loading picture: the still frame alone for the first 49 updates, the reveal and its
// fade, the word and its dots, the dismissal before and after the reveal, and a slow load
// through the real screen manager.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/support/CountingImageLoader.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/app/ImageObjectCompound.h"
#include "game/app/TextManager.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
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

// What the word adds to a drawing of the loading picture: the columns it covers and how
// strongly its strongest pixel shows (0 to 1), found against the same drawing without it.
struct WordPixels
{
    int mLeft = -1;
    int mRight = -1;
    double mStrength = 0.0;
};

WordPixels DrawnWord(Kite::LoadingAnimation& animation)
{
    Kite::MemoryImage with;
    with.Create(800, 600);
    Kite::MemoryImage without;
    without.Create(800, 600);
    {
        Kite::Graphics g(&with);
        animation.Draw(&g);
    }
    const std::string shown = animation.mShownText;
    animation.mShownText.clear();
    {
        Kite::Graphics g(&without);
        animation.Draw(&g);
    }
    animation.mShownText = shown;
    WordPixels word;
    const uint32_t* a = with.GetBits();
    const uint32_t* b = without.GetBits();
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const uint32_t p = a[y * 800 + x];
            const uint32_t q = b[y * 800 + x];
            if (p == q)
                continue;
            word.mLeft = word.mLeft < 0 ? x : std::min(word.mLeft, x);
            word.mRight = std::max(word.mRight, x);
            // The word's colour has no red and full blue: the share of the way from the
            // ground towards it, in whichever channel has room to show it.
            const int red = static_cast<int>(q >> 16 & 0xFF);
            const int blue = static_cast<int>(q & 0xFF);
            double strength = 0.0;
            if (red >= 100)
                strength = (red - static_cast<int>(p >> 16 & 0xFF)) / static_cast<double>(red);
            else if (blue <= 155)
                strength = (static_cast<int>(p & 0xFF) - blue) / (255.0 - blue);
            word.mStrength = std::max(word.mStrength, strength);
        }
    return word;
}

// The word fades with the compound: nothing at the reveal, faint at alpha 51, full at 255.
TEST_F(LoadingAnimationTest, TheWordShowsAtTheCompoundsAlpha)
{
    Kite::LoadingAnimation animation;
    animation.mLoading = true;
    for (int n = 1; n <= 50; ++n)
        animation.Update();
    ASSERT_EQ(animation.mAnimation->mAlpha, 0);
    EXPECT_EQ(DrawnWord(animation).mRight, -1) << "no word at alpha 0";
    for (int n = 51; n <= 55; ++n)
        animation.Update();
    ASSERT_EQ(animation.mAnimation->mAlpha, 51);
    // The font has a shadow layer under its letters: where both cover a pixel at a fifth,
    // 1 - 0.8 x 0.8 of the way shows.
    const WordPixels faint = DrawnWord(animation);
    EXPECT_GT(faint.mStrength, 0.15);
    EXPECT_LT(faint.mStrength, 0.40);
    for (int n = 56; n <= 75; ++n)
        animation.Update();
    ASSERT_EQ(animation.mAnimation->mAlpha, 255);
    EXPECT_GT(DrawnWord(animation).mStrength, 0.85);
}

// The word stays where it starts while the dots grow to its right and go again.
TEST_F(LoadingAnimationTest, TheDotsGrowRightwardsFromAWordThatStays)
{
    Kite::LoadingAnimation animation;
    animation.mLoading = true;
    std::vector<WordPixels> drawn;
    for (int n = 1; n <= 300; ++n) {
        animation.Update();
        if (n >= 100 && n % 50 == 0)
            drawn.push_back(DrawnWord(animation));
    }
    ASSERT_EQ(drawn.size(), 5u);
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(drawn[i].mLeft, 0);
        EXPECT_EQ(drawn[i].mLeft, drawn[0].mLeft);
    }
    EXPECT_LT(drawn[0].mRight, drawn[1].mRight);
    EXPECT_LT(drawn[1].mRight, drawn[2].mRight);
    EXPECT_LT(drawn[2].mRight, drawn[3].mRight);
    EXPECT_EQ(drawn[4].mRight, drawn[0].mRight);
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

// The loading thread's preload fills the image cache through its loader: each of the two
// loading pictures once, though two elements share the strip; a second preload loads nothing.
TEST_F(LoadingAnimationTest, PreloadFillsTheCacheOnce)
{
    Kite::ImageManager* images = Kite::ImageManager::Instance();
    const TestSupport::CountingImageLoader loads(64, 32);
    std::thread loader([] { Kite::LoadingAnimation::PreloadImages(); });
    loader.join();
    const std::map<std::string, int> first = loads.AllLoads();
    ASSERT_EQ(first.size(), 2u);
    for (const auto& [path, count] : first) {
        SCOPED_TRACE(path);
        EXPECT_EQ(count, 1);
        EXPECT_NE(images->FindImageByPath(path), nullptr);
    }
    // The cache keys paths in lower case.
    EXPECT_NE(first.find("images/loading/loading_back"), first.end());
    EXPECT_NE(first.find("images/loading/loading_animation"), first.end());
    std::thread again([] { Kite::LoadingAnimation::PreloadImages(); });
    again.join();
    EXPECT_EQ(loads.AllLoads(), first);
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

// Slow loads through the real screen manager: a fake screen for kind 2 whose loading waits
// at a latch, after the live fake screen of kind 3.
class SlowLoad : public ScreenSwitchTest
{
protected:
    // Requests kind 2 and updates until the worker waits at the latch with the loading
    // picture active; null when that never happens.
    Kite::LoadingAnimation* StartSlowLoad()
    {
        SwitchTo(3);
        mNextLatch = &mLatch;
        mScreens->RequestScreen(2);
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < bound) {
            Step();
            Kite::LoadingAnimation* animation = Kite::gLoadingAnimation;
            if (mLatch.IsWaiting() && animation != nullptr && animation->mLoading)
                return animation;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return nullptr;
    }

    // Updates the widgets until the picture is revealed (at most 200 updates); the number of
    // updates that saw the flag up to the reveal.
    int UpdateUntilRevealed(Kite::LoadingAnimation& animation)
    {
        const int start = animation.mUpdateCount;
        auto& manager = *mApp.GetWidgetManager();
        while (!animation.mRevealed && animation.mUpdateCount < start + 200)
            manager.UpdateFrame();
        return animation.mUpdateCount - start;
    }

    // Draws every widget into the screen image and answers that frame, opaque.
    std::vector<uint32_t> DrawFrame()
    {
        auto& manager = *mApp.GetWidgetManager();
        manager.MarkAllDirty();
        manager.DrawScreen();
        auto* screen =
            dynamic_cast<Kite::MemoryImage*>(mApp.GetDisplayInterface()->GetScreenImage());
        if (screen == nullptr)
            return {};
        const uint32_t* bits = screen->GetBits();
        std::vector<uint32_t> frame(bits, bits + size_t(screen->mWidth) * screen->mHeight);
        for (uint32_t& pixel : frame)
            pixel |= 0xFF000000u;
        return frame;
    }

    Latch mLatch;
};

using SlowLoadThreads = SlowLoad;

// The picture reveals 50 updates after the first update that sees the worker's flag, with
// its word, then the load ends and the entry transition takes over.
TEST_F(SlowLoadThreads, RevealsThePictureAndEndsWithAnEntry)
{
    Kite::LoadingAnimation* animation = StartSlowLoad();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(UpdateUntilRevealed(*animation), 50);
    auto& manager = *mApp.GetWidgetManager();
    for (int n = 0; n < 60; ++n)
        manager.UpdateFrame();
    EXPECT_GT(animation->mAnimation->mAlpha, 0);
    EXPECT_EQ(animation->mShownText.rfind(animation->mText, 0), 0u) << animation->mShownText;
    mLatch.Open();
    RunSwitch();
    EXPECT_EQ(Kite::gLoadingAnimation, nullptr);
    EXPECT_EQ(NameOf(mScreens->GetCurrentScreen()), "kind 2 #2");
    EXPECT_NE(EntryTransitionType(), -1);
}

// Without high detail the entry is the picture transition, over a snapshot of the last frame.
TEST_F(SlowLoadThreads, WithoutHighDetailThePictureEntersOverTheLastFrame)
{
    mApp.mHighDetail = false;
    Kite::LoadingAnimation* animation = StartSlowLoad();
    ASSERT_NE(animation, nullptr);
    UpdateUntilRevealed(*animation);
    for (int n = 0; n < 30; ++n)
        mApp.GetWidgetManager()->UpdateFrame();
    const std::vector<uint32_t> last = DrawFrame();
    ASSERT_EQ(last.size(), 800u * 600u);
    mLatch.Open();
    RunSwitch();
    ASSERT_EQ(EntryTransitionType(), 18);
    Kite::MemoryImage* snapshot = mScreens->GetCurrentScreen()->mTransition->GetSnapshot();
    ASSERT_NE(snapshot, nullptr);
    ASSERT_EQ(snapshot->mWidth * snapshot->mHeight, 800 * 600);
    const uint32_t* bits = snapshot->GetBits();
    EXPECT_TRUE(std::equal(last.begin(), last.end(), bits));
}

// With high detail a seed whose first draw is below 33 gives the outward circle.
TEST_F(SlowLoadThreads, WithHighDetailTheCircleEnters)
{
    mApp.mHighDetail = true;
    Kite::LoadingAnimation* animation = StartSlowLoad();
    ASSERT_NE(animation, nullptr);
    UpdateUntilRevealed(*animation);
    SeedForTheOutwardCircle();
    mLatch.Open();
    RunSwitch();
    EXPECT_EQ(EntryTransitionType(), 16);
}

// A load that ends before the next update dismisses the picture before its reveal: the word
// never shows.
TEST_F(SlowLoadThreads, ALoadThatEndsAtOnceNeverShowsTheWord)
{
    SwitchTo(3);
    mLatch.Open();
    mNextLatch = &mLatch;
    mScreens->RequestScreen(2);
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto& manager = *mApp.GetWidgetManager();
    bool revealed = false;
    while (std::chrono::steady_clock::now() < bound) {
        Step();
        // The worker's load is over before the widgets update again.
        if (Kite::ManagedScreen* loading = mScreens->GetNewScreen())
            while (!loading->mLoaded && std::chrono::steady_clock::now() < bound)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        manager.UpdateFrame();
        if (Kite::LoadingAnimation* animation = Kite::gLoadingAnimation)
            revealed = revealed || animation->mRevealed;
        if (mScreens->mBuildingKind == Kite::kScreenKindNone &&
            mScreens->GetNewScreen() == nullptr && mScreens->mPendingKind == Kite::kScreenKindNone)
            break;
    }
    EXPECT_FALSE(revealed);
    EXPECT_EQ(Kite::gLoadingAnimation, nullptr);
    EXPECT_EQ(NameOf(mScreens->GetCurrentScreen()), "kind 2 #2");
}

} // namespace
