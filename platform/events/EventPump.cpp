#include "platform/events/EventPump.h"

#include <atomic>

namespace Platform {
namespace {

class SystemEventPump final : public EventPump
{
public:
    bool PeekMessage(MessageRecord&) override { return false; }
};

std::atomic<EventPump*> gInstalled{nullptr};

} // namespace

EventPump& GetEventPump()
{
    static SystemEventPump system;
    EventPump* installed = gInstalled.load();
    return installed ? *installed : static_cast<EventPump&>(system);
}

void SetEventPump(EventPump* pump)
{
    gInstalled.store(pump);
}

} // namespace Platform
