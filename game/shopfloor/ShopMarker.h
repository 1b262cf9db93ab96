#pragma once

namespace Kite {

class Graphics;
class Image;

// The marker of a pending click: the picture at half its size, centred on (centreX, centreY),
// colourised white, opaque while the heroine is heading there (`heading`), else translucent.
void DrawShopMarker(Graphics* g, Image* marker, int centreX, int centreY, bool heading);

} // namespace Kite
