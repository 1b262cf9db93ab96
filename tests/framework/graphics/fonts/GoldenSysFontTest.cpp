#include "framework/graphics/Graphics.h"
#include "framework/graphics/fonts/SysFont.h"
#include "framework/graphics/memory/MemoryImage.h"

#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <string>

// A picture of system-font text compared pixel for pixel with a golden PNG that was checked by
// eye once. It holds for the FreeType and DejaVu faces that the set-up script installs. Run
// with DULCETTA3_REGENERATE_GOLDEN=1 to write it again, on purpose only.

namespace {

using namespace Kite;

void CompareWithGolden(MemoryImage& image, const std::string& name)
{
    TestSupport::ExpectMatchesGolden(image, "fonts/" + name);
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
