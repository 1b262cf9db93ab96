/*
 * Shows a two-state box and flips it on a press. Presses and callers' changes both go through
 * SetChecked, which stores the state, tells the listener if asked to, and then requests a redraw.
 * Draw chooses between two parts of the unchecked image, two whole images, and a box made of fills
 * and lines.
 */
#include "framework/widgets/Checkbox.h"

#include "framework/graphics/Graphics.h"
#include "framework/widgets/CheckboxListener.h"

namespace Kite {

Checkbox::Checkbox(int id, CheckboxListener* listener) : mListener(listener), mId(id)
{
    mShowHandCursorOnHover = true;
}

void Checkbox::SetChecked(bool checked, bool tellListener)
{
    mChecked = checked;
    // The new state is stored before this call, so a listener that asks IsChecked gets the new
    // value.
    if (tellListener && mListener != nullptr)
        mListener->OnCheckboxToggled(mId, mChecked);
    MarkDirty();
}

bool Checkbox::IsChecked()
{
    return mChecked;
}

void Checkbox::Draw(Graphics* g)
{
    if (mCheckedRect.mWidth == 0) {
        if (mCheckedImage != nullptr && mUncheckedImage != nullptr) {
            g->DrawImage(mChecked ? mCheckedImage : mUncheckedImage, 0, 0);
            return;
        }
    } else if (mUncheckedImage != nullptr) {
        g->DrawImage(mUncheckedImage, 0, 0, mChecked ? mCheckedRect : mUncheckedRect);
        return;
    }
    // The drawn look needs both images to be null; an image that got this far leaves the box
    // undrawn.
    if (mCheckedImage != nullptr || mUncheckedImage != nullptr)
        return;
    g->SetColor(mOutlineColor);
    g->FillRect(0, 0, mWidth, mHeight);
    g->SetColor(mBkgColor);
    g->FillRect(1, 1, mWidth - 2, mHeight - 2);
    if (mChecked) {
        g->SetColor(mCheckColor);
        g->DrawLine(1, 1, mWidth - 2, mHeight - 2);
        g->DrawLine(mWidth - 1, 1, 1, mHeight - 2);
    }
}

void Checkbox::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)x;
    (void)y;
    (void)button;
    (void)clickCount;
    SetChecked(!mChecked, true);
}

void Checkbox::MouseDown(int x, int y, int clickCode)
{
    Widget::MouseDown(x, y, clickCode);
}

} // namespace Kite
