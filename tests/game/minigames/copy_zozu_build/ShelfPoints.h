#pragma once

// Where to press on the copying game's shelves and cake: points on the opaque pixels of an
// item as drawn, on none of the items that a pick would try before it.
#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"
#include "game/minigames/CreateZozuBase.h"
#include "game/toolkit/ImageObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace CopyZozuBuildTests {

// The opaque pixel of the object nearest the centre of its drawn rectangle, on none of the
// objects of `avoid`.
inline Kite::Point OpaquePoint(Dulcetta3HelperLib::ImageObject& object,
                               const std::vector<Dulcetta3HelperLib::ImageObject*>& avoid = {})
{
    const Kite::Rect r = object.GetRect();
    const int cx = r.mX + r.mWidth / 2;
    const int cy = r.mY + r.mHeight / 2;
    const auto free = [&](int x, int y) {
        for (Dulcetta3HelperLib::ImageObject* other : avoid)
            if (other->HitTestPixel(x, y, 0, -1))
                return false;
        return object.HitTestPixel(x, y, 0, -1);
    };
    for (int radius = 0; radius < r.mWidth + r.mHeight; ++radius)
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x)
                if (free(x, y))
                    return Kite::Point(x, y);
    ADD_FAILURE() << "no opaque pixel";
    return Kite::Point(-1, -1);
}

// A point on shelf item `index` that the shelf's pick gives to that item: on none of the items
// tried before it (after it, for frostings, where the last hit wins).
template <typename Shelf>
Kite::Point ShelfPoint(const Shelf& shelf, int index, bool lastHitWins = false)
{
    std::vector<Dulcetta3HelperLib::ImageObject*> avoid;
    for (size_t i = 0; i < shelf.size(); ++i)
        if (lastHitWins ? static_cast<int>(i) > index : static_cast<int>(i) < index)
            avoid.push_back(shelf[i].get());
    return OpaquePoint(*shelf[index], avoid);
}

// A point on shelf cake `index` as drawn (scaled down), on none of the cakes before it.
inline Kite::Point ShelfCakePoint(const std::vector<std::unique_ptr<Kite::ZozuCreate>>& shelf,
                                  int index)
{
    const Kite::Rect r = shelf[index]->GetRect();
    for (int y = r.mY + r.mHeight - 9; y >= r.mY; --y)
        for (int d = 0; d < r.mWidth / 2; ++d)
            for (const int x : {r.mX + r.mWidth / 2 - d, r.mX + r.mWidth / 2 + d}) {
                bool free = Kite::CreateZozuBase::HitsShelfCake(*shelf[index], x, y);
                for (int i = 0; free && i < index; ++i)
                    free = !Kite::CreateZozuBase::HitsShelfCake(*shelf[i], x, y);
                if (free)
                    return Kite::Point(x, y);
            }
    ADD_FAILURE() << "no point on shelf cake " << index;
    return Kite::Point(-1, -1);
}

// How many pixels of shelf cake `cake`, as drawn, lie outside `shelf`, the rectangle its shelf
// is clipped to: none when the cake shows whole on its shelf.
inline int ShelfCakePixelsOutside(Kite::ZozuCreate& cake, const Kite::Rect& shelf)
{
    const Kite::Rect r = cake.GetRect();
    int outside = 0;
    for (int y = r.mY; y <= r.mY + r.mHeight; ++y)
        for (int x = r.mX; x <= r.mX + r.mWidth; ++x)
            if (Kite::CreateZozuBase::HitsShelfCake(cake, x, y) && !shelf.Contains(x, y))
                ++outside;
    return outside;
}

} // namespace CopyZozuBuildTests
