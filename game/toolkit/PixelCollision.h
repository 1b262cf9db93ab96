#pragma once

namespace Dulcetta3HelperLib {

class ImageObject;

// Whether two objects overlap on a pixel that is opaque in both: the boxes of their opaque
// areas, placed at their drawn rectangles, are intersected and every pixel of the overlap is
// tested on both. False when either is null.
bool CheckPixelCollision(ImageObject* a, ImageObject* b);

} // namespace Dulcetta3HelperLib
