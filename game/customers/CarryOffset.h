#pragma once

namespace Kite {

// Where the heroine places something she carries, or a strip of hers, relative to her: an offset
// in pixels and, for the held treat and the plate, whether it is drawn in front of her body.
struct CarryOffset
{
    int x = 0;
    int y = 0;
    bool front = true;
};

} // namespace Kite
