#pragma once

#include "framework/graphics/Color.h"

namespace Kite {

class Font;

// How a screen's floating texts move and look: their life time and rise speed in the text's
// age units (0.1 an update), the sway in pixels and radians per age unit, the colour and font.
struct FlyingMoneyStyle
{
    float mLifeTime = 30.0f;
    int mAmplitude = 20;
    float mRiseSpeed = 5.0f;
    float mFrequency = 0.785f;
    Color mColor{0, 255, 0, 255};
    Font* mFont = nullptr; // not owned
};

} // namespace Kite
