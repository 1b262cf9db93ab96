#pragma once

#include <cstdint>

namespace Kite {

// What one element of a cake is; its id indexes the catalogue of that kind.
enum ZozuElementKind : uint8_t
{
    kZozuLayer = 0,
    kZozuFrosting = 1,
    kZozuDecoration = 2,
};

} // namespace Kite
