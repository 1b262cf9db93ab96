#pragma once

#include "framework/graphics/Point.h"
#include "framework/graphics/Rect.h"

namespace Kite {

class Image;
class Widget;

// What the application object asks of the root of the widget tree: the update walks, drawing
// the dirty screen, the mouse rectangles, the last mouse position, and deleting a widget whose
// deletion was deferred. The widget manager implements it.
class WidgetRoot
{
public:
    virtual ~WidgetRoot() = default;

    virtual bool UpdateFrame() = 0;
    virtual bool UpdateFrameSmooth(float fraction) = 0;
    // Draws the dirty widgets into the destination image; true when something was drawn.
    virtual bool DrawScreen() = 0;
    virtual void MarkAllDirty() = 0;
    // After DrawScreen: true, with the part of the destination image that was drawn again,
    // when only marked areas were drawn; false when a whole widget was drawn (or nothing).
    virtual bool GetDrawnArea(Rect& area) const = 0;
    // `dest` is the part of the design area the screen shows, `src` the window area mouse
    // positions come from.
    virtual void SetMouseRects(const Rect& dest, const Rect& src) = 0;
    virtual void SetDestinationImage(Image* image) = 0;
    virtual Point GetLastMousePosition() const = 0;
    virtual void DeleteWidget(Widget* widget) = 0;
};

} // namespace Kite
