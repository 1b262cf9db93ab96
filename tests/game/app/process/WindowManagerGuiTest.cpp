// The program under a real window manager (openbox on an X server of the test's own, 1280 x
// 1024): full screen, the default, letterboxes the 800 x 600 picture at 4:3 over the whole
// screen; the window close request opens the quit confirmation, a click on its "No" closes it,
// and "Yes" ends the program with status 0. Then the same in a window.
#include "tests/game/app/process/ProgramHome.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/HangGuard.h"
#include "tests/support/OwnXServer.h"

#include "framework/graphics/memory/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using ProcessTests::ProgramHome;
using TestSupport::OwnXServer;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// Bounds for a hang, not speed targets.
constexpr int kStartBoundMs = TestSupport::kHangBoundMs;
constexpr int kEndBoundMs = 10000;
constexpr int kPictureBoundMs = 20000;
// A picture is settled once it stays the same over this many steps of this many ms.
constexpr int kSettleSteps = 5;
constexpr int kSettleStepMs = 400;

// The quit confirmation in the 800 x 600 design: its text above the buttons, and the centres
// of its "Yes" and "No" buttons.
struct DesignRect
{
    int mX, mY, mWidth, mHeight;
};
constexpr DesignRect kQuestionText{230, 236, 340, 80};
constexpr int kYesX = 310, kYesY = 352;
constexpr int kNoX = 490, kNoY = 352;

// Where the design's picture lies on the screen: its origin and its scale.
struct Placement
{
    int mX = 0;
    int mY = 0;
    double mScale = 1.0;

    int ScreenX(int designX) const { return mX + static_cast<int>(designX * mScale); }
    int ScreenY(int designY) const { return mY + static_cast<int>(designY * mScale); }
};

bool SamePixels(Kite::MemoryImage& a, Kite::MemoryImage& b)
{
    const size_t count = static_cast<size_t>(a.mWidth) * a.mHeight;
    if (a.mWidth != b.mWidth || a.mHeight != b.mHeight)
        return false;
    return std::equal(a.GetBits(), a.GetBits() + count, b.GetBits());
}

class WindowManager : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mServer.IsReady()) << mServer.Error(); }

    std::unique_ptr<TestSupport::RunningChild> StartGame()
    {
        std::unique_ptr<TestSupport::RunningChild> game = mHome.Start(true, mServer.DisplayName());
        EXPECT_TRUE(game->WaitForOutput("MainMenu: shown", kStartBoundMs)) << game->ReadOutput();
        return game;
    }

    // The question's part of the screen (clear of the cursor over a button).
    std::unique_ptr<Kite::MemoryImage> CaptureQuestion(const Placement& placement) const
    {
        return mServer.Capture(placement.ScreenX(kQuestionText.mX),
                               placement.ScreenY(kQuestionText.mY),
                               static_cast<int>(kQuestionText.mWidth * placement.mScale),
                               static_cast<int>(kQuestionText.mHeight * placement.mScale));
    }

    // The question's part once it has stayed the same for a while (an animation has ended:
    // a slow machine draws few frames) and `accept` holds for it; null when that does not come
    // within the bound.
    std::unique_ptr<Kite::MemoryImage>
    SettledQuestion(const Placement& placement,
                    const std::function<bool(Kite::MemoryImage&)>& accept) const
    {
        std::unique_ptr<Kite::MemoryImage> last = CaptureQuestion(placement);
        int unchanged = 0;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kPictureBoundMs);
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kSettleStepMs));
            std::unique_ptr<Kite::MemoryImage> now = CaptureQuestion(placement);
            unchanged = now && last && SamePixels(*now, *last) ? unchanged + 1 : 0;
            if (unchanged >= kSettleSteps && accept(*now))
                return now;
            last = std::move(now);
        }
        return nullptr;
    }

    // Whether the settled question's part comes to differ from `before` exactly when
    // `changed`.
    bool WaitForQuestion(const Placement& placement, Kite::MemoryImage& before, bool changed)
    {
        return SettledQuestion(placement, [&](Kite::MemoryImage& now) {
                   return SamePixels(now, before) != changed;
               }) != nullptr;
    }

    void Click(const Placement& placement, int designX, int designY)
    {
        EXPECT_TRUE(mServer.Xdotool({"mousemove", std::to_string(placement.ScreenX(designX)),
                                     std::to_string(placement.ScreenY(designY)), "click", "1"}));
    }

    void SendCloseRequest(const std::string& window)
    {
        EXPECT_TRUE(mServer.Xdotool({"windowactivate", "--sync", window, "key", "alt+F4"}));
    }

    // The close request opens the confirmation; "No" closes it; the next close request and
    // "Yes" end the program with status 0.
    void ExpectQuitConfirmation(TestSupport::RunningChild& game, const std::string& window,
                                const Placement& placement)
    {
        // A window that is not active shows its picture otherwise: it is active from here.
        ASSERT_TRUE(mServer.Xdotool({"windowactivate", "--sync", window}));
        std::unique_ptr<Kite::MemoryImage> menu =
            SettledQuestion(placement, [](Kite::MemoryImage&) { return true; });
        ASSERT_NE(menu, nullptr) << "the main menu's picture did not settle";
        SendCloseRequest(window);
        ASSERT_TRUE(WaitForQuestion(placement, *menu, true))
            << "the close request showed no confirmation\n"
            << game.ReadOutput();
        Click(placement, kNoX, kNoY);
        ASSERT_TRUE(WaitForQuestion(placement, *menu, false))
            << "\"No\" did not close the confirmation\n"
            << game.ReadOutput();

        SendCloseRequest(window);
        ASSERT_TRUE(WaitForQuestion(placement, *menu, true)) << game.ReadOutput();
        Click(placement, kYesX, kYesY);
        const TestSupport::ChildResult end = game.Wait(kEndBoundMs);
        ASSERT_TRUE(end.mFinished) << "\"Yes\" did not end the program\n" << end.mOutput;
        EXPECT_EQ(end.mExitCode, 0) << end.mOutput;
    }

    std::string WindowOf(TestSupport::RunningChild& game)
    {
        std::string found;
        EXPECT_TRUE(mServer.Xdotool(
            {"search", "--sync", "--onlyvisible", "--pid", std::to_string(game.GetPid())}, &found))
            << mServer.DisplayName() << ": " << found;
        return found.substr(0, found.find('\n'));
    }

    OwnXServer mServer{kScreenWidth, kScreenHeight, true};
    ProgramHome mHome;
};

TEST_F(WindowManager, FullScreenFillsTheScreenLetterboxedAndTheQuitConfirmationAnswersClicks)
{
    const std::unique_ptr<TestSupport::RunningChild> game = StartGame();
    const std::string window = WindowOf(*game);
    ASSERT_FALSE(window.empty()) << game->ReadOutput();

    // 800 x 600 at 1.6 is 1280 x 960: 32 rows of black above and below.
    const Placement placement{0, 32, 1.6};
    // Past the main menu's fade-in and the name question's zoom: only the sparkles still move.
    ASSERT_TRUE(mServer.Xdotool({"windowactivate", "--sync", window}));
    ASSERT_NE(SettledQuestion(placement, [](Kite::MemoryImage&) { return true; }), nullptr);
    std::unique_ptr<Kite::MemoryImage> screen = mServer.Capture(0, 0, kScreenWidth, kScreenHeight);
    ASSERT_NE(screen, nullptr);
    TestSupport::ExpectMatchesGoldenWithin(*screen, "gui/window_manager_full_screen.png", 8, 0.01);

    ExpectQuitConfirmation(*game, window, placement);
}

TEST_F(WindowManager, AWindowShowsThePictureUnscaledAndTheQuitConfirmationAnswersClicks)
{
    ASSERT_TRUE(mHome.SetScreenMode(0));
    const std::unique_ptr<TestSupport::RunningChild> game = StartGame();
    const std::string window = WindowOf(*game);
    ASSERT_FALSE(window.empty()) << game->ReadOutput();

    Placement placement;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(mServer.WindowArea(std::stoul(window), placement.mX, placement.mY, width, height));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);

    ExpectQuitConfirmation(*game, window, placement);
}

} // namespace
