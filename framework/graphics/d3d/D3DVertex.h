#pragma once

#include <cstdint>

namespace Kite {

// The transformed-and-lit vertex of the polygon clipper and the 3D layer: screen position,
// depth, reciprocal w, diffuse and specular colours (0xAARRGGBB) and texture coordinates.
struct D3DVertex
{
    float sx = 0;
    float sy = 0;
    float sz = 0;
    float rhw = 1;
    uint32_t color = 0;
    uint32_t specular = 0;
    float tu = 0;
    float tv = 0;
};

static_assert(sizeof(D3DVertex) == 32, "the vertex layout is 32 bytes");

} // namespace Kite
