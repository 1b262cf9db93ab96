#pragma once

#include "game/app/ManagerSingleton.h"

#include "framework/widgets/Widget.h"

#include <mutex>

namespace Kite {

class Screen;

// Screen kinds 0 to 15; as a kind field 16 means none.
using ScreenKind = int;
constexpr ScreenKind kScreenKindNone = 16;

class ScreenManager;
extern ScreenManager* gScreenManager;

// Owns the game's one full-window screen and performs every screen switch. Its critical
// section is the lock of image loading: the image manager holds it for every load.
class ScreenManager : public Widget, public ManagerSingleton<ScreenManager, &gScreenManager>
{
public:
    std::recursive_mutex& CriticalSection() { return mCriticalSection; }

    // The live screen, or null.
    Screen* GetCurrentScreen();

    // Loading-thread steps of the start-up.
    bool LoadScreensDefinition();
    void AddExpPackScreens();
    void CreatePendingScreen();
    void PrepareScreen(bool recordImageLists);
    // Marks the new screen as loaded, so that an update activates it on the main thread.
    void MarkNewScreenLoaded();

    // Teardown by the managers hub and the application.
    void DestroyAllScreens();
    void ReleaseLoaderThreads();
    void RemoveLoadingWidget();

    ScreenKind mBuildingKind = kScreenKindNone;
    ScreenKind mPreviousKind = kScreenKindNone;
    ScreenKind mPendingKind = kScreenKindNone;
    // The level the next screen shows: level id, sub-level number and layer.
    int mRequestedLevelId = 4;
    int mRequestedSubLevel = 0;
    int mRequestedLayer = 0;

private:
    std::recursive_mutex mCriticalSection;
};

} // namespace Kite
