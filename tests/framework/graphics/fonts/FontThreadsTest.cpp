#include "framework/graphics/Graphics.h"
#include "framework/graphics/fonts/ImageFont.h"
#include "framework/graphics/fonts/SysFont.h"
#include "framework/graphics/memory/MemoryImage.h"

#include "tests/framework/graphics/fonts/FontTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Kite;

// Image-font text over system-font text, in an image of its own.
std::vector<uint32_t> DrawScene(ImageFont& imageFont, SysFont& sysFont, const std::string& text)
{
    MemoryImage image(nullptr);
    image.Create(120, 48);
    std::fill(image.GetBits(), image.GetBits() + 120 * 48, 0xFF305070u);
    image.MarkBitsModified();
    Graphics g(&image);
    sysFont.DrawString(&g, 2, 40, text, Color(250, 230, 120), Rect());
    imageFont.DrawString(&g, 2, 16, text, Color(255, 255, 255), Rect());
    const uint32_t* bits = image.GetBits();
    return std::vector<uint32_t>(bits, bits + 120 * 48);
}

// Screens are prepared on worker threads while the main thread draws: one image font shared
// by both (drawing is serialised by the font lock), and a system font each.
TEST(FontThreads, ConcurrentImageAndSystemTextMatchesSequential)
{
    FontTest::PopupApplication app;
    ImageFont shared(&app, std::string(DULCETTA3_TEST_FIXTURES) + "/fonts/twolayer.txt");
    ASSERT_EQ(shared.mActiveLayerList.size(), 2u);
    const std::string texts[2] = {"AVA Cake", "bake a cake"};
    std::vector<uint32_t> expected[2];
    for (int i = 0; i < 2; ++i) {
        SysFont sysFont("Arial", 12, i == 1, false, false);
        expected[i] = DrawScene(shared, sysFont, texts[i]);
    }

    std::vector<uint32_t> got[2];
    std::thread workers[2];
    for (int i = 0; i < 2; ++i) {
        workers[i] = std::thread([&, i] {
            SysFont sysFont("Arial", 12, i == 1, false, false);
            for (int round = 0; round < 25; ++round)
                got[i] = DrawScene(shared, sysFont, texts[i]);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(got[0], expected[0]);
    EXPECT_EQ(got[1], expected[1]);
}

} // namespace
