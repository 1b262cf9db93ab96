/*
 * Runs the window and cursor services on SDL and compares their answers with SDL's own state. A
 * main window is made from a MainWindowSpec, stays hidden until Show, and is known by a handle
 * that maps to an SDL window and back. The fixture collects the handles and destroys them after
 * each test. Cursors are handles too, with 0 for none, while the mask conversion is a plain
 * function tested without a window.
 */
#include "platform/cursors/CursorService.h"
#include "platform/window/SdlWindows.h"
#include "platform/window/WindowService.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <set>
#include <string>

namespace {

using namespace Platform;

// The system services on SDL's dummy video driver (the unit tests' environment).
class SdlWindows : public testing::Test
{
protected:
    // The list may hold 0 from a failed creation or a handle that is already destroyed, as in the
    // first test, so DestroyWindow has to accept both.
    void TearDown() override
    {
        for (WindowHandle window : mMade)
            GetWindowService().DestroyWindow(window);
    }

    // Records the handle before the caller can assert on it, so a failing test still cleans up.
    WindowHandle Make(MainWindowSpec spec)
    {
        const WindowHandle window = GetWindowService().CreateMainWindow(spec);
        mMade.push_back(window);
        return window;
    }

    static MainWindowSpec Windowed(int x, int y)
    {
        MainWindowSpec spec;
        // The byte E9 is an accented e in Latin-1; on its own it is not valid UTF-8.
        spec.mTitle = "Caf\xE9";
        spec.mClientWidth = 320;
        spec.mClientHeight = 200;
        spec.mX = x;
        spec.mY = y;
        return spec;
    }

    std::vector<WindowHandle> mMade;
};

TEST_F(SdlWindows, TheMainWindowIsAnSdlWindowAndTheInvisibleOneIsJustAHandle)
{
    WindowService& service = GetWindowService();
    const WindowHandle main = Make(Windowed(50, 60));
    ASSERT_NE(main, 0u) << service.LastError();
    SDL_Window* sdl = SdlWindowOf(main);
    ASSERT_NE(sdl, nullptr);
    EXPECT_EQ(CurrentMainWindow(), main);
    // SDL events carry a window id, not a handle, so the way back from id to handle must work as
    // well.
    EXPECT_EQ(WindowOfSdlId(SDL_GetWindowID(sdl)), main);
    EXPECT_STREQ(SDL_GetWindowTitle(sdl), "Caf\xC3\xA9"); // Latin-1 titles go out as UTF-8

    int width = 0;
    int height = 0;
    ASSERT_TRUE(service.GetClientSize(main, width, height));
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);

    // Hidden until shown.
    WindowPlacement placement;
    ASSERT_TRUE(service.GetPlacement(main, placement));
    EXPECT_EQ(placement.mShowCommand, 0);
    service.Show(main);
    ASSERT_TRUE(service.GetPlacement(main, placement));
    EXPECT_EQ(placement.mShowCommand, 1);
    EXPECT_FALSE(placement.mMinimized);

    // Has a handle but no SDL window, so a query about it fails, and it must not take over as the
    // current main window.
    const WindowHandle invisible = service.CreateInvisibleWindow();
    mMade.push_back(invisible);
    EXPECT_NE(invisible, 0u);
    EXPECT_NE(invisible, main);
    EXPECT_EQ(SdlWindowOf(invisible), nullptr);
    EXPECT_FALSE(service.GetPlacement(invisible, placement));
    service.Show(invisible); // nothing to show, nothing breaks
    service.Move(invisible, 1, 2);
    EXPECT_EQ(CurrentMainWindow(), main);

    service.DestroyWindow(main);
    EXPECT_EQ(SdlWindowOf(main), nullptr);
    EXPECT_EQ(CurrentMainWindow(), 0u);
    // An id that belongs to no known window gives 0.
    EXPECT_EQ(WindowOfSdlId(12345), 0u);
}

TEST_F(SdlWindows, FramesArePlacedAndReportedInScreenCoordinates)
{
    WindowService& service = GetWindowService();
    const WindowHandle main = Make(Windowed(50, 60));
    ASSERT_NE(main, 0u);
    // The dummy driver draws no frame: the frame is the client area.
    const WindowRect client{0, 0, 320, 200};
    EXPECT_EQ(service.FrameForClient(client), client);

    WindowRect rect;
    ASSERT_TRUE(service.GetWindowRect(main, rect));
    EXPECT_EQ(rect, (WindowRect{50, 60, 320, 200}));
    service.Move(main, 70, 80);
    ASSERT_TRUE(service.GetWindowRect(main, rect));
    EXPECT_EQ(rect, (WindowRect{70, 80, 320, 200}));
    int x = 0;
    int y = 0;
    ASSERT_TRUE(service.GetClientOrigin(main, x, y));
    EXPECT_EQ(x, 70);
    EXPECT_EQ(y, 80);

    WindowRect area;
    ASSERT_TRUE(service.GetWorkArea(area, 0));
    EXPECT_GT(area.mWidth, 0);
    EXPECT_GT(area.mHeight, 0);
    int fullWidth = 0;
    int fullHeight = 0;
    // With no frame to subtract, the client area of a full-size window equals the work area.
    service.FullScreenClientSize(fullWidth, fullHeight);
    EXPECT_EQ(fullWidth, area.mWidth);
    EXPECT_EQ(fullHeight, area.mHeight);
}

TEST_F(SdlWindows, FullScreenIsADesktopSizedWindowWithoutAModeChange)
{
    MainWindowSpec spec = Windowed(0, 0);
    spec.mFullScreen = true;
    spec.mClientWidth = 800;
    spec.mClientHeight = 600;
    const WindowHandle main = Make(spec);
    ASSERT_NE(main, 0u);
    const Uint32 flags = SDL_GetWindowFlags(SdlWindowOf(main));
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so a test for non-zero
    // would also pass for a window that changes the display mode. Comparing with the whole value
    // tells the two apart.
    EXPECT_EQ(flags & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP));
}

TEST_F(SdlWindows, AMissingOrBrokenIconLeavesTheWindowWithoutOne)
{
    TestSupport::TempFolder folder;
    // A correct PNG signature followed by junk, so the file looks like a PNG until it is decoded.
    // The temporary stream closes it at once.
    std::ofstream(folder.File("broken.png")) << "\x89PNG\r\n\x1a\n not really";
    for (const char* name : {"missing", "broken"}) {
        MainWindowSpec spec = Windowed(0, 0);
        spec.mIconName = folder.File(name);
        EXPECT_NE(Make(spec), 0u) << name;
    }
    // The icon the build lays out in the data root reads.
    MainWindowSpec spec = Windowed(0, 0);
    spec.mIconName = std::string(DULCETTA3_SOURCE_DIR) + "/data/IDI_MAIN_ICON";
    EXPECT_NE(Make(spec), 0u);
}

TEST_F(SdlWindows, TheScreenSaverSwitchFollowsTheRules)
{
    ASSERT_NE(Make(Windowed(0, 0)), 0u); // SDL's video runs
    WindowService& service = GetWindowService();
    // The switch has the opposite sense to SDL's query: inhibited means not enabled. Starting with
    // false gives the second call a state to change.
    service.SetScreenSaverInhibited(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    service.SetScreenSaverInhibited(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
}

TEST(CursorMasks, WindowsAndXorPixelsBecomeSdlDataAndMask)
{
    // One pixel of each kind, left to right: transparent (AND 1 XOR 0), black (0 0),
    // white (0 1), inverted (1 1, which SDL cannot show everywhere: transparent), then again.
    const uint8_t andMask[] = {0x99, 0xFF, 0x00};
    const uint8_t xorMask[] = {0x33, 0x00, 0xFF};
    uint8_t data[3] = {};
    uint8_t mask[3] = {};
    // The third argument counts mask bytes, each holding eight pixels.
    WindowsCursorMasksToSdl(andMask, xorMask, 3, data, mask);
    // SDL: data 1 mask 1 black, data 0 mask 1 white, mask 0 transparent.
    EXPECT_EQ(mask[0], 0x66);
    // The mask is the inverted AND byte: 0x99 gives 0x66. Data is set where AND and XOR are both
    // 0, so 0x66 and the inverted 0x33, which is 0xCC, leave 0x44.
    EXPECT_EQ(data[0], 0x44);
    EXPECT_EQ(mask[1], 0x00); // all transparent
    EXPECT_EQ(data[1], 0x00);
    EXPECT_EQ(mask[2], 0xFF); // all white
    EXPECT_EQ(data[2], 0x00);
}

TEST_F(SdlWindows, CursorHandlesStayDistinctAndZeroHidesTheSystemCursor)
{
    ASSERT_NE(Make(Windowed(0, 0)), 0u);
    CursorService& cursors = GetCursorService();
    std::set<CursorHandle> handles;
    for (int i = 0; i < kSystemCursorCount; ++i) {
        const CursorHandle handle = cursors.GetSystemCursor(static_cast<SystemCursor>(i));
        EXPECT_NE(handle, 0u);
        handles.insert(handle);
    }
    // A set drops duplicates, so its full size shows that the handles are distinct.
    EXPECT_EQ(handles.size(), size_t(kSystemCursorCount));
    EXPECT_EQ(cursors.GetSystemCursor(SystemCursor::Arrow),
              cursors.GetSystemCursor(SystemCursor::Arrow));

    // 32 x 32 pixels at one bit each make 128 bytes. AND all ones with XOR all zeros is a wholly
    // transparent cursor, which is enough to test handles.
    uint8_t andMask[128];
    uint8_t xorMask[128] = {};
    std::fill(std::begin(andMask), std::end(andMask), 0xFF);
    const CursorHandle hand = cursors.CreateMonochromeCursor(andMask, xorMask, 32, 32, 11, 4);
    EXPECT_NE(hand, 0u);
    EXPECT_EQ(handles.count(hand), 0u);
    // SDL wants cursor widths in multiples of 8, so 30 is refused, as is 0; both give handle 0.
    EXPECT_EQ(cursors.CreateMonochromeCursor(andMask, xorMask, 30, 32, 0, 0), 0u);
    EXPECT_EQ(cursors.CreateMonochromeCursor(andMask, xorMask, 0, 32, 0, 0), 0u);

    cursors.SetCursor(hand);
    EXPECT_EQ(cursors.CurrentCursor(), hand);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    cursors.SetCursor(0);
    EXPECT_EQ(cursors.CurrentCursor(), 0u);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    // A real handle set after 0 must make the cursor visible again, not just change its shape.
    cursors.SetCursor(hand);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    // Destroying the cursor on show falls back to the arrow.
    cursors.DestroyCursor(hand);
    EXPECT_EQ(cursors.CurrentCursor(), cursors.GetSystemCursor(SystemCursor::Arrow));
    cursors.SetCursor(hand); // a destroyed handle is refused
    EXPECT_EQ(cursors.CurrentCursor(), cursors.GetSystemCursor(SystemCursor::Arrow));
}

} // namespace
