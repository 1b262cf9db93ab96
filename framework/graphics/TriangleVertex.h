#pragma once

#include <cstdint>

namespace Kite {

// One vertex of a textured triangle: destination position, texture coordinates running from 0
// to 1 over the whole texture, and a colour 0xAARRGGBB (0 means the colour of the call is used).
// Three consecutive vertices make a triangle.
struct TriangleVertex
{
    float mX = 0;
    float mY = 0;
    float mU = 0;
    float mV = 0;
    uint32_t mColor = 0;
};

} // namespace Kite
