#include "game/shopfloor/ProgressBar.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DDImage.h"

#include <algorithm>

namespace Kite {

namespace {

// The inside of the bar picture: 253 pixels wide from x 12, with two steps of rounding at
// either end.
constexpr int kFillX = 12;
constexpr int kFillY = 11;
constexpr int kFillWidth = 253;
constexpr int kFillHeight = 9;

} // namespace

void ProgressBar::Step(const Rect& viewport)
{
    Update(viewport);
}

void ProgressBar::Reset()
{
    mFill = 0.0f;
}

void ProgressBar::SetColor(int r, int g, int b, int a)
{
    mBarColor = Color(r, g, b, a);
}

void ProgressBar::SetFill(float fill)
{
    mFill = fill;
    Redraw();
}

void ProgressBar::Redraw()
{
    if (!mCanvasGraphics)
        return;
    // The fill goes into the canvas's own pixels, which are what the bar draws: a whole
    // opaque bar would otherwise take its fill on a display surface of its own.
    mCanvas->mDrawToBits = true;
    Compose(0);
    if (!(mFill > 0.0f))
        return;
    Graphics& g = *mCanvasGraphics;
    g.SetColor(mBarColor);
    // A fill beyond the whole (rules of a file can make one) draws the whole bar.
    g.FillRect(kFillX, kFillY, static_cast<int>(std::min(mFill, 1.0f) * kFillWidth), kFillHeight);
    g.FillRect(kFillX - 1, kFillY + 1, 1, kFillHeight - 2);
    g.FillRect(kFillX - 2, kFillY + 2, 1, kFillHeight - 4);
    if (mFill >= 1.0f) {
        g.FillRect(kFillX + kFillWidth, kFillY + 1, 1, kFillHeight - 2);
        g.FillRect(kFillX + kFillWidth + 1, kFillY + 2, 1, kFillHeight - 4);
    }
    g.SetColor(Color::White);
}

} // namespace Kite
