#pragma once

#include "framework/graphics/Color.h"
#include "framework/widgets/ButtonWidget.h"

namespace Kite {

class ButtonListener;

// A button shown as a link: the game's hyperlink draws its label in these colours, underlined.
class HyperlinkWidget : public ButtonWidget
{
public:
    HyperlinkWidget(int id, ButtonListener* listener);

    Color mColor{255, 255, 255};
    Color mOverColor{255, 255, 255};
    int mUnderlineSize = 1;   // rows of the underline, one pixel each
    int mUnderlineOffset = 3; // pixels below the baseline
};

} // namespace Kite
