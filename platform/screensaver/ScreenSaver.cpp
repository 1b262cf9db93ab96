/*
 * Hands out one shared screen saver service: the installed one, or a built-in fallback while the
 * atomic pointer is null.
 */
#include "platform/screensaver/ScreenSaver.h"

#include <atomic>

namespace Platform {
namespace {

class SystemScreenSaver final : public ScreenSaver
{
public:
    int TimeoutSeconds() override { return 0; }
    bool IsActive() override { return false; }
    bool QueryRunning(bool&) override { return false; }
    bool LastInputTime(uint32_t&) override { return false; }
};

std::atomic<ScreenSaver*> gInstalled{nullptr};

} // namespace

ScreenSaver& GetScreenSaver()
{
    static SystemScreenSaver system;
    ScreenSaver* installed = gInstalled.load();
    return installed ? *installed : static_cast<ScreenSaver&>(system);
}

void SetScreenSaver(ScreenSaver* service)
{
    // Only the pointer is kept, so the service must outlive its installation.
    gInstalled.store(service);
}

} // namespace Platform
