/*
 * Checks the TGA reader with files that TgaFile builds in memory from type, width, height, depth,
 * descriptor, pixels and an optional id. Decode writes the bytes to disk and loads them back. Only
 * uncompressed 32-bit files stored from the top left are expected to load; the others must give
 * null.
 */
#include "framework/formats/ImageLib.h"
#include "platform/files/AtomicFile.h"
#include "tests/support/TempFolder.h"
#include "tools/imagefixtures/FixtureImages.h"

#include <gtest/gtest.h>

namespace {

using ImageFixtures::TgaFile;

// Six pixels for a 3 x 2 image. Some have colour values above their alpha, such as 0x01020304, so
// scaling by alpha would show.
const std::vector<uint32_t> kPixels = {0xFF102030, 0x00000000, 0x80FFFFFF,
                                       0x01020304, 0xFEDCBA98, 0x7F7F7F7F};

class ImageLibTga : public testing::Test
{
protected:
    // Reuses one path, so each call replaces the file of the call before.
    std::unique_ptr<ImageLib::Image> Decode(const std::string& bytes)
    {
        const std::string path = mFolder.File("test.tga");
        EXPECT_TRUE(Platform::WriteFileAtomically(path, bytes));
        return ImageLib::GetTGAImage(path);
    }

    TestSupport::TempFolder mFolder;
};

TEST_F(ImageLibTga, TopLeftThirtyTwoBitPixelsAreKeptAsStored)
{
    // The id lies between header and pixels; a reader that did not skip its 8 bytes would return
    // shifted pixels.
    for (const std::string& id : {std::string(), std::string("image id")}) {
        const auto image = Decode(TgaFile(2, 3, 2, 32, 0x28, kPixels, id));
        ASSERT_NE(image, nullptr) << id;
        ASSERT_EQ(image->mWidth, 3);
        ASSERT_EQ(image->mHeight, 2);
        EXPECT_EQ(std::vector<uint32_t>(image->mBits.get(), image->mBits.get() + 6), kPixels);
    }
}

TEST_F(ImageLibTga, RefusedFiles)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // 0x28 means top-left origin (0x20) with 8 alpha bits; 0x08 lacks the origin bit. A 3 x 3
    // header needs 9 pixels where 6 are stored, and the short header has 17 of its 18 bytes.
    const Case cases[] = {
        {"depth 24", TgaFile(2, 3, 2, 24, 0x28, kPixels)},
        {"origin bottom left", TgaFile(2, 3, 2, 32, 0x08, kPixels)},
        {"run-length coded", TgaFile(10, 3, 2, 32, 0x28, kPixels)},
        {"colour-mapped", TgaFile(1, 3, 2, 32, 0x28, kPixels)},
        {"fewer pixels than the header", TgaFile(2, 3, 3, 32, 0x28, kPixels)},
        // 17 GB of pixels claimed by an 18-byte header: refused without allocating.
        {"huge header", TgaFile(2, 65535, 65535, 32, 0x28, {})},
        {"within the limits but larger than the file", TgaFile(2, 4000, 4000, 32, 0x28, kPixels)},
        {"zero width", TgaFile(2, 0, 2, 32, 0x28, kPixels)},
        {"short header", std::string(17, '\0')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.bytes), nullptr) << c.what;
}

} // namespace
