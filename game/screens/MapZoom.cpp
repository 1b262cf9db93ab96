/*
 * Computes where the map's background and heroine pictures go at rest and during a zoom, without
 * drawing or keeping any state. Both zoomed forms scale a picture's distance from the zoom point,
 * then add the place that point has reached on its way to the screen centre. The background moves
 * linearly and only slightly, the heroine along the cosine curve the level icons use.
 */
#include "game/screens/MapZoom.h"

#include <cmath>

namespace Kite {

namespace {

constexpr float kPi = 3.1415927f;
constexpr int kBackgroundInset = -7;
constexpr float kBackgroundZoomShare = 0.125f;
constexpr float kCentreX = 400.0f;
constexpr float kCentreY = 300.0f;
constexpr int kHeroineCentreX = 400;
constexpr int kHeroineCentreY = 340;

// The rectangle stays at its default, so a caller has to test visible before using it.
MapPicturePlacement Hidden()
{
    MapPicturePlacement placement;
    placement.visible = false;
    return placement;
}

MapPicturePlacement Stretched(float x, float y, float width, float height, int alpha)
{
    MapPicturePlacement placement;
    placement.stretched = true;
    placement.rect = Rect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                          static_cast<int>(height));
    placement.alpha = alpha;
    return placement;
}

} // namespace

MapPicturePlacement MapBackgroundAtRest(int w, int h)
{
    MapPicturePlacement placement;
    placement.rect = Rect(kBackgroundInset, kBackgroundInset, w, h);
    return placement;
}

MapPicturePlacement MapBackgroundZoomed(const MapZoomView& view, int w, int h)
{
    // The exact comparison works because the icon's zoom-in sets its progress to exactly 100 at
    // the end.
    if (view.percent == 100.0f)
        return Hidden();
    const float p = view.percent * kBackgroundZoomShare / 100.0f;
    const float k = 1.0f + (view.scale - 1.0f) * p;
    const float q = 1.0f - p;
    const float zx = static_cast<float>(view.zoomX);
    const float zy = static_cast<float>(view.zoomY);
    const float inset = static_cast<float>(kBackgroundInset);
    // At 50 percent and scale 9, p is 0.0625 and k is 1.5. A zoom point at x 200 then shows at
    // 212.5, and the left edge lies at 212.5 - 207 * 1.5 = -98.
    const float x = kCentreX - q * (kCentreX - zx) + (inset - zx) * k;
    const float y = kCentreY - q * (kCentreY - zy) + (inset - zy) * k;
    return Stretched(x, y, static_cast<float>(w) * k, static_cast<float>(h) * k, 255);
}

MapPicturePlacement MapHeroineAtRest(int w, int h)
{
    MapPicturePlacement placement;
    placement.rect = Rect(kHeroineCentreX - w / 2, kHeroineCentreY - h / 2, w, h);
    return placement;
}

MapPicturePlacement MapHeroineZoomed(const MapZoomView& view, int w, int h)
{
    if (view.percent == 100.0f)
        return Hidden();
    const float c = 1.0f - std::cos(view.percent * kPi / 200.0f);
    // Without any zoom the picture keeps its own size and is not stretched.
    if (c == 0.0f)
        return MapHeroineAtRest(w, h);
    const float k = 1.0f + (view.scale - 1.0f) * c;
    const float d = 1.0f - c;
    const float zx = static_cast<float>(view.zoomX);
    const float zy = static_cast<float>(view.zoomY);
    const float x0 = static_cast<float>(kHeroineCentreX - w / 2);
    const float y0 = static_cast<float>(kHeroineCentreY - h / 2);
    // The squared d matches the slide in MapScreenElement::DrawZoomed, so she moves with the
    // icons. At 50 percent d is about 0.707: a zoom point at x 200 shows near 300, and her alpha
    // is 180.
    const float x = kCentreX - (kCentreX - zx) * d * d + (x0 - zx) * k;
    const float y = kCentreY - (kCentreY - zy) * d * d + (y0 - zy) * k;
    return Stretched(x, y, static_cast<float>(w) * k, static_cast<float>(h) * k,
                     static_cast<int>(255.0f * d));
}

} // namespace Kite
