#include "framework/graphics/DisplayInterface.h"

namespace Kite {

DisplayInterface::~DisplayInterface() = default;

} // namespace Kite
