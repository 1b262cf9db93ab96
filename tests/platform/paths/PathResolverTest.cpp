/*
 * Checks how Windows-style names are converted, matched against wildcards and resolved on a
 * case-sensitive disk. The disk tests build a fresh temporary tree each time and reach it through
 * names in the wrong case. The rule behind them is that a path component found on disk takes the
 * disk's spelling, and one not found keeps the spelling given. Files also come and go between
 * lookups, on one thread and on two, because folder listings are cached.
 */
#include "platform/files/PathResolver.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using Platform::ResolvePath;

// Creates missing parent folders too. The stream is a temporary, so the file is closed and its
// text written out when this returns; lookups and reads right after it rely on that.
void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PathsConversion, SeparatorsTable)
{
    struct Case
    {
        const char* name;
        const char* path;
    };
    // A run of separators of either kind becomes one slash. Dot components are not resolved, and a
    // trailing separator stays.
    const Case cases[] = {
        {"properties\\resources.xml", "properties/resources.xml"},
        {"a\\\\b//c\\/d", "a/b/c/d"},
        {"\\abs\\x", "/abs/x"},
        {"//abs", "/abs"},
        {".\\a\\..\\b", "./a/../b"},
        {"dir\\", "dir/"},
        {"", ""},
        {"plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::ToLinuxPath(c.name), c.path) << c.name;
}

TEST(PathsConversion, WildcardTable)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // Matching ignores case and covers the whole text, and a star also runs across slashes. For
    // abcb against a*b the star must not settle for the first b, which would leave cb over; it has
    // to stretch over bc.
    const Case cases[] = {
        {"Foo.PNG", "*.png", true},
        {"foo.png", "F?O.*", true},
        {"foo.png", "*.jpg", false},
        {"a/b/c.ogg", "*.OGG", true},
        {"", "*", true},
        {"", "?", false},
        {"abc", "a*b*c", true},
        {"abcb", "a*b", true},
        {"ab", "a*b*c", false},
        {"song.oggx", "*.ogg", false},
        {"x", "", false},
        {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform::MatchesWildcard(c.text, c.pattern), c.matches)
            << c.text << " ~ " << c.pattern;
}

class PathsOnDisk : public ::testing::Test
{
protected:
    // The three names in Cases differ only in case, so these tests need a file system that keeps
    // them apart.
    void SetUp() override
    {
        WriteText(mRoot.File("Props/Res.XML"), "resources");
        WriteText(mRoot.File("Props/Sub Dir/Deep.txt"), "deep");
        WriteText(mRoot.File("Cases/DATA.txt"), "upper");
        WriteText(mRoot.File("Cases/Data.txt"), "mixed");
        WriteText(mRoot.File("Cases/data.TXT"), "lower-ext");
    }

    TestSupport::TempFolder mRoot;
};

TEST_F(PathsOnDisk, FindsFilesWhateverTheCase)
{
    struct Case
    {
        std::string name;
        std::string expected;
    };
    const std::string root = mRoot.Path();
    const Case cases[] = {
        {root + "props\\res.xml", root + "Props/Res.XML"},
        {root + "PROPS//RES.xml", root + "Props/Res.XML"},
        {root + "props\\sub dir\\DEEP.TXT", root + "Props/Sub Dir/Deep.txt"},
        {root + "Props/./res.xml", root + "Props/./Res.XML"},
        {root + "props/missing/x.txt", root + "Props/missing/x.txt"},
        // An exact spelling wins; otherwise the first match in byte order.
        {root + "Cases/Data.txt", root + "Cases/Data.txt"},
        {root + "Cases/data.TXT", root + "Cases/data.TXT"},
        {root + "cases/data.txt", root + "Cases/DATA.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePath(c.name), c.expected) << c.name;
}

TEST_F(PathsOnDisk, RelativeNamesResolveFromTheWorkingDirectory)
{
    const std::filesystem::path old = std::filesystem::current_path();
    // The working directory belongs to the whole process, so both results are taken first and the
    // old folder is restored before anything is checked.
    std::filesystem::current_path(mRoot.Path());
    const std::string resolved = ResolvePath("PROPS\\res.xml");
    const std::string cwd = Platform::WorkingDirectory();
    std::filesystem::current_path(old);
    EXPECT_EQ(resolved, "Props/Res.XML");
    EXPECT_EQ(cwd + "/", mRoot.Path());
}

TEST_F(PathsOnDisk, WritesGoIntoTheExistingFolderAndReuseAnExistingFile)
{
    // Only the folder exists to be matched: props becomes Props, and the new file keeps its name
    // as given.
    FILE* created = Platform::OpenFile(mRoot.Path() + "props\\New File.txt", "wb");
    ASSERT_NE(created, nullptr);
    std::fputs("new", created);
    std::fclose(created);
    EXPECT_EQ(ReadText(mRoot.File("Props/New File.txt")), "new");

    // Opening for writing must truncate Res.XML, not add a res.xml beside it.
    FILE* reused = Platform::OpenFile(mRoot.Path() + "PROPS/res.xml", "w");
    ASSERT_NE(reused, nullptr);
    std::fputs("rewritten", reused);
    std::fclose(reused);
    EXPECT_EQ(ReadText(mRoot.File("Props/Res.XML")), "rewritten");
    EXPECT_FALSE(std::filesystem::exists(mRoot.File("Props/res.xml")));
}

TEST_F(PathsOnDisk, FileCreatedAfterTheListingWasCachedIsFoundAtOnce)
{
    // The first miss lists and caches Props; the file then appears within the same instant.
    EXPECT_EQ(ResolvePath(mRoot.Path() + "props/later.txt"), mRoot.Path() + "Props/later.txt");
    // A cache that went by the folder's modification time alone could take its listing for fresh
    // here, when both changes share a time stamp.
    WriteText(mRoot.File("Props/LATER.Txt"), "later");
    EXPECT_EQ(ResolvePath(mRoot.Path() + "props/later.txt"), mRoot.Path() + "Props/LATER.Txt");
    // The reverse case: a name already found must not be served once its file is gone.
    std::filesystem::remove(mRoot.File("Props/LATER.Txt"));
    EXPECT_EQ(ResolvePath(mRoot.Path() + "props/later.txt"), mRoot.Path() + "Props/later.txt");
}

TEST_F(PathsOnDisk, ListsAFolderSortedAndFiltered)
{
    // Folder name and pattern both match without regard to case.
    const std::vector<Platform::FolderEntry> entries =
        Platform::ListFolder(mRoot.Path() + "CASES", "data.*");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "DATA.txt");
    EXPECT_EQ(entries[1].name, "Data.txt");
    EXPECT_EQ(entries[2].name, "data.TXT");
    EXPECT_EQ(entries[0].size, 5u);
    EXPECT_FALSE(entries[0].isFolder);

    const auto folders = Platform::ListFolder(mRoot.Path() + "props", "*");
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].name, "Res.XML");
    EXPECT_TRUE(folders[1].isFolder);
    EXPECT_TRUE(Platform::ListFolder(mRoot.Path() + "nowhere", "*").empty());
}

// Suites named "...Threads" also run under ThreadSanitizer.
class PathsThreads : public PathsOnDisk
{
};

TEST_F(PathsThreads, TwoThreadsLookUpAtOnce)
{
    std::atomic<int> wrong{0};
    auto lookups = [&](int thread) {
        for (int i = 0; i < 150; ++i) {
            const std::string name = "Props/T" + std::to_string(thread) + "_" + std::to_string(i);
            // Written as T1_0 and looked up as t1_0, so the lookup needs a listing that already
            // holds the new file.
            WriteText(mRoot.File(name), "x");
            // Each thread's files change Props while the other thread reads its listing.
            if (ResolvePath(mRoot.Path() + "props/t" + std::to_string(thread) + "_" +
                            std::to_string(i)) != mRoot.File(name))
                ++wrong;
            if (ResolvePath(mRoot.Path() + "PROPS/RES.XML") != mRoot.File("Props/Res.XML"))
                ++wrong;
        }
    };
    // The thread number goes into the file names, so the two threads never write the same file.
    std::thread first(lookups, 1);
    std::thread second(lookups, 2);
    first.join();
    second.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
