/*
 * Asks for files by a name relative to a folder and checks whether the launcher is handed the real
 * file or the request is refused with a log line. The fixture builds a small folder tree and
 * installs a fake launcher that records each launch, so no program starts. Its destructor takes
 * the fake away again, as the launcher setting outlives a single test.
 */
#include "platform/links/OpenFileInFolder.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FakePlatformServices.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A folder holding "Docs/Guide.txt" and "Alias.txt", a link to that file; the launches go to
// a fake launcher.
class OpenFileInFolderTest : public testing::Test
{
protected:
    OpenFileInFolderTest()
    {
        fs::create_directories(mRoot + "/Docs");
        std::ofstream(mRoot + "/Docs/Guide.txt") << "guide";
        fs::create_symlink(mRoot + "/Docs/Guide.txt", mRoot + "/Alias.txt");
        Platform::SetLinkLauncher(&mLauncher);
        char real[PATH_MAX];
        // The temporary folder may itself lie behind a link, so the expected path is resolved too.
        // This works only once the file exists.
        if (realpath((mRoot + "/Docs/Guide.txt").c_str(), real) != nullptr)
            mGuide = real;
    }
    ~OpenFileInFolderTest() override { Platform::SetLinkLauncher(nullptr); }

    TestSupport::TempFolder mFolder;
    std::string mRoot = mFolder.File("root");
    std::string mGuide;
    TestSupport::FakeLinkLauncher mLauncher;
};

TEST_F(OpenFileInFolderTest, NamesInsideTheFolderOpenTheRealFile)
{
    for (const char* name : {"Docs/Guide.txt", "docs\\guide.TXT", "/Docs/Guide.txt",
                             "Docs//Guide.txt", "./Docs/Guide.txt", "Alias.txt"}) {
        SCOPED_TRACE(name);
        // The fake keeps its list between rounds, so it is emptied to count one launch per name.
        mLauncher.mLaunched.clear();
        EXPECT_TRUE(Platform::OpenFileInFolder(mRoot, name));
        ASSERT_EQ(mLauncher.mLaunched.size(), 1u);
        EXPECT_EQ(mLauncher.mLaunched[0], mGuide);
    }
}

TEST_F(OpenFileInFolderTest, RefusedNamesOpenNothingAndLogOneLine)
{
    // 14 characters, the NUL and 4 more make 19. Without the length the string would end at the
    // NUL and be a valid name.
    const std::string withNul = std::string("Docs/Guide.txt\0.exe", 19);
    // The last two names would lead back to the real file, yet the ".." in them is enough for a
    // refusal. "Docs" exists but is a folder.
    for (const std::string& name :
         {withNul, std::string(""), std::string("Docs"), std::string("..\\root\\Docs\\Guide.txt"),
          std::string("Docs/../Docs/Guide.txt")}) {
        SCOPED_TRACE(name);
        TestSupport::CapturedLog log;
        EXPECT_FALSE(Platform::OpenFileInFolder(mRoot, name));
        EXPECT_TRUE(mLauncher.mLaunched.empty());
        EXPECT_EQ(log.Text().rfind("Not opening", 0), 0u) << log.Text();
    }
    TestSupport::CapturedLog log;
    EXPECT_FALSE(Platform::OpenFileInFolder(mFolder.File("missing"), "Docs/Guide.txt"));
    EXPECT_NE(log.Text().find("does not exist"), std::string::npos);
}

TEST_F(OpenFileInFolderTest, ALauncherThatCannotStartIsReported)
{
    mLauncher.mStarts = false;
    TestSupport::CapturedLog log;
    EXPECT_FALSE(Platform::OpenFileInFolder(mRoot, "Docs/Guide.txt"));
    // The attempt was made once and not repeated; the fake records it even when told not to start.
    EXPECT_EQ(mLauncher.mLaunched.size(), 1u);
    EXPECT_NE(log.Text().find("no program could be started"), std::string::npos);
}

} // namespace
