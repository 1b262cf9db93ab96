#include "framework/graphics/memory/MemoryImage.h"
#include "tests/framework/graphics/memory/blit/BlitReference.h"

#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Two pictures compared pixel for pixel with golden PNGs that were checked by eye once. Run
// with DULCETTA3_REGENERATE_GOLDEN=1 to write them again, on purpose only.

namespace {

using namespace Kite;
using namespace BlitReference;

void CompareWithGolden(MemoryImage& image, const std::string& name)
{
    TestSupport::ExpectMatchesGolden(image, "blit/" + name);
}

// A 48 x 48 sprite: a disc with a soft edge, stripes inside and a transparent surround.
std::unique_ptr<MemoryImage> Sprite()
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const float dx = static_cast<float>(x) - 23.5f;
            const float dy = static_cast<float>(y) - 23.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float edge = std::clamp(22.0f - r, 0.0f, 1.0f) * 255.0f;
            const auto alpha = static_cast<uint32_t>(edge);
            const uint32_t color = (x / 6) % 2 ? 0xF0C020u : 0x2040E0u;
            pixels.push_back((alpha << 24) | (y < 8 ? 0xFFFFFFu : color));
        }
    }
    return MakeImage(48, 48, pixels);
}

std::unique_ptr<MemoryImage> Background(int width, int height)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(Join(255, 40 + x * 2, 90 + y, 120));
    return MakeImage(width, height, pixels);
}

TEST(GoldenBlit, SpriteRotatedBy30Degrees)
{
    auto image = Background(80, 80);
    auto sprite = Sprite();
    image->BltWithRotation(sprite.get(), 16, 16, Rect(0, 0, 48, 48), Rect(0, 0, 80, 80),
                           Color::White, 0, 3.1415927 / 6, 24, 24);
    CompareWithGolden(*image, "rotated30.png");
}

TEST(GoldenBlit, SmoothStretchBy2AndAHalf)
{
    auto image = Background(60, 50);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
            pixels.push_back(((x + y) % 5 == 0) ? 0x80FFFFFF
                                                : Join(255, x * 12, y * 15, (x ^ y) * 16));
    auto small = MakeImage(20, 16, pixels);
    image->StretchBlt(small.get(), Rect(5, 5, 50, 40), Rect(0, 0, 20, 16), Rect(0, 0, 60, 50),
                      Color::White, 0, false);
    CompareWithGolden(*image, "stretch25.png");
}

// The striped disc stretched to 2 x 1.5 times its size under a half-strength orange tint, as a
// dialog's zoom fades in: the fast stretch and the smooth one.
TEST(GoldenBlit, TintedStretchesFastAndSmooth)
{
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast" : "smooth");
        auto image = Background(104, 80);
        auto sprite = Sprite();
        image->StretchBlt(sprite.get(), Rect(4, 4, 96, 72), Rect(0, 0, 48, 48), Rect(0, 0, 104, 80),
                          Color(255, 160, 64, 128), 0, fast);
        CompareWithGolden(*image, fast ? "stretch_tinted_fast.png" : "stretch_tinted_smooth.png");
    }
}

} // namespace
