#include "game/customers/MessageRouter.h"

namespace Kite {

MessageRouter* gMessageRouter = nullptr;

MessageRouter* MessageRouter::Instance()
{
    static MessageRouter router;
    return &router;
}

MessageRouter::MessageRouter()
{
    gMessageRouter = this;
}

MessageRouter::~MessageRouter()
{
    if (gMessageRouter == this)
        gMessageRouter = nullptr;
}

} // namespace Kite
