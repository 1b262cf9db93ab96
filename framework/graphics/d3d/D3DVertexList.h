#pragma once

#include "framework/graphics/d3d/D3DVertex.h"

#include <memory>

namespace Kite {

// A growable vertex array that holds 100 vertices without allocating.
class D3DVertexList
{
public:
    static constexpr int kInPlaceCapacity = 100;

    // Clip axes: 0 x, 1 y, 2 z, 3 u, 4 v.
    enum Axis
    {
        AXIS_X = 0,
        AXIS_Y = 1,
        AXIS_Z = 2,
        AXIS_U = 3,
        AXIS_V = 4,
    };

    D3DVertexList() = default;
    D3DVertexList(const D3DVertexList& other);
    D3DVertexList& operator=(const D3DVertexList& other);

    int size() const { return mSize; }
    int capacity() const { return mCapacity; }
    bool empty() const { return mSize == 0; }
    D3DVertex* data() { return mHeap ? mHeap.get() : mInPlace; }
    const D3DVertex* data() const { return mHeap ? mHeap.get() : mInPlace; }
    D3DVertex& operator[](int i) { return data()[i]; }
    const D3DVertex& operator[](int i) const { return data()[i]; }

    void clear() { mSize = 0; }
    // Grows to exactly `capacity` vertices (never shrinks).
    void reserve(int capacity);
    // Appends, doubling the capacity when full.
    void Append(const D3DVertex& vertex);

    // The coordinate of a vertex on a clip axis; 0 for any other axis.
    static float GetCoord(const D3DVertex& vertex, int axis);
    // A copy of a with x, y, u and v moved by t towards b; when the diffuse colours differ,
    // each channel becomes a + t (b - a) rounded to the nearest integer.
    static D3DVertex Interpolate(const D3DVertex& a, const D3DVertex& b, float t);

private:
    D3DVertex mInPlace[kInPlaceCapacity];
    std::unique_ptr<D3DVertex[]> mHeap;
    int mSize = 0;
    int mCapacity = kInPlaceCapacity;
};

} // namespace Kite
