#include "framework/app/CrashHandler.h"
#include "framework/app/KiteAppBase.h"
#include "platform/clock/Clock.h"
#include "platform/crash/SafeText.h"

namespace Kite {

void KiteAppBase::OnCrash()
{
    SetMusicVolume(0.0);
    Platform::GetWindowService().Hide(mMainWindow);
    mCrashed = true;
    UpdateCursor();
}

std::string KiteAppBase::GetCrashInfo()
{
    char lines[1024];
    Platform::SafeText text(lines, sizeof lines);
    CrashHandler::AppendCrashInfo(*this, Platform::GetClock().TickMs(), text);
    return std::string(text.Text(), text.Length());
}

bool KiteAppBase::WriteDemoAtCrash()
{
    // Demo recording is not part of this program yet.
    return false;
}

} // namespace Kite
