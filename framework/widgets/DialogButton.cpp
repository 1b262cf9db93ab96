/*
 * Draws a dialog button's face as a stretched 3 x 3 box from the component image and centres the
 * label on it; without that image ButtonWidget does the drawing. DrawFace picks the face for the
 * state and, while the button is down, leaves the graphics shifted so that the label moves too.
 * Draw must take that shift back at its end.
 */
#include "framework/widgets/DialogButton.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/fonts/SysFont.h"
#include "framework/widgets/WidgetHost.h"

namespace Kite {

namespace {

// Label, hovered label, dark bevel, light bevel, inner shade, background.
const int kDialogButtonColors[6][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                                       {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};

bool HasArea(const Rect& rect)
{
    return rect.mWidth > 0 && rect.mHeight > 0;
}

} // namespace

DialogButton::DialogButton(int id, ButtonListener* listener) : ButtonWidget(id, listener)
{
    mShowHandCursorOnHover = true;
    SetColorsRGB(kDialogButtonColors, 6);
}

void DialogButton::DrawFace(Graphics* g, bool down)
{
    const Rect destination(0, 0, mWidth, mHeight);
    if (mNormalRect.mWidth == 0) {
        // A whole-image face moves with its label.
        if (down)
            g->Translate(static_cast<float>(mTranslateX), static_cast<float>(mTranslateY));
        g->DrawImageNineGrid(destination, mComponentImage);
        return;
    }
    // Disabled goes before pressed, and pressed before hovered. A disabled button whose rectangle
    // has no area is drawn like an enabled one.
    if (mDisabled && HasArea(mDisabledRect)) {
        g->DrawImageNineGrid(mDisabledRect, destination, mComponentImage);
    } else if (IsButtonDown()) {
        g->DrawImageNineGrid(mDownRect, destination, mComponentImage);
    } else if (mOverAlpha > 0) {
        // During a fade the normal cel lies under the over cel, which is laid on with the fade's
        // alpha: 0.5 gives 127. At 1.0 the normal cel is skipped.
        if (mOverAlpha < 1.0)
            g->DrawImageNineGrid(mNormalRect, destination, mComponentImage);
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, static_cast<int>(mOverAlpha * 255)));
        g->DrawImageNineGrid(mOverRect, destination, mComponentImage);
        g->SetColorizeImages(false);
    } else {
        // Without a fade under way, hovering switches between the two cels at once.
        g->DrawImageNineGrid(mIsOver ? mOverRect : mNormalRect, destination, mComponentImage);
    }
    // A cel face stays put; only the label moves.
    if (down)
        g->Translate(static_cast<float>(mTranslateX), static_cast<float>(mTranslateY));
}

void DialogButton::Draw(Graphics* g)
{
    if (mBtnNoDraw)
        return;
    if (mComponentImage == nullptr) {
        ButtonWidget::Draw(g);
        return;
    }
    if (mFont == nullptr && !mLabel.empty())
        mFont = new SysFont(WidgetHost::GetRunning(), "Arial Unicode MS", 12, 1);
    const bool down = IsButtonDown();
    DrawFace(g, down);
    if (mFont != nullptr) {
        g->SetColor(GetColor(mIsOver ? 1 : 0));
        g->SetFont(mFont);
        const int ascent = mFont->GetAscent();
        const int x = (mWidth - mFont->StringWidth(mLabel)) / 2 + mTextOffsetX;
        // The label's baseline: a height of 24, an ascent of 12 and no ascent padding give (24 - 2
        // - 0 - 1 + 12) / 2 = 16.
        const int y =
            (mHeight - ascent / 6 - mFont->GetAscentPadding() - 1 + ascent) / 2 + mTextOffsetY;
        g->DrawString(mLabel, x, y);
    }
    if (down)
        g->Translate(static_cast<float>(-mTranslateX), static_cast<float>(-mTranslateY));
}

} // namespace Kite
