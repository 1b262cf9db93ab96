// The save decode tool: a scrambled save written by the game decodes to exactly the plain
// file the game writes for the same profiles; damaged input is refused.
#include "tests/game/app/saveslots/SaveSlotsFixture.h"
#include "tests/support/ChildProcess.h"

namespace {

using namespace SaveSlotsTests;

// Runs the tool to its end as a separate process, so the tests judge it by its exit status, its
// output and the file it writes.
TestSupport::ChildResult Decode(const std::vector<std::string>& arguments)
{
    return TestSupport::RunChild(DULCETTA3_SAVEDECODE, arguments, {}, ".", 20000);
}

TEST_F(SaveSlotsTest, TheDecodeToolGivesThePlainFormOfAScrambledSave)
{
    FillEverything(*mPlayers->AddPlayer("Decoded"), "Decoded");
    mPlayers->AddPlayer("Second");
    mPlayers->GetHSDB()->AddScore("Decoded", 9, 3, 0);
    ASSERT_TRUE(mPlayers->Save());
    const std::string out = mFolder.File("PlayerSlots.xml");
    // A second argument names the file to write; without one, as further down, the tool prints the
    // text. Both must match the plain print byte for byte, so the tool may add no message of its
    // own when it prints.
    const TestSupport::ChildResult decoded = Decode({SavePath(), out});
    ASSERT_EQ(decoded.mExitCode, 0) << decoded.mOutput;
    EXPECT_EQ(ReadFile(out), mPlayers->PrintSlotsFile(true));

    const TestSupport::ChildResult printed = Decode({SavePath()});
    EXPECT_EQ(printed.mExitCode, 0);
    EXPECT_EQ(printed.mOutput, mPlayers->PrintSlotsFile(true));
}

TEST_F(SaveSlotsTest, TheDecodeToolRefusesDamagedAndOversizedFiles)
{
    mPlayers->AddPlayer("A");
    std::string damaged = mPlayers->PrintSlotsFile(false);
    // The scrambled text has no terminator, so dropping three bytes cuts into the closing Players
    // tag. What is left still unscrambles but is no complete document.
    damaged.resize(damaged.size() - 3);
    const std::string path = mFolder.File("damaged.du3");
    WriteFile(path, damaged);
    TestSupport::ChildResult result = Decode({path});
    EXPECT_EQ(result.mExitCode, 1);
    EXPECT_NE(result.mOutput.find("does not decode"), std::string::npos) << result.mOutput;
    // A refused file must not have part of its decoded text printed.
    EXPECT_EQ(result.mOutput.find("<Players"), std::string::npos);

    // One byte more than 16 MiB, which is 16,777,217 bytes, so the size check is tried right at
    // its limit.
    WriteFile(path, std::string((16u << 20) + 1, 'x'));
    result = Decode({path});
    EXPECT_EQ(result.mExitCode, 1);
    EXPECT_NE(result.mOutput.find("larger than"), std::string::npos) << result.mOutput;

    result = Decode({mFolder.File("missing.du3")});
    EXPECT_EQ(result.mExitCode, 1);
}

} // namespace
