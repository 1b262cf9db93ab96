#include "game/app/ScreenManager.h"

namespace Kite {

ScreenManager* gScreenManager = nullptr;

Screen* ScreenManager::GetCurrentScreen()
{
    // No screen exists yet: the title is a plain widget.
    return nullptr;
}

bool ScreenManager::LoadScreensDefinition()
{
    return false;
}

void ScreenManager::AddExpPackScreens() {}

void ScreenManager::CreatePendingScreen() {}

void ScreenManager::PrepareScreen(bool recordImageLists)
{
    (void)recordImageLists;
}

void ScreenManager::MarkNewScreenLoaded() {}

void ScreenManager::DestroyAllScreens()
{
    gScreenManager = nullptr;
}

void ScreenManager::ReleaseLoaderThreads() {}

void ScreenManager::RemoveLoadingWidget() {}

} // namespace Kite
