/*
 * Draws a picture at half size around a point, using the graphics object's colour state for its
 * opacity.
 */
#include "game/shopfloor/ShopMarker.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Kite {

void DrawShopMarker(Graphics* g, Image* marker, int centreX, int centreY, bool heading)
{
    const int width = marker->GetWidth() / 2;
    const int height = marker->GetHeight() / 2;
    g->SetColor(Color(255, 255, 255, heading ? 255 : 178));
    g->SetColorizeImages(true);
    // A 64 by 40 picture is drawn 32 by 20, starting 16 left of and 10 above the centre.
    g->DrawImage(marker, centreX - width / 2, centreY - height / 2, width, height);
    g->SetColorizeImages(false);
}

} // namespace Kite
