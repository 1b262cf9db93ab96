// The triangle entry: strip walk, clipping, conversion to 16.16 and the hand-over to the filler
// of the right slot, seen through a table of recording fillers.

#include "tests/framework/graphics/rasterizer/RasterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace RasterTest;
using Kite::Color;
using Kite::Rect;
using Kite::TriangleVertex;

namespace {

// Each test draws through DrawStrip with RecordingTable() and then reads what arrived from
// RecordedCalls(). That list lives outside the fixture, so records stay in it until something
// clears it.
class rasterEntry : public ::testing::Test
{
protected:
    // Without this, calls recorded by an earlier test would be counted in the size checks of the
    // next one.
    void SetUp() override { RecordedCalls().clear(); }

    // The defaults describe a 10 by 10 target whose clip covers all of it. Several draws in one
    // test add to the same list, so a test that loops has to clear it before each draw.
    void Draw(const TriangleVertex* vertices, int count, RasterTexture* texture = nullptr,
              const Color& tint = Color::White, bool linearBlend = false, bool vertexColors = false,
              int format = FORMAT_8888, const Rect& clip = Rect(0, 0, 10, 10))
    {
        // The pitch is in bytes: 10 pixels of 4 bytes give 40. It stays 40 for the other formats
        // too, where only the choice of slot is checked.
        DrawStrip(clip, tint, vertices, count, texture, {mBits, 40, format}, linearBlend,
                  vertexColors, RecordingTable());
    }

    const std::vector<FillerCall>& Calls() const { return RecordedCalls(); }

    uint32_t mBits[100] = {};
};

// The record that step 7 makes of an unclipped vertex.
FillVertex Expected(const TriangleVertex& v, int textureWidth = 0, int textureHeight = 0,
                    bool vertexColors = false)
{
    // Zeroed first, so u and v stay 0 without a texture size and the four channels stay 0 without
    // vertex colours.
    FillVertex record{};
    // The product is formed in double and the cast cuts toward zero: 1.3f gives 85196.79...,
    // stored as 85196. The cast is only defined while the result fits 32 bits, so pass vertices
    // with coordinates below 32768 in size.
    record.x = static_cast<int32_t>(double{v.mX} * 65536.0);
    record.y = static_cast<int32_t>(double{v.mY} * 65536.0);
    if (textureWidth > 0) {
        // Texture coordinates are scaled to texels before the fixed-point step: u = 0.75 on a
        // texture 7 wide is 5.25 texels, or 344064.
        record.u = static_cast<int32_t>(double{v.mU} * textureWidth * 65536.0);
        record.v = static_cast<int32_t>(double{v.mV} * textureHeight * 65536.0);
    }
    if (vertexColors) {
        // Channels are unpacked with alpha in the top byte, then red, green and blue. Each becomes
        // a whole number in 16.16, so 0x80 is stored as 0x800000 and the largest, 0xFF0000, stays
        // positive.
        record.a = static_cast<int32_t>((v.mColor >> 24) << 16);
        record.r = static_cast<int32_t>(((v.mColor >> 16) & 0xFF) << 16);
        record.g = static_cast<int32_t>(((v.mColor >> 8) & 0xFF) << 16);
        record.b = static_cast<int32_t>((v.mColor & 0xFF) << 16);
    }
    return record;
}

// Fields are compared one by one so that a failure names the one that differs.
void ExpectRecord(const FillVertex& actual, const FillVertex& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.u, expected.u);
    EXPECT_EQ(actual.v, expected.v);
    EXPECT_EQ(actual.a, expected.a);
    EXPECT_EQ(actual.r, expected.r);
    EXPECT_EQ(actual.g, expected.g);
    EXPECT_EQ(actual.b, expected.b);
}

// Exact equality with no tolerance, for vertices that two triangles of a fan must share to the
// bit.
bool SameRecord(const FillVertex& a, const FillVertex& b)
{
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.a == b.a && a.r == b.r &&
           a.g == b.g && a.b == b.b;
}

} // namespace

// The flags are recomputed before the vertex count can end the draw, while the texels are not
// fetched at all. A new texture for each count keeps the expected number of recomputes at 1.
TEST_F(rasterEntry, FewerThanThreeVerticesDrawNothingButRecomputeTheAlphaFlags)
{
    const TriangleVertex vertices[2] = {Vertex(1, 1), Vertex(5, 1)};
    for (int count = 0; count <= 2; ++count) {
        TestTexture texture(2, 2, 0x80FFFFFFu);
        Draw(vertices, count, &texture);
        EXPECT_EQ(texture.mRecomputeCalls, 1) << count;
        EXPECT_EQ(texture.mGetBitsCalls, 0) << count;
        EXPECT_TRUE(Calls().empty()) << count;
    }
}

TEST_F(rasterEntry, AQuadStripDrawsTwoTrianglesWithTheSecondWindingSwapped)
{
    const TriangleVertex tl = Vertex(2, 2, 0, 0), tr = Vertex(6, 2, 1, 0), bl = Vertex(2, 6, 0, 1),
                         br = Vertex(6, 6, 1, 1);
    const TriangleVertex strip[4] = {tl, tr, bl, br};
    TestTexture texture(4, 8, 0xFF000000u);
    Draw(strip, 4, &texture);
    ASSERT_EQ(Calls().size(), 2u);
    // Strip vertices 1, 2, 3 are handed over as 1, 3, 2, so both triangles turn the same way. The
    // order inside each call matters, since the records are compared position by position.
    const TriangleVertex* expected[2][3] = {{&tl, &tr, &bl}, {&tr, &br, &bl}};
    for (int call = 0; call < 2; ++call) {
        for (int k = 0; k < 3; ++k) {
            ExpectRecord(Calls()[call].vertices[k], Expected(*expected[call][k], 4, 8));
        }
    }
    // One fetch serves both triangles of the strip.
    EXPECT_EQ(texture.mGetBitsCalls, 1);
    EXPECT_EQ(Calls()[0].texture.bits, texture.mTexels.data());
    EXPECT_EQ(Calls()[0].texture.width, 4);
    // The size counts texels: 4 times 8 is 32.
    EXPECT_EQ(Calls()[0].texture.size, 32);
    EXPECT_EQ(Calls()[0].bits, mBits);
    EXPECT_EQ(Calls()[0].pitch, 40);
}

TEST_F(rasterEntry, ATriangleInsideTheClipReachesTheFillerUnclippedInOneCall)
{
    const TriangleVertex triangle[3] = {Vertex(1.3f, 2.7f, 0.1f, 0.9f, 0x80402010u),
                                        Vertex(8.9f, 4.1f, 0.75f, 0.3f, 0xFF00FF00u),
                                        Vertex(4.2f, 9.5f, 0.3f, 0.6f, 0x01020304u)};
    // The unequal sides, 7 and 5, would expose a mix-up of width and height in scaling u and v.
    TestTexture texture(7, 5, 0xFFFFFFFFu);
    Draw(triangle, 3, &texture, Color::White, false, true);
    ASSERT_EQ(Calls().size(), 1u);
    for (int k = 0; k < 3; ++k) {
        ExpectRecord(Calls()[0].vertices[k], Expected(triangle[k], 7, 5, true));
    }
    EXPECT_EQ(Calls()[0].slot, int(FILL_TEXTURED | FILL_VERTEX_COLORS));
}

TEST_F(rasterEntry, OneVertexLeftOfTheClipGivesAFourVertexFanOfTwoCalls)
{
    // On both edges leaving (-2, 5) the boundary x = 0 lies at t = 2 / 8 = 0.25. This puts the
    // crossings at y = 5 - 1 = 4 and y = 5 + 1 = 6.
    const TriangleVertex triangle[3] = {Vertex(-2, 5, 0, 0, 0xFF000000u),
                                        Vertex(6, 1, 1, 0, 0x00000000u),
                                        Vertex(6, 9, 1, 1, 0x00FFFFFFu)};
    Draw(triangle, 3, nullptr, Color::White, false, true);
    ASSERT_EQ(Calls().size(), 2u);
    // Polygon: crossing of (-2,5)-(6,1), (6,1), (6,9), crossing of (-2,5)-(6,9).
    const FillVertex* first = Calls()[0].vertices;
    const FillVertex* second = Calls()[1].vertices;
    // The four-vertex polygon is split as 0, 1, 2 and 0, 2, 3, so the calls share the first vertex
    // and the diagonal's other end.
    EXPECT_TRUE(SameRecord(first[0], second[0]));
    EXPECT_TRUE(SameRecord(first[2], second[1]));
    EXPECT_EQ(first[0].x, 0);
    EXPECT_EQ(first[0].y, Fx(4));
    ExpectRecord(first[1], Expected(triangle[1], 0, 0, true));
    ExpectRecord(first[2], Expected(triangle[2], 0, 0, true));
    EXPECT_EQ(second[2].x, 0);
    EXPECT_EQ(second[2].y, Fx(6));
    // The colour runs from the outside vertex, t = 0.25, truncated: 255 - 255 / 4 = 191.25.
    EXPECT_EQ(first[0].a, 191 << 16);
    // Red runs from 0 outside to 255 inside: 255 times 0.25 is 63.75, cut to 63.
    EXPECT_EQ(second[2].r, 63 << 16);
}

// The vertices touch x = 0, y = 0, x = 10 and y = 10. All four boundaries count as inside, so no
// crossing replaces a vertex and a single call results.
TEST_F(rasterEntry, AVertexOnABoundaryStaysUnchanged)
{
    const TriangleVertex triangle[3] = {Vertex(0, 0), Vertex(10, 3), Vertex(4, 10)};
    Draw(triangle, 3);
    ASSERT_EQ(Calls().size(), 1u);
    for (int k = 0; k < 3; ++k) {
        ExpectRecord(Calls()[0].vertices[k], Expected(triangle[k]));
    }
}

TEST_F(rasterEntry, TintIsHandedOverAlphaFirstAndAnyNonWhiteComponentCounts)
{
    struct Case
    {
        Color tint;
        bool tinted;
    } cases[] = {
        {Color(255, 255, 255, 255), false}, {Color(255, 255, 255, 254), true},
        {Color(254, 255, 255, 255), true},  {Color(255, 0, 255, 255), true},
        {Color(255, 255, 1, 255), true},    {Color(0, 0, 0, 0), true},
    };
    const TriangleVertex triangle[3] = {Vertex(1, 1), Vertex(8, 1), Vertex(1, 8)};
    for (const Case& c : cases) {
        RecordedCalls().clear();
        Draw(triangle, 3, nullptr, c.tint, false, true);
        ASSERT_EQ(Calls().size(), 1u);
        EXPECT_EQ((Calls()[0].slot & FILL_TINTED) != 0, c.tinted) << c.tint.mAlpha;
        // The components are passed on even for a white tint, when the tinted bit is clear.
        EXPECT_EQ(Calls()[0].tint.alpha, c.tint.mAlpha);
        EXPECT_EQ(Calls()[0].tint.red, c.tint.mRed);
        EXPECT_EQ(Calls()[0].tint.green, c.tint.mGreen);
        EXPECT_EQ(Calls()[0].tint.blue, c.tint.mBlue);
    }
}

TEST_F(rasterEntry, FlagsComeFromTheTextureTheCallAndTheFormat)
{
    const TriangleVertex triangle[3] = {Vertex(1, 1), Vertex(8, 1), Vertex(1, 8)};
    struct Case
    {
        // As 0 is taken for no texture, zero alpha is tested with 0x00FFFFFF instead.
        uint32_t texel; // 0: no texture
        bool linear;
        bool vertexColors;
        int format;
        // The sums show the slot's make-up: 1 for linear, 4 for vertex colours, 16 for a texture,
        // and 0, 32, 64 or 96 for the format. The 8 appears when a texture has alpha below 255 or
        // is drawn linearly, but not for linear without a texture. The format 0x4444 lands in the
        // same group as FORMAT_8888.
        int slot;
    } cases[] = {
        {0, false, false, FORMAT_8888, 0},
        {0, true, true, FORMAT_8888, 4 + 1},
        {0xFFFFFFFFu, false, false, FORMAT_8888, 16},
        {0xFFFFFFFFu, false, false, FORMAT_888, 32 + 16},
        {0x80FFFFFFu, false, false, FORMAT_8888, 16 + 8},
        {0x00FFFFFFu, false, false, FORMAT_565, 64 + 16 + 8},
        {0xFFFFFFFFu, true, false, FORMAT_8888, 16 + 8 + 1},
        {0xFFFFFFFFu, true, true, FORMAT_555, 96 + 16 + 8 + 4 + 1},
        {0xFFFFFFFFu, false, true, 0x4444, 16 + 4},
    };
    for (const Case& c : cases) {
        RecordedCalls().clear();
        TestTexture texture(2, 2, c.texel);
        Draw(triangle, 3, c.texel != 0 ? &texture : nullptr, Color::White, c.linear, c.vertexColors,
             c.format);
        ASSERT_EQ(Calls().size(), 1u);
        EXPECT_EQ(Calls()[0].slot, c.slot) << std::hex << c.texel << " " << c.format;
        EXPECT_EQ(Calls()[0].hasTexture, c.texel != 0);
    }
}

TEST_F(rasterEntry, VertexColoursAreReadOnlyWhenAsked)
{
    const TriangleVertex triangle[3] = {Vertex(1, 1, 0, 0, 0), Vertex(8, 1, 0, 0, 0x12345678u),
                                        Vertex(1, 8, 0, 0, 0xFFFFFFFFu)};
    Draw(triangle, 3, nullptr, Color::White, false, true);
    ASSERT_EQ(Calls().size(), 1u);
    ExpectRecord(Calls()[0].vertices[0], Expected(triangle[0], 0, 0, true));
    EXPECT_EQ(Calls()[0].vertices[0].a, 0); // colour 0 is transparent black
    EXPECT_EQ(Calls()[0].vertices[1].r, 0x34 << 16);

    RecordedCalls().clear();
    // The same coloured vertices with the flag off must leave the channels at 0 and the slot
    // without its vertex colour bit.
    Draw(triangle, 3, nullptr, Color::White, false, false);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].slot, 0);
    EXPECT_EQ(Calls()[0].vertices[1].r, 0);
}

TEST_F(rasterEntry, TrianglesWithUnusableCoordinatesAreSkippedAndTheRestDrawn)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The limit, 1048576, is itself accepted. It is far beyond what 16.16 can hold, so such a
    // vertex can only be converted after clipping has brought it to the boundary.
    const float limit = 1 << 20;
    struct Case
    {
        TriangleVertex bad;
        bool drawn;
    } cases[] = {
        {Vertex(nan, 1), false},
        {Vertex(1, -inf), false},
        {Vertex(limit + 1, 1), false},
        {Vertex(limit, 1), true},
        {Vertex(1, -limit - 1), false},
        {Vertex(1, 1, nan, 0), false},
        {Vertex(1, 1, 0, inf), false},
        {Vertex(1, 1, 32767.0f / 2, 0), true},  // u x 2 texels x 65536 just fits
        {Vertex(1, 1, 32768.0f / 2, 0), false}, // 2^31 does not
        {Vertex(1, 1, -32768.0f / 2, 0), true}, // -2^31 does
        {Vertex(1, 1, 0, -16384.5f), false},
    };
    for (const Case& c : cases) {
        RecordedCalls().clear();
        // The first triangle holds the bad vertex; the strip's second one does not.
        const TriangleVertex strip[4] = {c.bad, Vertex(8, 1), Vertex(1, 8), Vertex(8, 8)};
        TestTexture texture(2, 2, 0xFFFFFFFFu);
        Draw(strip, 4, &texture);
        // The second triangle alone gives one call, so more than one means the first was drawn
        // too. The count is not fixed at two because the vertex at the limit is clipped into a
        // polygon that needs two calls itself.
        EXPECT_EQ(Calls().size() > 1, c.drawn) << c.bad.mX << " " << c.bad.mU;
        EXPECT_GE(Calls().size(), 1u);
    }
    // Without a texture, u and v are not read.
    RecordedCalls().clear();
    const TriangleVertex untextured[3] = {Vertex(1, 1, nan, inf), Vertex(8, 1), Vertex(1, 8)};
    Draw(untextured, 3, nullptr, Color::White, false, true);
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(rasterEntry, TheTextureIsReadOnlyWhenSomethingSurvivesTheClip)
{
    const TriangleVertex outside[3] = {Vertex(20, 1), Vertex(28, 1), Vertex(20, 8)};
    TestTexture texture(2, 2, 0xFFFFFFFFu);
    Draw(outside, 3, &texture);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(texture.mGetBitsCalls, 0);
    // The recompute comes before clipping, so it happens even when every triangle falls outside.
    EXPECT_EQ(texture.mRecomputeCalls, 1);
}

TEST_F(rasterEntry, ClippedPolygonsStayInsideTheClipWhateverTheRounding)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-300.0f, 300.0f);
    // The rectangle is given as position and size, so its far edges are x = 3 + 17 = 20 and y = 5
    // + 11 = 16, both allowed below.
    const Rect clip(3, 5, 17, 11);
    for (int trial = 0; trial < 3000; ++trial) {
        RecordedCalls().clear();
        const TriangleVertex triangle[3] = {Vertex(coordinate(random), coordinate(random)),
                                            Vertex(coordinate(random), coordinate(random)),
                                            Vertex(coordinate(random), coordinate(random))};
        Draw(triangle, 3, nullptr, Color::White, false, true, FORMAT_8888, clip);
        // A triangle that misses the clip leaves no calls, and its trial passes without a check.
        for (const FillerCall& call : Calls()) {
            for (const FillVertex& record : call.vertices) {
                ASSERT_GE(record.x, Fx(3));
                ASSERT_LE(record.x, Fx(20));
                ASSERT_GE(record.y, Fx(5));
                ASSERT_LE(record.y, Fx(16));
            }
        }
    }
}

TEST(rasterClip, StagesRunLeftRightTopBottomAndCrossingsComeFromTheOutsideVertex)
{
    ClipScratch scratch;
    ClipPolygon polygon;
    // Inside on every side: unchanged, no crossing made.
    const TriangleVertex a = Vertex(1, 1), b = Vertex(9, 1), c = Vertex(1, 9);
    ASSERT_EQ(ClipTriangle(a, b, c, polygon, 0, 10, 0, 10, scratch), 3);
    // The polygon holds pointers to the caller's vertices, not copies, so they must outlive it.
    // Only crossings take entries in the pool.
    EXPECT_EQ(polygon.mVertices[0], &a);
    EXPECT_EQ(polygon.mVertices[1], &b);
    EXPECT_EQ(polygon.mVertices[2], &c);
    EXPECT_EQ(scratch.mPool.mCount, 0);

    // Wholly outside one side: nothing.
    const TriangleVertex far1 = Vertex(11, 1), far2 = Vertex(19, 1), far3 = Vertex(11, 9);
    EXPECT_EQ(ClipTriangle(far1, far2, far3, polygon, 0, 10, 0, 10, scratch), 0);
    EXPECT_EQ(polygon.mCount, 0);

    // Each edge cutting off one corner of the square gives the most vertices.
    const TriangleVertex big1 = Vertex(5, -2), big2 = Vertex(31, 24),
                         big3 = Vertex(-11 / 3.0f, 20 / 3.0f);
    // Three corners are cut and (10, 10) remains: (3,0), (7,0), (10,3), (10,10), (3,10), (0,8.5),
    // (0,3). A convex polygon gains at most one vertex per side, so 3 + 4 = 7 is the most
    // possible.
    EXPECT_EQ(ClipTriangle(big1, big2, big3, polygon, 0, 10, 0, 10, scratch), 7);
    // Each of the four stages makes at most two crossings, hence the bound of 8.
    EXPECT_LE(scratch.mPool.mCount, 8);

    // Both triangles of an edge crossing the boundary get bit-identical crossings.
    const TriangleVertex out = Vertex(-3.3f, 2.7f, 0.1f, 0.2f, 0xFF102030u);
    const TriangleVertex in = Vertex(7.9f, 6.1f, 0.7f, 0.9f, 0x40FFEEDDu);
    ClipVertexPool pool1, pool2;
    // The outside vertex goes first. Fixing that direction makes the rounding the same whichever
    // triangle the edge is reached from.
    const TriangleVertex& x1 = InterpolateAtX(out, in, 0.0f, pool1);
    const TriangleVertex& x2 = InterpolateAtX(out, in, 0.0f, pool2);
    EXPECT_EQ(x1.mX, x2.mX);
    EXPECT_EQ(x1.mY, x2.mY);
    EXPECT_EQ(x1.mColor, x2.mColor);
    EXPECT_EQ(pool1.mCount, 1);
    // x is recomputed from t in double and stored as float.
    const float t = static_cast<float>((0.0 - double{out.mX}) / (double{in.mX} - out.mX));
    // As x is computed and not set to the boundary, rounding may leave it slightly off 0.
    EXPECT_EQ(x1.mX, static_cast<float>(double{out.mX} + double{t} * (double{in.mX} - out.mX)));
    EXPECT_EQ(x1.mU, static_cast<float>(double{out.mU} + double{t} * (double{in.mU} - out.mU)));
    // Colours: the integer difference times t plus the outside value, truncated.
    const uint32_t alpha = static_cast<uint32_t>((0x40 - 0xFF) * double{t} + 0xFF);
    // Here t is about 0.2946, so alpha is 255 - 191 * 0.2946 = 198.7, cut to 198. The difference
    // has to be signed, as it is negative when the inside value is smaller.
    EXPECT_EQ(x1.mColor >> 24, alpha);
}
