#pragma once

#include "framework/graphics/d3d/D3DVertexList.h"

namespace Kite {

// Sutherland-Hodgman steps against one boundary, used to clip polygons to a rectangle (x, y) or
// to the texture (u, v). The axis is one of D3DVertexList::Axis; the kept vertices and crossings
// are appended to `output`.

// Keeps the side where the coordinate is at least `limit` (a vertex on the limit is inside).
void ClipPolygonToMin(const D3DVertexList& input, int axis, float limit, D3DVertexList& output);
void ClipEdgeToMin(int axis, float limit, const D3DVertex& previous, const D3DVertex& current,
                   D3DVertexList& output);

// Keeps the side where the coordinate is below `limit` (a vertex on the limit is outside).
void ClipPolygonToMax(const D3DVertexList& input, int axis, float limit, D3DVertexList& output);
void ClipEdgeToMax(int axis, float limit, const D3DVertex& previous, const D3DVertex& current,
                   D3DVertexList& output);

} // namespace Kite
