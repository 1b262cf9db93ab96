#pragma once

#include "framework/widgets/Widget.h"

namespace Kite {

// The base widget of every game screen and skinned widget.
class WidgetDU3 : public Widget
{
public:
    ~WidgetDU3() override;
};

} // namespace Kite
