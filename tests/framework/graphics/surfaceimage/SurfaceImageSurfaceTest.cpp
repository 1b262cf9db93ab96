/*
 * Sends white and black through an R5G6B5 surface, drops everything else, and checks that GetBits
 * rebuilds the pixels from the surface.
 */
#include "tests/framework/graphics/surfaceimage/SurfaceImageTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Kite;
using SurfaceImageTest::SurfaceImageFixture;
using SurfaceImageTest::SurfacePixel;
using TestSupport::FakeSurfaceLayer;

TEST(SurfaceImage, OpaqueWhiteReadsBackWithoutLowBits)
{
    SurfaceImageFixture fixture(FakeSurfaceLayer::R5G6B5());
    auto image = fixture.Image({0xFFFFFFFF, 0xFF000000}, 2, 1);
    ASSERT_TRUE(image->CreateSurface());
    EXPECT_EQ(SurfacePixel(*image, 0, 0), 0xFFFFu);
    image->FreeAllButSurface();
    const uint32_t* bits = image->GetBits();
    ASSERT_NE(bits, nullptr);
    // The dropped low bits come back as zeros: 5-bit red and blue give 0xF8, 6-bit green 0xFC.
    EXPECT_EQ(bits[0], 0xFFF8FCF8u);
    EXPECT_EQ(bits[1], 0xFF000000u);
    EXPECT_EQ(bits[2], MemoryImage::kGuardWord);
}

} // namespace
