/*
 * Draws the arrow button in two states, raised with light and dark edges or pressed with a plain
 * outline, and puts a triangle of four strips on it. The press state comes from ButtonWidget, the
 * direction from mHorizontal, mType and the id.
 */
#include "framework/widgets/ScrollbuttonWidget.h"

#include "framework/graphics/Graphics.h"

namespace Kite {

namespace {

const Color kFace(212, 212, 212);
const Color kShade(132, 132, 132);

} // namespace

ScrollbuttonWidget::ScrollbuttonWidget(int id, ButtonListener* listener)
    : ButtonWidget(id, listener)
{
}

void ScrollbuttonWidget::Draw(Graphics* g)
{
    g->SetColor(kFace);
    g->FillRect(0, 0, mWidth, mHeight);
    int offset = 0;
    if (IsButtonDown()) {
        g->SetColor(kShade);
        g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
        // The triangle moves one pixel right and down while pressed, so that it seems to sink with
        // the face.
        offset = 1;
    } else {
        g->SetColor(Color(255, 255, 255));
        g->FillRect(1, 1, mWidth - 2, 1);
        g->FillRect(1, 1, 1, mHeight - 2);
        g->SetColor(Color(0, 0, 0));
        g->FillRect(0, mHeight - 1, mWidth, 1);
        g->FillRect(mWidth - 1, 0, 1, mHeight);
        g->SetColor(kShade);
        g->FillRect(1, mHeight - 2, mWidth - 2, 1);
        g->FillRect(mWidth - 2, 1, 1, mHeight - 2);
    }
    g->SetColor(mDisabled ? kShade : Color(0, 0, 0));
    // Types 3 and 4 select the sideways triangle even when mHorizontal is false.
    if (!mHorizontal && mType != 3 && mType != 4) {
        const bool up = mId == 0 || mType == 1;
        for (int i = 0; i < 4; ++i) {
            // The strips are 1, 3, 5 and 7 pixels wide. On a 16 by 16 button, up fills rows 6 to 9
            // with the tip at 6; down starts at row 9 and works upward.
            const int y = up ? (mHeight - 4) / 2 + i + offset : (mHeight - 4) / 2 - i + 3 + offset;
            g->FillRect(mWidth / 2 - i - 1 + offset, y, 2 * i + 1, 1);
        }
    } else {
        const bool left = mId == 0 || mType == 3;
        for (int i = 0; i < 4; ++i) {
            const int x = left ? (mWidth - 4) / 2 + i + offset : (mWidth - 4) / 2 - i + 3 + offset;
            g->FillRect(x, mHeight / 2 - i - 1 + offset, 1, 2 * i + 1);
        }
    }
}

} // namespace Kite
