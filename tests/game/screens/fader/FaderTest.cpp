// The veil while the game is inactive: its fade counts in single precision, the order changes
// only when the active flag changes, the ignored settings, and the screen's one fader.
#include "tests/support/WidgetTestApplication.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screenbase/Fader.h"
#include "game/screenbase/Screen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives one fader by hand on a test application and checks what it draws, when it reports being
// done and where it stands in the widget order. Tests flip the application's active flag and call
// Update through Run, so time is counted in updates. The front of the manager's widget list is the
// bottom of the order and the back is the top. The last test uses a real screen instead, to check
// that its fader comes and goes with it.
class FaderTest : public testing::Test
{
protected:
    FaderTest()
    {
        mApp.Init();
        mFader.Resize(0, 0, 800, 600);
        Manager().AddWidget(&mOther);
        Manager().AddWidget(&mFader);
    }
    ~FaderTest() override
    {
        // The widgets are members of the fixture, so they leave the manager before their own
        // destructors run.
        Manager().RemoveWidget(&mFader);
        Manager().RemoveWidget(&mOther);
    }

    Kite::WidgetManager& Manager() { return *mApp.GetWidgetManager(); }

    // The alpha of the veil as drawn over a transparent pixel.
    int DrawnAlpha()
    {
        Kite::MemoryImage target(&mApp);
        target.Create(4, 4);
        Kite::Graphics g(&target);
        mFader.Draw(&g);
        // Pixel 5 of a 4 by 4 picture is row 1, column 1. Its top byte is the alpha.
        return static_cast<int>(target.GetBits()[5] >> 24);
    }

    // Updates the fader `count` times and returns the alpha after the last.
    int Run(int count)
    {
        for (int i = 0; i < count; ++i)
            mFader.Update();
        return DrawnAlpha();
    }

    bool InFront() { return Manager().mWidgets.back() == &mFader; }

    TestSupport::WidgetTestApplication mApp;
    Kite::Widget mOwner;
    Kite::Widget mOther;
    Kite::Fader mFader{&mOwner};
};

TEST_F(FaderTest, AttachingSendsTheVeilBehindEveryWidget)
{
    EXPECT_EQ(Manager().mWidgets.front(), &mFader);
    EXPECT_TRUE(mFader.IsDone());
    EXPECT_EQ(DrawnAlpha(), 0);
}

TEST_F(FaderTest, WhileTheApplicationStaysActiveNothingMoves)
{
    // 300 updates are well beyond the 82 that a whole fade takes.
    EXPECT_EQ(Run(300), 0);
    EXPECT_EQ(Manager().mWidgets.front(), &mFader);
    EXPECT_TRUE(mFader.IsDone());
}

TEST_F(FaderTest, DarkensOverEightyUpdatesAndClearsOverAsMany)
{
    mApp.mActive = false;
    // The values follow 125 * n / 80, cut to a whole number: update 1 gives 1.56, so 1, and update
    // 79 gives 123.4, so 123.
    EXPECT_EQ(Run(1), 1);
    EXPECT_TRUE(InFront());
    EXPECT_EQ(Run(78), 123); // update 79
    // An exact count would reach 125 here. The single-precision sum is still just short, so the
    // full value comes one update later and done one after that.
    EXPECT_EQ(Run(1), 124);  // update 80
    EXPECT_EQ(Run(1), 125);
    EXPECT_FALSE(mFader.IsDone());
    EXPECT_EQ(Run(1), 125); // update 82
    EXPECT_TRUE(mFader.IsDone());

    // Another widget goes on top first, so finding the veil in front again shows that the flag
    // change moved it.
    Manager().BringToFront(&mOther);
    mApp.mActive = true;
    EXPECT_EQ(Run(1), 123);
    EXPECT_TRUE(InFront());
    EXPECT_EQ(Run(79), 0); // update 80
    EXPECT_FALSE(mFader.IsDone());
    EXPECT_TRUE(InFront());
    Run(1);
    EXPECT_FALSE(mFader.IsDone());
    Run(1); // update 82
    EXPECT_TRUE(mFader.IsDone());
    EXPECT_EQ(Manager().mWidgets.front(), &mFader);
    EXPECT_EQ(DrawnAlpha(), 0);
}

TEST_F(FaderTest, AChangeInTheMiddleReversesFromTheFadeReached)
{
    mApp.mActive = false;
    // 30 updates give 125 * 30 / 80 = 46.9, so 46. The way back then takes 32 updates, not 82.
    EXPECT_EQ(Run(30), 46);
    mApp.mActive = true;
    Run(30);
    EXPECT_FALSE(mFader.IsDone());
    Run(1);
    EXPECT_EQ(DrawnAlpha(), 0);
    Run(1);
    EXPECT_TRUE(mFader.IsDone());
}

TEST_F(FaderTest, BadDurationsAndModesAreIgnored)
{
    mFader.SetDuration(0.0f);
    mFader.SetDuration(-1.0f);
    EXPECT_FLOAT_EQ(mFader.GetDuration(), 0.8f);
    mFader.SetMode(2);
    EXPECT_TRUE(mFader.IsDone());
    EXPECT_EQ(mFader.mMode, 0);
    // A valid duration is still accepted, so the setter rejects just the bad ones.
    mFader.SetDuration(0.4f);
    EXPECT_FLOAT_EQ(mFader.GetDuration(), 0.4f);
}

TEST_F(FaderTest, HoldStopsTheFadeAndResetClearsIt)
{
    mApp.mActive = false;
    Run(10);
    mFader.SetHold(true);
    EXPECT_TRUE(mFader.IsHeld());
    const int held = DrawnAlpha();
    // The application is still inactive here, so without the hold these updates would darken the
    // veil further.
    EXPECT_EQ(Run(20), held);
    mFader.Reset();
    EXPECT_EQ(DrawnAlpha(), 0);
    EXPECT_TRUE(mFader.IsDone());
}

// The screen attaches its fader to the widget manager once, and takes it out when detached.
TEST(ScreenFader, OneFaderPerScreenBesideIt)
{
    TestSupport::WidgetTestApplication app;
    app.Init();
    Kite::WidgetManager& manager = *app.GetWidgetManager();
    auto screen = std::make_unique<Kite::Screen>();
    manager.AddWidget(screen.get());
    Kite::Fader* fader = screen->mFader;
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->mWidgetManager, &manager);
    // The fader's parent is the manager and not the screen: the two are siblings in one list.
    EXPECT_EQ(fader->mParent, static_cast<Kite::WidgetContainer*>(&manager));
    EXPECT_EQ(fader->mWidth, 800);
    EXPECT_EQ(fader->mHeight, 600);
    manager.RemoveWidget(screen.get());
    EXPECT_FALSE(manager.HasWidget(fader));
    manager.AddWidget(screen.get());
    EXPECT_EQ(screen->mFader, fader);
    // Two entries, the screen and its fader: attaching again added no second fader.
    EXPECT_EQ(manager.mWidgets.size(), 2u);
    manager.RemoveWidget(screen.get());
    EXPECT_TRUE(manager.mWidgets.empty());
}

} // namespace
