#pragma once

namespace Kite {

// One horizontal run of pixels of a filled shape: row, first column and length.
struct Span
{
    int mY = 0;
    int mX = 0;
    int mWidth = 0;
};

} // namespace Kite
