#include "tests/framework/widgets/RecordingWidget.h"
#include "tests/support/TestApplication.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Kite::Graphics;
using Kite::MemoryImage;
using Kite::Rect;
using Kite::WidgetFlagsMod;
using Kite::WidgetManager;
using WidgetTests::ManagerFixture;
using WidgetTests::RecordingWidget;

namespace {

constexpr uint32_t kSentinel = 0xFF123456;

// Each widget fills its own area with its colour.
void FillWith(RecordingWidget* widget, uint32_t argb)
{
    widget->mOnDraw = [widget, argb](Graphics* g) {
        g->SetColor(Kite::Color::FromARGB(argb));
        g->FillRect(0, 0, widget->mWidth, widget->mHeight);
    };
}

// A 640 x 480 screen shown at (80, 0) of an 800 x 480 manager, with three overlapping
// widgets and one apart, all drawn once before each test.
class ScreenDrawing : public ManagerFixture, public testing::Test
{
protected:
    void SetUp() override
    {
        mManager.SetMouseRects(Rect(80, 0, 640, 480), Rect(0, 0, 640, 480));
        mScreen.Create(640, 480);
        mManager.SetDestinationImage(&mScreen);
        mLow = Make("low", 80, 0, 200, 200);
        mMid = Make("mid", 180, 100, 200, 200);
        mTop = Make("top", 230, 150, 200, 200);
        mApart = Make("apart", 580, 300, 50, 50);
        FillWith(mLow, 0xFFFF0000);
        FillWith(mMid, 0xFF00FF00);
        FillWith(mTop, 0xFF0000FF);
        FillWith(mApart, 0xFFFFFF00);
        ASSERT_TRUE(mManager.DrawScreen());
        Fill(kSentinel);
        for (auto* w : {mLow, mMid, mTop, mApart})
            w->mDrawCount = 0;
    }
    void Fill(uint32_t argb)
    {
        uint32_t* bits = mScreen.GetBits();
        std::fill(bits, bits + 640 * 480, argb);
        mScreen.MarkBitsModified();
    }
    // The pixel at a manager position.
    uint32_t At(int x, int y) { return mScreen.GetBits()[y * 640 + (x - 80)]; }
    // Every pixel of the screen against the colour `expected` gives for its manager position.
    void ExpectPixels(const std::function<uint32_t(int, int)>& expected)
    {
        for (int y = 0; y < 480; ++y)
            for (int x = 80; x < 720; ++x)
                ASSERT_EQ(At(x, y), expected(x, y)) << x << "," << y;
    }

    MemoryImage mScreen{nullptr};
    RecordingWidget* mLow = nullptr;
    RecordingWidget* mMid = nullptr;
    RecordingWidget* mTop = nullptr;
    RecordingWidget* mApart = nullptr;
};

} // namespace

TEST_F(ScreenDrawing, OnlyTheWidgetsTheMarkingNamesAreRedrawn)
{
    mMid->MarkDirty();
    EXPECT_TRUE(mManager.DrawScreen());
    EXPECT_EQ(mLow->mDrawCount, 0);
    EXPECT_EQ(mMid->mDrawCount, 1);
    EXPECT_EQ(mTop->mDrawCount, 1);
    EXPECT_EQ(mApart->mDrawCount, 0);

    // Every pixel of mid and top is theirs, top over mid; every other pixel kept its value.
    ExpectPixels([this](int x, int y) {
        if (mTop->Contains(x, y))
            return 0xFF0000FFu;
        return mMid->Contains(x, y) ? 0xFF00FF00u : kSentinel;
    });
    // Nothing is dirty any more; the manager's own flag stays set.
    EXPECT_FALSE(mManager.DrawScreen());
    EXPECT_TRUE(mManager.mDirty);
}

TEST_F(ScreenDrawing, AMarkedAreaRedrawsEveryWidgetOverItClippedToItAndNothingElse)
{
    // An area of mid that low lies under and top lies over; apart is elsewhere.
    const Rect area(190, 110, 60, 60);
    mMid->MarkDirtyArea(Rect(area.mX - mMid->mX, area.mY - mMid->mY, area.mWidth, area.mHeight));
    EXPECT_TRUE(mManager.DrawScreen());
    EXPECT_EQ(mLow->mDrawCount, 1);
    EXPECT_EQ(mMid->mDrawCount, 1);
    EXPECT_EQ(mTop->mDrawCount, 1);
    EXPECT_EQ(mApart->mDrawCount, 0);
    ExpectPixels([this, &area](int x, int y) {
        if (!area.Contains(x, y))
            return kSentinel;
        return mTop->Contains(x, y) ? 0xFF0000FFu : 0xFF00FF00u;
    });
    // What was drawn, in the image's coordinates, for the presentation.
    Rect drawn;
    ASSERT_TRUE(mManager.GetDrawnArea(drawn));
    EXPECT_EQ(drawn, Rect(area.mX - 80, area.mY, area.mWidth, area.mHeight));
    // The area is drawn once.
    EXPECT_FALSE(mManager.DrawScreen());
    EXPECT_FALSE(mManager.GetDrawnArea(drawn));
}

TEST_F(ScreenDrawing, AreasAndWholeWidgetsDrawTogetherAndAWholeDrawingPresentsEverything)
{
    struct Case
    {
        const char* what;
        bool markApartWhole;
        bool lowAlreadyWhole;
        // Low marked whole marks mid over it too.
        int midDraws;
        bool partial;
    };
    const Case cases[] = {
        {"two areas apart", false, false, 0, true},
        {"an area and a whole widget", true, false, 0, false},
        {"an area of a widget marked whole already", false, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto* w : {mLow, mMid, mTop, mApart})
            w->mDrawCount = 0;
        Fill(kSentinel);
        if (c.lowAlreadyWhole)
            mLow->MarkDirty();
        mLow->MarkDirtyArea(Rect(0, 0, 10, 10));
        mLow->MarkDirtyArea(Rect(2, 2, 10, 10)); // cheaper joined with the first: one area
        if (c.markApartWhole)
            mApart->MarkDirty();
        else
            mApart->MarkDirtyArea(Rect(40, 40, 5, 5));
        EXPECT_TRUE(mManager.DrawScreen());
        EXPECT_EQ(mLow->mDrawCount, 1);
        EXPECT_EQ(mApart->mDrawCount, 1);
        EXPECT_EQ(mMid->mDrawCount, c.midDraws);
        EXPECT_EQ(At(80 + 11, 11), 0xFFFF0000u);
        EXPECT_EQ(At(80 + 11, 13), c.lowAlreadyWhole ? 0xFFFF0000u : kSentinel);
        Rect drawn;
        EXPECT_EQ(mManager.GetDrawnArea(drawn), c.partial);
        if (c.partial)
            EXPECT_EQ(drawn, Rect(0, 0, 625 - 80, 345));
    }
}

TEST_F(ScreenDrawing, HidingRedrawsWhatWasUnderneath)
{
    mTop->SetVisible(false);
    EXPECT_TRUE(mManager.DrawScreen());
    EXPECT_EQ(mTop->mDrawCount, 0);
    EXPECT_EQ(At(300, 250), 0xFF00FF00u); // mid shows where top was
    EXPECT_EQ(At(400, 320), kSentinel);   // nothing is under there: the screen keeps its pixel
    EXPECT_EQ(At(90, 10), 0xFFFF0000u);   // low, under top's old area, was redrawn whole
}

TEST_F(ScreenDrawing, ChildrenDrawTranslatedAndClippedToTheirParent)
{
    auto* child = Make("child", 150, 10, 100, 20, mApart);
    FillWith(child, 0xFFFFFFFF);
    auto* tall = Make("tall", 0, 0, 10, 10, mLow);
    FillWith(tall, 0xFF808080);
    mManager.DrawScreen();
    EXPECT_EQ(At(80, 0), 0xFF808080u);
    // apart at 580 is 50 wide: its child at 730 lies outside it and is clipped away.
    EXPECT_EQ(At(590, 310), 0xFFFFFF00u);
    EXPECT_EQ(child->mDrawCount, 1);
    EXPECT_FALSE(child->mDirty);

    // Without the clip field the child's drawing reaches past the parent (up to the screen).
    mApart->mClip = false;
    mApart->Resize(500, 300, 50, 50);
    Fill(kSentinel);
    mManager.DrawScreen();
    EXPECT_EQ(At(660, 315), 0xFFFFFFFFu);
    // A parent clips only when the clip flag is in force.
    mApart->mClip = true;
    mApart->mWidgetFlagsMod = WidgetFlagsMod(0, Kite::WIDGETFLAGS_CLIP);
    mApart->MarkDirty();
    Fill(kSentinel);
    mManager.DrawScreen();
    EXPECT_EQ(At(660, 315), 0xFFFFFFFFu);
}

TEST_F(ScreenDrawing, BelowTheModalFloorTheBelowFlagsApply)
{
    mManager.AddModalFloor(mTop, WidgetFlagsMod(0, Kite::WIDGETFLAGS_DRAW));
    mManager.MarkAllDirty();
    EXPECT_TRUE(mManager.DrawScreen());
    EXPECT_EQ(mLow->mDrawCount, 0);
    EXPECT_EQ(mMid->mDrawCount, 0);
    EXPECT_EQ(mTop->mDrawCount, 1);
    EXPECT_EQ(mApart->mDrawCount, 1);
    EXPECT_FALSE(mLow->mDirty);
}

TEST(ScreenDrawingEdge, WithoutADestinationNothingIsDrawnAndTheFlagsWait)
{
    ManagerFixture f;
    auto* w = f.Make("w", 0, 0, 10, 10);
    EXPECT_FALSE(f.mManager.DrawScreen());
    EXPECT_TRUE(w->mDirty);
    EXPECT_EQ(w->mDrawCount, 0);
}

// --- Installed in the application ---

namespace {

class ManagedApplication : public TestSupport::TestApplication
{
public:
    ManagedApplication()
    {
        mWindowed = true;
        Init();
        mWidgetManager = std::make_unique<WidgetManager>(this);
        Manager().SetDestinationImage(&mScreen);
        Manager().SetMouseRects(Rect(0, 0, 640, 480), Rect(0, 0, 640, 480));
        mScreen.Create(640, 480);
    }
    WidgetManager& Manager() { return static_cast<WidgetManager&>(*mWidgetManager); }

    MemoryImage mScreen{nullptr};
};

} // namespace

TEST(WidgetManagerInTheApplication, UpdatesAndDrawsThroughTheWidgetRoot)
{
    ManagedApplication app;
    RecordingWidget counter("counter", nullptr, 10, 10, 20, 20);
    app.Manager().AddWidget(&counter);

    for (int i = 0; i < 100; ++i)
        app.UpdateTick();
    EXPECT_EQ(counter.mUpdateCount, 100);

    EXPECT_TRUE(app.Manager().DrawScreen());
    EXPECT_EQ(counter.mDrawCount, 1);
    // Frames with nothing dirty report no drawing; marking makes the next one draw.
    std::vector<bool> drew;
    for (int frame = 0; frame < 4; ++frame) {
        if (frame == 2)
            counter.MarkDirty();
        app.UpdateTick();
        drew.push_back(app.mWidgetManager->DrawScreen());
    }
    EXPECT_EQ(drew, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(counter.mDrawCount, 2);
    app.Manager().RemoveWidget(&counter);
}

TEST(WidgetManagerInTheApplication, HoveringAHandCursorWidgetSetsTheCursorKind)
{
    ManagedApplication app;
    RecordingWidget link("link", nullptr, 10, 10, 20, 20);
    link.mShowHandCursorOnHover = true;
    app.Manager().AddWidget(&link);
    app.Manager().MouseMoveOrDrag(15, 15);
    EXPECT_EQ(app.mCursorKind, 1);
    app.Manager().MouseMoveOrDrag(100, 100);
    EXPECT_EQ(app.mCursorKind, 0);
}
