#pragma once

namespace Kite {

// Carries the messages of the shop floor between the equipment, the customers and the heroine.
class MessageRouter
{
public:
    static MessageRouter* Instance();

    MessageRouter();
    ~MessageRouter();
    MessageRouter(const MessageRouter&) = delete;
    MessageRouter& operator=(const MessageRouter&) = delete;
};

extern MessageRouter* gMessageRouter;

} // namespace Kite
