#pragma once

namespace Kite {

class Image;

// A picture of a dialog, drawn at (x, y) or centred there.
struct DImage
{
    Image* mImage = nullptr; // not owned
    int mX = 0;
    int mY = 0;
    int mWidth = 0;  // 0: the picture's own width
    int mHeight = 0; // 0: the picture's own height
    bool mVisible = true;
    bool mCentered = false; // (x, y) is the picture's centre
};

} // namespace Kite
