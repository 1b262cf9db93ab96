#include "game/customers/MessageRouter.h"

namespace Kite {

MessageRouter* gMessageRouter = nullptr;

} // namespace Kite
