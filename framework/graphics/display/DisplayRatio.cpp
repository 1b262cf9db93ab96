#include "framework/graphics/display/DisplayRatio.h"

namespace Kite {

void AspectRatio::Set(int width, int height)
{
    if (width == 0 && height == 0) {
        mNumerator = 1;
        mDenominator = 1;
        return;
    }
    int a = width;
    int b = height;
    while (b != 0) {
        const int remainder = a % b;
        a = b;
        b = remainder;
    }
    mNumerator = width / a;
    mDenominator = height / a;
}

bool AspectRatio::IsWiderThan(const AspectRatio& other) const
{
    // Signed integer arithmetic, products first. A term that would divide by a zero
    // denominator (a 1:0 ratio) counts as false instead.
    const bool first = other.mDenominator != 0 &&
                       other.mNumerator * mDenominator / other.mDenominator < mNumerator;
    const bool second =
        mDenominator != 0 && other.mNumerator < mNumerator * other.mDenominator / mDenominator;
    return first || second;
}

} // namespace Kite
