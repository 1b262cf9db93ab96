#pragma once

#include "game/app/ManagerSingleton.h"

#include <memory>

namespace Kite {

struct TMMessage;

class MessageRouter;
extern MessageRouter* gMessageRouter;

// Hands the requests of the shop floor to their receiver, the heroine manager, and decides
// whether a mouse-up on the floor becomes a walk: one that ends a click already posted as a
// machine's or a customer's request does not.
class MessageRouter : public ManagerSingleton<MessageRouter, &gMessageRouter>
{
public:
    // Hands the message to its destination; only the heroine manager receives any, a message
    // for anyone else is dropped. Every dispatch clears `ready`.
    void Dispatch(std::shared_ptr<TMMessage> message);
    // A mouse-up inside the play field: a walk to the point when no request was dispatched
    // since the last one. `ready` is true again afterwards.
    void PostMouseUp(int x, int y);

    // No request was dispatched since the last floor mouse-up.
    bool ready = true;
};

} // namespace Kite
