/*
 * Checks the picture that the capability test paints, compares and uploads: its size and fill, the
 * colour check of its corner, the stripe pattern with its error count, and drawing through a
 * device. Pixels are 32-bit values in rows as long as the picture is wide, so pixel (x, y) is
 * GetBits()[y * width + x]. The two drawing tests use the fakes of TesterMachine.h and set the
 * global gTestUseA8R8G8B8, which has to agree with the texture they hand to Draw.
 */
#include "framework/graphics/d3d/D3DTestImage.h"
#include "framework/graphics/d3d/D3DTester.h"
#include "tests/framework/graphics/d3d/d3dtest/TesterMachine.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Kite::D3DTestImage;

TEST(TestImage, StartsAt64SquareAndIgnoresEmptySizes)
{
    D3DTestImage image;
    EXPECT_EQ(image.GetWidth(), 64);
    EXPECT_EQ(image.GetHeight(), 64);
    image.Fill(0xFF123456);
    // A zero or negative side refuses the whole size: {0, 10} must not even take over the 10.
    for (const auto& size : {std::pair{0, 10}, {10, 0}, {-1, 5}}) {
        image.Resize(size.first, size.second);
        EXPECT_EQ(image.GetWidth(), 64);
        // The last pixel still holds the fill, so a refused size leaves the contents alone too.
        EXPECT_EQ(image.GetBits()[64 * 64 - 1], 0xFF123456u);
    }
    image.Resize(100, 30);
    EXPECT_EQ(image.GetWidth(), 100);
    EXPECT_EQ(image.GetHeight(), 30);
}

TEST(TestImage, ColourCheckOfTheTopLeftCorner)
{
    struct Case
    {
        uint32_t mCorner;   // the top-left 10 x 10
        uint32_t mOnePixel; // pixel (9, 9)
        bool mMatches;
        bool mUniform;
    };
    // Expected 0x7F007F: 768 is the largest squared distance still taken as the colour.
    const Case cases[] = {
        {0xFF7F007F, 0xFF7F007F, true, true},
        {0xFF8F0F8F, 0xFF8F0F8F, true, true},  // 16² × 3 = 768
        {0xFF900F8F, 0xFF900F8F, false, true}, // 17² + 16² × 2
        {0xFF7F007F, 0xFF80007F, true, false},
        {0xFF7F007F, 0xFF000000, false, false},
    };
    for (const Case& c : cases) {
        // A new picture is 64 wide, hence the 64 in the indexes below. Everything outside the
        // corner is black and would upset both answers if it were looked at.
        D3DTestImage image;
        image.Fill(0xFF000000);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                image.GetBits()[y * 64 + x] = c.mCorner;
        // Must follow the loop, which would overwrite it. Being the last pixel of the corner, it
        // also catches a check that stops a row or column short. In the fourth case it differs by
        // 1 in red: close enough for the colour, but no longer uniform.
        image.GetBits()[9 * 64 + 9] = c.mOnePixel;
        bool uniform = false;
        EXPECT_EQ(image.CheckColor(0x7F007F, uniform), c.mMatches) << std::hex << c.mCorner;
        EXPECT_EQ(uniform, c.mUniform) << std::hex << c.mCorner;
    }
}

TEST(TestImage, StripeErrorsInThe62SquareOnly)
{
    D3DTestImage image;
    // A width other than 64 shows that rows are found by the picture's own width.
    image.Resize(100, 100);
    image.PaintStripes();
    EXPECT_EQ(image.GetBits()[0], 0xFF000000u);
    EXPECT_EQ(image.GetBits()[1], 0xFFFFFFFFu);
    EXPECT_EQ(image.CountStripeErrors(), 0);
    // Outside the area nothing counts; inside, a grey within the tolerance passes.
    image.GetBits()[62] = 0xFFFFFFFF;
    // Pixels (62, 0) and (0, 62) lie on black stripes, so white there would count as two errors if
    // the area were one larger.
    image.GetBits()[62 * 100] = 0xFFFFFFFF;
    image.GetBits()[2] = 0xFF101010;
    EXPECT_EQ(image.CountStripeErrors(), 0);
    // The squared distance from black is 17² + 16² × 2 = 801, while 0x101010 above gives 768 and
    // passes.
    image.GetBits()[4] = 0xFF111010;
    // Pixel (61, 61) is the last one inside the area; its odd column is white, so black is an
    // error.
    image.GetBits()[61 * 100 + 61] = 0xFF000000;
    EXPECT_EQ(image.CountStripeErrors(), 2);
}

// Each 64 x 64 block is uploaded and drawn as its own quad; blocks the picture does not fill
// are zeroed first, and nibble textures take the top four bits of each channel.
TEST(TestImage, DrawUploadsEachBlock)
{
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide);
        Kite::gTestUseA8R8G8B8 = wide;
        TesterTest::FakeDirectDraw dd;
        Platform::SurfaceDescription description;
        description.mFlags = Platform::DDSD_CAPS | Platform::DDSD_WIDTH | Platform::DDSD_HEIGHT |
                             Platform::DDSD_PIXELFORMAT;
        description.mWidth = description.mHeight = 64;
        description.mCaps = Platform::DDSCAPS_TEXTURE;
        description.mBitsPerPixel = wide ? 32 : 16;
        description.mAlphaMask = wide ? 0xFF000000 : 0xF000;
        description.mRedMask = wide ? 0xFF0000 : 0x0F00;
        description.mGreenMask = wide ? 0xFF00 : 0x00F0;
        description.mBlueMask = wide ? 0xFF : 0x000F;
        Platform::IDirectDrawSurface* texture = nullptr;
        ASSERT_EQ(dd.CreateSurface(&description, &texture, nullptr), Platform::DD_OK);
        auto* memory = static_cast<Platform::MemorySurface*>(texture);
        // Filler that is not zero, so that columns left uncleared show up below.
        std::memset(memory->Pixels(), 0xAB, static_cast<size_t>(memory->GetPitch()) * 64);

        D3DTestImage image;
        // 70 columns make two blocks, one of 64 and one of 6.
        image.Resize(70, 64);
        image.Fill(0x9C5A3F21);
        image.Draw(&dd.mDevice, texture, 10, 20, 0xFFFFFFFF);

        // Four corners per quad, from top left to bottom right. The quads start half a pixel
        // early, at 10 - 0.5 = 9.5, and the second at 9.5 + 64 = 73.5. It is a full 64 wide
        // although the picture fills 6 of its columns.
        const std::vector<Kite::D3DVertex>& v = dd.mDevice.mVertices;
        ASSERT_EQ(v.size(), 8u);
        EXPECT_EQ(v[0].sx, 9.5f);
        EXPECT_EQ(v[0].sy, 19.5f);
        EXPECT_EQ(v[3].sx, 73.5f);
        EXPECT_EQ(v[4].sx, 73.5f);
        EXPECT_EQ(v[7].sx, 137.5f);
        EXPECT_EQ(v[7].sy, 83.5f);
        EXPECT_EQ(dd.mDevice.CountCalls("SetTexture"), 4);
        EXPECT_EQ(dd.mDevice.mBoundTexture, nullptr);

        // The texture holds the second, narrow block: 6 columns, the rest zero.
        const uint8_t* row = memory->Pixels() + 63 * memory->GetPitch();
        // In the 16-bit round memcpy fills just the low half of these values. The zero start keeps
        // first clean, while the set bits in beyond prove that the copy took place and have to be
        // masked off afterwards.
        uint32_t first = 0;
        uint32_t beyond = 0xFFFFFFFF;
        std::memcpy(&first, row, wide ? 4 : 2);
        std::memcpy(&beyond, row + 6 * (wide ? 4 : 2), wide ? 4 : 2);
        if (!wide)
            beyond &= 0xFFFF;
        // The top four bits of 9C, 5A, 3F and 21 give 0x9532.
        EXPECT_EQ(first, wide ? 0x9C5A3F21u : 0x9532u);
        EXPECT_EQ(beyond, 0u);
        texture->Release();
    }
    // The last round left the flag false, and it is shared by every test of the process.
    Kite::gTestUseA8R8G8B8 = true;
}

TEST(TestImage, FailedCallsThrowWithTheirNames)
{
    Kite::gTestUseA8R8G8B8 = true;
    TesterTest::FakeDirectDraw dd;
    dd.mDevice.mFailures["DrawPrimitive"] = Platform::DDERR_GENERIC;
    Platform::SurfaceDescription description;
    description.mFlags = Platform::DDSD_CAPS | Platform::DDSD_WIDTH | Platform::DDSD_HEIGHT;
    description.mWidth = description.mHeight = 64;
    Platform::IDirectDrawSurface* texture = nullptr;
    ASSERT_EQ(dd.CreateSurface(&description, &texture, nullptr), Platform::DD_OK);
    D3DTestImage image;
    try {
        image.Draw(&dd.mDevice, texture, 0, 0, 0xFFFFFFFF);
        // Without this line a Draw that returns normally would let the test pass.
        ADD_FAILURE() << "no exception";
    } catch (const Kite::D3DTester::TestException& exception) {
        EXPECT_STREQ(exception.what(), "DXError - DrawPrimitive: DSERR_GENERIC");
    }
    texture->Release();
}

} // namespace
