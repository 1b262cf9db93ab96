// The map's drawing: the background and the heroine follow the zoom focus's zoom, the icons
// draw themselves between them.
#include "game/screens/MapScreen.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "game/screens/MapLevelIcon.h"
#include "game/screens/MapZoom.h"

namespace Kite {

namespace {

const Color kWhite(255, 255, 255, 255);

// Takes a snapshot of the focus's zoom for the placement functions. The icon is not const because
// GetZoomOrigin is not a const method.
MapZoomView ZoomViewOf(MapLevelIcon& focus)
{
    MapZoomView view;
    view.percent = focus.GetZoomProgress();
    view.scale = focus.GetZoomScale();
    focus.GetZoomOrigin(&view.zoomX, &view.zoomY);
    return view;
}

void DrawPlaced(Graphics* g, Image* image, const MapPicturePlacement& placement)
{
    if (!placement.visible)
        return;
    // The rectangle's width and height count only for a stretched placement; otherwise the picture
    // keeps its own size.
    const Rect& r = placement.rect;
    if (placement.stretched)
        g->DrawImage(image, r.mX, r.mY, r.mWidth, r.mHeight);
    else
        g->DrawImage(image, r.mX, r.mY);
}

} // namespace

void MapScreen::Draw(Graphics* g)
{
    RenderQueuedImages(g);
    DrawBackground(g);
    for (const auto& icon : mLevelIcons)
        icon->Draw(g);
    DrawHeroine(g);
}

void MapScreen::DrawBackground(Graphics* g)
{
    if (mBackground == nullptr)
        return;
    g->SetColor(kWhite);
    const int w = mBackground->GetWidth();
    const int h = mBackground->GetHeight();
    // Mode 0 is an icon resting on the map, so a focus that has been reset no longer moves the
    // background.
    if (mZoomFocus == nullptr || mZoomFocus->GetMode() == 0)
        DrawPlaced(g, mBackground, MapBackgroundAtRest(w, h));
    else
        DrawPlaced(g, mBackground, MapBackgroundZoomed(ZoomViewOf(*mZoomFocus), w, h));
}

void MapScreen::DrawHeroine(Graphics* g)
{
    if (mHeroine == nullptr)
        return;
    const int w = mHeroine->GetWidth();
    const int h = mHeroine->GetHeight();
    // Only a missing focus counts as rest here. Unlike the background, the heroine goes through
    // the zoom placement even when the focus is in mode 0.
    if (mZoomFocus == nullptr) {
        DrawPlaced(g, mHeroine, MapHeroineAtRest(w, h));
        return;
    }
    const MapPicturePlacement placement = MapHeroineZoomed(ZoomViewOf(*mZoomFocus), w, h);
    if (!placement.stretched) {
        // For an invisible placement only the colour is reset, as DrawPlaced then draws nothing.
        if (!placement.visible)
            g->SetColor(kWhite);
        DrawPlaced(g, mHeroine, placement);
        return;
    }
    // Colorizing makes the colour's alpha fade the picture. Both settings are restored afterwards,
    // or whatever is drawn next would be faded too.
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, placement.alpha));
    DrawPlaced(g, mHeroine, placement);
    g->SetColorizeImages(false);
    g->SetColor(kWhite);
}

} // namespace Kite
