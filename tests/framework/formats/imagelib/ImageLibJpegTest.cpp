/*
 * Checks ImageLib's JPEG reader and writer against fixture files and files the tests make. Pixels
 * are 0xAARRGGBB words whose colours may be a few levels off, while alpha must be exactly 0xFF. A
 * truncated file still has to give an image, but empty, CMYK, foreign, missing and oversized ones
 * must give null. Expected colours come from the ImageFixtures functions, so fixtures and
 * functions have to change together.
 */
#include "framework/formats/ImageLib.h"
#include "platform/files/AtomicFile.h"
#include "tests/support/TempFolder.h"
#include "tools/imagefixtures/FixtureImages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace ImageFixtures;

std::string JpegFixture(const std::string& name)
{
    return std::string(DULCETTA3_TEST_FIXTURES) + "/images/" + name;
}

// Shift 16 picks red, 8 green and 0 blue: Channel(0x40C08020, 8) is 0x80.
int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// JPEG is lossy: the smooth fixture comes back within a few levels.
void ExpectNearPattern(const ImageLib::Image& image, bool grey)
{
    constexpr int kTolerance = 8;
    // A failed ASSERT leaves only this helper, not the calling test. The size comes first because
    // the loops index mBits by kJpegSize, not by the image's own size.
    ASSERT_EQ(image.mWidth, kJpegSize);
    ASSERT_EQ(image.mHeight, kJpegSize);
    for (int y = 0; y < kJpegSize; ++y) {
        for (int x = 0; x < kJpegSize; ++x) {
            const uint32_t p = image.mBits[y * kJpegSize + x];
            ASSERT_EQ(p >> 24, 0xFFu);
            ASSERT_NEAR(Channel(p, 16), JpegRed(x, y), kTolerance) << x << "," << y;
            if (grey) {
                // The three channels of a grey picture must agree exactly; only the level itself,
                // checked on red above, gets the tolerance.
                ASSERT_EQ(Channel(p, 8), Channel(p, 16));
                ASSERT_EQ(Channel(p, 0), Channel(p, 16));
            } else {
                ASSERT_NEAR(Channel(p, 8), JpegGreen(x, y), kTolerance) << x << "," << y;
                ASSERT_NEAR(Channel(p, 0), JpegBlue(x, y), kTolerance) << x << "," << y;
            }
        }
    }
}

TEST(ImageLibJpeg, Fixtures)
{
    for (const char* name : {"rgb.jpg", "progressive.jpg"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<ImageLib::Image> image = ImageLib::GetJPEGImage(JpegFixture(name));
        ASSERT_NE(image, nullptr);
        ExpectNearPattern(*image, false);
    }
    const std::unique_ptr<ImageLib::Image> grey = ImageLib::GetJPEGImage(JpegFixture("grey.jpg"));
    ASSERT_NE(grey, nullptr);
    ExpectNearPattern(*grey, true);
}

TEST(ImageLibJpeg, TruncatedFileStillGivesAFullSizeImage)
{
    const std::unique_ptr<ImageLib::Image> image =
        ImageLib::GetJPEGImage(JpegFixture("truncated.jpg"));
    ASSERT_NE(image, nullptr);
    // Only the size is checked, as the pixels past the cut have no defined value to compare with.
    EXPECT_EQ(image->mWidth, kJpegSize);
    EXPECT_EQ(image->mHeight, kJpegSize);
}

TEST(ImageLibJpeg, EmptyCmykAndForeignFilesGiveNull)
{
    for (const char* name : {"empty.jpg", "cmyk.jpg", "rgba.png", "no such file.jpg"})
        EXPECT_EQ(ImageLib::GetJPEGImage(JpegFixture(name)), nullptr) << name;
}

TEST(ImageLibJpeg, OversizedHeaderIsRefused)
{
    // rgb.jpg with its frame header claiming 60000 x 60000.
    std::string bytes;
    ASSERT_TRUE(Platform::ReadWholeFile(JpegFixture("rgb.jpg"), bytes));
    // FF C0 marks a baseline frame header. After the marker come two length bytes and one
    // precision byte, so the height starts at frame + 5 and the width at frame + 7, both
    // big-endian; EA 60 is 60000.
    const size_t frame = bytes.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    for (size_t i : {frame + 5, frame + 7}) {
        bytes[i] = '\xEA';
        bytes[i + 1] = '\x60';
    }
    TestSupport::TempFolder folder;
    ASSERT_TRUE(Platform::WriteFileAtomically(folder.File("big.jpg"), bytes));
    EXPECT_EQ(ImageLib::GetJPEGImage(folder.File("big.jpg")), nullptr);
}

ImageLib::Image SolidImage(int width, int height, uint32_t color)
{
    auto bits = std::make_unique<uint32_t[]>(static_cast<size_t>(width) * height);
    std::fill(bits.get(), bits.get() + static_cast<size_t>(width) * height, color);
    return ImageLib::Image(width, height, std::move(bits));
}

TEST(ImageLibJpeg, WrittenTranslucentPixelsReadBackOpaque)
{
    TestSupport::TempFolder folder;
    // Alpha 0x40 over C0, 80, 20. JPEG has no alpha, and the colours must come back unscaled:
    // multiplied by alpha, red would be about 0x30 and fail.
    const ImageLib::Image image = SolidImage(16, 8, 0x40C08020);
    ASSERT_TRUE(ImageLib::WriteJPEGImage(folder.File("card.jpg"), image));
    const std::unique_ptr<ImageLib::Image> back = ImageLib::GetJPEGImage(folder.File("card.jpg"));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->mWidth, 16);
    ASSERT_EQ(back->mHeight, 8);
    for (size_t i = 0; i < back->GetPixelCount(); ++i) {
        const uint32_t p = back->mBits[i];
        ASSERT_EQ(p >> 24, 0xFFu);
        ASSERT_NEAR(Channel(p, 16), 0xC0, 4);
        ASSERT_NEAR(Channel(p, 8), 0x80, 4);
        ASSERT_NEAR(Channel(p, 0), 0x20, 4);
    }
}

} // namespace
