#pragma once

namespace Kite {

class Graphics;
class Image;

// Cel `cel` of a strip of rows x columns cels, counted along the rows (column cel mod columns,
// row cel / columns), drawn unscaled at (x, y); a cel outside the strip draws nothing.
void DrawStripCel(Graphics* g, Image* strip, int x, int y, int cel);

} // namespace Kite
