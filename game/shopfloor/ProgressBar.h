#pragma once

#include "framework/graphics/Color.h"
#include "game/toolkit/ImageObjectStatic.h"

namespace Kite {

// A power-up indicator of a bar: its picture with a fill drawn over it, from the left as far
// as the fill goes, with rounded ends.
class ProgressBar : public Dulcetta3HelperLib::ImageObjectStatic
{
public:
    // The per-update step the owner calls in place of the image object's update.
    virtual void Step(const Rect& viewport);
    // Empties the bar without drawing it again.
    virtual void Reset();
    using ImageObjectStatic::Reset;

    // The colour of the next drawing of the fill.
    void SetColor(int r, int g, int b, int a);
    // The part of the bar filled, from 0.0 to 1.0, drawn at once.
    void SetFill(float fill);
    // The bar's picture composed again with the fill over it.
    void Redraw();

    float mFill = 0.0f;
    Color mBarColor{255, 255, 255, 255};
};

} // namespace Kite
