#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/Widget.h"

namespace Kite {

class CheckboxListener;
class Graphics;
class Image;

// A two-state box that toggles on every press of any mouse button (each click of a double
// click too) and reports the new state to its listener, which may be null.
class Checkbox : public Widget
{
public:
    Checkbox(int id, CheckboxListener* listener);

    virtual void SetChecked(bool checked, bool tellListener);
    virtual bool IsChecked();

    void Draw(Graphics* g) override;
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseDown(int x, int y, int clickCode) override;

    CheckboxListener* mListener = nullptr;
    int mId = 0;
    bool mChecked = false;
    Image* mUncheckedImage = nullptr; // the images are not owned
    Image* mCheckedImage = nullptr;
    // With a checked rectangle of some width both states are parts of the unchecked image.
    Rect mCheckedRect;
    Rect mUncheckedRect;
    Color mOutlineColor{255, 255, 255, 255};
    Color mBkgColor{80, 80, 80, 255};
    Color mCheckColor{255, 255, 0, 255};
};

} // namespace Kite
