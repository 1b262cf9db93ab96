#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/SysFont.h"
#include "framework/resources/ImageLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

// A picture of system-font text compared pixel for pixel with a golden PNG that was checked by
// eye once. It holds for the FreeType and DejaVu faces that the set-up script installs. Run
// with DULCETTA3_REGENERATE_GOLDEN=1 to write it again, on purpose only.

namespace {

using namespace Kite;

void CompareWithGolden(MemoryImage& image, const std::string& name)
{
    const std::string path = std::string(DULCETTA3_TEST_FIXTURES) + "/fonts/" + name;
    uint32_t* pixels = image.GetBits();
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
    EXPECT_EQ(differing, 0) << name << ": pixels differing from the golden picture";
}

TEST(GoldenSysFont, PlainShadowedBoldAndLatin1)
{
    MemoryImage image(nullptr);
    image.Create(180, 96);
    std::fill(image.GetBits(), image.GetBits() + 180 * 96, 0xFF4080B0u);
    image.MarkBitsModified();
    Graphics g(&image);

    SysFont font("Arial Unicode MS", 14, false, false, false);
    const Color cream(255, 240, 200);
    font.DrawString(&g, 4, 20, "Cake Shop", cream, Rect());
    font.mDrawShadow = true;
    font.DrawString(&g, 4, 42, "Cake Shop", cream, Rect());
    font.mDrawShadow = false;
    font.mSimulateBold = true;
    font.DrawString(&g, 4, 64, "Cake Shop", Color(255, 255, 0), Rect());
    font.mSimulateBold = false;
    font.DrawString(&g, 4, 86,
                    "Cr\xE8me br\xFBl\xE9"
                    "e",
                    Color(20, 20, 40), Rect());
    CompareWithGolden(image, "sysfont_arialunicode14.png");
}

} // namespace
