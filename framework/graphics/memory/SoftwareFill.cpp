/*
 * Writes rectangles, masked spans and lines straight into a target's 32-bit pixels, and keeps
 * nothing between calls. Rectangles go to row kernels or a plain fill, while masked spans and
 * antialiased lines first fold coverage and colour alpha into one weight per pixel and skip weight
 * 0. Both line routines order their truncated endpoints the same way, then step along the major
 * axis. They test each pixel against the target; the rectangle and span fills index rows unchecked
 * and rely on the caller's clipping.
 */
#include "framework/graphics/memory/SoftwareFill.h"

#include "framework/graphics/memory/BlendRows.h"
#include "framework/graphics/memory/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Kite::SoftwareFill {

using namespace PixelBlend;

void FillRect(const PixelTarget& target, const Rect& rect, const Color& color)
{
    const auto alpha = static_cast<uint32_t>(color.mAlpha);
    // A negative size must stop here, since converting it to size_t for the count would give a
    // huge run.
    if (alpha == 0 || rect.mWidth <= 0 || rect.mHeight <= 0)
        return;
    const uint32_t packed = color.ToARGB();
    // Rows as wide as the target lie end to end: one run over all of them.
    const bool wholeRows = rect.mX == 0 && rect.mWidth == target.mWidth;
    const int rows = wholeRows ? 1 : rect.mHeight;
    const size_t count = static_cast<size_t>(rect.mWidth) * (wholeRows ? rect.mHeight : 1);
    for (int y = rect.mY; y < rect.mY + rows; ++y) {
        uint32_t* row = target.Row(y) + rect.mX;
        if (alpha == 255)
            BlendRows::Fill(row, count, packed);
        else
            BlendRows::FillComposite(row, count, packed, alpha);
    }
}

// Stores 0 in every pixel, alpha included, where FillRect with an alpha 0 colour would leave them
// unchanged.
void ClearRect(const PixelTarget& target, const Rect& rect)
{
    for (int y = rect.mY; y < rect.mY + rect.mHeight; ++y) {
        uint32_t* row = target.Row(y) + rect.mX;
        std::fill(row, row + rect.mWidth, 0u);
    }
}

void FillSpansMasked(const PixelTarget& target, const Span* spans, int count, const Color& color,
                     const uint8_t* coverage, int coverageX, int coverageY, int coverageWidth)
{
    const uint32_t packed = color.ToARGB();
    const auto alpha = static_cast<uint32_t>(color.mAlpha);
    for (int n = 0; n < count; ++n) {
        const Span& span = spans[n];
        uint32_t* out = target.Row(span.mY) + span.mX;
        // Biased so that mask[i] belongs to column span.mX + i: with coverage at (10, 5), 20 wide,
        // a span at (12, 7) starts at byte 2 x 20 - 10 + 12 = 42.
        const uint8_t* mask = coverage +
                              static_cast<ptrdiff_t>(span.mY - coverageY) * coverageWidth -
                              coverageX + span.mX;
        // Every pixel advances both positions, drawn or not.
        for (int i = 0; i < span.mWidth; ++i) {
            // The + 1 lets coverage 255 keep the full alpha, as (255 x 256) >> 8 = 255, while
            // coverage 0 still gives 0.
            const uint32_t a = (alpha * (uint32_t{mask[i]} + 1)) >> 8;
            if (a > 0)
                out[i] = FillComposite(out[i], packed, a);
        }
    }
}

namespace {

bool Inside(const PixelTarget& target, int x, int y)
{
    return x >= 0 && y >= 0 && x < target.mWidth && y < target.mHeight;
}

// Walks the stepped line from the truncated endpoints, one pixel per major step, with an
// integer error term for the minor steps; stops when a step leaves the endpoints' box.
// A line's truncated endpoints, ordered so that its major coordinate increases.
struct OrderedLine
{
    int ax, ay, bx, by;
    bool xMajor;
};

OrderedLine OrderLine(double x0, double y0, double x1, double y1)
{
    OrderedLine line{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                     static_cast<int>(y1), false};
    line.xMajor = std::abs(line.bx - line.ax) >= std::abs(line.by - line.ay);
    // Swapping whole endpoints makes a line cover the same pixels whichever end is given first.
    if ((line.xMajor && line.ax > line.bx) || (!line.xMajor && line.ay > line.by)) {
        std::swap(line.ax, line.bx);
        std::swap(line.ay, line.by);
    }
    return line;
}

template <typename Plot> void WalkSteppedLine(double x0, double y0, double x1, double y1, Plot plot)
{
    const auto [ax, ay, bx, by, xMajor] = OrderLine(x0, y0, x1, y1);
    const int minX = std::min(ax, bx);
    const int maxX = std::max(ax, bx);
    const int minY = std::min(ay, by);
    const int maxY = std::max(ay, by);
    const int major = xMajor ? bx - ax : by - ay;
    const int minor = std::abs(xMajor ? by - ay : bx - ax);
    const int minorStep = (xMajor ? by - ay : bx - ax) < 0 ? -1 : 1;
    // Only a positive error moves the minor coordinate, so ties stay put: (0, 0) to (4, 2) starts
    // at error 0 and plots (0, 0), (1, 0), (2, 1), (3, 1), (4, 2).
    int error = 2 * minor - major;
    int x = ax;
    int y = ay;
    for (int i = 0; i <= major; ++i) {
        if (x < minX || x > maxX || y < minY || y > maxY)
            return;
        plot(x, y);
        if (error > 0) {
            (xMajor ? y : x) += minorStep;
            error -= 2 * major;
        }
        error += 2 * minor;
        (xMajor ? x : y) += 1;
    }
}

} // namespace

void DrawSteppedLine(const PixelTarget& target, double x0, double y0, double x1, double y1,
                     const Color& color, int drawMode, const uint8_t* additiveTable)
{
    if (drawMode != 0 && drawMode != 1)
        return;
    WalkSteppedLine(x0, y0, x1, y1, [&](int x, int y) {
        // Leaves out this pixel only; the walk goes on.
        if (!Inside(target, x, y))
            return;
        uint32_t& d = target.Row(y)[x];
        d = drawMode == 0 ? LinePixel(d, color) : LinePixelAdditive(d, color, additiveTable);
    });
}

void DrawAntialiasedLine(const PixelTarget& target, double x0, double y0, double x1, double y1,
                         const Color& color)
{
    const auto [ax, ay, bx, by, xMajor] = OrderLine(x0, y0, x1, y1);
    const int major = xMajor ? bx - ax : by - ay;
    // Keeps its sign, so half of major is added away from zero before the truncating division: 2
    // over 3 gives 131073 / 3 = 43691, and -2 gives -43691.
    const int minor = xMajor ? by - ay : bx - ax;
    // The slope in 16.16, rounded; the minor position carries the 16-bit fractional error.
    const int64_t slope =
        major == 0
            ? 0
            : (static_cast<int64_t>(minor) * 65536 + (minor < 0 ? -major : major) / 2) / major;
    int64_t position = static_cast<int64_t>(xMajor ? ay : ax) * 65536;
    const uint32_t packed = color.ToARGB();
    const auto alpha = static_cast<uint32_t>(color.mAlpha);
    const auto plot = [&](int x, int y, uint32_t coverage) {
        if (coverage == 0 || !Inside(target, x, y))
            return;
        const uint32_t a = alpha == 255 ? coverage : (coverage * alpha) >> 8;
        if (a > 0) {
            uint32_t& d = target.Row(y)[x];
            d = FillComposite(d, packed, a);
        }
    };
    for (int i = 0; i <= major; ++i, position += slope) {
        // The shift rounds down and the mask keeps a non-negative fraction, so falling lines split
        // correctly too: position 43691 is row 0 with error 43691, giving coverage 85 there and
        // 170 on the next row.
        const auto whole = static_cast<int>(position >> 16);
        const auto error = static_cast<uint32_t>(position & 0xFFFF);
        const int m = (xMajor ? ax : ay) + i;
        if (xMajor) {
            plot(m, whole, 255 - (error >> 8));
            plot(m, whole + 1, error >> 8);
        } else {
            plot(whole, m, 255 - (error >> 8));
            plot(whole + 1, m, error >> 8);
        }
    }
}

} // namespace Kite::SoftwareFill
