/*
 * Draws a machine's fixed picture at a stored offset from the machine, whose position is read at
 * each draw, so the picture follows the machine.
 */
#include "game/shopfloor/EqDecoration.h"

#include "framework/graphics/Graphics.h"
#include "game/shopfloor/Equipment.h"

namespace Kite {

EqDecoration::EqDecoration(Equipment* owner, Image* image, int x, int y)
    : owner(owner), image(image), x(x), y(y)
{
}

EqDecoration::~EqDecoration() = default;

void EqDecoration::Draw(Graphics* g)
{
    if (!image)
        return;
    const Point origin = owner->TruncatedXY();
    g->DrawImage(image, origin.mX + x, origin.mY + y);
}

} // namespace Kite
