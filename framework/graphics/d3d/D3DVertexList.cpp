/*
 * Stores vertices in the object itself until more than 100 are needed, then in a heap block that
 * data() switches to. Copying and appending both grow through reserve, which moves the elements,
 * so pointers and references into the list do not survive growth. The coordinate and interpolation
 * helpers give the polygon clipper its per-axis view of a vertex.
 */
#include "framework/graphics/d3d/D3DVertexList.h"

#include <algorithm>
#include <cmath>

namespace Kite {

D3DVertexList::D3DVertexList(const D3DVertexList& other)
{
    *this = other;
}

D3DVertexList& D3DVertexList::operator=(const D3DVertexList& other)
{
    if (this == &other)
        return *this;
    // Emptied first so that reserve does not carry over old vertices about to be overwritten.
    mSize = 0;
    reserve(other.mSize);
    std::copy(other.data(), other.data() + other.mSize, data());
    mSize = other.mSize;
    return *this;
}

void D3DVertexList::reserve(int capacity)
{
    if (capacity <= mCapacity)
        return;
    auto grown = std::make_unique<D3DVertex[]>(static_cast<size_t>(capacity));
    // Must run before mHeap is replaced, since data() still points at the old storage here.
    std::copy(data(), data() + mSize, grown.get());
    mHeap = std::move(grown);
    mCapacity = capacity;
}

void D3DVertexList::Append(const D3DVertex& vertex)
{
    if (mSize == mCapacity) {
        // The vertex may live in this list: copy it before the storage moves.
        const D3DVertex copy = vertex;
        reserve(mCapacity * 2);
        data()[mSize++] = copy;
        return;
    }
    data()[mSize++] = vertex;
}

float D3DVertexList::GetCoord(const D3DVertex& vertex, int axis)
{
    switch (axis) {
    case AXIS_X:
        return vertex.sx;
    case AXIS_Y:
        return vertex.sy;
    case AXIS_Z:
        return vertex.sz;
    case AXIS_U:
        return vertex.tu;
    case AXIS_V:
        return vertex.tv;
    default:
        return 0;
    }
}

namespace {

uint32_t InterpolateChannel(uint32_t a, uint32_t b, int shift, float t)
{
    const float from = static_cast<float>((a >> shift) & 0xFF);
    const float to = static_cast<float>((b >> shift) & 0xFF);
    const long value = std::lround(from + t * (to - from));
    // Clamping before the shift keeps a t outside 0 to 1 from spilling into neighbouring channels.
    // From 0 to 255 at t = 0.5, 127.5 rounds to 128.
    return static_cast<uint32_t>(std::clamp(value, 0L, 255L)) << shift;
}

} // namespace

D3DVertex D3DVertexList::Interpolate(const D3DVertex& a, const D3DVertex& b, float t)
{
    // Depth, rhw and specular stay those of a, so swapping the end points can change the result.
    D3DVertex result = a;
    result.sx = a.sx + t * (b.sx - a.sx);
    result.sy = a.sy + t * (b.sy - a.sy);
    result.tu = a.tu + t * (b.tu - a.tu);
    result.tv = a.tv + t * (b.tv - a.tv);
    if (a.color != b.color) {
        result.color = InterpolateChannel(a.color, b.color, 24, t) |
                       InterpolateChannel(a.color, b.color, 16, t) |
                       InterpolateChannel(a.color, b.color, 8, t) |
                       InterpolateChannel(a.color, b.color, 0, t);
    }
    return result;
}

} // namespace Kite
