/*
 * Clips a polygon against one boundary at a time by walking its edges and appending what survives.
 * The polygon functions supply the edge order, and the edge functions supply the inside test.
 * Output is never cleared here, and it must be a different list from the input, because appending
 * can move the storage being read.
 */
#include "framework/graphics/d3d/PolygonClip.h"

namespace Kite {

namespace {

// One edge from `previous` to `current`: both inside, the current vertex; leaving, the
// crossing; entering, the crossing and then the current vertex; both outside, nothing.
template <typename Inside>
void ClipEdge(int axis, float limit, const D3DVertex& previous, const D3DVertex& current,
              D3DVertexList& output, Inside inside)
{
    const float from = D3DVertexList::GetCoord(previous, axis);
    const float to = D3DVertexList::GetCoord(current, axis);
    const bool previousIn = inside(from);
    const bool currentIn = inside(to);
    // The division is never by zero, as the two ends lie on different sides. From 4 to 16 with
    // limit 10, t is 0.5.
    if (previousIn != currentIn)
        output.Append(D3DVertexList::Interpolate(previous, current, (limit - from) / (to - from)));
    if (currentIn)
        output.Append(current);
}

template <typename EdgeStep>
void ClipPolygon(const D3DVertexList& input, int axis, float limit, D3DVertexList& output,
                 EdgeStep step)
{
    const int count = input.size();
    if (count < 2)
        return;
    // The closing edge goes first, so the output keeps the input's winding order.
    step(axis, limit, input[count - 1], input[0], output);
    for (int i = 0; i + 1 < count; ++i)
        step(axis, limit, input[i], input[i + 1], output);
}

} // namespace

void ClipEdgeToMin(int axis, float limit, const D3DVertex& previous, const D3DVertex& current,
                   D3DVertexList& output)
{
    ClipEdge(axis, limit, previous, current, output, [limit](float c) { return c >= limit; });
}

void ClipEdgeToMax(int axis, float limit, const D3DVertex& previous, const D3DVertex& current,
                   D3DVertexList& output)
{
    // A vertex exactly on the limit counts as outside, yet an edge reaching it from inside still
    // yields a crossing there, with t = 1.
    ClipEdge(axis, limit, previous, current, output, [limit](float c) { return c < limit; });
}

void ClipPolygonToMin(const D3DVertexList& input, int axis, float limit, D3DVertexList& output)
{
    ClipPolygon(input, axis, limit, output, ClipEdgeToMin);
}

void ClipPolygonToMax(const D3DVertexList& input, int axis, float limit, D3DVertexList& output)
{
    ClipPolygon(input, axis, limit, output, ClipEdgeToMax);
}

} // namespace Kite
