/*
 * Turns a running cel number into a column and a row of a strip and draws that cel, skipping
 * numbers outside the grid.
 */
#include "game/shopfloor/CelStrip.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Kite {

void DrawStripCel(Graphics* g, Image* strip, int x, int y, int cel)
{
    const int columns = strip->mColumns > 0 ? strip->mColumns : 1;
    const int rows = strip->mRows > 0 ? strip->mRows : 1;
    if (cel < 0 || cel >= rows * columns)
        return;
    // With 4 columns, cel 6 is column 2 of row 1.
    g->DrawImageCel(strip, x, y, cel % columns, cel / columns);
}

} // namespace Kite
