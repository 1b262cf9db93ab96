#pragma once

#include "game/app/ScreenKind.h"
#include "game/app/TransitionCallback.h"
#include "game/toolkit/WidgetDU3.h"

#include <atomic>
#include <string>

namespace Dulcetta3HelperLib {
class LayeredDrawList;
} // namespace Dulcetta3HelperLib

namespace Kite {

class Transitions;

// A full-window screen as the screen manager and the application see it. The manager has
// the screen factory build it by its kind on the main thread, has it record its image lists
// and load its resources on a worker, polls its loaded flag, shows it under an entry
// transition, which reports to the screen, and retires it. The game's screens derive from it
// through the screen base (Screen) of a room above; the manager knows none of their classes.
class ManagedScreen : public WidgetDU3, public TransitionCallback
{
public:
    // Loads the screen's resources and builds it, on the screen's worker. `screenName` is the
    // kind's name ("MainMenu", "GameScreen" ...), `areaName` the screen name of the current
    // level. The worker sets the loaded flag after it.
    virtual void LoadResources(const std::string& screenName, const std::string& areaName) = 0;
    // Loads the screen's and its dialogs' image lists while the image manager records them.
    virtual void RecordImageLists() = 0;
    // Releases what LoadResources loaded. The screen may be retired inside its own update, so
    // it must still finish that update afterwards.
    virtual void UnloadResources() = 0;
    // The effects switch: decorative animations and effects on or off.
    virtual void OnDetailModeChanged(bool on) = 0;
    // The quit request of the window; true when the screen answers it, so that the
    // application does not quit by itself.
    virtual bool RequestQuit() = 0;
    // "PLAY,<id>,ITER"; an empty id plays nothing.
    virtual void PlaySoundOnce(const std::string& id) = 0;

    // --- What the switch asks of some kinds; the other screens ignore it ---
    // Right after the screen is built: the kind of the screen it follows (the closet learns
    // whether it was opened from the shop).
    virtual void SetPreviousKind(ScreenKind kind) { (void)kind; }
    // The main menu's pages: the page open as the menu is retired (false for a screen with
    // none), the page design read after the menu's resources, and the page shown once the
    // menu is current.
    virtual bool GetOpenMenuPage(int& page) const
    {
        (void)page;
        return false;
    }
    virtual void LoadMenuDesign(const std::string& path) { (void)path; }
    virtual void ShowMenuPage(int page) { (void)page; }
    // The draw list that the changes queued for the current scene go to; null for a screen
    // that is no scene.
    virtual Dulcetta3HelperLib::LayeredDrawList* GetSceneDrawList() { return nullptr; }

    // Set last by the screen's worker; the screen manager shows the screen once it is set.
    std::atomic<bool> mLoaded{false};
    // Set when the screen manager retires the screen; its update work should stop.
    bool mRetired = false;
    // The screen's current transition, owned by the screen.
    Transitions* mTransition = nullptr;
};

} // namespace Kite
