/*
 * Checks what a memory image passes to the triangle rasterizer, without depending on how triangles
 * are filled. The fixture swaps the rasterizer entry for a function that stores its arguments in a
 * global list, and puts the former entry back afterwards. Tests then draw with BltTransformed or
 * DrawTexturedTriangles and inspect the recorded vertices, clip, format and flags. A last test
 * outside the fixture draws through the default entry and looks at real pixels, so it relies on
 * that restoration.
 */
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/graphics/memory/RasterizerEntry.h"
#include "tests/framework/graphics/memory/blit/BlitReference.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Kite;
using namespace BlitReference;

// Records what the memory images hand to the triangle rasterizer.
struct RasterCall
{
    Rect mClip;
    Color mTint;
    std::vector<TriangleVertex> mVertices;
    MemoryImage* mTexture;
    // Compared by address only; the destination image owns the pixels.
    void* mBits;
    int mPitch;
    int mFormat;
    bool mLinearBlend;
    bool mVertexColors;
};
// Global because the entry is a plain function with no argument for a context. Tests that draw
// more than once clear it between draws to count calls from zero.
std::vector<RasterCall> gCalls;

void Record(const Rect& clip, const Color& tint, const TriangleVertex* vertices, int count,
            MemoryImage* texture, void* bits, int pitch, int format, bool linearBlend,
            bool vertexColors)
{
    // The vertices are copied, since the caller's array need not outlive the call and the checks
    // run after it has returned.
    gCalls.push_back({clip, tint, std::vector<TriangleVertex>(vertices, vertices + count), texture,
                      bits, pitch, format, linearBlend, vertexColors});
}

class RasterizerSeam : public testing::Test
{
protected:
    void SetUp() override
    {
        gCalls.clear();
        mPrevious = SetRasterizerEntryForTesting(Record);
    }
    void TearDown() override { SetRasterizerEntryForTesting(mPrevious); }

    // Holds what the setter returned, so TearDown restores exactly the entry that was in place
    // before.
    RasterizerEntry mPrevious = nullptr;
};

void ExpectVertex(const TriangleVertex& v, float x, float y, float u, float vv, uint32_t color)
{
    EXPECT_FLOAT_EQ(v.mX, x);
    EXPECT_FLOAT_EQ(v.mY, y);
    EXPECT_FLOAT_EQ(v.mU, u);
    EXPECT_FLOAT_EQ(v.mV, vv);
    EXPECT_EQ(v.mColor, color);
}

TEST_F(RasterizerSeam, TheMatrixBlitSendsAStripOfFourCorners)
{
    auto destination = Filled(50, 40, 0xFF000000);
    auto texture = Filled(20, 10, 0xFFFFFFFF);
    // Scale 2 in x, then translate by (3, 4).
    const KiteMatrix3 matrix(2, 0, 3, 0, 1, 4, 0, 0, 1);
    const Color tint(1, 2, 3, 4);
    // The source rectangle is 8 x 6, so its corners lie 4 and 3 from its centre, and (10, 20) is
    // where that centre goes before the matrix translation. Texture coordinates are fractions of
    // the whole 20 x 10 texture: u runs from 4 / 20 to 12 / 20 and v from 2 / 10 to 8 / 10.
    destination->BltTransformed(texture.get(), 10, 20, matrix, Rect(-5, 5, 100, 10), tint, 1,
                                Rect(4, 2, 8, 6), true);
    ASSERT_EQ(gCalls.size(), 1u);
    const RasterCall& call = gCalls[0];
    ASSERT_EQ(call.mVertices.size(), 4u);
    // Corners (-4, -3), (4, -3), (-4, 3), (4, 3) mapped, moved to (10, 20) and by -0.5.
    ExpectVertex(call.mVertices[0], 10 - 8 + 3 - 0.5f, 20 - 3 + 4 - 0.5f, 0.2f, 0.2f, 0xFFFFFFFF);
    // Worked out, this corner is at (20.5, 20.5). Its colour stays white because the tint travels
    // as a separate argument.
    ExpectVertex(call.mVertices[1], 10 + 8 + 3 - 0.5f, 20 - 3 + 4 - 0.5f, 0.6f, 0.2f, 0xFFFFFFFF);
    ExpectVertex(call.mVertices[2], 10 - 8 + 3 - 0.5f, 20 + 3 + 4 - 0.5f, 0.2f, 0.8f, 0xFFFFFFFF);
    ExpectVertex(call.mVertices[3], 10 + 8 + 3 - 0.5f, 20 + 3 + 4 - 0.5f, 0.6f, 0.8f, 0xFFFFFFFF);
    EXPECT_EQ(call.mClip, Rect(0, 5, 50, 10)) << "the clip is kept inside the destination";
    EXPECT_EQ(call.mTint, tint);
    EXPECT_EQ(call.mTexture, texture.get());
    EXPECT_EQ(call.mBits, destination->mBits.get());
    // The pitch is in bytes: 50 pixels of 4 bytes.
    EXPECT_EQ(call.mPitch, 200);
    EXPECT_EQ(call.mFormat, 0x8888) << "opaque, but the flags are not forced";
    EXPECT_TRUE(call.mLinearBlend);
    EXPECT_FALSE(call.mVertexColors);
    EXPECT_TRUE(texture->mDrawn);
}

TEST_F(RasterizerSeam, TheTargetFormatLeavesAlphaOnlyForAForcedOpaqueDestination)
{
    auto texture = Filled(2, 2, 0xFFFFFFFF);
    struct Case
    {
        bool force;
        bool transparency;
        bool alpha;
        int format;
    };
    for (const Case& c : {Case{true, false, false, 0x888}, Case{true, true, false, 0x8888},
                          Case{true, false, true, 0x8888}, Case{false, false, false, 0x8888}}) {
        gCalls.clear();
        // A new destination for each case, so flags forced by one case cannot reach the next. Only
        // forcing both flags to false yields 0x888.
        auto destination = Filled(4, 4, 0xFF000000);
        if (c.force)
            destination->ForceAlphaFlags(c.transparency, c.alpha);
        destination->BltTransformed(texture.get(), 0, 0, KiteMatrix3(), Rect(0, 0, 4, 4),
                                    Color::White, 0, Rect(0, 0, 2, 2), false);
        ASSERT_EQ(gCalls.size(), 1u);
        EXPECT_EQ(gCalls[0].mFormat, c.format);
    }
}

TEST_F(RasterizerSeam, TrianglesAreOffsetAndFlagTheirVertexColours)
{
    auto destination = Filled(30, 30, 0xFF000000);
    auto texture = Filled(4, 4, 0xFFFFFFFF);
    // Each vertex is x, y, u, v, colour. The first triangle has colour 0 throughout; the second
    // has one non-zero colour, which is enough to turn its vertex colour flag on.
    const TriangleVertex triangles[2][3] = {
        {{1, 2, 0, 0, 0}, {5, 2, 1, 0, 0}, {1, 6, 0, 1, 0}},
        {{3, 3, 0.5f, 0.5f, 0}, {8, 3, 1, 0.5f, 0xFF00FF00}, {3, 9, 0.5f, 1, 0}},
    };
    destination->DrawTexturedTriangles(texture.get(), triangles, 2, Rect(0, 0, 30, 30),
                                       Color::White, 1, 10, 20, false);
    // Each triangle arrives as its own call with three vertices, so the flag is decided per
    // triangle.
    ASSERT_EQ(gCalls.size(), 2u);
    ASSERT_EQ(gCalls[0].mVertices.size(), 3u);
    // The offset (10, 20) moves (5, 2) to (15, 22). Unlike the matrix blit, no half pixel is taken
    // off.
    ExpectVertex(gCalls[0].mVertices[1], 15, 22, 1, 0, 0);
    EXPECT_FALSE(gCalls[0].mVertexColors);
    ExpectVertex(gCalls[1].mVertices[1], 18, 23, 1, 0.5f, 0xFF00FF00);
    EXPECT_TRUE(gCalls[1].mVertexColors);
    EXPECT_EQ(gCalls[1].mTexture, texture.get());
    EXPECT_EQ(gCalls[1].mPitch, 120);

    // A texture that is not a memory image goes as none.
    gCalls.clear();
    Image plain;
    destination->DrawTexturedTriangles(&plain, triangles, 1, Rect(0, 0, 30, 30), Color::White, 0, 0,
                                       0, false);
    ASSERT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(gCalls[0].mTexture, nullptr);
    // The source is marked as drawn even though no texture reaches the rasterizer.
    EXPECT_TRUE(plain.mDrawn);

    // The matrix blit of a source that is not a memory image draws nothing.
    gCalls.clear();
    destination->BltTransformed(&plain, 0, 0, KiteMatrix3(), Rect(0, 0, 30, 30), Color::White, 0,
                                Rect(0, 0, 1, 1), false);
    EXPECT_TRUE(gCalls.empty());
}

// Without the spy the strip reaches the software rasterizer and draws.
TEST(RasterizerEntryDefault, TheMatrixBlitDrawsThroughTheRasterizer)
{
    auto destination = Filled(8, 8, 0xFF000000);
    auto texture = Filled(4, 4, 0xFFFF0000);
    destination->BltTransformed(texture.get(), 4, 4, KiteMatrix3(), Rect(0, 0, 8, 8), Color::White,
                                0, Rect(0, 0, 4, 4), false);
    // The 4 x 4 texture is centred on (4, 4), so this pixel is well inside and pixel 0 well
    // outside. The mask leaves alpha out of the comparison.
    EXPECT_EQ(destination->GetBits()[4 * 8 + 4] & 0x00FFFFFF, 0xFF0000u);
    EXPECT_EQ(destination->GetBits()[0], 0xFF000000u);
}

} // namespace
