#pragma once

#include "framework/app/WidgetRoot.h"

namespace Kite {

// A widget root without widgets: nothing to update or draw. The application starts with it
// until a widget manager takes its place.
class EmptyWidgetRoot final : public WidgetRoot
{
public:
    bool UpdateFrame() override { return false; }
    bool UpdateFrameSmooth(float) override { return false; }
    bool DrawScreen() override { return false; }
    void MarkAllDirty() override {}
    void SetMouseRects(const Rect&, const Rect&) override {}
    void SetDestinationImage(Image*) override {}
    Point GetLastMousePosition() const override { return Point(); }
    void DeleteWidget(Widget*) override {}
};

} // namespace Kite
