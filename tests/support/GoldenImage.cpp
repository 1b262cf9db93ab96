#include "tests/support/GoldenImage.h"

#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace TestSupport {

void ExpectMatchesGolden(Kite::MemoryImage& image, const std::string& relativePath)
{
    const std::string path = std::string(DULCETTA3_TEST_FIXTURES) + "/" + relativePath;
    const uint32_t* pixels = image.GetBits();
    const size_t count = static_cast<size_t>(image.mWidth) * image.mHeight;
    if (std::getenv("DULCETTA3_REGENERATE_GOLDEN")) {
        auto bits = std::make_unique<uint32_t[]>(count);
        std::copy(pixels, pixels + count, bits.get());
        ASSERT_TRUE(ImageLib::WritePNGImage(
            path, ImageLib::Image(image.mWidth, image.mHeight, std::move(bits))));
        return;
    }
    const std::unique_ptr<ImageLib::Image> golden = ImageLib::GetPNGImage(path);
    ASSERT_NE(golden, nullptr) << path;
    ASSERT_EQ(golden->mWidth, image.mWidth);
    ASSERT_EQ(golden->mHeight, image.mHeight);
    int differing = 0;
    for (size_t i = 0; i < count; ++i)
        differing += golden->mBits[i] != pixels[i];
    EXPECT_EQ(differing, 0) << relativePath << ": pixels differing from the golden picture";
}

} // namespace TestSupport
