#pragma once

#include "game/app/ManagerSingleton.h"

namespace Kite {

class MessageRouter;
extern MessageRouter* gMessageRouter;

// Carries the messages of the shop floor between the equipment, the customers and the heroine.
class MessageRouter : public ManagerSingleton<MessageRouter, &gMessageRouter>
{
};

} // namespace Kite
