// The program itself under the X server: it loads to the end while the test reads its log,
// and Alt+F4 on its window, answered yes in the quit confirmation, ends it cleanly. It runs in
// a window, so that the window's positions are the picture's.
#include "tests/game/app/process/ProgramHome.h"
#include "tests/support/HangGuard.h"
#include "tests/support/WindowKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <string>

namespace {

TEST(GameStartupWindow, TheProgramLoadsToTheEndAndAltF4WithItsConfirmationEndsIt)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    const ProcessTests::ProgramHome home;
    ASSERT_TRUE(home.SetScreenMode(0));
    const std::unique_ptr<TestSupport::RunningChild> child =
        home.Start(true, std::getenv("DISPLAY"));
    TestSupport::RunningChild& game = *child;
    ASSERT_TRUE(game.IsStarted());

    ASSERT_TRUE(game.WaitForOutput("Loading done: ", TestSupport::kHangBoundMs))
        << game.ReadOutput();
    ASSERT_TRUE(game.WaitForOutput("\n", 1000));
    std::smatch counts;
    const std::string log = game.ReadOutput();
    ASSERT_TRUE(
        std::regex_search(log, counts, std::regex("Loading done: count = (\\d+), total = (\\d+)")))
        << log;
    EXPECT_EQ(counts[1].str(), counts[2].str());
    EXPECT_GT(std::stoi(counts[2].str()), 8) << "the records of \"Game\" count too";

    // The title plays its splashes and its intro before the main menu comes.
    ASSERT_TRUE(game.WaitForOutput("MainMenu: shown", TestSupport::kHangBoundMs))
        << game.ReadOutput();
    const std::string id = TestSupport::WindowOfProcess(game.GetPid());
    ASSERT_FALSE(id.empty()) << game.ReadOutput();
    ASSERT_TRUE(TestSupport::SendAltF4(id));

    // The main menu asks first: its quit confirmation zooms in and then takes a click on its
    // button 0 ("Yes", at the middle of (240, 332, 140, 40) in the window). The click is
    // repeated until the program ends, since the buttons take clicks only once the zoom is over.
    const std::string yes =
        "xdotool mousemove --window " + id + " 310 352 sleep 0.1 click 1 >/dev/null 2>&1";
    const std::string alive =
        "sleep 0.5; xdotool search --pid " + std::to_string(game.GetPid()) + " 2>/dev/null";
    EXPECT_FALSE(TestSupport::CommandOutput(alive).empty()) << "Alt+F4 alone ended the program";
    for (int attempt = 0; attempt < 20 && !TestSupport::CommandOutput(alive).empty(); ++attempt)
        std::system(yes.c_str());

    const TestSupport::ChildResult end = game.Wait(TestSupport::kHangBoundMs);
    ASSERT_TRUE(end.mFinished) << end.mOutput;
    EXPECT_EQ(end.mExitCode, 0) << end.mOutput;
    EXPECT_EQ(end.mSignal, 0);
}

} // namespace
