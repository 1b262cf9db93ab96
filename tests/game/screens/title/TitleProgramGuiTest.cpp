// The program itself under the X server, started as a child with its log on: the start-up
// runs from the company splash through the title's states to the main menu's placeholder, and
// Alt+F4 during the loading dots ends the program cleanly.
#include "tests/support/ChildProcess.h"
#include "tests/support/HangGuard.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Bounds for a hang, not speed targets.
constexpr int kStartupBoundMs = TestSupport::kHangBoundMs;
constexpr int kEndBoundMs = TestSupport::kHangBoundMs;

// Starts the real program with the same environment in each test. The temporary folder is a
// member, so it is made afresh for each test and outlives the child started in the test's body.
class TitleProgram : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so no child is started without a
        // display.
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X server";
    }

    std::vector<std::string> Environment() const
    {
        // The XDG folders point into the temporary folder, which keeps the user's own data and
        // settings out of the run. The dummy audio driver needs no sound device. Leak detection is
        // off because a leak report would turn the exit status non-zero, and a test below expects
        // 0.
        return {"DULCETTA3_LOG=1",
                "DULCETTA3_NONINTERACTIVE=1",
                "SDL_AUDIODRIVER=dummy",
                "XDG_DATA_HOME=" + mHome.File("data"),
                "XDG_CONFIG_HOME=" + mHome.File("config"),
                "XDG_RUNTIME_DIR=" + mHome.Path(),
                "ASAN_OPTIONS=detect_leaks=0"};
    }

    TestSupport::TempFolder mHome;
};

TEST_F(TitleProgram, TheStartUpLogsTheSplashesTheTitleStatesAndTheMainMenuInOrder)
{
    TestSupport::RunningChild game(DULCETTA3_PROGRAM, {}, Environment(), DULCETTA3_BUILT_DATA_ROOT);
    ASSERT_TRUE(game.IsStarted());
    const bool shown = game.WaitForOutput("MainMenu: shown", kStartupBoundMs);
    // The output is read and the child killed before the wait is judged, so a failure still has
    // its log and leaves no program running.
    const std::string log = game.ReadOutput();
    game.Kill();
    ASSERT_TRUE(shown) << log;

    const char* const steps[] = {
        "Title: splash 1 of 2", "Title: next splash, 1 left",
        "Title: state 0",       "Title: state 1",
        "Title: state 2",       "Title: state 3",
        "Title: handed over",   "Title: state 4",
        "MainMenu: shown",
    };
    size_t from = 0;
    for (const char* step : steps) {
        const size_t at = log.find(step, from);
        ASSERT_NE(at, std::string::npos) << "\"" << step << "\" after the step before it\n" << log;
        // The next search starts one past this match, so a step logged too early is not found and
        // the order is checked as well as the presence.
        from = at + 1;
    }
    EXPECT_EQ(log.find("Title: handed over", from), std::string::npos) << "handed over twice";
}

TEST_F(TitleProgram, AltF4DuringTheLoadingDotsEndsTheProgramWithStatusZero)
{
    TestSupport::RunningChild game(DULCETTA3_PROGRAM, {}, Environment(), DULCETTA3_BUILT_DATA_ROOT);
    ASSERT_TRUE(game.IsStarted());
    // The key is sent once state 2 is logged: by then the splashes are over and the hand-over is
    // still to come.
    ASSERT_TRUE(game.WaitForOutput("Title: state 2", kStartupBoundMs)) << game.ReadOutput();
    ASSERT_TRUE(TestSupport::SendAltF4ToWindowOf(game.GetPid())) << game.ReadOutput();

    const TestSupport::ChildResult end = game.Wait(kEndBoundMs);
    ASSERT_TRUE(end.mFinished) << end.mOutput;
    EXPECT_EQ(end.mExitCode, 0) << end.mOutput;
    // The signal is checked apart from the exit code, so that an end by a crash is told from a
    // normal return.
    EXPECT_EQ(end.mSignal, 0);
    EXPECT_EQ(end.mOutput.find("MainMenu: shown"), std::string::npos)
        << "the program ended before the main menu";
}

} // namespace
