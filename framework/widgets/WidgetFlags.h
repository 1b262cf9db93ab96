#pragma once

#include <cstdint>

namespace Kite {

// The behaviour flags that the tree walks pass down, one bit per kind of treatment.
using WidgetFlags = uint32_t;

constexpr WidgetFlags WIDGETFLAGS_UPDATE = 0x01;      // the update walks call Update / UpdateSmooth
constexpr WidgetFlags WIDGETFLAGS_MARK_DIRTY = 0x02;  // the update walk marks the widget dirty
constexpr WidgetFlags WIDGETFLAGS_DRAW = 0x04;        // the draw walk calls Draw
constexpr WidgetFlags WIDGETFLAGS_CLIP = 0x08;        // drawing is clipped to the widget
constexpr WidgetFlags WIDGETFLAGS_ALLOW_MOUSE = 0x10; // hit tests look at the widget and below
constexpr WidgetFlags WIDGETFLAGS_ALLOW_FOCUS = 0x20; // a focus widget keeps the focus
// Every bit but "mark dirty on every update": the set every walk of the manager starts from.
constexpr WidgetFlags WIDGETFLAGS_DEFAULT = 0x3d;

} // namespace Kite
