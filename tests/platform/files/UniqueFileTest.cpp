// The unique files of the file-system layer: made new, private, never over an existing name or
// through a planted link, and removed one at a time.
#include "platform/files/FileSystem.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(UniqueFile, EachFileIsNewPrivateAndNamedAsAsked)
{
    TestSupport::TempFolder folder;
    std::set<std::string> made;
    // Inserting into the set reports false in its second value when the path was already there, so
    // a repeated name fails at the round that made it.
    for (int i = 0; i < 20; ++i) {
        const std::string path = Platform::CreateUniqueFile(folder.Path(), "image", ".jpg");
        ASSERT_FALSE(path.empty());
        EXPECT_TRUE(made.insert(path).second) << path;
        const std::string name = fs::path(path).filename().string();
        // Six characters stand between prefix and suffix: 5 + 6 + 4 = 15 for "image" and ".jpg".
        EXPECT_EQ(name.size(), std::string("image").size() + 6 + std::string(".jpg").size());
        EXPECT_EQ(name.rfind("image", 0), 0u);
        EXPECT_EQ(fs::path(path).extension(), ".jpg");
        struct stat info = {};
        // lstat looks at the name itself, so a symbolic link would fail the regular-file check
        // below instead of being followed.
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(info.st_size, 0);
    }
    // Without a separator at the end of the folder's name.
    const std::string bare = folder.Path().substr(0, folder.Path().size() - 1);
    // If folder and prefix were joined without a separator, the file would land beside the folder
    // and its parent would differ.
    const std::string path = Platform::CreateUniqueFile(bare, "x", "");
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(bare));
}

TEST(UniqueFile, NoFileInAFolderThatIsNotThere)
{
    TestSupport::TempFolder folder;
    EXPECT_EQ(Platform::CreateUniqueFile(folder.File("missing"), "image", ".jpg"), "");
    EXPECT_EQ(Platform::CreateUniqueFile("", "image", ".jpg"), "");
}

TEST(UniqueFile, RemovingTakesTheLinkNotItsTarget)
{
    TestSupport::TempFolder folder;
    std::ofstream(folder.File("target")) << "kept";
    fs::create_symlink(folder.File("target"), folder.File("link"));
    EXPECT_TRUE(Platform::RemoveFile(folder.File("link")));
    // symlink_status does not follow the link. A plain exists would also say false for a link left
    // dangling after its target was removed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.File("link"))));
    EXPECT_TRUE(fs::exists(folder.File("target")));
    EXPECT_FALSE(Platform::RemoveFile(folder.File("link")));
    EXPECT_FALSE(Platform::RemoveFile(""));
}

} // namespace
