// The program on a data root with one shipped file cut in half: the file is named once in the
// log with the line where it broke, so that whoever edits the data sees why what it held is
// missing.
#include "tests/game/app/startup/StartupRoots.h"
#include "tests/support/DamagedDataFile.h"
#include "tests/support/HangGuard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace StartupTests;

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DamagedDataFiles, AFileCutInHalfIsNamedOnceInTheLogWithItsLine)
{
    // The files the program reads on its way to the main menu, one reader each.
    const char* const files[] = {
        "Resources/GameConfig.xml",
        "Resources/Screens/Screens_definition.xml",
        "Resources/Levels/Levels_definition.xml",
        "Resources/Equipment/EquipmentTemplates.xml",
        "Resources/Customers/Difficulty.xml",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        TestSupport::TempFolder root;
        LayOutRoot(root.Path());
        const fs::path damaged = fs::path(root.Path()) / file;
        const std::string text = ReadText(damaged);
        ASSERT_GT(text.size(), 16u);
        WriteText(damaged, text.substr(0, text.size() / 2));

        TestSupport::TempFolder home;
        TestSupport::RunningChild game(DULCETTA3_PROGRAM, {}, ProgramEnvironment(root.Path(), home),
                                       root.Path());
        ASSERT_TRUE(game.IsStarted());
        const std::string logged = std::string("XML file ") + file + ", line ";
        const bool named = game.WaitForOutput(logged, TestSupport::kHangBoundMs);
        // Past the reader: anything after it that would name the file again.
        game.WaitForOutput("MainMenu: shown", 5000);
        kill(game.GetPid(), SIGTERM);
        const TestSupport::ChildResult end = game.Wait(TestSupport::kHangBoundMs);
        EXPECT_TRUE(named) << end.mOutput;
        EXPECT_NE(end.mOutput.find(logged), std::string::npos) << end.mOutput;
        EXPECT_NE(end.mOutput.find("not well-formed"), std::string::npos) << end.mOutput;
        EXPECT_LE(TestSupport::CountOccurrences(end.mOutput, logged), 1u) << end.mOutput;
    }
}

} // namespace
