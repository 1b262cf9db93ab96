// Which pixels a triangle covers: sample points at whole pixel positions, left and top edges in,
// right and bottom edges out, shared edges drawn once; and whole draws through the entry.

#include "tests/framework/graphics/rasterizer/RasterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>

using namespace RasterTest;
using Kite::Color;
using Kite::Rect;
using Kite::TriangleVertex;

namespace {

constexpr uint32_t kWhiteOpaque = 0xFFFFFFFFu;

// Draws a strip with opaque white vertex colours into a cleared target and returns which
// pixels were written.
std::vector<int> Coverage(int width, int height, const std::vector<TriangleVertex>& strip,
                          const Rect& clip)
{
    TestTarget<uint32_t> target(width, height, 0);
    DrawStrip(clip, Color::White, strip.data(), int(strip.size()), nullptr,
              target.Target(FORMAT_8888), false, true);
    std::vector<int> written(size_t(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            written[size_t(y) * width + x] = target.At(x, y) != 0 ? 1 : 0;
        }
    }
    // Nothing in the row padding.
    for (int y = 0; y < height; ++y) {
        for (int x = width; x < target.mRowLength; ++x) {
            EXPECT_EQ(target.At(x, y), 0u);
        }
    }
    return written;
}

std::vector<int> Coverage(int width, int height, const std::vector<TriangleVertex>& strip)
{
    return Coverage(width, height, strip, Rect(0, 0, width, height));
}

int Count(const std::vector<int>& written)
{
    int n = 0;
    for (int w : written) {
        n += w;
    }
    return n;
}

TriangleVertex White(float x, float y)
{
    return Vertex(x, y, 0, 0, kWhiteOpaque);
}

} // namespace

TEST(rasterCoverage, LeftAndTopEdgesAreDrawnRightAndBottomEdgesAreNot)
{
    // The rectangle from (2, 3) to (6, 8) as a strip of two triangles.
    const auto written = Coverage(10, 10, {White(2, 3), White(6, 3), White(2, 8), White(6, 8)});
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(written[y * 10 + x], x >= 2 && x < 6 && y >= 3 && y < 8 ? 1 : 0)
                << x << "," << y;
        }
    }
}

TEST(rasterCoverage, RowsAreDrawnByTheCeilingsOfTheirEnds)
{
    struct Case
    {
        float top, bottom;
        int rows;
    } cases[] = {
        {10.2f, 10.9f, 0}, {1.25f, 1.75f, 0}, {1.0f, 1.5f, 1}, {1.0f, 2.0f, 1}, {0.5f, 3.0f, 2}};
    for (const Case& c : cases) {
        const auto written =
            Coverage(20, 20, {White(1, c.top), White(15, c.top), White(1, c.bottom)});
        int rows = 0;
        for (int y = 0; y < 20; ++y) {
            int inRow = 0;
            for (int x = 0; x < 20; ++x) {
                inRow += written[y * 20 + x];
            }
            rows += inRow > 0 ? 1 : 0;
        }
        EXPECT_EQ(rows, c.rows) << c.top << " to " << c.bottom;
    }
}

TEST(rasterCoverage, ColumnsFromTheLeftEdgeUpToButNotIncludingTheRightEdge)
{
    // A row whose edges lie exactly at 3.0 and 7.0 draws 3 to 6; the neighbour to the right,
    // whose left edge is that same edge, draws 7.
    auto left = Coverage(12, 4, {White(3, 0), White(7, 0), White(3, 4), White(7, 4)});
    auto right = Coverage(12, 4, {White(7, 0), White(9, 0), White(7, 4), White(9, 4)});
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(left[x], x >= 3 && x < 7 ? 1 : 0) << x;
        EXPECT_EQ(right[x], x >= 7 && x < 9 ? 1 : 0) << x;
    }
    // Edges between the same two columns draw nothing on that row.
    EXPECT_EQ(Count(Coverage(12, 4, {White(3.2f, 0), White(3.9f, 0), White(3.2f, 1)})), 0);
}

TEST(rasterCoverage, AMiddleVertexOnTheLongEdgeDrawsNothing)
{
    EXPECT_EQ(Count(Coverage(10, 10, {White(1, 1), White(4, 4), White(7, 7)})), 0);
    EXPECT_EQ(Count(Coverage(10, 10, {White(1, 1), White(4, 1), White(7, 1)})), 0);
}

// Untextured triangles sharing edges (gouraud fillers) draw each pixel once.
TEST(rasterCoverage, TrianglesSharingEdgesDrawEachPixelOnce)
{
    ExpectFansDrawEachPixelOnce<uint32_t>(FORMAT_8888, nullptr, 11, 200);
}

// A vertex x a few 1/65536 above a whole column: the walked shared edge may pass just below
// that column, and the column then belongs to the triangle on its right even though the
// triangle's own corners all lie right of it.
TEST(rasterCoverage, AColumnJustLeftOfASharedEdgeNearAWholeNumberIsDrawnOnce)
{
    auto at = [](int32_t x, int32_t y) { return White(x / 65536.0f, y / 65536.0f); };
    const std::vector<TriangleVertex> strip = {at(0x140001, 0x12477A), at(0x1E0002, 0x57540),
                                               at(0x1E0001, 0x2D7542), at(0x2A0001, 0x12477A)};
    const auto written = Coverage(48, 48, strip);
    for (int y = 7; y < 45; ++y) {
        EXPECT_EQ(written[y * 48 + 30], 1) << "30," << y;
    }
    ExpectTrianglesDrawEachPixelOnce<uint32_t>(
        FORMAT_8888, {nullptr, false, true},
        {{strip[0], strip[1], strip[2]}, {strip[1], strip[2], strip[3]}}, 48, "strip");
}

// Pairs of triangles sharing an edge, every corner's x a few 1/65536 above a whole column (a
// region random coordinates almost never reach), through every filler kind and format.
TEST(rasterCoverage, SharedEdgesNearWholeColumnsAreDrawnOnceByEveryFiller)
{
    TestTexture texture(2, 2, 0xFFFFFFFFu);
    // Untextured triangles draw through their vertex colours (the tint alone draws nothing).
    const DrawKind kinds[] = {{nullptr, false, true},
                              {&texture, false, false},
                              {&texture, false, true},
                              {&texture, true, false},
                              {&texture, true, true}};
    std::mt19937 random(45);
    std::uniform_int_distribution<int> units(0, 8);
    std::uniform_int_distribution<int> fraction(0, 0xFFFF);
    auto column = [&](int whole) { return float((whole << 16) + units(random)) / 65536.0f; };
    auto row = [&](int whole) { return float((whole << 16) + fraction(random)) / 65536.0f; };
    std::uniform_int_distribution<int> wholes(12, 36);
    std::uniform_int_distribution<int> aside(2, 10);
    std::uniform_int_distribution<int> upper(1, 12);
    std::uniform_int_distribution<int> lower(30, 45);
    std::uniform_int_distribution<int> between(14, 28); // below the top corner, above the bottom
    for (int trial = 0; trial < 60; ++trial) {
        const int topColumn = wholes(random);
        const int bottomColumn = trial % 3 == 0 ? topColumn : wholes(random);
        const TriangleVertex top = Vertex(column(topColumn), row(upper(random)), 0.5f, 0.5f);
        const TriangleVertex bottom = Vertex(column(bottomColumn), row(lower(random)), 0.5f, 0.5f);
        const int leftmost = std::min(topColumn, bottomColumn);
        const int rightmost = std::max(topColumn, bottomColumn);
        const TriangleVertex left =
            Vertex(column(leftmost - aside(random)), row(between(random)), 0.5f, 0.5f);
        const TriangleVertex right =
            Vertex(column(rightmost + aside(random)), row(between(random)), 0.5f, 0.5f);
        const std::vector<std::array<TriangleVertex, 3>> pair = {{left, top, bottom},
                                                                 {top, bottom, right}};
        for (const DrawKind& kind : kinds) {
            const std::string what =
                "trial " + std::to_string(trial) + " kind " + std::to_string(&kind - kinds);
            ExpectTrianglesDrawEachPixelOnce<uint32_t>(FORMAT_8888, kind, pair, 48, what);
            ExpectTrianglesDrawEachPixelOnce<uint32_t>(FORMAT_888, kind, pair, 48, what);
            ExpectTrianglesDrawEachPixelOnce<uint16_t>(FORMAT_565, kind, pair, 48, what);
            ExpectTrianglesDrawEachPixelOnce<uint16_t>(FORMAT_555, kind, pair, 48, what);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST(rasterCoverage, AnIdentityTransformedBlitReproducesAnOpaqueImage)
{
    // The hand-over of a transformed blit: the source rectangle's corners centred on the
    // origin, moved to the position and by -0.5, texture coordinates 0 to 1.
    const int w = 13;
    const int h = 9;
    std::vector<uint32_t> texels(w * h);
    for (int i = 0; i < w * h; ++i) {
        texels[i] = 0xFF000000u | uint32_t(i * 0x010203 + 0x405060);
    }
    TestTexture texture(w, h, texels);
    const float x = w / 2.0f;
    const float y = h / 2.0f;
    const TriangleVertex corners[4] = {
        Vertex(x - w / 2.0f - 0.5f, y - h / 2.0f - 0.5f, 0, 0),
        Vertex(x + w / 2.0f - 0.5f, y - h / 2.0f - 0.5f, 1, 0),
        Vertex(x - w / 2.0f - 0.5f, y + h / 2.0f - 0.5f, 0, 1),
        Vertex(x + w / 2.0f - 0.5f, y + h / 2.0f - 0.5f, 1, 1),
    };
    TestTarget<uint32_t> target(w, h, 0x12345678u);
    DrawStrip(Rect(0, 0, w, h), Color::White, corners, 4, &texture, target.Target(FORMAT_8888),
              false, false);
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            EXPECT_EQ(target.At(column, row), texels[row * w + column]) << column << "," << row;
        }
    }
}

TEST(rasterCoverage, TwoThreadsDrawingAtOnceGiveTheSamePixelsAsOneAfterTheOther)
{
    const int size = 96;
    std::vector<uint32_t> texels(32 * 32);
    for (size_t i = 0; i < texels.size(); ++i) {
        texels[i] = uint32_t(i * 2654435761u);
    }
    auto draw = [&](TestTarget<uint32_t>& target, unsigned seed) {
        TestTexture texture(32, 32, texels);
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> coordinate(-20.0f, size + 20.0f);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < 300; ++i) {
            const TriangleVertex triangle[3] = {
                Vertex(coordinate(random), coordinate(random), unit(random), unit(random),
                       uint32_t(random())),
                Vertex(coordinate(random), coordinate(random), unit(random), unit(random),
                       uint32_t(random())),
                Vertex(coordinate(random), coordinate(random), unit(random), unit(random),
                       uint32_t(random()))};
            DrawStrip(Rect(5, 7, size - 11, size - 13), Color(200, 180, 255, 230), triangle, 3,
                      &texture, target.Target(FORMAT_8888), i % 2 == 0, i % 3 == 0);
        }
    };
    TestTarget<uint32_t> sequential1(size, size, 0x80808080u), sequential2(size, size, 0);
    draw(sequential1, 1);
    draw(sequential2, 2);
    TestTarget<uint32_t> parallel1(size, size, 0x80808080u), parallel2(size, size, 0);
    std::thread first([&] { draw(parallel1, 1); });
    std::thread second([&] { draw(parallel2, 2); });
    first.join();
    second.join();
    EXPECT_EQ(parallel1.mPixels, sequential1.mPixels);
    EXPECT_EQ(parallel2.mPixels, sequential2.mPixels);
}
