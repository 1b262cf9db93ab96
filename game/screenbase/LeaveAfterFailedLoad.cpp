#include "game/screenbase/LeaveAfterFailedLoad.h"

#include "game/screenbase/Screen.h"
#include "platform/log/Log.h"

namespace Kite {

void LeaveAfterFailedLoad(Screen& screen, int style, int nextScreen)
{
    // Before the manager's load has run there is nothing to judge yet.
    if (!screen.mLoaded || screen.mFadeOut != nullptr)
        return;
    Platform::DebugOutput("Screen: its resources did not load; it leaves at once\n");
    screen.StartFadeOut(style, nextScreen, nullptr);
}

} // namespace Kite
