#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"

namespace Kite {

class Font;
class Image;

// The state of a drawing context, copied field by field as a whole.
class GraphicsState
{
public:
    void CopyFrom(const GraphicsState& other) { *this = other; }

    Image* mDestImage = nullptr; // not owned
    float mTransX = 0;
    float mTransY = 0;
    // Used only by DrawImage with a position; the origin is the fixed point of the scaling.
    float mScaleX = 1;
    float mScaleY = 1;
    float mScaleOrigX = 0;
    float mScaleOrigY = 0;
    Rect mClipRect; // destination coordinates
    Color mColor{0, 0, 0, 255};
    Font* mFont = nullptr; // not owned
    int mDrawMode = 0;
    bool mColorizeImages = false;
    bool mFastStretch = false;
    bool mWriteColoredString = true; // honour the caret colour escapes
    bool mLinearBlend = false;
    bool mIs3D = false;
};

} // namespace Kite
