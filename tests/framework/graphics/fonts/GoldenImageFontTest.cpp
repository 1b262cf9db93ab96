#include "framework/graphics/Graphics.h"
#include "framework/graphics/fonts/FontData.h"
#include "framework/graphics/fonts/ImageFont.h"
#include "framework/graphics/memory/MemoryImage.h"

#include "tests/framework/graphics/fonts/FontTestSupport.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The two-layer fixture font (a face over a black shadow one pixel right and down) drawing
// "AVA Cake" in two colours, compared pixel for pixel with a golden PNG checked by eye once.
// It depends on the image-font code only: the glyph strip is a committed file. Run with
// DULCETTA3_REGENERATE_GOLDEN=1 to write it again, on purpose only.

namespace {

using namespace Kite;

TEST(GoldenImageFont, TwoLayerFixtureInTwoColours)
{
    FontTest::PopupApplication app;
    ImageFont font(&app, std::string(DULCETTA3_TEST_FIXTURES) + "/fonts/twolayer.txt");
    ASSERT_TRUE(font.mFontData->mInitialized);
    EXPECT_TRUE(app.Popups().empty());
    ASSERT_EQ(font.mActiveLayerList.size(), 2u);
    // The pair AV kerns by -2; "v" draws as "V" through the character map.
    EXPECT_EQ(font.StringWidth("AV"), font.CharWidth('A') + font.CharWidth('V') - 2);
    EXPECT_EQ(font.StringWidth("Av"), font.StringWidth("AV"));

    MemoryImage image(nullptr);
    image.Create(72, 40);
    std::fill(image.GetBits(), image.GetBits() + 72 * 40, 0xFF6090C0u);
    image.MarkBitsModified();
    Graphics g(&image);
    font.DrawString(&g, 3, 14, "AVA Cake", Color(255, 240, 200), Rect());
    font.DrawString(&g, 3, 32, "AVA Cake", Color(230, 40, 90, 200), Rect());
    TestSupport::ExpectMatchesGolden(image, "fonts/imagefont_twolayer.png");
}

} // namespace
