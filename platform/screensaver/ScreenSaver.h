#pragma once

#include <cstdint>

namespace Platform {

// What the system says about its screen saver, for the main loop's idle pause. The system
// service answers "not active", so the pause never engages.
class ScreenSaver
{
public:
    virtual ~ScreenSaver() = default;

    // Seconds of idleness after which the screen saver starts.
    virtual int TimeoutSeconds() = 0;
    // Whether a screen saver is configured at all.
    virtual bool IsActive() = 0;
    // Whether a screen saver runs now; false when that cannot be asked.
    virtual bool QueryRunning(bool& running) = 0;
    // The clock tick of the user's last input; false when that cannot be asked.
    virtual bool LastInputTime(uint32_t& tick) = 0;
};

// The service every caller uses: the system one unless a test installed another.
ScreenSaver& GetScreenSaver();
// Installs `service` (not owned); nullptr restores the system service.
void SetScreenSaver(ScreenSaver* service);

} // namespace Platform
