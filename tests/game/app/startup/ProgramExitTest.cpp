// The program's own main, ended by SIGTERM on the main menu and while its loader reads a large
// file: the end within a second, status 0 with the sanitizer's leak check on (a leak at exit
// makes it 1 there), and nothing written into the data root, which an installed game may not be
// allowed to write.
#include "tests/game/app/startup/StartupRoots.h"
#include "tests/support/HangGuard.h"
#include "tests/support/XmlShapes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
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

// The text file the loader reads early, grown to nearly the largest file a reader takes by
// elements no reader knows, each with ten attributes: valid, and seconds of reading.
void CrowdTheTexts(const fs::path& root)
{
    const fs::path file = root / "Resources" / "LocalText.xml";
    std::stringstream read;
    read << std::ifstream(file, std::ios::binary).rdbuf();
    std::string text = read.str();
    const size_t end = text.rfind("</");
    ASSERT_NE(end, std::string::npos);
    const size_t one = TestSupport::CrowdedXml(10).size();
    text.insert(end, TestSupport::CrowdedElements(static_cast<int>(15'000'000 / one), 10));
    WriteText(file, text);
}

struct ExitCase
{
    const char* mName;
    bool mCrowdedTexts;
    const char* mSentAfter; // the log line the signal waits for
    const char* mLogged;    // a line the end logs, or null
};

class ProgramExit : public testing::TestWithParam<ExitCase>
{
};

TEST_P(ProgramExit, SigtermEndsItWithinASecondWithStatusZeroAndTheDataRootAsItWas)
{
    const ExitCase& exitCase = GetParam();
    TestSupport::TempFolder root;
    LayOutRoot(root.Path());
    if (exitCase.mCrowdedTexts)
        CrowdTheTexts(root.Path());
    const std::set<std::string> before = FilesBelow(root.Path());
    TestSupport::TempFolder home;

    TestSupport::RunningChild game(DULCETTA3_PROGRAM, {},
                                   ProgramEnvironment(root.Path(), home, true), root.Path());
    ASSERT_TRUE(game.IsStarted());
    ASSERT_TRUE(game.WaitForOutput(exitCase.mSentAfter, TestSupport::kHangBoundMs))
        << game.ReadOutput();
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(kill(game.GetPid(), SIGTERM), 0);
    const TestSupport::ChildResult end = game.Wait(TestSupport::kHangBoundMs);
    const auto answered = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - sent);
    ASSERT_TRUE(end.mFinished) << end.mOutput;
    EXPECT_LT(answered.count(), 1000) << end.mOutput;
    EXPECT_EQ(end.mSignal, 0) << end.mOutput;
    EXPECT_EQ(end.mExitCode, 0) << end.mOutput;
    EXPECT_EQ(end.mOutput.find("LeakSanitizer"), std::string::npos) << end.mOutput;
    if (exitCase.mLogged != nullptr)
        EXPECT_NE(end.mOutput.find(exitCase.mLogged), std::string::npos) << end.mOutput;

    const std::set<std::string> after = FilesBelow(root.Path());
    for (const std::string& name : after)
        EXPECT_TRUE(before.count(name) != 0) << "written into the data root: " << name;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ProgramExit,
    testing::Values(ExitCase{"OnTheMainMenu", false, "MainMenu: shown", nullptr},
                    ExitCase{"WhileALargeFileLoads", true, "Title: splash 1 of 2",
                             "The loading thread is still at work"}),
    [](const testing::TestParamInfo<ExitCase>& info) { return info.param.mName; });

} // namespace
