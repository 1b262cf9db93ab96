/*
 * Checks the conversion of 32 and 16 bit surfaces to opaque ARGB pixels, driven by the channel
 * masks and the pitch in the surface description, and that the Direct3D 8 queries report failure.
 */
#include "framework/graphics/d3d/SurfaceConversion.h"
#include "framework/graphics/d3d/Direct3D8Probe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Kite;

TEST(SurfaceConversion, ThirtyTwoBitSurfaceKeepsItsChannels)
{
    // Two rows of two pixels, with a pitch of three pixels.
    std::vector<uint32_t> surface = {0x00123456, 0x99ABCDEF, 0xDEADBEEF,
                                     0x00FF0000, 0x000000FF, 0xDEADBEEF};
    Platform::SurfaceDescription description;
    description.mPixels = surface.data();
    // The pitch counts bytes: 12 bytes are three pixels, so the third value in each row is padding
    // that must not reach the output. The unused top byte is replaced by alpha 0xFF.
    description.mPitch = 12;
    description.mBitsPerPixel = 32;
    description.mRedMask = 0xFF0000;
    description.mGreenMask = 0xFF00;
    description.mBlueMask = 0xFF;
    std::vector<uint32_t> out(4);
    ConvertSurface32ToARGB(out.data(), 2, 2, description);
    EXPECT_EQ(out, (std::vector<uint32_t>{0xFF123456, 0xFFABCDEF, 0xFFFF0000, 0xFF0000FF}));

    // Blue and red swapped in the surface.
    description.mRedMask = 0xFF;
    description.mBlueMask = 0xFF0000;
    // 0x00123456 now has red 0x56 in its low byte and blue 0x12 in its high one. Only the first
    // row is converted.
    ConvertSurface32ToARGB(out.data(), 2, 1, description);
    EXPECT_EQ(out[0], 0xFF563412u);
}

TEST(SurfaceConversion, SixteenBitSurface)
{
    std::vector<uint16_t> surface = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    Platform::SurfaceDescription description;
    description.mPixels = surface.data();
    description.mPitch = 4;
    description.mBitsPerPixel = 16;
    description.mRedMask = 0xF800;
    description.mGreenMask = 0x07E0;
    description.mBlueMask = 0x001F;
    std::vector<uint32_t> out(4);
    ConvertSurface16ToARGB(out.data(), 2, 2, description);
    // Five bits of red are shifted up without filling the low bits: 31 becomes 31 * 8 = 0xF8, and
    // six bits of green become 63 * 4 = 0xFC. Full white therefore comes out as 0xF8FCF8.
    EXPECT_EQ(out, (std::vector<uint32_t>{0xFFF80000, 0xFF00FC00, 0xFF0000F8, 0xFFF8FCF8}));
}

TEST(Direct3D8Probe, ThereIsNoRuntime)
{
    GUID id;
    id.mData1 = 42;
    std::string driver = "kept";
    std::string description;
    // A failed query must leave the caller's id and driver as they were.
    EXPECT_FALSE(ProbeDirect3D8(id, driver, description));
    EXPECT_FALSE(QueryDirect3D8Adapter(id, driver, description));
    EXPECT_EQ(id.mData1, 42u);
    EXPECT_EQ(driver, "kept");
}

} // namespace
