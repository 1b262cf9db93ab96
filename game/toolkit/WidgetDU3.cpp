#include "game/toolkit/WidgetDU3.h"

namespace Kite {

WidgetDU3::~WidgetDU3() = default;

} // namespace Kite
