#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/StringUtils.h"
#include "game/app/GameApp.h"
#include "game/app/GameResources.h"
#include "game/app/ManagerHub.h"
#include "game/app/ScreenManager.h"
#include "game/screens/LoadingAnimation.h"
#include "game/screens/Screen.h"
#include "game/screens/TitleScreen.h"
#include "game/toolkit/AnimationImages.h"
#include "platform/log/Log.h"

namespace Kite {

namespace {

const char* const kTransitionEffects = "Resources/Transitions/TransitioEffects.xml";

} // namespace

// The loading thread. Progress: one unit per particle file, one for the transitions, one per
// step of the hub and one per record of "Game", so a complete run ends at the total. A close
// of the window stops it at the next step; a failure is only recorded here, and shown on the
// main thread when loading is done.
void GameApp::RunLoading()
{
    LoadParticleEffects();
    LoadingAnimation::PreloadImages();
    LoadTransitions();

    while (LoadNextStep()) {
        ++mLoadingDone;
        if (IsShuttingDown())
            return;
        RequestTitleRedraw();
    }

    mResourceManager->BeginGroupLoad("Game");
    while (mResourceManager->LoadNextInGroup()) {
        ++mLoadingDone;
        if (IsShuttingDown())
            return;
        RequestTitleRedraw();
    }

    if (mResourceManager->HadError() || !ExtractGameResourceGroup())
        mResourceError = true;
}

bool GameApp::LoadNextStep()
{
    return mHub->LoadNextStep();
}

void GameApp::OnLoadingDone()
{
    Platform::DebugOutput(FormatString("Loading done: count = %d, total = %d\n",
                                       mLoadingDone.load(), mLoadingTotal.load()));
    if (mResourceError) {
        // The loader's failure, shown here on the main thread: the box, then exit code 1.
        ShowResourceError(true);
        return;
    }
    if (mTitleScreen != nullptr) {
        mTitleScreen->mLoadingFinished = true;
        mTitleScreen->RequestRedraw();
    }
}

// One unit per listed file, loaded or not, so that the bar always reaches its end.
void GameApp::LoadParticleEffects()
{
    ReleaseParticleEffects();
    const int listed = static_cast<int>(mParticleFiles.size());
    for (int loaded = 0; loaded < listed; ++loaded) {
        if (!LoadParticleEffect(mParticleFiles[loaded])) {
            mLoadingDone += listed - loaded;
            return;
        }
        ++mLoadingDone;
    }
}

bool GameApp::LoadParticleEffect(const std::string& file)
{
    // No particle library is linked yet: the file is opened and closed, and no effect is kept.
    PakFile* stream = PakOpen(file.c_str(), "rb");
    if (stream == nullptr)
        return false;
    PakClose(stream);
    return true;
}

void GameApp::ReleaseParticleEffects() {}

void GameApp::LoadTransitions()
{
    if (mHighDetail)
        LoadAnimationImages(kTransitionEffects);
    ++mLoadingDone;
}

void GameApp::EnableTransitions()
{
    mHighDetail = true;
    if (Screen* screen = ScreenManager::Instance()->GetCurrentScreen())
        screen->OnDetailModeChanged(true);
    LoadAnimationImages(kTransitionEffects);
}

void GameApp::DisableTransitions()
{
    mHighDetail = false;
    if (Screen* screen = ScreenManager::Instance()->GetCurrentScreen())
        screen->OnDetailModeChanged(false);
    UnloadAnimationImages(kTransitionEffects);
}

void GameApp::RequestTitleRedraw()
{
    if (mTitleScreen != nullptr)
        mTitleScreen->RequestRedraw();
}

} // namespace Kite
