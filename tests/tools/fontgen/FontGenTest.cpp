/*
 * Runs the font generator as a child process and checks its files by reading them back with the
 * framework's own parsers. RunTool gives the exit code; ReadBack gathers the descriptor's command
 * names, characters, rectangles and kerning, which the first test holds against the PNG strip and
 * the expected character set. The second test looks at exit codes alone.
 */
#include "framework/formats/DescParser.h"
#include "framework/formats/ImageLib.h"
#include "framework/formats/ListDataElement.h"
#include "framework/formats/SingleDataElement.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace Kite;

// The generator is built next to the tests: <build>/tools/fontgen beside <build>/tests/.
std::string ToolPath()
{
    std::vector<char> self(4096, 0);
    // readlink adds no terminating null, so the path is built from the returned length; a failure
    // gives an empty path.
    ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    std::string path(self.data(), length > 0 ? static_cast<size_t>(length) : 0);
    // Cuts off two parts: /b/tests/run becomes /b/tests, then /b, and the result is
    // /b/tools/fontgen.
    path = path.substr(0, path.rfind('/'));
    return path.substr(0, path.rfind('/')) + "/tools/fontgen";
}

// The first argument is the program's path. Returns its exit code, 127 when it could not be
// started and -1 when a signal ended it.
int RunTool(const std::vector<std::string>& arguments)
{
    pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and stdio buffers copied
        // from the test process, which would otherwise run or be written twice.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a generated descriptor back through the descriptor parser and keeps the lists of the
// commands that the checks look at.
class ReadBack : public DescParser
{
public:
    bool HandleCommand(ListDataElement* command) override
    {
        // Element 0 is the command's name and the arguments follow, so a size of 4 below means
        // three arguments.
        auto* name = static_cast<SingleDataElement*>(command->mElementVector[0].get());
        mCommands.push_back(name->mString);
        if (name->mString == "LayerSetImageMap" && command->mElementVector.size() == 4) {
            EXPECT_TRUE(DataToStringVector(command->mElementVector[2].get(), &mChars));
            auto* rects = dynamic_cast<ListDataElement*>(command->mElementVector[3].get());
            EXPECT_NE(rects, nullptr);
            // mNone stays empty: it gives the loop something to run over when the cast failed, so
            // the test reports a failure instead of crashing.
            for (auto& element : rects ? rects->mElementVector : mNone) {
                std::vector<int> rect;
                EXPECT_TRUE(DataToIntVector(element.get(), &rect));
                mRects.push_back(rect);
            }
        }
        if (name->mString == "LayerSetKerningPairs" && command->mElementVector.size() == 4) {
            EXPECT_TRUE(DataToStringVector(command->mElementVector[2].get(), &mPairs));
            EXPECT_TRUE(DataToIntVector(command->mElementVector[3].get(), &mKerns));
        }
        return true;
    }
    bool ReportError(const std::string& text) override
    {
        ADD_FAILURE() << text;
        return false;
    }

    std::vector<std::string> mCommands;
    // Entry i here and entry i of mRects belong to the same character; mPairs and mKerns go
    // together in the same way.
    std::vector<std::string> mChars;
    std::vector<std::vector<int>> mRects;
    std::vector<std::string> mPairs;
    std::vector<int> mKerns;
    std::vector<std::unique_ptr<DataElement>> mNone;
};

TEST(FontGen, SameInputSameBytesAndEveryCharacterReadsBack)
{
    TestSupport::TempFolder first;
    TestSupport::TempFolder second;
    // The two runs differ only in their folder, so neither the path nor the time may leave a trace
    // in the output.
    for (const TestSupport::TempFolder* folder : {&first, &second}) {
        ASSERT_EQ(
            RunTool({ToolPath(), folder->File("FONT_TEST.txt"), "Arial", "bold", "12", "shadow"}),
            0);
    }
    const std::string descriptor = ReadFile(first.File("FONT_TEST.txt"));
    ASSERT_FALSE(descriptor.empty());
    EXPECT_EQ(descriptor, ReadFile(second.File("FONT_TEST.txt")));
    EXPECT_EQ(ReadFile(first.File("FONT_TEST.png")), ReadFile(second.File("FONT_TEST.png")));

    ReadBack reader;
    ASSERT_TRUE(reader.LoadDescriptor(first.File("FONT_TEST.txt")));
    const std::vector<std::string> expected = {
        "SetDefaultPointSize", "CreateLayer",          "LayerSetPointSize", "LayerSetImage",
        "LayerSetAscent",      "LayerSetHeight",       "LayerSetImageMap",  "LayerSetCharOffsets",
        "LayerSetCharWidths",  "LayerSetKerningPairs", "CreateLayerFrom",   "LayerSetColorMult",
        "LayerSetOffset",      "LayerSetBaseOrder"};
    // Compares the whole sequence, so an added, missing or reordered command fails too.
    EXPECT_EQ(reader.mCommands, expected);

    // Every character of the set comes back as itself, quotes, backslash and list
    // punctuation included, and its cell lies inside the strip.
    std::unique_ptr<ImageLib::Image> strip = ImageLib::GetPNGImage(first.File("FONT_TEST.png"));
    ASSERT_NE(strip, nullptr);
    EXPECT_LE(strip->mWidth, 4096);
    std::vector<int> set;
    // 32 to 126 gives 95 characters and 160 to 255 another 96, 191 in all; the codes between are
    // control characters.
    for (int c = 32; c <= 126; ++c)
        set.push_back(c);
    for (int c = 160; c <= 255; ++c)
        set.push_back(c);
    // These sizes are asserted, not just expected, because the loop indexes both lists by the
    // set's length.
    ASSERT_EQ(reader.mChars.size(), set.size());
    ASSERT_EQ(reader.mRects.size(), set.size());
    for (size_t i = 0; i < set.size(); ++i) {
        SCOPED_TRACE(set[i]);
        ASSERT_EQ(reader.mChars[i].size(), 1u);
        // Where char is signed, byte 233 would read as -23 without the cast.
        EXPECT_EQ(static_cast<unsigned char>(reader.mChars[i][0]), set[i]);
        const std::vector<int>& r = reader.mRects[i];
        ASSERT_EQ(r.size(), 4u);
        EXPECT_GE(r[0], 0);
        EXPECT_GE(r[1], 0);
        // A rectangle is x, y, width, height: one at x 4090 with width 6 ends at 4096 and still
        // fits a strip of that width.
        EXPECT_LE(r[0] + r[2], strip->mWidth);
        EXPECT_LE(r[1] + r[3], strip->mHeight);
        // The space and the no-break space (160) may have an empty cell.
        if (set[i] != ' ' && set[i] != 160) {
            EXPECT_GT(r[2], 0) << "a visible glyph has ink";
        }
    }
    // The face's pair kerning, two characters a pair, within a signed byte; "AV" among them.
    ASSERT_EQ(reader.mPairs.size(), reader.mKerns.size());
    bool sawAV = false;
    for (size_t i = 0; i < reader.mPairs.size(); ++i) {
        EXPECT_EQ(reader.mPairs[i].size(), 2u);
        // Pairs without kerning must be left out of the list.
        EXPECT_NE(reader.mKerns[i], 0);
        EXPECT_GE(reader.mKerns[i], -128);
        EXPECT_LE(reader.mKerns[i], 127);
        sawAV = sawAV || (reader.mPairs[i] == "AV" && reader.mKerns[i] < 0);
    }
    EXPECT_TRUE(sawAV);
}

// Tells two exit codes apart: 1 for an unknown style, a size of 0 or a missing list file, 2 for a
// size with letters after the number.
TEST(FontGen, BadArgumentsFail)
{
    TestSupport::TempFolder folder;
    EXPECT_EQ(RunTool({ToolPath(), folder.File("X.txt"), "Arial", "wavy", "12", "plain"}), 1);
    EXPECT_EQ(RunTool({ToolPath(), folder.File("X.txt"), "Arial", "bold", "12pt", "plain"}), 2);
    EXPECT_EQ(RunTool({ToolPath(), folder.File("X.txt"), "Arial", "bold", "0", "plain"}), 1);
    EXPECT_EQ(RunTool({ToolPath(), "--list", folder.File("missing.list"), folder.Path()}), 1);
}

} // namespace
