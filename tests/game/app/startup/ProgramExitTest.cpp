// The program's own main, ended by SIGTERM on the main menu: status 0 with the sanitizer's leak
// check on (a leak at exit makes it 1 there), and nothing written into the data root, which an
// installed game may not be allowed to write.
#include "tests/game/app/startup/StartupRoots.h"
#include "tests/support/HangGuard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <set>
#include <string>

namespace {

using namespace StartupTests;

std::set<std::string> FilesBelow(const fs::path& root)
{
    std::set<std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(root))
        files.insert(item.path().lexically_relative(root).generic_string());
    return files;
}

TEST(ProgramExit, SigtermOnTheMainMenuExitsZeroAndLeavesTheDataRootAsItWas)
{
    TestSupport::TempFolder root;
    LayOutRoot(root.Path());
    const std::set<std::string> before = FilesBelow(root.Path());
    TestSupport::TempFolder home;

    TestSupport::RunningChild game(DULCETTA3_PROGRAM, {},
                                   ProgramEnvironment(root.Path(), home, true), root.Path());
    ASSERT_TRUE(game.IsStarted());
    ASSERT_TRUE(game.WaitForOutput("MainMenu: shown", TestSupport::kHangBoundMs))
        << game.ReadOutput();
    ASSERT_EQ(kill(game.GetPid(), SIGTERM), 0);
    const TestSupport::ChildResult end = game.Wait(TestSupport::kHangBoundMs);
    ASSERT_TRUE(end.mFinished) << end.mOutput;
    EXPECT_EQ(end.mSignal, 0) << end.mOutput;
    EXPECT_EQ(end.mExitCode, 0) << end.mOutput;
    EXPECT_EQ(end.mOutput.find("LeakSanitizer"), std::string::npos) << end.mOutput;

    const std::set<std::string> after = FilesBelow(root.Path());
    for (const std::string& name : after)
        EXPECT_TRUE(before.count(name) != 0) << "written into the data root: " << name;
}

} // namespace
