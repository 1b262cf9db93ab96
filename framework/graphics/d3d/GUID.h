#pragma once

#include <cstdint>

namespace Kite {

// A 128-bit identifier in the layout of the display drivers' device identifiers.
struct GUID
{
    uint32_t mData1 = 0;
    uint16_t mData2 = 0;
    uint16_t mData3 = 0;
    uint8_t mData4[8] = {};

    bool operator==(const GUID& other) const = default;
};

} // namespace Kite
