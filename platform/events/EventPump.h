#pragma once

#include "platform/events/WindowMessages.h"

namespace Platform {

// The source of the window procedure's messages, drained on the main thread between updates.
// The system pump has no windows to listen to yet; the window layer installs one that turns
// window-system events into message records.
class EventPump
{
public:
    virtual ~EventPump() = default;

    // Takes the next waiting message; false when none is waiting (never blocks).
    virtual bool PeekMessage(MessageRecord& message) = 0;
};

// The pump every caller uses: the system one unless a test installed another.
EventPump& GetEventPump();
// Installs `pump` (not owned); nullptr restores the system pump.
void SetEventPump(EventPump* pump);

} // namespace Platform
