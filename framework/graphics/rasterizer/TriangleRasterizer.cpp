#include "framework/graphics/rasterizer/TriangleRasterizer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Kite::TriangleRasterizer {

namespace {

// Coordinates beyond this many pixels are rejected before clipping, where they would lose all
// precision (and, converted to 16.16, not fit).
constexpr double kCoordinateLimit = 1 << 20;

// value * 65536 truncated toward zero, when it fits a signed 32-bit integer. The product is
// exact in double for every float value.
bool ToFixed(double value, int32_t& result)
{
    const double scaled = value * 65536.0;
    if (!(scaled > -2147483649.0 && scaled < 2147483648.0)) {
        return false; // also NaN and infinities
    }
    result = static_cast<int32_t>(scaled);
    return true;
}

struct TexelScale
{
    bool textured = false;
    int width = 0;
    int height = 0;
};

bool IsDrawable(const TriangleVertex& vertex, const TexelScale& texels)
{
    if (!(std::fabs(vertex.mX) <= kCoordinateLimit && std::fabs(vertex.mY) <= kCoordinateLimit)) {
        return false;
    }
    int32_t unused = 0;
    return !texels.textured || (ToFixed(double{vertex.mU} * texels.width, unused) &&
                                ToFixed(double{vertex.mV} * texels.height, unused));
}

void AddVertex(ClipPolygon& polygon, const TriangleVertex& vertex)
{
    assert(polygon.mCount < kPolygonCapacity);
    if (polygon.mCount < kPolygonCapacity) {
        polygon.mVertices[polygon.mCount++] = &vertex;
    }
}

uint32_t InterpolateColor(uint32_t outside, uint32_t inside, float t)
{
    uint32_t color = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int from = static_cast<int>((outside >> shift) & 0xFF);
        const int to = static_cast<int>((inside >> shift) & 0xFF);
        const int channel = static_cast<int>((to - from) * double{t} + from);
        color |= (static_cast<uint32_t>(channel) & 0xFF) << shift;
    }
    return color;
}

// The crossing at parameter t = (boundary - outside) / (inside - outside) along the axis given
// by `coordinate`; t and every value are computed in double and stored as float.
const TriangleVertex& Interpolate(const TriangleVertex& outside, const TriangleVertex& inside,
                                  float boundary, float TriangleVertex::*coordinate,
                                  ClipVertexPool& pool)
{
    const double from = outside.*coordinate;
    const float t = static_cast<float>((double{boundary} - from) / (inside.*coordinate - from));
    auto lerp = [t](float a, float b) {
        return static_cast<float>(double{a} + double{t} * (double{b} - double{a}));
    };
    assert(pool.mCount < kPolygonCapacity);
    TriangleVertex& vertex = pool.mSlots[std::min(pool.mCount, kPolygonCapacity - 1)];
    pool.mCount = std::min(pool.mCount + 1, kPolygonCapacity);
    vertex.mX = lerp(outside.mX, inside.mX);
    vertex.mY = lerp(outside.mY, inside.mY);
    vertex.mU = lerp(outside.mU, inside.mU);
    vertex.mV = lerp(outside.mV, inside.mV);
    vertex.mColor = InterpolateColor(outside.mColor, inside.mColor, t);
    return vertex;
}

// One Sutherland-Hodgman stage against the line where `coordinate` equals `boundary`: keeps
// the side above it (`keepAbove`) or below it, a vertex on the line included, and adds the
// crossing of every edge that passes the line, computed from its outside end.
int ClipStage(const ClipPolygon& input, ClipPolygon& output, float boundary,
              float TriangleVertex::*coordinate, bool keepAbove, ClipVertexPool& pool)
{
    auto inside = [&](const TriangleVertex& v) {
        return keepAbove ? v.*coordinate >= boundary : v.*coordinate <= boundary;
    };
    output.mCount = 0;
    for (int i = 0; i < input.mCount; ++i) {
        const TriangleVertex& current = *input.mVertices[i];
        const TriangleVertex& next = *input.mVertices[(i + 1) % input.mCount];
        const bool currentInside = inside(current);
        const bool nextInside = inside(next);
        if (currentInside) {
            AddVertex(output, current);
        }
        if (currentInside && !nextInside) {
            AddVertex(output, Interpolate(next, current, boundary, coordinate, pool));
        } else if (!currentInside && nextInside) {
            AddVertex(output, Interpolate(current, next, boundary, coordinate, pool));
        }
    }
    return output.mCount;
}

// What every triangle of one call shares.
struct DrawContext
{
    float left;
    float right;
    float top;
    float bottom;
    TexelScale texels;
    bool vertexColors;
};

// Converts the clipped polygon to 16.16 records. Each vertex is first pulled into the clip
// boundaries: a crossing recomputed from t can land a little past its boundary, and a later
// stage can move an earlier stage's crossing, which with exclusive right and bottom edges would
// draw the column or row beyond the clip. Fails when a value does not fit 16.16.
bool ToRecords(const ClipPolygon& polygon, const DrawContext& context, FillVertex* records)
{
    for (int k = 0; k < polygon.mCount; ++k) {
        const TriangleVertex& vertex = *polygon.mVertices[k];
        FillVertex& record = records[k];
        record = FillVertex{};
        if (!ToFixed(std::clamp(vertex.mX, context.left, context.right), record.x) ||
            !ToFixed(std::clamp(vertex.mY, context.top, context.bottom), record.y)) {
            return false;
        }
        if (context.texels.textured &&
            (!ToFixed(double{vertex.mU} * context.texels.width, record.u) ||
             !ToFixed(double{vertex.mV} * context.texels.height, record.v))) {
            return false;
        }
        if (context.vertexColors) {
            const uint32_t color = vertex.mColor;
            record.a = static_cast<int32_t>(((color >> 24) & 0xFF) << 16);
            record.r = static_cast<int32_t>(((color >> 16) & 0xFF) << 16);
            record.g = static_cast<int32_t>(((color >> 8) & 0xFF) << 16);
            record.b = static_cast<int32_t>((color & 0xFF) << 16);
        }
    }
    return true;
}

FillTexture ReadTexture(RasterTexture& texture)
{
    const uint32_t* bits = texture.GetBits();
    const int64_t size = int64_t{texture.GetWidth()} * texture.GetHeight();
    if (bits == nullptr || size <= 0) {
        return {nullptr, texture.GetWidth(), 0};
    }
    return {bits, texture.GetWidth(),
            static_cast<int32_t>(std::min<int64_t>(size, std::numeric_limits<int32_t>::max()))};
}

} // namespace

int ClipLeft(const ClipPolygon& input, ClipPolygon& output, float boundary, ClipVertexPool& pool)
{
    return ClipStage(input, output, boundary, &TriangleVertex::mX, true, pool);
}

int ClipRight(const ClipPolygon& input, ClipPolygon& output, float boundary, ClipVertexPool& pool)
{
    return ClipStage(input, output, boundary, &TriangleVertex::mX, false, pool);
}

int ClipTop(const ClipPolygon& input, ClipPolygon& output, float boundary, ClipVertexPool& pool)
{
    return ClipStage(input, output, boundary, &TriangleVertex::mY, true, pool);
}

int ClipBottom(const ClipPolygon& input, ClipPolygon& output, float boundary, ClipVertexPool& pool)
{
    return ClipStage(input, output, boundary, &TriangleVertex::mY, false, pool);
}

const TriangleVertex& InterpolateAtX(const TriangleVertex& outside, const TriangleVertex& inside,
                                     float boundary, ClipVertexPool& pool)
{
    return Interpolate(outside, inside, boundary, &TriangleVertex::mX, pool);
}

const TriangleVertex& InterpolateAtY(const TriangleVertex& outside, const TriangleVertex& inside,
                                     float boundary, ClipVertexPool& pool)
{
    return Interpolate(outside, inside, boundary, &TriangleVertex::mY, pool);
}

int ClipTriangle(const TriangleVertex& a, const TriangleVertex& b, const TriangleVertex& c,
                 ClipPolygon& output, float left, float right, float top, float bottom,
                 ClipScratch& scratch)
{
    ClipVertexPool& pool = scratch.mPool;
    pool.mCount = 0;
    ClipPolygon triangle;
    triangle.mVertices[0] = &a;
    triangle.mVertices[1] = &b;
    triangle.mVertices[2] = &c;
    triangle.mCount = 3;

    output.mCount = 0;
    if (ClipLeft(triangle, scratch.mStage, left, pool) < 3 ||
        ClipRight(scratch.mStage, output, right, pool) < 3 ||
        ClipTop(output, scratch.mStage, top, pool) < 3) {
        output.mCount = 0;
        return 0;
    }
    return ClipBottom(scratch.mStage, output, bottom, pool);
}

void DrawStrip(const Rect& clipRect, const Color& tint, const TriangleVertex* vertices,
               int vertexCount, RasterTexture* texture, const RasterTarget& target,
               bool linearBlend, bool vertexColors, const FillerTable& fillers)
{
    DrawContext context{};
    context.left = static_cast<float>(clipRect.mX);
    context.top = static_cast<float>(clipRect.mY);
    // Exclusive right and bottom boundaries: the fillers cover up to but not including them,
    // which reaches the clip's last column and row.
    context.right = static_cast<float>(int64_t{clipRect.mX} + clipRect.mWidth);
    context.bottom = static_cast<float>(int64_t{clipRect.mY} + clipRect.mHeight);
    context.vertexColors = vertexColors;

    const FillColor fillColor{tint.mAlpha, tint.mRed, tint.mGreen, tint.mBlue};
    const bool tinted = !Color::IsWhite(tint);

    bool alphaBlend = false;
    if (texture != nullptr) {
        texture->RecomputeAlphaFlags();
        context.texels = {true, texture->GetWidth(), texture->GetHeight()};
        alphaBlend = texture->HasAlpha() || texture->HasTransparency() || linearBlend;
    }
    if (vertexCount < 3 || vertices == nullptr) {
        return;
    }

    ClipScratch scratch;
    ClipPolygon polygon;
    FillVertex records[kPolygonCapacity];
    FillTexture fillTexture{nullptr, 0, 0};
    bool haveTexels = false;
    for (int i = 0; i + 2 < vertexCount; ++i) {
        // A strip alternates its winding: odd triangles swap their last two vertices.
        const TriangleVertex* a = &vertices[i];
        const TriangleVertex* b = &vertices[i + 1];
        const TriangleVertex* c = &vertices[i + 2];
        if (i % 2 != 0) {
            std::swap(b, c);
        }
        if (!IsDrawable(*a, context.texels) || !IsDrawable(*b, context.texels) ||
            !IsDrawable(*c, context.texels)) {
            continue;
        }
        const int count = ClipTriangle(*a, *b, *c, polygon, context.left, context.right,
                                       context.top, context.bottom, scratch);
        if (count == 0 || !ToRecords(polygon, context, records)) {
            continue;
        }
        if (context.texels.textured && !haveTexels) {
            fillTexture = ReadTexture(*texture);
            haveTexels = true;
        }
        // The polygon goes out as a fan around its first vertex.
        for (int k = 2; k < count; ++k) {
            const FillVertex triangle[3] = {records[0], records[k - 1], records[k]};
            SelectFiller(fillers, context.texels.textured, alphaBlend, vertexColors, tinted,
                         linearBlend, target.mFormat, triangle, target.mBits, target.mPitch,
                         context.texels.textured ? &fillTexture : nullptr, &fillColor);
        }
    }
}

} // namespace Kite::TriangleRasterizer
