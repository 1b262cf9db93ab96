#pragma once

#include "game/app/ManagerSingleton.h"

#include "framework/widgets/Widget.h"
#include "game/app/MovieEntry.h"
#include "game/app/ScreenFactory.h"
#include "game/app/ScreenKind.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Dulcetta3HelperLib {
class ImageObject;
} // namespace Dulcetta3HelperLib

namespace Kite {

class LoadingAnimation;
class ManagedDialog;
class ManagedScreen;
class MemoryImage;

class ScreenManager;
extern ScreenManager* gScreenManager;

// Owns the game's one full-window screen and performs every screen switch. A request retires
// the live screen at the next update; the new screen is built by the screen factory on the
// main thread,
// prepared on a worker of its own while the loading picture shows the old frame, and shown
// with its music and an entry transition once the worker has set its loaded flag. The
// manager's critical section is the lock of image loading: the image manager holds it for
// every load.
class ScreenManager : public Widget, public ManagerSingleton<ScreenManager, &gScreenManager>
{
public:
    // Makes the screen of a kind 0 to 15, or null for the factory's; tests put their own
    // screens in through it.
    using ScreenOverride = std::function<ManagedScreen*(ScreenKind kind)>;

    static constexpr const char* kScreensDefinitionPath =
        "Resources/Screens/Screens_definition.xml";
    static constexpr const char* kMoviesDefinitionPath = "Resources/Movies/MoviesDef.xml";

    using ManagerSingleton::Instance;

    ~ScreenManager() override;

    std::recursive_mutex& CriticalSection() { return mCriticalSection; }

    // --- Requests (main thread) ---
    // 0 to 15 retire the live screen and ask for that kind; 16 advances the flow and asks for
    // its screen; 17 asks for the screen of the current flow state.
    void RequestScreen(int kind);
    // One step of the flow by the level manager's game mode.
    void AdvanceFlow();
    void RequestFlowScreen();
    void DisposeLiveScreen(ManagedScreen* screen);
    // Appends the screen to the disposal list once; null is ignored.
    void QueueForDisposal(ManagedScreen* screen);
    // The live screen, or null (none during a switch).
    ManagedScreen* GetCurrentScreen();
    ManagedScreen* GetScreenOfKind(ScreenKind kind) const;
    // The screen being built, loaded and activated, or null.
    ManagedScreen* GetNewScreen() const { return mNewScreen; }

    // --- The screen names of Screens_definition.xml ---
    // The text id of the first screen with that name; empty when there is none.
    std::string GetScreenTextId(const std::string& name) const;
    // Empty for an index out of range.
    std::string GetScreenName(int index) const;
    // -1 when absent.
    int FindScreenIndex(const std::string& name) const;
    int GetScreenCount() const { return static_cast<int>(mScreenNames.size()); }

    // Takes a screen out of the tree, lets it release its resources, forgets it and deletes
    // it; null is ignored.
    void DestroyScreen(ManagedScreen* screen);
    void DestroyScreenOfKind(ScreenKind kind);
    void AddDialog(ManagedDialog* dialog);
    void RemoveDialog(ManagedDialog* dialog);
    const std::vector<ManagedDialog*>& GetDialogs() const { return mDialogs; }

    // --- Loading ---
    // Reads the screen names and text ids; false when the file cannot be read or has no
    // complete "Screen" element (the lists stay as they were).
    bool LoadScreensDefinition(const std::string& path = kScreensDefinitionPath);
    // Appends the expansion packs' screen names not yet known.
    void AddExpPackScreens();
    // Replaces the movie table by the "BackImages" entries of a movie list: "id" the movie
    // id, "path" the movie file, "xml" its variables file. The first entry of an id wins; an
    // entry with a path leaving the data root is skipped. False when no movie was read.
    bool LoadMovieTable(const std::string& path = kMoviesDefinitionPath);
    // The movie of an id, exactly as written; null when the table has none.
    const MovieEntry* FindMovie(const std::string& id) const;
    // Selects the level requested for the next screen in the level manager.
    void ApplyRequestedLevel(bool miniGame, bool tutorial);

    // --- The current scene's draw list ---
    // Changes asked for while the list may be walked, applied at the start of the next
    // update: an object to add at a layer, one to remove and delete, one to remove only. The
    // queued objects of the first two belong to the queue until then.
    void QueueAddToScene(Dulcetta3HelperLib::ImageObject* object, uint16_t layer);
    void QueueRemoveAndDeleteFromScene(Dulcetta3HelperLib::ImageObject* object);
    void QueueRemoveFromScene(Dulcetta3HelperLib::ImageObject* object);

    // --- The switch ---
    void Update() override;
    // The queued changes go to the current screen's draw list when it is a scene; otherwise
    // the objects to add or delete are deleted and the removals forgotten.
    virtual void ApplyQueuedDrawListChanges();
    void ProcessPendingScreen();
    // Builds the new screen of the building kind and starts its worker; nothing once the
    // application is shutting down.
    void StartLoadingThread();
    void CreatePendingScreen();
    // Loads the new screen: its image lists (when recording) and its resources.
    void PrepareScreen(bool recordImageLists);
    void ActivateScreen();
    // Marks the new screen as loaded, so that an update activates it on the main thread.
    void MarkNewScreenLoaded();
    void RemoveLoadingWidget();

    // --- The end ---
    void JoinLoaderThreads();
    // Joins every worker: after shutdown each ends within its last sleep.
    void ReleaseLoaderThreads();
    void DestroyAllScreens();

    // The game's screens by kind, filled where the game is assembled.
    ScreenFactory& GetScreenFactory() { return mScreenFactory; }
    // The test seam in front of the factory; an empty function restores the game's screens.
    void SetScreenFactory(ScreenOverride factory) { mScreenOverride = std::move(factory); }

    ScreenKind mBuildingKind = kScreenKindNone;
    ScreenKind mPreviousKind = kScreenKindNone;
    ScreenKind mPendingKind = kScreenKindNone;
    // The level the next screen shows: level id, sub-level number and layer.
    int mRequestedLevelId = 4;
    int mRequestedSubLevel = 0;
    int mRequestedLayer = 0;
    // The comic the movie screen plays next, set by the gallery; empty at start.
    void SetPendingMovieId(const std::string& id) { mPendingMovieId = id; }
    const std::string& GetPendingMovieId() const { return mPendingMovieId; }

    // Emptied by the map before it starts a mini-game.
    std::vector<int> mMiniGameList;
    // The main-menu layer to open when the menu comes back.
    int mMenuPageToReopen = 0;

private:
    // The heroine's part of a switch: she forgets what she was doing. While a worker prepares
    // a screen she is that worker's, and the reset waits until it has ended.
    void ResetHeroineActions();
    void ApplyPendingHeroineReset();
    void LoadScreenThreadProc(ManagedScreen* screen, LoadingAnimation* animation);
    // Retires every screen of the disposal list.
    void RetireDisposedScreens();
    void RetireScreen(ManagedScreen* screen);
    // Closes the open dialogs that belong to the screen.
    void CloseScreenDialogs(ManagedScreen* screen);
    void ShowLoadingAnimation();
    // Makes the widget manager start its pass over its widgets again.
    void RestartWidgetPass();
    // Whether the new screen's worker has finished; in a demo, as the recording found it.
    bool IsNewScreenLoaded();
    // Joins the worker of a new screen that was not shown, lets the screen release its
    // resources and deletes it.
    void DiscardNewScreen();
    // The kind's name and the screen name PrepareScreen loads the new screen with; false
    // for a kind that is not loaded there.
    bool PrepareLoadNames(ScreenKind kind, std::string& screenName, std::string& areaName);
    void AttachScreen(ManagedScreen* screen);
    // Stores, attaches and starts the new screen by its kind; false for a kind outside 0 to
    // 15, whose screen is deleted instead.
    bool ShowNewScreen();
    void StartEntryTransition();
    ScreenKind FindKind(const ManagedScreen* screen) const;

    std::vector<std::string> mScreenNames;
    std::vector<std::string> mScreenTextIds;
    std::recursive_mutex mCriticalSection;
    std::array<ManagedScreen*, kScreenKindCount> mScreens{};
    ManagedScreen* mNewScreen = nullptr;
    std::vector<std::thread> mLoaderThreads;
    std::vector<ManagedScreen*> mDisposalList;
    std::vector<ManagedDialog*> mDialogs;
    ScreenFactory mScreenFactory;
    ScreenOverride mScreenOverride;
    std::string mPendingMovieId;
    bool mHeroineResetPending = false;
    std::map<std::string, MovieEntry> mMovies;
    std::vector<std::pair<Dulcetta3HelperLib::ImageObject*, uint16_t>> mQueuedSceneAdds;
    std::vector<Dulcetta3HelperLib::ImageObject*> mQueuedSceneDeletes;
    std::vector<Dulcetta3HelperLib::ImageObject*> mQueuedSceneRemovals;
};

// The loading picture shown while a screen loads, or null.
extern LoadingAnimation* gLoadingAnimation;

} // namespace Kite
