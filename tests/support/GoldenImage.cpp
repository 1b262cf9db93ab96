/*
 * Compares a rendered picture with a PNG under the fixtures folder and reports differences as test
 * failures. Both public checks build the path and let Golden fetch the reference. They return
 * early when it gives null, because by then the picture was either being written again or a
 * failure is already recorded. Otherwise CountDiffering counts the pixels that are off, and the
 * checks differ in the channel tolerance and in how many such pixels they accept.
 */
#include "tests/support/GoldenImage.h"

#include "framework/formats/ImageLib.h"
#include "framework/graphics/memory/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace TestSupport {

namespace {

// Writes the golden picture again when asked to; else reads it, null when it is missing.
std::unique_ptr<ImageLib::Image> Golden(Kite::MemoryImage& image, const std::string& path)
{
    const uint32_t* pixels = image.GetBits();
    const size_t count = static_cast<size_t>(image.mWidth) * image.mHeight;
    // Only the variable's presence counts, not its value.
    if (std::getenv("DULCETTA3_REGENERATE_GOLDEN")) {
        // The Image takes ownership of its buffer, so it gets a copy and `image` keeps its own
        // pixels.
        auto bits = std::make_unique<uint32_t[]>(count);
        std::copy(pixels, pixels + count, bits.get());
        EXPECT_TRUE(ImageLib::WritePNGImage(
            path, ImageLib::Image(image.mWidth, image.mHeight, std::move(bits))));
        return nullptr;
    }
    std::unique_ptr<ImageLib::Image> golden = ImageLib::GetPNGImage(path);
    EXPECT_NE(golden, nullptr) << path;
    // CountDiffering indexes the golden bits with the image's pixel count, so a smaller golden
    // picture must not get past this point.
    if (golden != nullptr && (golden->mWidth != image.mWidth || golden->mHeight != image.mHeight)) {
        ADD_FAILURE() << path << ": the golden picture is " << golden->mWidth << " x "
                      << golden->mHeight;
        return nullptr;
    }
    return golden;
}

// The pixels of which some channel differs by more than `tolerance`.
int CountDiffering(const ImageLib::Image& golden, Kite::MemoryImage& image, int tolerance)
{
    const uint32_t* pixels = image.GetBits();
    const size_t count = static_cast<size_t>(image.mWidth) * image.mHeight;
    int differing = 0;
    for (size_t i = 0; i < count; ++i) {
        // All four bytes are compared, the top one too; the break counts a pixel once however many
        // channels are off. With tolerance 2, 0x10 against 0x13 differs by 3 and counts.
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = static_cast<int>((golden.mBits[i] >> shift) & 0xFF);
            const int b = static_cast<int>((pixels[i] >> shift) & 0xFF);
            if (std::abs(a - b) > tolerance) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

} // namespace

void ExpectMatchesGolden(Kite::MemoryImage& image, const std::string& relativePath)
{
    const std::string path = std::string(DULCETTA3_TEST_FIXTURES) + "/" + relativePath;
    const std::unique_ptr<ImageLib::Image> golden = Golden(image, path);
    if (golden == nullptr)
        return;
    EXPECT_EQ(CountDiffering(*golden, image, 0), 0)
        << relativePath << ": pixels differing from the golden picture";
}

void ExpectMatchesGoldenWithin(Kite::MemoryImage& image, const std::string& relativePath,
                               int channelTolerance, double outlierShare)
{
    const std::string path = std::string(DULCETTA3_TEST_FIXTURES) + "/" + relativePath;
    const std::unique_ptr<ImageLib::Image> golden = Golden(image, path);
    if (golden == nullptr)
        return;
    // The cast rounds down: a share of 0.001 on 64 x 64 pixels is 4.096, so 4 outliers pass and a
    // fifth fails.
    const int allowed = static_cast<int>(outlierShare * image.mWidth * image.mHeight);
    EXPECT_LE(CountDiffering(*golden, image, channelTolerance), allowed)
        << relativePath << ": pixels beyond the tolerance of the golden picture";
}

} // namespace TestSupport
