/*
 * Checks how a polygon is cut along one axis at a lower or upper limit, and how the vertex list
 * under it grows and interpolates. The clip tests build a list, cut it into an output list and
 * check the count and order of what comes out. Edges are walked from the closing one onwards, so
 * an entering crossing stands before the vertex it leads to. The last test works on the list
 * alone.
 */
#include "framework/graphics/d3d/PolygonClip.h"
#include "framework/graphics/d3d/D3DVertexList.h"

#include <gtest/gtest.h>

namespace {

using namespace Kite;

// Leaves sz and specular as D3DVertex makes them, so a test that checks those sets them itself.
D3DVertex Vertex(float x, float y, uint32_t color = 0xFFFFFFFF, float u = 0, float v = 0)
{
    D3DVertex vertex;
    vertex.sx = x;
    vertex.sy = y;
    vertex.color = color;
    vertex.tu = u;
    vertex.tv = v;
    return vertex;
}

D3DVertexList List(std::initializer_list<D3DVertex> vertices)
{
    D3DVertexList list;
    for (const D3DVertex& v : vertices)
        list.Append(v);
    return list;
}

TEST(PolygonClip, TrianglesWhollyInsideOrOutside)
{
    const D3DVertexList triangle = List({Vertex(1, 1), Vertex(5, 1), Vertex(3, 4)});
    D3DVertexList out;
    ClipPolygonToMin(triangle, D3DVertexList::AXIS_X, 0, out);
    ASSERT_EQ(out.size(), 3);
    // The closing edge comes first, so vertex 0 is output first.
    EXPECT_EQ(out[0].sx, 1);
    EXPECT_EQ(out[1].sx, 5);
    EXPECT_EQ(out[2].sx, 3);

    out.clear();
    ClipPolygonToMin(triangle, D3DVertexList::AXIS_X, 10, out);
    EXPECT_EQ(out.size(), 0);
    out.clear();
    // The smallest y in the triangle is 1 and the upper limit keeps only y < 1, so nothing
    // remains. The lower limit keeps y >= 1, so a vertex on a shared limit belongs to one side
    // only.
    ClipPolygonToMax(triangle, D3DVertexList::AXIS_Y, 1, out);
    EXPECT_EQ(out.size(), 0) << "a vertex on the maximum limit is outside";
    out.clear();
    ClipPolygonToMin(triangle, D3DVertexList::AXIS_Y, 1, out);
    EXPECT_EQ(out.size(), 3) << "a vertex on the minimum limit is inside";
    out.clear();
    ClipPolygonToMin(List({Vertex(-1, 0)}), D3DVertexList::AXIS_X, 0, out);
    EXPECT_EQ(out.size(), 0);
}

TEST(PolygonClip, CrossingsAreInterpolated)
{
    // A square from x 0 to 4 cut at x = 1: its left part goes, two crossings come in.
    const D3DVertexList square =
        List({Vertex(0, 0, 0xFF000000, 0, 0), Vertex(4, 0, 0xFF000000, 1, 0),
              Vertex(4, 4, 0xFFFFFFFF, 1, 1), Vertex(0, 4, 0xFFFFFFFF, 0, 1)});
    D3DVertexList out;
    ClipPolygonToMin(square, D3DVertexList::AXIS_X, 1, out);
    ASSERT_EQ(out.size(), 4);
    // Edge (0,4) -> (0,0): both outside. (0,0) -> (4,0): entering.
    EXPECT_FLOAT_EQ(out[0].sx, 1);
    EXPECT_FLOAT_EQ(out[0].sy, 0);
    EXPECT_FLOAT_EQ(out[0].tu, 0.25f);
    EXPECT_EQ(out[1].sx, 4);
    EXPECT_EQ(out[2].sx, 4);
    EXPECT_FLOAT_EQ(out[3].sx, 1);
    EXPECT_FLOAT_EQ(out[3].sy, 4);

    // The same cut on u, and against the maximum side on y with colour rounding.
    out.clear();
    // v falls from 1 to 0 along the closing edge, so its crossing is out[0]. Vertices 0 and 1
    // follow, and the edge (4,0) -> (4,4) leaves at out[3]. Both crossings lie halfway, at y = 2.
    ClipPolygonToMax(square, D3DVertexList::AXIS_V, 0.5f, out);
    ASSERT_EQ(out.size(), 4);
    for (int i : {0, 3}) {
        EXPECT_FLOAT_EQ(out[i].sy, 2);
        EXPECT_EQ(out[i].color, 0xFF808080u) << "127.5 rounds to 128";
    }
    EXPECT_EQ(out[1].sy, 0);
    EXPECT_EQ(out[2].sy, 0);
}

TEST(D3DVertexList, GrowthAndInterpolation)
{
    D3DVertexList list;
    EXPECT_EQ(list.capacity(), 100);
    for (int i = 0; i < 100; ++i)
        list.Append(Vertex(static_cast<float>(i), 0));
    EXPECT_EQ(list.capacity(), 100);
    // The list is full and the new element comes from the list itself, so its value must survive
    // the growth.
    list.Append(list[99]);
    EXPECT_EQ(list.capacity(), 200);
    EXPECT_EQ(list.size(), 101);
    EXPECT_EQ(list[100].sx, 99);
    // reserve gives exactly the 250 asked for, not the next doubling to 400.
    list.reserve(250);
    EXPECT_EQ(list.capacity(), 250);
    EXPECT_EQ(list[50].sx, 50);
    const D3DVertexList copy(list);
    EXPECT_EQ(copy.size(), 101);
    EXPECT_EQ(copy[100].sx, 99);

    D3DVertex a = Vertex(0, 0, 0x10203040, 0, 0);
    a.sz = 0.5f;
    a.specular = 7;
    const D3DVertex b = Vertex(10, 20, 0x10203040, 1, 2);
    const D3DVertex same = D3DVertexList::Interpolate(a, b, 0.25f);
    EXPECT_FLOAT_EQ(same.sx, 2.5f);
    EXPECT_FLOAT_EQ(same.sy, 5);
    EXPECT_FLOAT_EQ(same.tu, 0.25f);
    EXPECT_FLOAT_EQ(same.tv, 0.5f);
    EXPECT_EQ(same.color, 0x10203040u);
    EXPECT_EQ(same.sz, 0.5f);
    EXPECT_EQ(same.specular, 7u);
    // Each channel lands halfway: 0x10 and 0x20 give 0x18, 0x20 and 0x40 give 0x30, alpha
    // included.
    const D3DVertex mixed = D3DVertexList::Interpolate(a, Vertex(0, 0, 0x20406080), 0.5f);
    EXPECT_EQ(mixed.color, 0x18304860u);
    EXPECT_EQ(D3DVertexList::GetCoord(b, D3DVertexList::AXIS_V), 2);
    EXPECT_EQ(D3DVertexList::GetCoord(b, 7), 0);
}

} // namespace
