#pragma once

#include "framework/widgets/ScrollbuttonWidget.h"

namespace Kite {

class ButtonListener;
class Graphics;

// The arrow of the game's scroll bar: a plain image button (its button image) in place of a
// drawn arrow.
class ScrollbuttonWidgetDU3 : public ScrollbuttonWidget
{
public:
    ScrollbuttonWidgetDU3(int id, ButtonListener* listener);

    void Draw(Graphics* g) override;
};

} // namespace Kite
