// The plain shapes, pixel for pixel as the tool has always drawn them: a rectangle, ellipse,
// star or ring filling the cell, outlined one pixel wide (plain cells have no outline), for the
// test fixtures' pictures and any picture no other drawing takes.
#include "tools/artgen/Painters.h"

#include "tools/artgen/Canvas.h"

#include <cstdint>

#include <cmath>

namespace ArtGen {

namespace {

// Whether pixel (x, y) of a w x h cell lies inside the shape, and on its one-pixel edge.
void Classify(const Picture& picture, int x, int y, int w, int h, bool& inside, bool& edge)
{
    if (!picture.mEllipse) {
        inside = true;
        edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        return;
    }
    auto within = [&](double shrink) {
        const double rx = w / 2.0 - shrink;
        const double ry = h / 2.0 - shrink;
        if (rx <= 0 || ry <= 0)
            return false;
        const double dx = (x + 0.5 - w / 2.0) / rx;
        const double dy = (y + 0.5 - h / 2.0) / ry;
        // A star's edge lies between a fifth and all of the radius, the farthest at its points.
        const double reach =
            picture.mStar ? 0.6 + 0.4 * std::cos(5.0 * (std::atan2(dy, dx) + kPi / 2.0)) : 1.0;
        return dx * dx + dy * dy <= reach * reach;
    };
    inside = within(0.0);
    edge = inside && !within(1.0);
    if (picture.mRingWidth > 0) {
        const bool hole = within(picture.mRingWidth);
        edge = edge || (inside && !hole && within(picture.mRingWidth - 1.0));
        inside = inside && !hole;
    }
    if (picture.mPlain)
        edge = false;
}

} // namespace

void DrawShapes(const Picture& picture, uint32_t* bits)
{
    const int cellWidth = picture.mWidth / picture.mColumns;
    const int cellHeight = picture.mHeight / picture.mRows;
    for (int y = 0; y < picture.mHeight; ++y)
        for (int x = 0; x < picture.mWidth; ++x) {
            bool inside = false;
            bool edge = false;
            Classify(picture, x % cellWidth, y % cellHeight, cellWidth, cellHeight, inside, edge);
            bits[y * picture.mWidth + x] = !inside ? 0u : (edge ? picture.mOutline : picture.mFill);
        }
}

} // namespace ArtGen
