#pragma once

#include "framework/widgets/WidgetFlagsMod.h"

namespace Kite {

class Widget;

// One modal floor of the widget manager: the modal widget, and the base-modal widget, focus
// widget and below-modal modifier that were in force before it. The modal widget may have left
// the tree since; it is only compared, never used.
class ModalStackEntry
{
public:
    Widget* mModalWidget = nullptr;
    Widget* mPrevBaseModalWidget = nullptr;
    Widget* mPrevFocusWidget = nullptr;
    WidgetFlagsMod mPrevBelowModalFlagsMod;
};

} // namespace Kite
