/*
 * Builds affine transforms by multiplying elementary matrices onto the current one, each new
 * operation acting after those already there. The order of calls therefore matters: Translate(10,
 * 0) then Scale(2, 2) sends x = 1 to 22, the reverse order to 12.
 */
#include "framework/graphics/KiteMatrix3.h"

#include <cmath>

namespace Kite {

KiteMatrix3 KiteMatrix3::Multiply(const KiteMatrix3& m, const KiteMatrix3& n)
{
    const float a[3][3] = {{m.m00, m.m01, m.m02}, {m.m10, m.m11, m.m12}, {m.m20, m.m21, m.m22}};
    const float b[3][3] = {{n.m00, n.m01, n.m02}, {n.m10, n.m11, n.m12}, {n.m20, n.m21, n.m22}};
    float p[3][3];
    // Rows come from n and columns from m, which makes m act first; swapping them would reverse
    // the order of every chained operation.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            p[i][j] = b[i][0] * a[0][j] + b[i][1] * a[1][j] + b[i][2] * a[2][j];
    return KiteMatrix3(p[0][0], p[0][1], p[0][2], p[1][0], p[1][1], p[1][2], p[2][0], p[2][1],
                       p[2][2]);
}

void KiteMatrix3::Translate(float tx, float ty)
{
    *this = Multiply(*this, KiteMatrix3(1, 0, tx, 0, 1, ty, 0, 0, 1));
}

void KiteMatrix3::RotateRadians(float angle)
{
    // With y pointing down the screen a positive angle turns the x axis towards the top.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    *this = Multiply(*this, KiteMatrix3(c, s, 0, -s, c, 0, 0, 0, 1));
}

void KiteMatrix3::Scale(float sx, float sy)
{
    *this = Multiply(*this, KiteMatrix3(sx, 0, 0, 0, sy, 0, 0, 0, 1));
}

} // namespace Kite
