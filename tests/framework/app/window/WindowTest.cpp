/*
 * Checks where the main window is placed, how the application falls back when the display cannot
 * be set up, how it switches modes and recovers a lost display, and which cursor it shows.
 * TestApplication brings fakes for the windows, the display, the clock and the cursors; a test
 * sets what they return, calls the application and then looks at the calls they recorded. Results
 * that Init itself has to meet are scripted beforehand through mSetUpDisplay, while later ones are
 * set on Display() after Init. The tables hold one row per case, and the hand cursors are also
 * compared with a dump on disk.
 */
#include "tests/support/TestApplication.h"

#include "framework/app/HandCursors.h"
#include "framework/app/WindowPlacement.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "platform/cursors/CursorService.h"
#include "platform/dialogs/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using TestSupport::FakeCursorService;
using TestSupport::FakeDisplay;
using TestSupport::TestApplication;
using InitCall = FakeDisplay::InitCall;

namespace {

// --- Placement ---

struct PlacementCase
{
    // Free text; the name generator under the table turns it into a valid test name.
    const char* mName;
    // Position and then size, not right and bottom. For {0, 30, 1000, 700} the height is 700, so
    // 0.382 x (700 - 600) = 38 is added to the top at 30.
    Kite::Rect mWork;
    // The outer size of the window, which is larger than its client area: 800 x 600 inside gives
    // 804 x 624 in the fake.
    int mFrameWidth;
    int mFrameHeight;
    // Both coordinates at -1 ask for the default place. Another negative number, such as -200, is
    // taken as a real position and pulled in.
    int mPreferredX;
    int mPreferredY;
    Kite::Point mExpected;
};

class Placement : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(Placement, PutsTheFrameWhereExpected)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(Kite::PlaceMainWindowFrame(c.mWork, c.mFrameWidth, c.mFrameHeight, c.mPreferredX,
                                         c.mPreferredY),
              c.mExpected);
}

// A preferred position is kept 4 pixels away from the edges. If the frame does not fit, the right
// and bottom limits win over the left and top ones: a frame 1030 wide in an area of 1024 gets x =
// 1024 - 4 - 1030 = -10, so its left side leaves the area and its right side stays in.
INSTANTIATE_TEST_SUITE_P(
    Table, Placement,
    testing::Values(
        // (1920 - 804) / 2 = 558; 0.382 x (1050 - 624) = 162.7 -> 162.
        PlacementCase{"centred", {0, 0, 1920, 1050}, 804, 624, -1, -1, {558, 162}},
        PlacementCase{"centred in a work area below a panel",
                      {0, 30, 1000, 700},
                      800,
                      600,
                      -1,
                      -1,
                      {100, 30 + 38}},
        PlacementCase{
            "a preferred position is kept", {0, 0, 1920, 1050}, 804, 624, 50, 60, {50, 60}},
        PlacementCase{"pulled in to 4 pixels", {0, 0, 1920, 1050}, 804, 624, -200, 1, {4, 4}},
        PlacementCase{"pulled in from the right and bottom",
                      {0, 0, 1920, 1050},
                      804,
                      624,
                      1500,
                      900,
                      {1920 - 4 - 804, 1050 - 4 - 624}},
        PlacementCase{"larger than the work area",
                      {0, 0, 1024, 600},
                      1030,
                      650,
                      10,
                      10,
                      {1024 - 4 - 1030, 600 - 4 - 650}}),
    [](const testing::TestParamInfo<PlacementCase>& info) {
        std::string name = info.param.mName;
        // Test names may hold only letters, digits and underscores, and must differ from each
        // other after this replacement. The cast is needed because isalnum is undefined for
        // negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(MainWindow, AWindowedFrameIsPlacedInTheWorkArea)
{
    TestApplication app;
    app.mWindowed = true;
    app.mWidth = 800;
    app.mHeight = 600;
    // Has to be set before Init, which already places the frame.
    app.mWindows.mWorkArea = {0, 0, 1600, 900};
    app.Init();
    ASSERT_EQ(app.mWindows.mCreated.size(), 1u);
    const Platform::MainWindowSpec& spec = app.mWindows.mCreated[0];
    EXPECT_FALSE(spec.mFullScreen);
    EXPECT_EQ(spec.mClientWidth, 800);
    EXPECT_EQ(spec.mClientHeight, 600);
    // Made at (64, 64), then its frame (804 x 624 in the fake) is placed in the work area.
    EXPECT_EQ(spec.mX, 64);
    EXPECT_EQ(spec.mY, 64);
    ASSERT_EQ(app.mWindows.mMoves.size(), 1u);
    EXPECT_EQ(app.mWindows.mMoves[0].mWindow, app.mMainWindow);
    EXPECT_EQ(app.mWindows.mMoves[0].mX, (1600 - 804) / 2);
    // 0.382 x 276 = 105.4, cut to 105. The frame sits above the middle, which would be at 138.
    EXPECT_EQ(app.mWindows.mMoves[0].mY, static_cast<int>(0.382 * (900 - 624)));
    EXPECT_TRUE(app.mPhysicallyWindowed);
    EXPECT_EQ(app.mPump.mTimerId, 100u) << "the frame timer runs";
    EXPECT_EQ(app.mPump.mTimerInterval, 10u);
    EXPECT_EQ(app.mPump.mTimerWindow, app.mMainWindow);
}

// --- Reactions to the display's results ---

struct ResultCase
{
    // Used as the test name without any replacement, so it may hold only letters, digits and
    // underscores.
    const char* mName;
    bool mWindowed;
    bool m3D;
    // What successive set-ups of the display return, in this order; 0 is success.
    std::vector<int> mResults;
    // The attempts expected, in order. Each pair holds windowed first and 3D second.
    std::vector<InitCall> mExpectedInits;
    // Compared with both the wanted mode and the actual one, which must agree again after a
    // fallback.
    bool mEndsWindowed;
};

class DisplayResults : public testing::TestWithParam<ResultCase>
{
};

TEST_P(DisplayResults, FallBackInTheExpectedSteps)
{
    const ResultCase& c = GetParam();
    TestApplication app;
    app.mWindowed = c.mWindowed;
    app.mRegistryKey = "Maker\\Game";
    if (c.m3D)
        app.WriteRegistryInt("Is3D", 1);
    // Called during Init, so the results are in place for the very first attempt. Capturing by
    // reference is fine because Init returns before c and app go out of scope.
    app.mSetUpDisplay = [&](FakeDisplay& display) {
        display.mInitResults.assign(c.mResults.begin(), c.mResults.end());
    };
    app.Init();
    EXPECT_EQ(app.Display().mInits, c.mExpectedInits);
    EXPECT_EQ(app.mWindowed, c.mEndsWindowed);
    EXPECT_EQ(app.mPhysicallyWindowed, c.mEndsWindowed);
    // A fallback must also leave the widgets drawing to the image of the display as it is at the
    // end, not to one from an earlier attempt.
    EXPECT_EQ(app.Widgets().mDestination, app.Display().GetScreenImage());
}

// A refusal of the mode swaps window and full screen: 6 in a window, 4 or 5 in full screen. A
// failure in 3D keeps the mode and drops 3D first. The last row uses 1, which is fatal in 2D, to
// show that this retry comes before giving up.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayResults,
    testing::Values(
        ResultCase{"windowed_colour_depth_goes_full_screen",
                   true,
                   false,
                   {6, 0},
                   {{true, false}, {false, false}},
                   false},
        ResultCase{"full_screen_exclusive_refused_goes_windowed",
                   false,
                   false,
                   {4, 0},
                   {{false, false}, {true, false}},
                   true},
        ResultCase{"full_screen_mode_change_refused_goes_windowed",
                   false,
                   false,
                   {5, 0},
                   {{false, false}, {true, false}},
                   true},
        ResultCase{
            "a_3D_failure_retries_in_2D", true, true, {7, 0}, {{true, true}, {true, false}}, true},
        ResultCase{"any_failure_with_3D_retries_in_2D",
                   false,
                   true,
                   {1, 0},
                   {{false, true}, {false, false}},
                   false}),
    [](const testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.mName); });

// The fatal ends run in a child process (they end it); the child prints what the box said.
struct FatalCase
{
    const char* mName;
    bool mWindowed;
    std::vector<int> mResults;
    // Returned once mResults is used up. With an empty list and 6 here, no attempt ever succeeds.
    int mLaterResult;
    // A regular expression searched for in what the child writes to stderr, which is why the rows
    // escape the brackets.
    const char* mExpectedText;
};

class FatalDisplayResults : public testing::TestWithParam<FatalCase>
{
};

TEST_P(FatalDisplayResults, ShowTheTextAndExitWithOne)
{
    const FatalCase& c = GetParam();
    // Init has to end the process itself with code 1. If it returns, the child leaves with 3 and
    // the test fails. The hook takes the place of the real box, so nobody has to press a button,
    // and prints to stderr because that is the stream a death test matches.
    EXPECT_EXIT(
        {
            Platform::SetMessageBoxHookForTesting(
                [](const std::string& title, const std::string& text, int, int answer) {
                    std::fprintf(stderr, "box [%s] [%s]\n", title.c_str(), text.c_str());
                    return answer;
                });
            TestApplication app;
            app.mWindowed = c.mWindowed;
            app.mSetUpDisplay = [&](FakeDisplay& display) {
                display.mInitResults.assign(c.mResults.begin(), c.mResults.end());
                display.mInitResult = c.mLaterResult;
                // Appended to the result's name in the general failure text, as the last two rows
                // expect.
                display.mLastError = "no surface";
            };
            app.Init();
            std::fprintf(stderr, "the set-up went on\n");
            std::_Exit(3);
        },
        testing::ExitedWithCode(1), c.mExpectedText);
}

// A 6 in the window and a 4 in full screen, in either order, leave no mode to try, and the box
// then asks for another colour depth. In the last row each attempt returns 6; the application must
// give up with the general text instead of changing between window and full screen for ever.
INSTANTIATE_TEST_SUITE_P(
    Table, FatalDisplayResults,
    testing::Values(
        FatalCase{"colour_depth_again_after_a_full_screen_refusal",
                  false,
                  {4, 6},
                  0,
                  "box \\[FATAL ERROR\\] \\[Please set your desktop color depth to 16 bit.\\]"},
        FatalCase{"full_screen_refused_after_the_window_was_refused",
                  true,
                  {6, 4},
                  0,
                  "box \\[FATAL ERROR\\] \\[Please set your desktop color depth to 16 bit.\\]"},
        FatalCase{"a_2D_failure",
                  true,
                  {1},
                  0,
                  "box \\[FATAL ERROR\\] \\[Failed to initialize DirectDraw: RESULT_FAIL no "
                  "surface\\]"},
        FatalCase{"a_failure_that_never_ends_does_not_loop",
                  true,
                  {},
                  6,
                  "Failed to initialize DirectDraw: RESULT_INVALID_COLORDEPTH no surface"}),
    [](const testing::TestParamInfo<FatalCase>& info) { return std::string(info.param.mName); });

TEST(DisplayResults, AFreshVerdictOfThe3DTestErasesTheStoredChoice)
{
    TestApplication app;
    app.mRegistryKey = "Maker\\Game";
    app.WriteRegistryInt("Is3D", 1);
    // The display has a 3D test, and its verdict is new. The choice stored above was made before
    // that verdict and must not outlive it.
    app.mSetUpDisplay = [](FakeDisplay& display) {
        display.mHasTester = true;
        display.mVerdictNew = true;
    };
    app.Init();
    int value = 0;
    // A failed read means that the value is gone, not that it was set to 0.
    EXPECT_FALSE(app.ReadRegistryInt("Is3D", value));
}

// --- Mode switches ---

TEST(ModeSwitch, ToTheModeAlreadyActiveChangesOnlyThe3DSetting)
{
    TestApplication app;
    app.mWindowed = true;
    app.Init();
    const size_t windows = app.mWindows.mCreated.size();
    const int inits = app.Display().mInitCount;
    // The first argument is the window mode, the second 3D. The window mode is already right, so
    // the window is kept, but turning 3D on still takes one more initialisation of the display.
    app.SwitchScreenMode(true, true, false);
    EXPECT_EQ(app.mWindows.mCreated.size(), windows) << "no new window";
    EXPECT_TRUE(app.Display().Is3D());
    EXPECT_TRUE(app.m3DChanged);
    EXPECT_EQ(app.Display().mInitCount, inits + 1) << "the display is initialised for 3D";
    // The same call again finds both settings in place and must not initialise the display a
    // second time.
    app.SwitchScreenMode(true, true, false);
    EXPECT_EQ(app.Display().mInitCount, inits + 1) << "nothing changes at all";
}

TEST(ModeSwitch, ToFullScreenMakesANewWindowAndShowsIt)
{
    TestApplication app;
    app.mWindowed = true;
    app.Init();
    // Kept because the switch puts a new handle into mMainWindow.
    const Platform::WindowHandle old = app.mMainWindow;
    app.SwitchScreenMode(false);
    ASSERT_EQ(app.mWindows.mCreated.size(), 2u);
    EXPECT_TRUE(app.mWindows.mCreated[1].mFullScreen);
    EXPECT_NE(app.mMainWindow, old);
    // Comparing the whole list shows that the old window is destroyed once and that the new one is
    // not touched.
    EXPECT_EQ(app.mWindows.mDestroyed, std::vector<Platform::WindowHandle>{old});
    EXPECT_EQ(app.mWindows.mShows, 1);
    EXPECT_EQ(app.mWindows.mFocuses, 1);
    EXPECT_FALSE(app.mPhysicallyWindowed);
}

TEST(ModeSwitch, WhileALinkOpensTheWindowShowsWithoutActivation)
{
    TestApplication app;
    app.mWindowed = true;
    app.Init();
    // Showing the window in the usual way would activate it and so take the focus while the link
    // is being opened.
    app.mOpeningURL = true;
    app.SwitchScreenModeRefresh();
    EXPECT_EQ(app.mWindows.mShowsWithoutActivation, 1);
    EXPECT_EQ(app.mWindows.mShows, 0);
}

TEST(ModeSwitch, AForcedFullScreenStaysFullScreen)
{
    TestApplication app;
    app.Init();
    // Init has already set up full screen here. The request for a window is turned down before any
    // work is done, so there is still just the first window.
    app.mForceFullScreen = true;
    app.SwitchScreenMode(true);
    EXPECT_FALSE(app.mWindowed);
    EXPECT_EQ(app.mWindows.mCreated.size(), 1u);
}

TEST(ModeSwitch, ADrawSurfaceChangeGivesTheWidgetsTheNewScreen)
{
    TestApplication app;
    app.Init();
    Kite::MemoryImage screen;
    // The fake now returns another image, as if its surfaces had been made anew. The widgets hold
    // a pointer to the screen image and would go on drawing to the old one if they were not given
    // the new.
    app.Display().mScreenImage = &screen;
    app.SetDrawInVideoMemory(true);
    EXPECT_TRUE(app.mDrawInVideoMemory);
    EXPECT_EQ(app.Widgets().mDestination, &screen);
}

// --- Lost display ---

class LostDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        mApp.mWindowed = true;
        mApp.Init();
        // Set after Init, so the set-up is normal and the loss begins with the first redraw of the
        // test.
        mApp.Display().mRedrawResult = false;
        // Init has used the counter too; remembering its value here leaves just the recoveries to
        // count.
        mInits = mApp.Display().mInitCount;
    }
    // Initialisations of the display since SetUp, that is, the attempts at recovery.
    int Attempts() { return mApp.Display().mInitCount - mInits; }

    TestApplication mApp;
    int mInits = 0;
};

TEST_F(LostDisplay, IsRecoveredAtTheNextRedrawWhileActive)
{
    mApp.Redraw(nullptr);
    EXPECT_TRUE(mApp.mDisplayLost);
    EXPECT_EQ(Attempts(), 1);
    mApp.Redraw(nullptr);
    EXPECT_EQ(Attempts(), 2);
    // Two new initialisations did not end the loss while redraws kept failing. One good redraw
    // clears the flag.
    mApp.Display().mRedrawResult = true;
    mApp.Redraw(nullptr);
    EXPECT_FALSE(mApp.mDisplayLost);
}

TEST_F(LostDisplay, IsTriedAtMostOnceASecondWhileInactive)
{
    mApp.mActive = false;
    mApp.Redraw(nullptr);
    EXPECT_EQ(Attempts(), 1);
    // 600 ms after the first attempt is too early, and 600 + 500 = 1100 ms is late enough. The
    // wait counts from the last attempt, not the last redraw; otherwise the redraw at 600 ms would
    // start it again and the third one would still be held back.
    mApp.mClock.Advance(600);
    mApp.Redraw(nullptr);
    EXPECT_EQ(Attempts(), 1);
    mApp.mClock.Advance(500);
    mApp.Redraw(nullptr);
    EXPECT_EQ(Attempts(), 2);
}

TEST_F(LostDisplay, IsNeverTriedWhileMinimised)
{
    mApp.mMinimized = true;
    mApp.Redraw(nullptr);
    // Two signs of a minimised window are tried in turn: the application's own flag, and then the
    // show command that the window system reports. Either one must be enough to hold back
    // recovery.
    mApp.mMinimized = false;
    mApp.mWindows.mPlacement.mShowCommand = Platform::SW_SHOWMINIMIZED;
    // Far more than the one second between attempts, so the waiting time cannot be the reason why
    // nothing is tried.
    mApp.mClock.Advance(5000);
    mApp.Redraw(nullptr);
    EXPECT_EQ(Attempts(), 0);
    EXPECT_TRUE(mApp.mDisplayLost);
}

TEST_F(LostDisplay, InAWindowTooLargeForTheDesktopGoesFullScreen)
{
    // The window no longer fits on a desktop this narrow, so the application changes to full
    // screen. Setting mForceFullScreen as well makes later requests for a window fail, as the
    // forced mode test above shows.
    mApp.mWindows.mFullWidth = 600;
    mApp.Redraw(nullptr);
    EXPECT_TRUE(mApp.mForceFullScreen);
    EXPECT_FALSE(mApp.mWindowed);
}

// --- Cursors ---

std::string Hex(const uint8_t* bytes, int count)
{
    std::ostringstream text;
    for (int i = 0; i < count; ++i) {
        // Two hex digits and the terminating zero.
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02x", bytes[i]);
        text << pair;
        // Four bytes are 32 pixels, so each line of the dump is one row of the cursor.
        if (i % 4 == 3)
            text << '\n';
    }
    return text.str();
}

// Holds the Windows masks and their SDL conversion together, so the golden file guards the
// conversion as well as the bitmaps. A change to a label or to the line layout here makes that
// file out of date.
std::string CursorDump(const Kite::MonochromeCursor& cursor)
{
    constexpr int kBytes = Kite::MonochromeCursor::kMaskBytes;
    uint8_t data[kBytes];
    uint8_t mask[kBytes];
    Platform::WindowsCursorMasksToSdl(cursor.mAnd, cursor.mXor, kBytes, data, mask);
    return "hot " + std::to_string(cursor.mHotSpotX) + "," + std::to_string(cursor.mHotSpotY) +
           "\nand\n" + Hex(cursor.mAnd, kBytes) + "xor\n" + Hex(cursor.mXor, kBytes) +
           "sdl data\n" + Hex(data, kBytes) + "sdl mask\n" + Hex(mask, kBytes);
}

// The masks of both hands, Windows' and SDL's, against a golden dump that was checked by eye.
TEST(HandCursors, MatchTheGoldenMasks)
{
    const std::string dump = "pointing\n" + CursorDump(Kite::PointingHandCursor()) + "dragging\n" +
                             CursorDump(Kite::DraggingHandCursor());
    const std::string path = std::string(DULCETTA3_TEST_FIXTURES) + "/cursors/hands.txt";
    const char* regenerate = std::getenv("DULCETTA3_REGENERATE_GOLDEN");
    // With the variable set to 1, the current masks overwrite the golden file and nothing is
    // compared. The run is reported as skipped, so it cannot be taken for a match.
    if (regenerate != nullptr && std::string(regenerate) == "1") {
        std::ofstream(path) << dump;
        GTEST_SKIP() << "golden dump written";
    }
    std::ifstream file(path);
    // Stops here if the file cannot be opened, so the failure names the path instead of showing
    // the whole dump against an empty text.
    ASSERT_TRUE(file) << path;
    std::stringstream golden;
    golden << file.rdbuf();
    EXPECT_EQ(dump, golden.str());
}

// A few pixels read back, so that the golden dump cannot be inside out.
TEST(HandCursors, PixelsAreTransparentBlackAndWhite)
{
    const Kite::MonochromeCursor& hand = Kite::PointingHandCursor();
    const auto pixel = [&](int x, int y) {
        // Four bytes a row, with the leftmost pixel in the highest bit. Pixel (11, 4) is in byte 4
        // x 4 + 11 / 8 = 17, under the bit 0x80 >> 3 = 0x10.
        const int index = y * 4 + x / 8;
        const int bit = 0x80 >> (x % 8);
        const bool andBit = hand.mAnd[index] & bit;
        const bool xorBit = hand.mXor[index] & bit;
        // A set AND bit keeps the screen, and a set XOR bit then inverts it, shown as '?'. With
        // the AND bit clear, the XOR bit chooses white ('o') or black ('#').
        return andBit ? (xorBit ? '?' : '.') : (xorBit ? 'o' : '#');
    };
    EXPECT_EQ(pixel(0, 0), '.');
    EXPECT_EQ(pixel(11, 4), '#') << "the finger tip's outline";
    EXPECT_EQ(pixel(11, 5), 'o');
    EXPECT_EQ(pixel(12, 25), '#');
    EXPECT_EQ(pixel(12, 26), '.');
    // The hot spot is the outline pixel at the finger tip that was checked above.
    EXPECT_EQ(hand.mHotSpotX, 11);
    EXPECT_EQ(hand.mHotSpotY, 4);
    EXPECT_EQ(Kite::DraggingHandCursor().mHotSpotX, 15);
    EXPECT_EQ(Kite::DraggingHandCursor().mHotSpotY, 10);
}

TEST(HandCursors, AreMadeFromTheBitmapsAtStartUp)
{
    TestApplication app;
    app.Init();
    // The pointing hand is made first and the dragging hand second; the indices below rely on that
    // order.
    ASSERT_EQ(app.mCursors.mMade.size(), 2u);
    const auto& pointing = app.mCursors.mMade[0];
    EXPECT_EQ(pointing.mAnd, std::vector<uint8_t>(std::begin(Kite::PointingHandCursor().mAnd),
                                                  std::end(Kite::PointingHandCursor().mAnd)));
    EXPECT_EQ(pointing.mHotX, 11);
    EXPECT_EQ(app.mCursors.mMade[1].mHotY, 10);
}

Platform::CursorHandle System(Platform::SystemCursor which)
{
    return FakeCursorService::System(which);
}

class CursorKinds : public testing::Test
{
protected:
    void SetUp() override
    {
        mApp.Init();
        // Outside the window UpdateCursor shows the arrow for each kind, so the kinds can be told
        // apart only with this set.
        mApp.mMouseInWindow = true;
    }
    // Returns the handle that the cursor service holds after the update; 0 means that the system
    // cursor is hidden.
    Platform::CursorHandle Shown(int kind)
    {
        mApp.mCursorKind = kind;
        mApp.UpdateCursor();
        return mApp.mCursors.CurrentCursor();
    }

    TestApplication mApp;
    Kite::MemoryImage mImage;
};

TEST_F(CursorKinds, EachKindShowsItsCursor)
{
    using Platform::SystemCursor;
    // Indexed by kind, so the order matters. Kind 11 hides the cursor, and so does 12, although no
    // image is set for it here. Kind 13 and the negative one below lie outside the known kinds and
    // fall back to the arrow.
    const Platform::CursorHandle expected[] = {System(SystemCursor::Arrow),
                                               mApp.mHandCursor,
                                               mApp.mDraggingCursor,
                                               System(SystemCursor::IBeam),
                                               System(SystemCursor::No),
                                               System(SystemCursor::SizeAll),
                                               System(SystemCursor::SizeNESW),
                                               System(SystemCursor::SizeNS),
                                               System(SystemCursor::SizeNWSE),
                                               System(SystemCursor::SizeWE),
                                               System(SystemCursor::Wait),
                                               0,
                                               0,
                                               System(SystemCursor::Arrow)};
    for (int kind = 0; kind < 14; ++kind)
        EXPECT_EQ(Shown(kind), expected[kind]) << "kind " << kind;
    EXPECT_EQ(Shown(-3), System(SystemCursor::Arrow));
    // Without this, the row for kind 1 would also pass if the hand had never been made and both
    // sides were 0.
    EXPECT_NE(mApp.mHandCursor, 0u);
    EXPECT_EQ(mApp.Display().GetCursorImage(), nullptr);
}

TEST_F(CursorKinds, Kind12ShowsItsImageEvenWithCustomCursorsOff)
{
    // The slots are indexed by kind. Both get the same image, so the difference between 12 and 1
    // below comes from the kind and not from what is stored.
    mApp.mCustomCursors[12] = &mImage;
    mApp.mCustomCursors[1] = &mImage;
    EXPECT_EQ(Shown(12), 0u) << "the system cursor is hidden";
    EXPECT_EQ(mApp.Display().GetCursorImage(), &mImage);
    // The image is given to the display to draw, so a frame has to be drawn again before it can
    // appear.
    EXPECT_TRUE(mApp.mForceRedraw);
    EXPECT_EQ(Shown(1), mApp.mHandCursor) << "other kinds need custom cursors on";
    EXPECT_EQ(mApp.Display().GetCursorImage(), nullptr);
    mApp.mCustomCursorsEnabled = true;
    EXPECT_EQ(Shown(1), 0u);
    EXPECT_EQ(mApp.Display().GetCursorImage(), &mImage);
}

TEST_F(CursorKinds, CrashedOrOutsideShowsTheArrowAndNoImage)
{
    mApp.mCustomCursors[12] = &mImage;
    Shown(12);
    // Cleared so that the check below shows that taking the image away asks for a redraw too.
    mApp.mForceRedraw = false;
    mApp.mMouseInWindow = false;
    EXPECT_EQ(Shown(12), System(Platform::SystemCursor::Arrow));
    EXPECT_EQ(mApp.Display().GetCursorImage(), nullptr);
    EXPECT_TRUE(mApp.mForceRedraw);
    // Back inside the window, so the arrow in place of the I-beam of kind 3 can come only from the
    // crash flag.
    mApp.mMouseInWindow = true;
    mApp.mCrashed = true;
    EXPECT_EQ(Shown(3), System(Platform::SystemCursor::Arrow));
}

TEST_F(CursorKinds, InDemoPlaybackTheSystemCursorSaysNo)
{
    mApp.mCustomCursors[0] = &mImage;
    mApp.mPlayingDemo = true;
    EXPECT_EQ(Shown(0), System(Platform::SystemCursor::No));
    // The system cursor and the display's image are set apart from each other: the No sign is
    // shown while the display still gets the image of kind 0, although custom cursors are off.
    EXPECT_EQ(mApp.Display().GetCursorImage(), &mImage);
    // mMouseInWindow stays set, so this shows that the No sign needs the mouse focus as well.
    mApp.mWindows.mMouseFocus = false;
    EXPECT_EQ(Shown(0), System(Platform::SystemCursor::Arrow));
}

} // namespace
