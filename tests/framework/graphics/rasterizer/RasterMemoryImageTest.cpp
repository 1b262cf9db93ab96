// The entry memory images and display surfaces call, with a memory image as the texture.

#include "tests/framework/graphics/rasterizer/RasterTestSupport.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "framework/graphics/memory/MemoryImageTexture.h"

#include <gtest/gtest.h>

using namespace RasterTest;
using Kite::Color;
using Kite::MemoryImage;
using Kite::Rect;
using Kite::TriangleVertex;

namespace {

// The strip of a transformed blit of the whole image at the origin, unscaled.
std::vector<TriangleVertex> IdentityBlit(int w, int h)
{
    // The half-pixel shift puts whole pixel coordinates on texel centres: at pixel x, u is (x +
    // 0.5) / w, which is x + 0.5 in texels. Without it the samples would fall on the borders
    // between texels.
    return {Vertex(-0.5f, -0.5f, 0, 0), Vertex(w - 0.5f, -0.5f, 1, 0),
            Vertex(-0.5f, h - 0.5f, 0, 1), Vertex(w - 0.5f, h - 0.5f, 1, 1)};
}

} // namespace

TEST(rasterMemoryImage, AMemoryImageTextureIsDrawnWithItsCurrentPixelsAndFlags)
{
    MemoryImage image(nullptr);
    image.Create(3, 2);
    uint32_t* bits = image.GetBits();
    for (int i = 0; i < 6; ++i) {
        // Six different opaque greys, 0xFF101010 to 0xFF606060, so a shifted or swapped pixel
        // shows up.
        bits[i] = 0xFF000000u | uint32_t(0x101010 * (i + 1));
    }
    // The pixels were written through the raw pointer, so the image is told of the change before
    // it is drawn.
    image.MarkBitsModified();
    const auto strip = IdentityBlit(3, 2);

    // Blue occurs in none of the greys, so a pixel that was not drawn fails the comparison.
    TestTarget<uint32_t> target(3, 2, 0xFF0000FFu);
    Kite::TriangleRasterizer::DrawTriangles(Rect(0, 0, 3, 2), Color::White, strip.data(), 4, &image,
                                            target.Bits(), target.Pitch(), FORMAT_8888, false,
                                            false);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(target.At(i % 3, i / 3), bits[i]) << i;
    }
    // All six alphas are 255. The flag is read after the draw, here and below.
    EXPECT_FALSE(image.mHasAlpha);

    // A translucent pixel, once marked, makes the draw blend: red at 128 over opaque blue.
    bits[4] = 0x80FF0000u;
    image.MarkBitsModified();
    // A fresh blue target, so that the translucent pixel blends with blue and not with the first
    // draw's grey.
    TestTarget<uint32_t> blended(3, 2, 0xFF0000FFu);
    Kite::TriangleRasterizer::DrawTriangles(Rect(0, 0, 3, 2), Color::White, strip.data(), 4, &image,
                                            blended.Bits(), blended.Pitch(), FORMAT_8888, false,
                                            false);
    EXPECT_TRUE(image.mHasAlpha);
    // Index 4 of a 3-wide image is pixel (1, 1). The opaque pixel checked next must still come out
    // exact although the image now has alpha.
    EXPECT_EQ(blended.At(1, 1), 0xFF7F007Fu);
    EXPECT_EQ(blended.At(0, 0), bits[0]);
}

TEST(rasterMemoryImage, WithoutATextureTheVertexColoursAreDrawn)
{
    TestTarget<uint16_t> target(4, 4, 0);
    const TriangleVertex triangle[3] = {Vertex(0, 0, 0, 0, 0xFFFF0000u),
                                        Vertex(4, 0, 0, 0, 0xFFFF0000u),
                                        Vertex(0, 4, 0, 0, 0xFFFF0000u)};
    Kite::TriangleRasterizer::DrawTriangles(Rect(0, 0, 4, 4), Color::White, triangle, 3, nullptr,
                                            target.Bits(), target.Pitch(), FORMAT_565, false, true);
    EXPECT_EQ(target.At(0, 0), 0xF800);
    // The last pixel of the top row is covered, while (3, 3) lies beyond the hypotenuse.
    EXPECT_EQ(target.At(3, 0), 0xF800);
    EXPECT_EQ(target.At(3, 3), 0);
}
