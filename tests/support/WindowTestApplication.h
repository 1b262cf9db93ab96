#pragma once

#include "framework/app/KiteAppBase.h"
#include "tests/support/MemorySettingsStore.h"

#include <functional>
#include <memory>
#include <string>

namespace TestSupport {

// The application of the window tests: the system's window, events, cursors and clipboard, the
// window test display, an 800 x 600 window, settings in memory, no sound and no change of the
// working directory.
class WindowTestApplication : public Kite::KiteAppBase
{
public:
    explicit WindowTestApplication(const std::string& title);

    // Runs the main loop's steps until `done` or `ms` milliseconds have passed; false then.
    bool RunUntil(const std::function<bool()>& done, int ms);
    // The X window of the main window, 0 when it is none.
    unsigned long XWindowId();

protected:
    std::unique_ptr<Kite::DisplayInterface> CreateDisplayInterface() override;
    bool HandleWorkingDirectory(const std::string&) override { return true; }

private:
    MemorySettingsStore mSettings;
};

} // namespace TestSupport
