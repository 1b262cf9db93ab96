// The program ends on SIGTERM and SIGINT as a confirmed quit does: no dialog, its settings
// written (the run no longer marked in progress), status 0, no temporary file left behind.
#include "tests/game/app/process/ProgramHome.h"
#include "tests/support/HangGuard.h"

#include "platform/settings/FileSettingsStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>

namespace {

using ProcessTests::ProgramHome;

// Bounds for a hang, not speed targets; the end itself must come within 5 s.
constexpr int kSignalStartBoundMs = TestSupport::kHangBoundMs;
constexpr int kEndBoundMs = 5000;

struct SignalCase
{
    const char* mName;
    int mSignal;
    const char* mSentAfter; // the log line the signal waits for
};

class TerminationSignals : public testing::TestWithParam<SignalCase>
{
protected:
    ProgramHome mHome;
};

TEST_P(TerminationSignals, EndTheProgramWithStatusZeroAndItsSettingsWritten)
{
    const SignalCase& signalCase = GetParam();
    const std::unique_ptr<TestSupport::RunningChild> game = mHome.Start();
    ASSERT_TRUE(game->IsStarted());
    ASSERT_TRUE(game->WaitForOutput(signalCase.mSentAfter, kSignalStartBoundMs))
        << game->ReadOutput();
    ASSERT_EQ(kill(game->GetPid(), signalCase.mSignal), 0);

    const TestSupport::ChildResult end = game->Wait(kEndBoundMs);
    ASSERT_TRUE(end.mFinished) << "still running 5 s after the signal\n" << end.mOutput;
    EXPECT_EQ(end.mSignal, 0) << end.mOutput;
    EXPECT_EQ(end.mExitCode, 0) << end.mOutput;
    EXPECT_EQ(end.mOutput.find("MainMenuConfirm"), std::string::npos) << "a dialog was opened";

    const TestSupport::ScopedEnv config("XDG_CONFIG_HOME", mHome.ConfigHome());
    Platform::FileSettingsStore settings(
        Platform::FileSettingsStore::FileForApplicationKey(ProcessTests::kApplicationKey));
    uint32_t inProgress = 1;
    ASSERT_TRUE(settings.GetDWord(ProcessTests::kApplicationKey, "InProgress", inProgress))
        << settings.FilePath();
    EXPECT_EQ(inProgress, 0u) << "the shutdown did not write the settings";
    EXPECT_TRUE(mHome.TemporaryFiles().empty()) << mHome.TemporaryFiles().front();
}

INSTANTIATE_TEST_SUITE_P(
    Program, TerminationSignals,
    testing::Values(SignalCase{"TermOnTheMainMenu", SIGTERM, "MainMenu: shown"},
                    SignalCase{"TermDuringLoading", SIGTERM, "Title: splash 1 of 2"},
                    SignalCase{"IntOnTheMainMenu", SIGINT, "MainMenu: shown"}),
    [](const testing::TestParamInfo<SignalCase>& info) { return info.param.mName; });

} // namespace
