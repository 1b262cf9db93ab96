/*
 * Shows a machine's progress by picking one row of a strip image from the percentage last stored,
 * at the machine's truncated position plus the bar's own offset.
 */
#include "game/shopfloor/EqStatusbar.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/shopfloor/CelStrip.h"
#include "game/shopfloor/Equipment.h"

namespace Kite {

EqStatusbar::EqStatusbar(Equipment* owner) : owner(owner) {}

void EqStatusbar::Draw(Graphics* g)
{
    // A percentage outside 0 to 100 hides the bar.
    if (!image || percent < 0 || percent > 100)
        return;
    // The strip runs backwards: with 10 rows, 100 percent gives cel 0 and 25 percent gives 7, cut
    // down from 7.5.
    const int cel = static_cast<int>((1 - percent / 100) * static_cast<float>(image->mRows));
    const Point origin = owner->TruncatedXY();
    DrawStripCel(g, image, origin.mX + x, origin.mY + y, cel);
}

void EqStatusbar::SetSizeFromImage()
{
    if (!image)
        return;
    width = image->GetWidth();
    height = image->GetHeight();
}

void EqStatusbar::SetRect(int newX, int newY, int newWidth, int newHeight)
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}

void EqStatusbar::SetOffset(int newX, int newY)
{
    x = newX;
    y = newY;
}

void EqStatusbar::SetImage(Image* newImage)
{
    image = newImage;
}

void EqStatusbar::SetPercent(float newPercent)
{
    percent = newPercent;
}

} // namespace Kite
