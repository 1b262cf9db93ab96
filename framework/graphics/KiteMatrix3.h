#pragma once

namespace Kite {

// A 3 x 3 float matrix, row-major. A point (x, y) maps to
// (m00 x + m01 y + m02, m10 x + m11 y + m12); every matrix built here keeps (0, 0, 1) as its
// third row.
class KiteMatrix3
{
public:
    float m00 = 1, m01 = 0, m02 = 0;
    float m10 = 0, m11 = 1, m12 = 0;
    float m20 = 0, m21 = 0, m22 = 1;

    constexpr KiteMatrix3() = default;
    constexpr KiteMatrix3(float a00, float a01, float a02, float a10, float a11, float a12,
                          float a20, float a21, float a22)
        : m00(a00), m01(a01), m02(a02), m10(a10), m11(a11), m12(a12), m20(a20), m21(a21), m22(a22)
    {
    }

    void LoadIdentity() { *this = KiteMatrix3(); }

    // The product n x m: m applies to a point first, then n.
    static KiteMatrix3 Multiply(const KiteMatrix3& m, const KiteMatrix3& n);

    // Each appends an operation: the matrix M becomes N x M for the elementary matrix N.
    void Translate(float tx, float ty);
    void RotateRadians(float angle);
    void Scale(float sx, float sy);
};

} // namespace Kite
