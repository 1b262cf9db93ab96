#pragma once

#include <cstdint>

namespace Kite {

// The 16-bit sample of one 8-bit mu-law byte as the AU loader decodes it: a magnitude by
// ranges of the byte with bit 7 set, times four, signed by bit 7. The byte 0x80 (and 0x00)
// gives 255 x 4, not what its range's formula would.
int16_t DecodeMuLaw(uint8_t byte);

} // namespace Kite
