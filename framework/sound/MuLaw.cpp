/*
 * Turns one mu-law byte into a 16-bit sample by range formulas, without a lookup table.
 */
#include "framework/sound/MuLaw.h"

namespace Kite {

int16_t DecodeMuLaw(uint8_t byte)
{
    const int sign = byte >= 0x80 ? 1 : -1;
    const int u = byte | 0x80;
    int magnitude = 0;
    if (u >= 0xF0)
        magnitude = (0xFF - u) * 2;
    else if (u >= 0xE0)
        magnitude = (0xF7 - u) * 4;
    else if (u >= 0xD0)
        magnitude = (0xEB - u) * 8;
    else if (u >= 0xC0)
        magnitude = (0xDD - u) * 16;
    else if (u >= 0xB0)
        magnitude = (0xCE - u) * 32;
    else if (u >= 0xA0)
        magnitude = 0x2FA0 - u * 64;
    else if (u >= 0x90)
        magnitude = 0x5760 - u * 128;
    else if (u >= 0x81)
        magnitude = 0x9EE0 - u * 256;
    else
        magnitude = 255;
    // The largest magnitude is 7648, from byte 0x81, so the product peaks at 30592 and fits
    // int16_t; byte 0x01 gives -30592.
    return static_cast<int16_t>(magnitude * sign * 4);
}

} // namespace Kite
