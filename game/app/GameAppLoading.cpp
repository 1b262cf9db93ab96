#include "framework/formats/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/util/StringUtils.h"
#include "game/app/AnimationImages.h"
#include "game/app/GameApp.h"
#include "game/app/GameResources.h"
#include "game/app/LoadingAnimation.h"
#include "game/app/ManagedScreen.h"
#include "game/app/ManagerHub.h"
#include "game/app/ScreenManager.h"
#include "game/app/TitleScreen.h"
#include "game/toolkit/PakPyro.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleFile.h"
#include "platform/particles/ParticleLibrary.h"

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
    LoadEffectFiles(true);
}

void GameApp::LoadEffectFiles(bool countProgress)
{
    ReleaseParticleEffects();
    const int listed = static_cast<int>(mParticleFiles.size());
    for (int loaded = 0; loaded < listed; ++loaded) {
        if (!LoadParticleEffect(mParticleFiles[loaded])) {
            if (countProgress)
                mLoadingDone += listed - loaded;
            return;
        }
        if (countProgress)
            ++mLoadingDone;
    }
}

bool GameApp::LoadParticleEffect(const std::string& file)
{
    if (mPyroLibrary == nullptr)
        return false;
    PakPyro reader(file);
    try {
        PyroParticles::ParticleFile* effect = mPyroLibrary->LoadFile(reader);
        effect->Prepare();
        mParticleEffects.push_back(effect);
        return true;
    } catch (const PyroParticles::CPyroException& error) {
        Platform::DebugOutput(FormatString("Particle effect %s refused: %s\n", file.c_str(),
                                           error.GetExceptionMessage()));
        return false;
    }
}

void GameApp::ReleaseParticleEffects()
{
    for (PyroParticles::ParticleFile* effect : mParticleEffects)
        effect->Release();
    mParticleEffects.clear();
}

void GameApp::LoadTransitions()
{
    if (mHighDetail)
        LoadAnimationImages(kTransitionEffects);
    ++mLoadingDone;
}

void GameApp::EnableTransitions()
{
    if (Is3DEnabled())
        LoadEffectFiles(false);
    mHighDetail = true;
    if (ManagedScreen* screen = ScreenManager::Instance()->GetCurrentScreen())
        screen->OnDetailModeChanged(true);
    LoadAnimationImages(kTransitionEffects);
}

void GameApp::DisableTransitions()
{
    mHighDetail = false;
    ReleaseParticleEffects();
    if (ManagedScreen* screen = ScreenManager::Instance()->GetCurrentScreen())
        screen->OnDetailModeChanged(false);
    UnloadAnimationImages(kTransitionEffects);
}

void GameApp::RequestTitleRedraw()
{
    if (mTitleScreen != nullptr)
        mTitleScreen->RequestRedraw();
}

} // namespace Kite
