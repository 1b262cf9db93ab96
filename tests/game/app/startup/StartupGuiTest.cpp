// The program itself under the X server: it loads to the end while the test reads its log,
// and Alt+F4 on its window ends it cleanly.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

namespace {

TEST(GameStartupWindow, TheProgramLoadsToTheEndAndAltF4EndsIt)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    TestSupport::TempFolder home;
    TestSupport::RunningChild game(
        DULCETTA3_PROGRAM, {},
        {"DULCETTA3_LOG=1", "DULCETTA3_NONINTERACTIVE=1", "SDL_AUDIODRIVER=dummy",
         "XDG_DATA_HOME=" + home.File("data"), "XDG_CONFIG_HOME=" + home.File("config"),
         "XDG_RUNTIME_DIR=" + home.Path(), "ASAN_OPTIONS=detect_leaks=0"},
        DULCETTA3_BUILT_DATA_ROOT);
    ASSERT_TRUE(game.IsStarted());

    ASSERT_TRUE(game.WaitForOutput("Loading done: ", 30000)) << game.ReadOutput();
    ASSERT_TRUE(game.WaitForOutput("\n", 1000));
    std::smatch counts;
    const std::string log = game.ReadOutput();
    ASSERT_TRUE(
        std::regex_search(log, counts, std::regex("Loading done: count = (\\d+), total = (\\d+)")))
        << log;
    EXPECT_EQ(counts[1].str(), counts[2].str());
    EXPECT_GT(std::stoi(counts[2].str()), 8) << "the records of \"Game\" count too";

    ASSERT_TRUE(TestSupport::SendAltF4ToWindowOf(game.GetPid())) << game.ReadOutput();

    const TestSupport::ChildResult end = game.Wait(30000);
    ASSERT_TRUE(end.mFinished) << end.mOutput;
    EXPECT_EQ(end.mExitCode, 0) << end.mOutput;
    EXPECT_EQ(end.mSignal, 0);
}

} // namespace
