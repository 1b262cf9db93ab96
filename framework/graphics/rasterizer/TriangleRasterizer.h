#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/TriangleVertex.h"
#include "framework/graphics/rasterizer/FillRecords.h"
#include "framework/graphics/rasterizer/FillerTable.h"
#include "framework/graphics/rasterizer/RasterTexture.h"

// The software triangle rasterizer's entry: it walks vertices as a triangle strip, clips each
// triangle against the clip rectangle as a polygon, converts the polygon to 16.16 fixed point
// and hands it, as a fan, to the span filler of its pixel format and drawing flags.
//
// Every call keeps its scratch on its own stack, so threads may draw at the same time into
// targets of their own.
namespace Kite::TriangleRasterizer {

inline constexpr int kPolygonCapacity = 64;

// An ordered, closed polygon (the last vertex joins the first).
struct ClipPolygon
{
    const TriangleVertex* mVertices[kPolygonCapacity];
    int mCount = 0;
};

// The intersection vertices made while clipping one triangle (at most two per side).
struct ClipVertexPool
{
    TriangleVertex mSlots[kPolygonCapacity];
    int mCount = 0;
};

// The scratch of clipping one triangle.
struct ClipScratch
{
    ClipVertexPool mPool;
    ClipPolygon mStage;
};

// Where a draw goes: pixel (0, 0), the length of a row in bytes, the format code (FillRecords.h).
struct RasterTarget
{
    void* mBits = nullptr;
    int mPitch = 0;
    int mFormat = FORMAT_8888;
};

// Draws `vertexCount` vertices as a strip (a single triangle is a strip of 3).
//  - `clipRect` must lie inside the target: only pixels inside it are written, with columns
//    clipRect.x to clipRect.x + width - 1 and rows alike.
//  - `tint` scales the drawing; opaque white means none.
//  - `texture` may be null for untextured drawing; its alpha flags are brought up to date first,
//    and a translucent texture (or `linearBlend`) blends.
//  - `linearBlend` samples bilinearly; `vertexColors` interpolates the vertex colours (a
//    colour 0 is then transparent black), otherwise they are ignored.
// A triangle with a coordinate that is not finite, |x| or |y| above 2^20, or a texel position
// that does not fit 16.16 is skipped. `fillers` is the built-in table outside tests.
void DrawStrip(const Rect& clipRect, const Color& tint, const TriangleVertex* vertices,
               int vertexCount, RasterTexture* texture, const RasterTarget& target,
               bool linearBlend, bool vertexColors, const FillerTable& fillers = gFillerTable);

// Clips a triangle to [left, right] x [top, bottom] (a vertex on a boundary is inside) against
// the left, right, top and bottom boundaries in turn. Returns the polygon's vertex count: 0,
// or 3 to 7. Intersection vertices live in `scratch`.
int ClipTriangle(const TriangleVertex& a, const TriangleVertex& b, const TriangleVertex& c,
                 ClipPolygon& output, float left, float right, float top, float bottom,
                 ClipScratch& scratch);

// One Sutherland-Hodgman stage each; they return the output's vertex count.
int ClipLeft(const ClipPolygon& input, ClipPolygon& output, float boundary, ClipVertexPool& pool);
int ClipRight(const ClipPolygon& input, ClipPolygon& output, float boundary, ClipVertexPool& pool);
int ClipTop(const ClipPolygon& input, ClipPolygon& output, float boundary, ClipVertexPool& pool);
int ClipBottom(const ClipPolygon& input, ClipPolygon& output, float boundary, ClipVertexPool& pool);

// The crossing of the edge from `outside` toward `inside` with the vertical line x = boundary
// (or the horizontal line y = boundary), placed in the pool's next slot. Position and texture
// coordinates come from the same parameter t, colours by channel, truncated. Running from the
// outside vertex always, an edge shared by two triangles gives both the same vertex.
const TriangleVertex& InterpolateAtX(const TriangleVertex& outside, const TriangleVertex& inside,
                                     float boundary, ClipVertexPool& pool);
const TriangleVertex& InterpolateAtY(const TriangleVertex& outside, const TriangleVertex& inside,
                                     float boundary, ClipVertexPool& pool);

} // namespace Kite::TriangleRasterizer
