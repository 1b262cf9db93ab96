#pragma once

namespace Kite {

class Image;

// An image element of an e-card page: the picture (the image manager's; null draws nothing),
// where its top-left corner goes, and whether it is drawn mirrored left to right.
struct TempImage
{
    Image* image = nullptr;
    int x = 0;
    int y = 0;
    bool mirror = false;
};

} // namespace Kite
