/*
 * Checks what the PNG and JPEG writers do to the file system, not the pixels they store. It covers
 * the permissions of private and shared files, and that a failed write returns false, leaves no
 * new file and keeps an existing one unchanged. Each test works in its own temporary folder, so
 * counting the folder's entries reveals leftovers.
 */
#include "framework/formats/ImageLib.h"
#include "platform/files/AtomicFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

ImageLib::Image Solid(int width, int height, uint32_t color)
{
    auto bits = std::make_unique<uint32_t[]>(static_cast<size_t>(width) * height);
    std::fill(bits.get(), bits.get() + static_cast<size_t>(width) * height, color);
    return ImageLib::Image(width, height, std::move(bits));
}

// Counts the direct entries only, without going into subfolders; a leftover temporary file would
// count as well.
size_t EntryCount(const std::string& folder)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                             std::filesystem::directory_iterator()));
}

// The writers can also be given a file access argument. This wrapper and the next have the plain
// two-argument form that Case::write points to.
bool Png(const std::string& path, const ImageLib::Image& image)
{
    return ImageLib::WritePNGImage(path, image);
}

bool Jpeg(const std::string& path, const ImageLib::Image& image)
{
    return ImageLib::WriteJPEGImage(path, image);
}

// The writers' files are shared unless the caller asks for a private one.
TEST(ImageLibWriters, APrivatePictureIsTheOwnersAlone)
{
    TestSupport::TempFolder folder;
    namespace fs = std::filesystem;
    ASSERT_TRUE(ImageLib::WriteJPEGImage(folder.File("card.jpg"), Solid(4, 4, 0xFF112233),
                                         Platform::FileAccess::Private));
    ASSERT_TRUE(ImageLib::WritePNGImage(folder.File("card.png"), Solid(4, 4, 0xFF112233),
                                        Platform::FileAccess::Private));
    // Private means 0600: the owner reads and writes, and group and others get nothing.
    for (const char* name : {"card.jpg", "card.png"})
        EXPECT_EQ(fs::status(folder.File(name)).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << name;
}

// Each writer with an image its library refuses only once the file would have been opened.
TEST(ImageLibWriters, FailuresLeaveNothingBehindAndKeepTheOldFile)
{
    struct Case
    {
        const char* what;
        bool (*write)(const std::string&, const ImageLib::Image&);
        ImageLib::Image failing;
    };
    // The first and last image have no pixels and a zero side. The JPEG row has real pixels, but
    // 70000 does not fit the format's 16-bit width, whose largest value is 65535.
    Case cases[] = {
        {"PNG, width 0", Png, ImageLib::Image(0, 4, nullptr)},
        {"JPEG, a row of 70000 pixels", Jpeg, Solid(70000, 1, 0xFFFFFFFF)},
        {"JPEG, height 0", Jpeg, ImageLib::Image(4, 0, nullptr)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TempFolder folder;
        // The image is good here and only the folder is missing. The writer must fail without
        // creating that folder, hence no entries.
        EXPECT_FALSE(c.write(folder.File("missing/out"), Solid(4, 4, 0xFF000000)));
        EXPECT_EQ(EntryCount(folder.Path()), 0u);

        const std::string path = folder.File("out");
        // A good write first puts a real file in place, so the failing one has something it could
        // damage. The bytes before and after must be the same.
        ASSERT_TRUE(c.write(path, Solid(4, 4, 0xFF112233)));
        std::string before;
        ASSERT_TRUE(Platform::ReadWholeFile(path, before));
        EXPECT_FALSE(c.write(path, c.failing));
        std::string after;
        ASSERT_TRUE(Platform::ReadWholeFile(path, after));
        EXPECT_EQ(after, before);
        EXPECT_EQ(EntryCount(folder.Path()), 1u) << "no temporary file is left";
    }
}

TEST(ImageLibWriters, PicturesGetTheUsualModeOfTheUmask)
{
    // Screenshots are for the player to take away: 0666 under the umask, as other programs
    // write pictures.
    TestSupport::TempFolder folder;
    // The umask belongs to the whole process. It is fixed here so the result does not depend on
    // the environment, and put back before the first ASSERT, which could otherwise leave the test
    // with it changed.
    const mode_t old = umask(022);
    const bool png = ImageLib::WritePNGImage(folder.File("shot.png"), Solid(4, 4, 0xFF112233));
    const bool jpeg = ImageLib::WriteJPEGImage(folder.File("shot.jpg"), Solid(4, 4, 0xFF112233));
    umask(old);
    ASSERT_TRUE(png && jpeg);
    for (const char* name : {"shot.png", "shot.jpg"}) {
        struct stat info = {};
        ASSERT_EQ(stat(folder.File(name).c_str(), &info), 0);
        // 0666 without the bits of 022 is 0644.
        EXPECT_EQ(info.st_mode & 0777, 0644u) << name;
    }
}

TEST(ImageLibWriters, ImagesWithoutPixelsAreRefused)
{
    TestSupport::TempFolder folder;
    // The size is valid and only the pixel pointer is null, so a check of the sides alone would
    // not catch this image.
    const ImageLib::Image noBits(3, 3, nullptr);
    EXPECT_FALSE(ImageLib::WritePNGImage(folder.File("a.png"), noBits));
    EXPECT_FALSE(ImageLib::WriteJPEGImage(folder.File("a.jpg"), noBits));
    EXPECT_EQ(EntryCount(folder.Path()), 0u);
}

} // namespace
