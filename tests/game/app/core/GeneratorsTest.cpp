// The art, font and sound generators write the same bytes on every run, so the data root a
// build lays out is the same on every machine.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the three generators one after another into `root`, which must end in a slash because
// "fonts" is appended directly. A failed run leaves this function at once and marks the test as
// failed.
void Generate(const std::string& root)
{
    const std::string source = DULCETTA3_SOURCE_DIR;
    const struct
    {
        const char* mProgram;
        std::vector<std::string> mArguments;
    } runs[] = {
        {DULCETTA3_ARTGEN, {source + "/data/fonts/art.list", root}},
        {DULCETTA3_FONTGEN, {"--list", source + "/data/fonts/fonts.list", root + "fonts"}},
        {DULCETTA3_SOUNDGEN, {"data", root}},
    };
    fs::create_directories(root + "fonts");
    for (const auto& run : runs) {
        const TestSupport::ChildResult result =
            TestSupport::RunChild(run.mProgram, run.mArguments, {}, root, 60000);
        ASSERT_TRUE(result.mFinished && result.mExitCode == 0) << run.mProgram << result.mOutput;
    }
}

// Every file below `root` by its relative name, with its bytes.
std::map<std::string, std::string> ReadTree(const std::string& root)
{
    std::map<std::string, std::string> tree;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (!item.is_regular_file())
            continue;
        std::ifstream in(item.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // Names relative to the root, with forward slashes, give both trees the same keys although
        // their folders differ.
        tree[item.path().lexically_relative(root).generic_string()] = bytes.str();
    }
    return tree;
}

TEST(Generators, TwoRunsWriteByteIdenticalTrees)
{
    TestSupport::TempFolder first;
    TestSupport::TempFolder second;
    Generate(first.Path());
    Generate(second.Path());
    const auto a = ReadTree(first.Path());
    const auto b = ReadTree(second.Path());
    // With equal sizes, finding each name of `a` in `b` proves the name sets equal, so one pass
    // over `a` is enough.
    ASSERT_EQ(a.size(), b.size());
    // Two empty trees would also compare equal, so a few known outputs of the generators are
    // required by name.
    for (const char* expected :
         {"Images/Title/loader_bar.png", "Images/Cursors/curHand.png", "fonts/Default.txt",
          "fonts/Default.png", "sounds/money.wav", "music/music.mo3"})
        EXPECT_EQ(a.count(expected), 1u) << expected;
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        ASSERT_NE(other, b.end()) << name;
        EXPECT_FALSE(bytes.empty()) << name;
        // The comparison sits inside EXPECT_TRUE so that a failure prints the file name and not
        // the bytes of both files.
        EXPECT_TRUE(bytes == other->second) << name << " differs between the runs";
    }
}

} // namespace
