/*
 * Draws the arrow by calling ButtonWidget::Draw directly, which bypasses the drawing of the
 * immediate base class.
 */
#include "game/toolkit/ScrollbuttonWidgetDU3.h"

namespace Kite {

ScrollbuttonWidgetDU3::ScrollbuttonWidgetDU3(int id, ButtonListener* listener)
    : ScrollbuttonWidget(id, listener)
{
}

void ScrollbuttonWidgetDU3::Draw(Graphics* g)
{
    ButtonWidget::Draw(g);
}

} // namespace Kite
