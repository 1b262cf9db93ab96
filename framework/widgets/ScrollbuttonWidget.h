#pragma once

#include "framework/widgets/ButtonWidget.h"

namespace Kite {

class ButtonListener;
class Graphics;

// A scroll bar's arrow button: a bevelled square with a small black triangle.
class ScrollbuttonWidget : public ButtonWidget
{
public:
    ScrollbuttonWidget(int id, ButtonListener* listener);

    void Draw(Graphics* g) override;

    bool mHorizontal = false;
    // 0 follows the id (0 up or left, 1 down or right); 1 up and 3 left force that direction.
    int mType = 0;
};

} // namespace Kite
