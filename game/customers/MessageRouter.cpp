#include "game/customers/MessageRouter.h"

#include "game/customers/HeroineManager.h"
#include "game/customers/TMMessage.h"

namespace Kite {

MessageRouter* gMessageRouter = nullptr;

void MessageRouter::Dispatch(std::shared_ptr<TMMessage> message)
{
    ready = false;
    // The customer and equipment managers have no receiving side: a message for them goes no
    // further, and above all not back here.
    if (message->destination == kMessageDestinationHeroine)
        HeroineManager::Instance()->QueueAction(message);
}

void MessageRouter::PostMouseUp(int x, int y)
{
    if (ready) {
        auto message = std::make_shared<TMMessage>();
        message->x = x;
        message->y = y;
        message->type = kMessageTypeFloor;
        message->destination = kMessageDestinationHeroine;
        message->action = kMessageActionWalk;
        Dispatch(message);
    }
    ready = true;
}

} // namespace Kite
