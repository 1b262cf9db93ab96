// The application's start-up over the real display and a scripted surface layer: the
// display's result codes lead to the application's fallbacks (window to full screen and back,
// 3D to 2D) or to the fatal message and exit code 1.
#include "framework/graphics/d3d/D3DInterface.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/DDInterface.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/support/DisplayTestApplication.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace Kite;
using TestSupport::DisplayTestApplication;
using TestSupport::FakeSurfaceLayer;

// One call of the surface layer that is to fail, with the fields in the order in which Fail takes
// them. mOccurrence counts from 1.
struct ScriptedFailure
{
    const char* mCall;
    Platform::HRESULT mResult;
    int mOccurrence;
};

// A start-up that meets refusals and still ends on a working display.
struct ReactionCase
{
    const char* mName;
    bool mWindowed;
    std::vector<ScriptedFailure> mFailures;
    // Whether each main window the start-up made was full screen, in order.
    std::vector<bool> mFullScreenWindows;
    // The number of display initialisations, the refused one included.
    int mInitAttempts;
};

class DisplayReactions : public testing::TestWithParam<ReactionCase>
{
};

TEST_P(DisplayReactions, EndOnAWorkingDisplay)
{
    const ReactionCase& c = GetParam();
    DisplayTestApplication app;
    app.mWindowed = c.mWindowed;
    // Failures are scripted before Init, which runs the whole start-up with its retries.
    for (const ScriptedFailure& failure : c.mFailures)
        app.Layer().Fail(failure.mCall, failure.mResult, failure.mOccurrence);
    app.Init();

    // Must stop the test on a mismatch, because the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(app.mWindows.mCreated.size(), c.mFullScreenWindows.size());
    for (size_t i = 0; i < c.mFullScreenWindows.size(); ++i)
        EXPECT_EQ(app.mWindows.mCreated[i].mFullScreen, c.mFullScreenWindows[i]) << i;
    // Every Init creates the display object once.
    EXPECT_EQ(app.Layer().Calls("DirectDrawCreateEx"), c.mInitAttempts);
    // The last window made decides the final mode, and the application's and the display's own
    // flags must both agree with it.
    const bool endsWindowed = !c.mFullScreenWindows.back();
    EXPECT_EQ(app.mWindowed, endsWindowed);
    EXPECT_EQ(app.DD().mIsWindowed, endsWindowed);
    EXPECT_TRUE(app.DD().mInitialized);
    // A retry that succeeds must not leave the first attempt's error text behind.
    EXPECT_EQ(app.DD().GetLastError(), "");
    // The widgets must draw into the screen image of the final initialisation, not one from a
    // refused attempt.
    EXPECT_EQ(app.Widgets().mDestination, app.DD().GetScreenImage());
    EXPECT_NE(app.DD().GetScreenImage(), nullptr);
}

// Each scripted failure hits the first occurrence only, so the fallback attempt goes through. In
// the first case the windowed primary is refused, a full-screen window follows, and the lists read
// {false, true} with two attempts. The last case needs no fallback and makes one window in one
// attempt.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayReactions,
    testing::Values(ReactionCase{"windowed_colour_depth_goes_full_screen",
                                 true,
                                 {{"CreateSurface", Platform::DDERR_INVALIDPIXELFORMAT, 1}},
                                 {false, true},
                                 2},
                    ReactionCase{"full_screen_mode_change_refused_goes_windowed",
                                 false,
                                 {{"SetDisplayMode", Platform::DDERR_UNSUPPORTEDMODE, 1}},
                                 {true, false},
                                 2},
                    ReactionCase{
                        "full_screen_exclusive_refused_goes_windowed",
                        false,
                        {{"SetCooperativeLevel", Platform::DDERR_EXCLUSIVEMODEALREADYSET, 1}},
                        {true, false},
                        2},
                    ReactionCase{"nothing_refused", true, {}, {false}, 1}),
    [](const testing::TestParamInfo<ReactionCase>& info) { return std::string(info.param.mName); });

TEST(DisplayReactions, SwitchingOn3DWithoutADeviceRetriesIn2D)
{
    DisplayTestApplication app;
    app.Init();
    ASSERT_TRUE(app.DD().mInitialized);
    ASSERT_FALSE(app.DD().Is3D());
    // The start-up has already made its own calls, so the switch is measured against this number.
    const int attempts = app.Layer().Calls("DirectDrawCreateEx");

    // The 3D layer finds no device: Init answers 7, and the application initialises in 2D.
    app.SwitchScreenMode(true, true, false);
    // One attempt with 3D, which is refused, and one in 2D.
    EXPECT_EQ(app.Layer().Calls("DirectDrawCreateEx"), attempts + 2);
    EXPECT_FALSE(app.DD().Is3D());
    EXPECT_TRUE(app.DD().mInitialized);
    EXPECT_TRUE(app.m3DChanged);
    EXPECT_FALSE(gLast3DError.empty());
    EXPECT_EQ(app.Widgets().mDestination, app.DD().GetScreenImage());
    EXPECT_EQ(app.mWindows.mCreated.size(), 1u) << "the window stays";
}

// With the stored choice refused by the test beforehand, no initialisation is spent on 3D: one
// DirectDrawCreateEx call, where switching 3D on in a running application takes two.
TEST(DisplayReactions, AStored3DChoiceRefusedByTheTestStartsIn2DAtOnce)
{
    DisplayTestApplication app;
    // The registry key is set before the value is written, so the stored choice goes under the key
    // that Init will use.
    app.mRegistryKey = "Maker\\Game";
    app.WriteRegistryInt("Is3D", 1);
    app.Init();
    EXPECT_EQ(app.Layer().Calls("DirectDrawCreateEx"), 1);
    EXPECT_FALSE(app.DD().Is3D());
    EXPECT_TRUE(app.DD().mInitialized);
    EXPECT_TRUE(app.DD().Has3DTester());
}

// The fatal ends run in a child process (they end it); the child prints what the box said.
struct FatalReactionCase
{
    const char* mName;
    bool mWindowed;
    // The desktop's pixel format, handed to the application's constructor because the second case
    // depends on it from the first call.
    Platform::DisplayFormat mFormat;
    std::vector<ScriptedFailure> mFailures;
    // A regular expression matched against the child's error output, hence the escaped brackets.
    const char* mExpectedText;
};

class FatalDisplayReactions : public testing::TestWithParam<FatalReactionCase>
{
};

// The message box hook prints title and text to stderr, the stream that an exit test matches, and
// returns the answer it was handed, so no box waits for a user. If Init returned, the child would
// leave with code 3, which fails the check for 1. Everything is set up inside the statement, so
// hook and application exist in the child and the parent's state stays as it was.
TEST_P(FatalDisplayReactions, ShowTheTextAndExitWithOne)
{
    const FatalReactionCase& c = GetParam();
    EXPECT_EXIT(
        {
            Platform::SetMessageBoxHookForTesting(
                [](const std::string& title, const std::string& text, int, int answer) {
                    std::fprintf(stderr, "box [%s] [%s]\n", title.c_str(), text.c_str());
                    return answer;
                });
            DisplayTestApplication app(c.mFormat);
            app.mWindowed = c.mWindowed;
            for (const ScriptedFailure& failure : c.mFailures)
                app.Layer().Fail(failure.mCall, failure.mResult, failure.mOccurrence);
            app.Init();
            std::fprintf(stderr, "the set-up went on\n");
            std::_Exit(3);
        },
        testing::ExitedWithCode(1), c.mExpectedText);
}

// In the first case the windowed primary succeeds and the second surface, the draw surface, is
// refused; a surface failure has no fallback and ends the start-up. DDERR_OUTOFMEMORY is expected
// as E_OUTOFMEMORY because the two share one value.
INSTANTIATE_TEST_SUITE_P(
    Table, FatalDisplayReactions,
    testing::Values(FatalReactionCase{"the_draw_surface_refused",
                                      true,
                                      FakeSurfaceLayer::X8R8G8B8(),
                                      {{"CreateSurface", Platform::DDERR_OUTOFMEMORY, 2}},
                                      "box \\[FATAL ERROR\\] \\[Failed to initialize DirectDraw: "
                                      "RESULT_SURFACE_FAIL CreateSurface Windowed DrawSurface: "
                                      "E_OUTOFMEMORY\\]"},
                    // A 24-bit desktop refuses the window (6); full screen keeps the desktop's
                    // format, so its primary is refused as well (3).
                    FatalReactionCase{"a_24_bit_desktop",
                                      true,
                                      FakeSurfaceLayer::R8G8B8(),
                                      {},
                                      "box \\[FATAL ERROR\\] \\[Failed to initialize DirectDraw: "
                                      "RESULT_SURFACE_FAIL CreateSurface FullScreen Primary: "
                                      "DDERR_INVALIDPIXELFORMAT\\]"}),
    [](const testing::TestParamInfo<FatalReactionCase>& info) {
        return std::string(info.param.mName);
    });

// --- The application's use of the display ---

TEST(DisplayOfTheApplication, IsTheRealDisplayAndMakesSurfaceImages)
{
    // The application's own choice, not the test application's.
    struct PlainApplication : TestSupport::TestApplication
    {
        // The qualified name bypasses virtual dispatch, so the base class's own choice is tested
        // whatever a derived class overrides.
        std::unique_ptr<DisplayInterface> Make() { return KiteAppBase::CreateDisplayInterface(); }
    };
    {
        // Declared before the application so that it outlives it. The enclosing block ends both
        // before the next application is made.
        FakeSurfaceLayer layer;
        PlainApplication plain;
        EXPECT_NE(dynamic_cast<DDInterface*>(plain.Make().get()), nullptr);
    }

    DisplayTestApplication app;
    app.Init();
    const std::unique_ptr<MemoryImage> image = app.DD().NewImage();
    auto* surfaceImage = dynamic_cast<DDImage*>(image.get());
    ASSERT_NE(surfaceImage, nullptr);
    // The new image knows its display, and the display keeps the image in its set. Both links are
    // needed, since either one may be destroyed first.
    EXPECT_EQ(surfaceImage->mDDInterface, &app.DD());
    EXPECT_EQ(app.DD().mDDImageSet.count(surfaceImage), 1u);
}

TEST(DisplayOfTheApplication, AFailedPresentationClearsThe3DRenderTargetFailure)
{
    DisplayTestApplication app;
    app.Init();
    // The flag is global and set by hand here; Had3DRuntimeFailure reports it.
    gD3DRenderTargetFailed = true;
    EXPECT_TRUE(app.DD().Had3DRuntimeFailure());

    // A presentation that works leaves the flag for the end-of-run question.
    app.Redraw(nullptr);
    EXPECT_TRUE(gD3DRenderTargetFailed);

    // The failure goes through the application's Redraw, not the display's: its handling of a
    // failed frame is what clears the flag and marks the display as lost.
    app.Layer().Fail("Blt", Platform::DDERR_SURFACELOST);
    app.Redraw(nullptr);
    EXPECT_FALSE(gD3DRenderTargetFailed);
    EXPECT_FALSE(app.DD().Had3DRuntimeFailure());
    EXPECT_TRUE(app.mDisplayLost);
}

TEST(DisplayOfTheApplication, ImagesThatOutliveTheDisplayKeepTheirPictures)
{
    // Declared first, so the layer is still there when the image and the display are destroyed.
    FakeSurfaceLayer layer;
    auto display = std::make_unique<DDInterface>(nullptr);
    ASSERT_EQ(display->Init(1, true), DisplayInterface::RESULT_OK);
    DDImage image(display.get());
    image.Create(4, 2);
    ASSERT_TRUE(image.GetSurface() != nullptr);
    image.SurfaceFillRect(Rect(0, 0, 4, 2), Color(255, 0, 0));
    // Drops the copies in memory, so the filled picture now exists in the surface alone.
    image.FreeAllButSurface();

    // Destroying the display has to read the surface back into the image's own bits before
    // releasing it, and then clear both pointers; otherwise the image would be left with dangling
    // pointers and no picture.
    display.reset();
    EXPECT_EQ(image.mDDInterface, nullptr);
    EXPECT_EQ(image.mSurface, nullptr);
    const uint32_t* bits = image.GetBits();
    ASSERT_NE(bits, nullptr);
    // All 4 * 2 pixels come back red, with the alpha byte set to opaque.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bits[i], 0xFFFF0000u) << i;
}

// --- Clipping rectangles ---

TEST(RectIntersection, Table)
{
    // One pair of rectangles with the expected result of both functions. They are listed
    // separately because they can disagree: Intersects may be true where the intersection is
    // empty.
    struct Case
    {
        const char* mName;
        Rect mA;
        Rect mB;
        Rect mExpected;
        bool mIntersects;
    };
    // Right and bottom edges are exclusive. The cursor area at 758 would end at 822, is cut at 800
    // and keeps 42 columns. Touching sides give a zero-sized rectangle at the contact, while
    // rectangles that are apart give all zeros. For the negative size the left edge is 5 and the
    // right edge 3, so the result is all zeros although Intersects answers true. Near the limits
    // the second right edge is 2147484000, more than an int holds, so edges must not be added as
    // plain int.
    const Case cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 3, 10, 10}, {5, 3, 5, 7}, true},
        {"contained", {0, 0, 800, 600}, {10, 20, 30, 40}, {10, 20, 30, 40}, true},
        {"the same", {3, 4, 5, 6}, {3, 4, 5, 6}, {3, 4, 5, 6}, true},
        {"cursor area at the right edge",
         {758, 268, 64, 64},
         {0, 0, 800, 600},
         {758, 268, 42, 64},
         true},
        {"cursor area above and left", {-20, -30, 64, 64}, {0, 0, 800, 600}, {0, 0, 44, 34}, true},
        {"touching side keeps its place", {0, 0, 10, 10}, {10, 2, 5, 5}, {10, 2, 0, 5}, false},
        {"touching corner", {0, 0, 10, 10}, {10, 10, 5, 5}, {10, 10, 0, 0}, false},
        {"apart horizontally", {0, 0, 10, 10}, {11, 0, 5, 5}, {0, 0, 0, 0}, false},
        {"apart vertically", {0, 0, 10, 10}, {0, 12, 5, 5}, {0, 0, 0, 0}, false},
        {"an empty rectangle inside", {0, 0, 10, 10}, {4, 4, 0, 0}, {4, 4, 0, 0}, true},
        {"a negative size", {0, 0, 10, 10}, {5, 5, -2, 3}, {0, 0, 0, 0}, true},
        {"near the limits",
         {2147483600, 0, 47, 10},
         {2147483000, 0, 1000, 10},
         {2147483600, 0, 47, 10},
         true},
        {"a side shared", {0, 0, 10, 10}, {10, 0, 10, 10}, {10, 0, 0, 10}, false},
        {"one corner pixel", {0, 0, 10, 10}, {9, 9, 10, 10}, {9, 9, 1, 1}, true},
    };
    // Both orders are checked, since neither function may depend on which rectangle comes first.
    for (const Case& c : cases) {
        EXPECT_EQ(Rect::Intersection(c.mA, c.mB), c.mExpected) << c.mName;
        EXPECT_EQ(Rect::Intersection(c.mB, c.mA), c.mExpected) << c.mName << " (swapped)";
        EXPECT_EQ(Rect::Intersects(c.mA, c.mB), c.mIntersects) << c.mName;
        EXPECT_EQ(Rect::Intersects(c.mB, c.mA), c.mIntersects) << c.mName << " (swapped)";
    }
}

TEST(RectContains, EachEdge)
{
    // Covers columns 10 to 14 and rows 20 to 23; the table tries the last point inside and the
    // first one outside on each side.
    const Rect r(10, 20, 5, 4);
    struct Case
    {
        int mX;
        int mY;
        bool mInside;
    };
    const Case cases[] = {
        {10, 20, true},  {14, 23, true},  {12, 22, true}, {9, 22, false}, {15, 22, false},
        {12, 19, false}, {12, 24, false}, {14, 20, true}, {10, 23, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.Contains(c.mX, c.mY), c.mInside) << c.mX << ", " << c.mY;
    EXPECT_FALSE(Rect(0, 0, 0, 5).Contains(0, 0)) << "an empty rectangle holds no point";
    // The exclusive right edge is 2147483640 + 7 = 2147483647, the largest int, so 2147483646 is
    // the last column inside.
    EXPECT_TRUE(Rect(2147483640, 0, 7, 1).Contains(2147483646, 0)) << "near the limits";
}

} // namespace
