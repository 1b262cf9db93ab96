/*
 * Splits an image's pixels into a central disc and the rings around it, as lists of row-by-row
 * pixel indices. Both builders empty the lists, add the disc and then chain rings, each starting
 * at the radius where the last ended, until the radius reaches the image height. The indices fit
 * only the image width they were built with.
 */
#include "game/app/CircleFlow.h"

#include "framework/graphics/memory/MemoryImage.h"

#include <algorithm>
#include <cmath>

namespace Kite {

namespace {

constexpr float kHalfSqrt2 = 0.70710677f;
constexpr float kPi = 3.14159265f;

int SqrtRadius(int value)
{
    return static_cast<int>(std::sqrt(static_cast<float>(value)) / kPi);
}

} // namespace

CircleFlow::CircleFlow(MemoryImage* image) : mImage(image) {}

CircleFlow::~CircleFlow() = default;

void CircleFlow::AddRing(int inner, int outer)
{
    std::vector<uint32_t> ring;
    const int width = mImage != nullptr ? mImage->mWidth : 0;
    const int height = mImage != nullptr ? mImage->mHeight : 0;
    const int64_t cx = width / 2;
    const int64_t cy = height / 2;
    const int64_t r = outer;
    const int64_t x0 = std::max<int64_t>(0, cx - r);
    const int64_t x1 = std::min<int64_t>(width, cx + r);
    const int64_t y0 = std::max<int64_t>(0, cy - r);
    const int64_t y1 = std::min<int64_t>(height, cy + r);
    const bool disc = inner < 0;
    const int64_t p = disc ? 0 : inner;
    // Half the side of a square inside the inner circle: inner 100 gives 70, whose corner is about
    // 99 from the centre, so its pixels are skipped without a distance test.
    const int64_t q = disc ? 0 : static_cast<int64_t>(static_cast<float>(inner) * kHalfSqrt2);
    for (int64_t x = x0; x < x1; ++x) {
        const bool columnInSquare = x >= cx - q && x < cx + q;
        for (int64_t y = y0; y < y1; ++y) {
            if (columnInSquare && y >= cy - q && y < cy + q)
                continue;
            const int64_t d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            // Both limits are inclusive: a pixel exactly on a shared radius can belong to both
            // neighbouring rings.
            if (d <= r * r && d >= p * p)
                ring.push_back(static_cast<uint32_t>(y * width + x));
        }
    }
    // Stored even when empty, so that a ring and its radius keep the same index.
    mRings.push_back(std::move(ring));
    mRadii.push_back(outer);
}

void CircleFlow::BuildLinearRings(int firstRadius, int step)
{
    mRings.clear();
    mRadii.clear();
    AddRing(-1, firstRadius);
    // A step that does not grow the radius would never reach the height: the disc alone.
    if (step <= 0)
        return;
    const int height = mImage != nullptr ? mImage->mHeight : 0;
    int previous = firstRadius;
    while (previous < height) {
        const int radius = previous + step;
        AddRing(previous, radius);
        previous = radius;
    }
}

void CircleFlow::BuildSqrtRings(int a, int first)
{
    mRings.clear();
    mRadii.clear();
    // Without a positive a the radius never grows (and a negative one has no root): the disc
    // alone, of the first radius when there is one, else empty.
    if (a <= 0) {
        AddRing(-1, first > 0 ? SqrtRadius(first) : 0);
        return;
    }
    const int first0 = SqrtRadius(first > 0 ? first : a);
    AddRing(-1, first0);
    const int height = mImage != nullptr ? mImage->mHeight : 0;
    int previous = first0;
    // The disc stands for the first multiple of a, so the rings go on from the second. With a =
    // 1000 and first = 0 the radii run 10, 14, 17, 20: the root narrows the rings outwards.
    int64_t t = 2 * static_cast<int64_t>(a);
    while (previous < height) {
        const int radius = SqrtRadius(static_cast<int>(std::min<int64_t>(t, INT32_MAX)));
        AddRing(previous, radius);
        t += a;
        previous = radius;
    }
}

} // namespace Kite
