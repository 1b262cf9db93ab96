#pragma once

#include "game/toolkit/ImageObjectCell.h"

namespace Kite {

// What a machine shows while it works: the cels of one strip, a middle range of which
// repeats while the work lasts, at an offset from the machine.
class WorkAnimation : public Dulcetta3HelperLib::ImageObjectCell
{
public:
    int loopStart = 0;
    int loopEnd = 0;
    int dx = 0;
    int dy = 0;
};

} // namespace Kite
