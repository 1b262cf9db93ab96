#pragma once

#include "framework/graphics/Rect.h"

namespace Kite {

// Where the map's background or heroine picture goes while the view zooms towards a point:
// hidden, or drawn at `rect` (its own size unless `stretched`) with `alpha`.
struct MapPicturePlacement
{
    bool visible = true;
    bool stretched = false;
    Rect rect;
    int alpha = 255;
};

// The zoom of the view: the focus icon's progress (0 to 100), its scale at 100 and the point
// it zooms to. The maths run in single precision and truncate towards zero.
struct MapZoomView
{
    float percent = 0.0f;
    float scale = 1.0f;
    int zoomX = 0;
    int zoomY = 0;
};

// The background of size (w, h) at rest, drawn at (-7, -7).
MapPicturePlacement MapBackgroundAtRest(int w, int h);
// The background while zooming: it grows by an eighth of the zoom and slides so that the zoom
// point keeps its place; hidden at exactly 100 percent.
MapPicturePlacement MapBackgroundZoomed(const MapZoomView& view, int w, int h);
// The heroine of size (w, h) at rest, centred at (400, 340).
MapPicturePlacement MapHeroineAtRest(int w, int h);
// The heroine while zooming: she grows by the zoom scale, slides so that the zoom point moves
// to the screen centre and fades out, along a cosine ease; hidden at exactly 100 percent.
MapPicturePlacement MapHeroineZoomed(const MapZoomView& view, int w, int h);

} // namespace Kite
