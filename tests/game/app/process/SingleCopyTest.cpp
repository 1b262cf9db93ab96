// Without a runtime folder the program still runs once per user: the lock falls back to the
// settings folder, so a second copy finds the first, tells it and ends.
#include "tests/game/app/process/ProgramHome.h"
#include "tests/support/HangGuard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>

namespace {

using ProcessTests::ProgramHome;

constexpr int kCopyStartBoundMs = TestSupport::kHangBoundMs;
constexpr int kSecondCopyBoundMs = 30000;

TEST(SingleCopy, WithoutARuntimeFolderTheSecondCopyFindsTheFirstAndEnds)
{
    // Unset in the children, which inherit this environment.
    const TestSupport::ScopedEnv runtime("XDG_RUNTIME_DIR", "");
    unsetenv("XDG_RUNTIME_DIR");
    ProgramHome home;
    const std::unique_ptr<TestSupport::RunningChild> first = home.Start(false);
    ASSERT_TRUE(first->WaitForOutput("MainMenu: shown", kCopyStartBoundMs)) << first->ReadOutput();

    const std::unique_ptr<TestSupport::RunningChild> second = home.Start(false);
    const TestSupport::ChildResult secondEnd = second->Wait(kSecondCopyBoundMs);
    ASSERT_TRUE(secondEnd.mFinished) << "the second copy kept running\n" << secondEnd.mOutput;
    EXPECT_EQ(secondEnd.mExitCode, 0) << secondEnd.mOutput;
    EXPECT_EQ(secondEnd.mOutput.find("Title:"), std::string::npos)
        << "the second copy started a game of its own\n"
        << secondEnd.mOutput;
    EXPECT_EQ(first->ReadOutput().find("single-instance check"), std::string::npos)
        << first->ReadOutput();

    ASSERT_EQ(kill(first->GetPid(), SIGTERM), 0);
    const TestSupport::ChildResult firstEnd = first->Wait(kSecondCopyBoundMs);
    EXPECT_TRUE(firstEnd.mFinished && firstEnd.mExitCode == 0) << firstEnd.mOutput;
}

} // namespace
