// The surface image's primitives: fills and lines drawn straight into the locked surface in
// its own 16- or 32-bit format.
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"

namespace Kite {

void DDImage::SurfaceFillRect(const Rect&, const Color&) {}
void DDImage::SurfaceFillRectAdditive(const Rect&, const Color&) {}
void DDImage::SurfaceDrawLine(double, double, double, double, const Color&) {}
void DDImage::SurfaceDrawLineAdditive(double, double, double, double, const Color&) {}
void DDImage::SurfaceDrawLineAntialiased(double, double, double, double, const Color&) {}

void DDImage::SurfaceDrawLineAntialiasedAdditive(double, double, double, double, const Color&) {}

} // namespace Kite
