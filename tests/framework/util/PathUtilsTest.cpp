/*
 * Pins the exact results of the path helpers and of the random generator. The path tests feed
 * literal strings and compare whole results, so even a changed separator style fails. The folder
 * test works on real files below a temporary folder and uses stat and symlink as witnesses
 * independent of the helpers. The app data folder, the opened folders and the random state outlive
 * a single call, so each test sets what it relies on before it reads anything back.
 */
#include "framework/util/PathUtils.h"
#include "framework/util/MersenneTwister.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace Kite;

// Leading ".." parts of the relative path eat folders off the base: "..\images\x.png" from
// "data\fonts\" drops "fonts" and gives "data\images\x.png". A ".." further inside is kept as
// written, and so is one in the base, which is why "../x" from "p/../" only grows to "p/../../x".
// An absolute path ignores the base.
TEST(ResolvePathFrom, Table)
{
    struct Case
    {
        const char* rel;
        const char* base;
        const char* result;
    };
    const Case cases[] = {
        {"C:\\x\\y.png", "anything\\", "C:\\x\\y.png"},
        {"..\\..\\a", "p/q/", "a"},
        {"./a/b", "p\\", "p\\a\\b"},
        {"/a", "p/q/", "/a"},
        {"a", "", "a"},
        {"..\\images\\x.png", "data\\fonts\\", "data\\images\\x.png"},
        {"a/../b", "p/", "p/a/../b"},
        {"../x", "p/../", "p/../../x"},
        {"x", "D:base", "D:base/x"},
        {"a\\b/c", "", "a\\b\\c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePathFrom(c.rel, c.base), c.result) << c.rel << " from " << c.base;
}

TEST(PathParts, DirectoryStemAndSlashes)
{
    // Only the last dot ends the stem, and a dot in a folder name does not count, as "dir.v2/file"
    // shows.
    EXPECT_EQ(GetFileStem("dir\\file.name.png"), "file.name");
    EXPECT_EQ(GetFileStem("dir.v2/file"), "file");
    EXPECT_EQ(GetFileStem("file"), "file");
    EXPECT_EQ(GetDirectoryPart("a/b\\c.png"), "a/b");
    EXPECT_EQ(GetDirectoryPart("c.png"), "");
    EXPECT_EQ(RemoveTrailingSlash("a/b/"), "a/b");
    EXPECT_EQ(RemoveTrailingSlash("a"), "a");
    // Empty stays empty, since a lone separator would turn "here" into the root.
    EXPECT_EQ(AddTrailingSlash(""), "");
    EXPECT_EQ(AddTrailingSlash("a/"), "a/");
    // The added separator is a backslash, though an existing slash is accepted as it is.
    EXPECT_EQ(AddTrailingSlash("a"), "a\\");
}

TEST(Folders, MakeDirectoriesAndDeleteTree)
{
    TestSupport::TempFolder temp;
    const std::string root = temp.Path() + "tree";
    MakeDirectories(root + "\\one/two");
    struct stat info;
    // Looking the folders up with forward slashes proves that the backslash was taken as a
    // separator, because on POSIX it could also be part of a file name.
    ASSERT_EQ(stat((root + "/one/two").c_str(), &info), 0);
    std::ofstream(root + "/one/file.txt") << "x";
    EXPECT_GT(GetFileModifiedTime(root + "\\one\\file.txt"), 0);
    // Zero stands for a missing file, hence the strictly positive check above.
    EXPECT_EQ(GetFileModifiedTime(root + "/missing"), 0);

    // A link to a folder outside the tree is removed, and what it points to survives.
    const std::string outside = temp.Path() + "outside";
    MakeDirectories(outside);
    std::ofstream(outside + "/keep.txt") << "keep";
    ASSERT_EQ(symlink(outside.c_str(), (root + "/one/link").c_str()), 0);

    EXPECT_TRUE(DeleteTree(root));
    EXPECT_NE(stat(root.c_str(), &info), 0);
    EXPECT_EQ(stat((outside + "/keep.txt").c_str(), &info), 0);
    EXPECT_FALSE(DeleteTree("x"));
    // The tree is gone by now, and deleting an absent tree reports false.
    EXPECT_FALSE(DeleteTree(root));
}

// Staying inside is judged from the text of the path: "a/../../x" goes one level down, then two
// up, and so ends outside. Reading is also allowed below an opened folder, matched by whole folder
// names, so "/opened/by/testing" does not pass for "/opened/by/test".
TEST(DataRoot, PathsThatStayInsideAndTheFoldersOpenedBeyondIt)
{
    // Test programs open /tmp and the fixtures folder; this test opens one more.
    AllowReadingFolder("/opened\\by/test");
    struct Case
    {
        const char* path;
        bool staysInside;
        bool mayRead;
    };
    const Case cases[] = {
        {"Images\\Menu\\back.png", true, true},
        {"a/./b..c/..d", true, true},
        {"", false, false},
        {"../x", false, false},
        {"a/../../x", false, false},
        {"a\\..\\..\\x", false, false},
        {"..", false, false},
        {"/etc/hosts", false, false},
        {"\\etc\\hosts", false, false},
        {"/opened/by/test/file.xml", false, true},
        {"/opened//by/test/sub/file.xml", false, true},
        {"/opened/by/test/../../../etc/hosts", false, false},
        {"/opened/by/testing/file.xml", false, false},
        {"/opened/by", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(StaysInDataRoot(c.path), c.staysInside);
        // Created anew for each row and after the first check, so the text holds only what
        // MayReadDataFile wrote for this path.
        TestSupport::CapturedLog log;
        EXPECT_EQ(MayReadDataFile(c.path, "Reader"), c.mayRead);
        if (c.mayRead)
            EXPECT_EQ(log.Text(), "");
        else
            EXPECT_EQ(log.Text(), std::string("Reader: ") + c.path +
                                      " lies outside the data folder and is not read\n");
    }
}

TEST(AppDataFolder, GetsASeparatorWhenSet)
{
    SetAppDataFolder("/home/u/.local/share/dulcetta3");
    EXPECT_EQ(GetAppDataFolder(), "/home/u/.local/share/dulcetta3\\");
    SetAppDataFolder("/x/");
    EXPECT_EQ(GetAppDataFolder(), "/x/");
    // Empty gets no separator, and this also leaves the folder blank for whatever runs later in
    // the process.
    SetAppDataFolder("");
    EXPECT_EQ(GetAppDataFolder(), "");
}

TEST(MersenneTwister, MatchesTheStandardGenerator)
{
    for (const uint32_t seed : {1u, 4357u, 123456789u, 0xffffffffu}) {
        SeedRandom(seed);
        std::mt19937 reference(seed);
        // The generator refills its 624-word state in blocks, so 2000 draws cover several refills
        // and not just the seeding.
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(NextRandom(), reference()) << "seed " << seed << " draw " << i;
    }
}

TEST(MersenneTwister, SeedZeroBehavesAs4357)
{
    // Zero is replaced by 4357, so the reference is seeded with that number; 700 draws go past the
    // first refill.
    SeedRandom(0);
    std::mt19937 reference(4357);
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(NextRandom(), reference());
}

} // namespace
