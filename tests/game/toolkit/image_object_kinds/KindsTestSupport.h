#pragma once

#include "framework/graphics/Graphics.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"

#include <cstdlib>

namespace ImageObjectTest {

// What the object draws at its own pixel (x, y): it is laid out at (0, 0) of the design
// space and drawn onto a clear picture.
inline uint32_t DrawnAt(Dulcetta3HelperLib::ImageObject& object, int x, int y)
{
    auto target = Target(96, 96, kClear);
    Kite::Graphics graphics(target.get());
    object.SetPosition(0, 0, false);
    object.Update(kDesign);
    object.Draw(&graphics);
    return PixelAt(*target, x, y);
}

// Channels within 2 of each other: the smooth stretch may lose a level.
inline bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > 2)
            return false;
    }
    return true;
}

} // namespace ImageObjectTest
