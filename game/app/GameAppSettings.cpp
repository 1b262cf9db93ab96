#include "game/app/GameApp.h"
#include "game/app/ManagedScreen.h"
#include "game/app/ScreenManager.h"

#include <mutex>
#include <thread>

namespace Kite {

// The quit request. A live screen decides: a movie screen ends its movie or quits at once,
// any other screen asks. Without a live screen (also during a switch) the screen manager's
// lock is taken around the framework's shutdown: an image load in progress finishes first,
// and every later one sees the application shutting down under the same lock and loads
// nothing.
void GameApp::Shutdown()
{
    if (mMainThreadId != std::thread::id() && std::this_thread::get_id() != mMainThreadId) {
        KiteAppBase::Shutdown();
        return;
    }
    ScreenManager* screens = ScreenManager::Instance();
    if (ManagedScreen* screen = screens->GetCurrentScreen()) {
        screen->RequestQuit();
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(screens->CriticalSection());
    KiteAppBase::Shutdown();
}

void GameApp::QuitNow()
{
    KiteAppBase::Shutdown();
}

void GameApp::SetWindowedMode(bool windowed, bool use3D)
{
    const bool wasWindowed = mWindowed;
    SwitchScreenMode(windowed, use3D, false);
    if (mWindowed != wasWindowed)
        ResetFrameTimer();
}

bool GameApp::Set3DEnabled(bool on)
{
    bool result = true;
    if (Is3DEnabled() != on) {
        SetHardwareAcceleration(on, true);
        result = Is3DEnabled() == on;
        // Effects run only in 3D: they are loaded again when it now runs, else released.
        if (Is3DEnabled())
            LoadEffectFiles(false);
        else
            ReleaseParticleEffects();
    }
    WriteRegistryInt("Is3D", Is3DEnabled() ? 1 : 0);
    return result;
}

bool GameApp::Is3DEnabled()
{
    return mDisplayInterface && mDisplayInterface->Is3D();
}

void GameApp::SetTransitionsEnabled(bool on)
{
    if (on == mHighDetail)
        return;
    if (on)
        EnableTransitions();
    else
        DisableTransitions();
}

} // namespace Kite
