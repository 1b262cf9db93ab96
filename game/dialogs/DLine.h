#pragma once

#include "framework/graphics/Color.h"

namespace Kite {

// A one-pixel line of a dialog; its width is kept but not applied.
struct DLine
{
    int mX0 = 0;
    int mY0 = 0;
    int mX1 = 0;
    int mY1 = 0;
    int mWidth = 1;
    Color mColor{0, 0, 0, 255};
};

} // namespace Kite
