#pragma once

#include "framework/graphics/rasterizer/FixedPoint.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Kite::TriangleRasterizer {

// One corner as the walk sees it: 16.16 position and N interpolated 16.16 attributes.
template <int N> struct WalkVertex
{
    int32_t x;
    int32_t y;
    int32_t attr[N];
};

// Walks one triangle row by row and hands each non-empty span to `span` as
// (row, first column, pixel count, attributes at the first pixel, attribute steps per pixel).
//
// Pixel (X, Y) is covered when ceil(top.y) <= Y < ceil(bottom.y) and ceil(left x) <= X <
// ceil(right x), the edges taken at height Y. Every edge is walked downward from its upper
// vertex with the same step in whichever triangle it lies, so two triangles sharing an edge
// cover each pixel along it once.
//
// The set-up divides once per triangle (reciprocals of 2^48) and measures the attribute steps
// across the middle vertex's height. An edge a few 1/65536 of a pixel high that straddles a row
// overflows its x step; only then are the spans clamped to the triangle's own horizontal extent,
// which keeps such slivers inside it. Steps that fit never carry an edge past its right end and
// at most a fraction of a pixel past its left end, and a clamp there would cut the column a
// neighbour sharing the edge leaves to this triangle.
template <int N, class SpanFn> void WalkTriangle(const WalkVertex<N> (&corners)[3], SpanFn&& span)
{
    using namespace Fixed;

    // Three compare-and-swaps that swap only on a strictly greater y keep equal rows in input
    // order.
    const WalkVertex<N>* top = &corners[0];
    const WalkVertex<N>* middle = &corners[1];
    const WalkVertex<N>* bottom = &corners[2];
    if (top->y > middle->y) {
        std::swap(top, middle);
    }
    if (middle->y > bottom->y) {
        std::swap(middle, bottom);
    }
    if (top->y > middle->y) {
        std::swap(top, middle);
    }

    const int32_t firstRow = Ceil(top->y);
    const int32_t middleRow = Ceil(middle->y);
    const int32_t endRow = Ceil(bottom->y);
    if (firstRow == endRow) {
        return;
    }

    // The long edge runs from top to bottom.
    const int64_t longReciprocal = Reciprocal(Sub(bottom->y, top->y));
    const int32_t middleHeight = Sub(middle->y, top->y);
    const int32_t longStepX = Step(Sub(bottom->x, top->x), longReciprocal);
    const int32_t longXAtMiddle = Add(top->x, Scale(longStepX, middleHeight));
    if (longXAtMiddle == middle->x) {
        return; // the middle vertex lies on the long edge: no width
    }
    const bool longIsLeft = longXAtMiddle < middle->x;

    const int32_t prestep = Sub(FromInt(firstRow), top->y);
    int32_t longX = Add(top->x, Scale(longStepX, prestep));

    const int64_t spanReciprocal = Reciprocal(Sub(middle->x, longXAtMiddle));
    int32_t longStep[N];
    int32_t longValue[N];
    int32_t spanStep[N];
    for (int k = 0; k < N; ++k) {
        longStep[k] = Step(Sub(bottom->attr[k], top->attr[k]), longReciprocal);
        longValue[k] = Add(top->attr[k], Scale(longStep[k], prestep));
        const int64_t across = int64_t{middle->attr[k]} - int64_t{top->attr[k]} -
                               int64_t{Scale(longStep[k], middleHeight)};
        spanStep[k] = Step(across, spanReciprocal);
    }

    // The short edges: top to middle for the upper part, middle to bottom for the lower part.
    const bool hasUpper = middleRow != firstRow;
    const bool hasLower = endRow != middleRow;
    const int32_t upperDx = Sub(middle->x, top->x);
    const int32_t lowerDx = Sub(bottom->x, middle->x);
    const int64_t upperReciprocal = hasUpper ? Reciprocal(middleHeight) : 0;
    const int64_t lowerReciprocal = hasLower ? Reciprocal(Sub(bottom->y, middle->y)) : 0;
    const bool overflowed = !StepFits(Sub(bottom->x, top->x), longReciprocal) ||
                            (hasUpper && !StepFits(upperDx, upperReciprocal)) ||
                            (hasLower && !StepFits(lowerDx, lowerReciprocal));
    int32_t extentStart = INT32_MIN;
    int32_t extentEnd = INT32_MAX;
    if (overflowed) {
        extentStart = CeilFixed(std::min({corners[0].x, corners[1].x, corners[2].x}));
        extentEnd = CeilFixed(std::max({corners[0].x, corners[1].x, corners[2].x}));
    }

    auto drawRow = [&](int32_t row, int32_t shortX) {
        const int32_t leftX = longIsLeft ? longX : shortX;
        const int32_t rightX = longIsLeft ? shortX : longX;
        const int32_t start = std::max(CeilFixed(leftX), extentStart);
        const int32_t end = std::min(CeilFixed(rightX), extentEnd);
        if (end <= start) {
            return;
        }
        int32_t first[N];
        const int32_t distance = Sub(start, longX);
        for (int k = 0; k < N; ++k) {
            first[k] = Add(longValue[k], Scale(spanStep[k], distance));
        }
        span(row, start >> 16, (end - start) >> 16, first, spanStep);
    };
    auto advanceLong = [&]() {
        longX = Add(longX, longStepX);
        for (int k = 0; k < N; ++k) {
            longValue[k] = Add(longValue[k], longStep[k]);
        }
    };

    int32_t row = firstRow;
    if (hasUpper) {
        const int32_t shortStep = Step(upperDx, upperReciprocal);
        int32_t shortX = Add(top->x, Scale(shortStep, prestep));
        for (; row < middleRow; ++row) {
            drawRow(row, shortX);
            advanceLong();
            shortX = Add(shortX, shortStep);
        }
    }
    if (hasLower) {
        const int32_t shortStep = Step(lowerDx, lowerReciprocal);
        int32_t shortX = Add(middle->x, Scale(shortStep, Sub(FromInt(middleRow), middle->y)));
        for (; row < endRow; ++row) {
            drawRow(row, shortX);
            advanceLong();
            shortX = Add(shortX, shortStep);
        }
    }
}

// Walks one triangle over a target of `Pixel` words whose rows are `targetPitch >> PitchShift`
// pixels long, and calls `shade(pixel, attributes)` for each covered pixel from left to right,
// the attributes advancing by their span steps from pixel to pixel.
template <class Pixel, int PitchShift, int N, class ShadeFn>
void FillTriangle(const WalkVertex<N> (&corners)[3], void* targetBits, int targetPitch,
                  ShadeFn&& shade)
{
    Pixel* const origin = static_cast<Pixel*>(targetBits);
    const std::ptrdiff_t rowLength = targetPitch >> PitchShift;
    WalkTriangle(corners, [&](int32_t row, int32_t column, int32_t count, const int32_t* first,
                              const int32_t* step) {
        Pixel* pixel = origin + row * rowLength + column;
        int32_t attr[N];
        std::copy(first, first + N, attr);
        for (int32_t i = 0; i < count; ++i) {
            shade(pixel[i], attr);
            for (int k = 0; k < N; ++k) {
                attr[k] = Fixed::Add(attr[k], step[k]);
            }
        }
    });
}

} // namespace Kite::TriangleRasterizer
