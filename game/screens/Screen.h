#pragma once

#include "game/screens/TransitionCallback.h"
#include "game/toolkit/DialogHandle.h"
#include "game/toolkit/WidgetDU3.h"

#include <atomic>
#include <deque>
#include <string>

namespace Kite {

class DU3Button;
class DU3Dialog;
class Fader;
class Graphics;
class Transitions;

// The base of every game screen. The screen manager builds a screen on the main thread, has
// it load its image lists and resources on a worker, polls its loaded flag, and shows it;
// when the screen is replaced the manager marks it retired, lets it release its resources and
// hands it to the deferred deletion.
class Screen : public WidgetDU3, public TransitionCallback
{
public:
    Screen();
    ~Screen() override;

    // Loads the screen's resources and builds it, on the screen's worker. `screenName` is the
    // kind's name ("MainMenu", "GameScreen" ...), `areaName` the screen name of the current
    // level. The worker sets the loaded flag after it.
    virtual void LoadResources(const std::string& screenName, const std::string& areaName);
    // Loads the screen's and its dialogs' image lists while the image manager records them.
    virtual void RecordImageLists() {}
    // Releases what LoadResources loaded. The screen may be retired inside its own update, so
    // it must still finish that update afterwards.
    virtual void UnloadResources() {}
    // The effects switch: decorative animations and effects on or off.
    virtual void OnDetailModeChanged(bool on) { (void)on; }
    // The quit request of the window.
    virtual void RequestQuit();

    // The live screen's update runs the screen manager first.
    void Update() override;
    // The first attachment makes the screen's fader, which joins the widget manager beside
    // the screen; the detachment takes it out again.
    void OnAttachedToManager(WidgetManager* manager) override;
    void OnDetachedFromManager(WidgetManager* manager) override;
    // Keeps the mouse-pointer effect above the fader's veil.
    virtual void BringMouseEffectToFront() {}

    void TransitionCovered(int nextScreen, Transitions* transition) override
    {
        (void)nextScreen;
        (void)transition;
    }
    // 18 keeps the screen; any other kind is requested from the screen manager. The finished
    // transition is forgotten and deleted after the update.
    void TransitionFinished(int nextScreen, Transitions* transition) override;

    // "PLAY,<id>,ITER"; an empty id plays nothing.
    void PlaySoundOnce(const std::string& id);

    // --- Dialogs owned by the screen ---
    // A button of one of the screen's dialogs was released.
    virtual void OnDialogButton(int dialogId, int buttonId)
    {
        (void)dialogId;
        (void)buttonId;
    }
    // Queues the dialog for a snapshot at the screen's next draw.
    virtual void QueueImageRender(DU3Dialog* dialog);
    // Renders the queued dialogs' snapshots, each at the origin of `g`, and covers each
    // rectangle with black again. Every screen's Draw calls it first.
    void RenderQueuedImages(Graphics* g);
    // A skinned button whose screen hover observer is this screen was entered.
    virtual void OnButtonMouseEnter(DU3Button* button) { (void)button; }
    // A skinned button asked to tell the screen finished its wipe.
    virtual void OnButtonsWiped() {}

    // The screen's shared dialogs; the game's screens fill these in.
    virtual void ShowQuitDialog() {}
    virtual void CloseQuitDialog() {}
    virtual void ShowFocusTestDialog() {}
    virtual void ShowSaveAndExitDialog(bool afterSubLevel, bool subLevelWon, bool ownerHandles)
    {
        (void)afterSubLevel;
        (void)subLevelWon;
        (void)ownerHandles;
    }
    // Whether the closed save-and-exit dialog was opened after a sub-level; false without one.
    virtual bool CloseSaveAndExitDialog() { return false; }
    virtual void ShowHighScoresDialog() {}
    virtual void CloseHighScoresDialog() {}
    virtual void ShowSendHighScoresDialog() {}
    virtual void CloseSendHighScoresDialog() {}
    virtual void ShowPlayerSaveSlotsDialog(bool quitAfterSave, bool fromSubLevelEnd,
                                           bool subLevelWon)
    {
        (void)quitAfterSave;
        (void)fromSubLevelEnd;
        (void)subLevelWon;
    }
    virtual void ClosePlayerSaveSlotsDialog() {}
    virtual void ShowSaveCompleteDialog() {}
    virtual void CloseSaveCompleteDialog() {}

    // Set last by the screen's worker; the screen manager shows the screen once it is set.
    std::atomic<bool> mLoaded{false};
    // Set when the screen manager retires the screen; its update work should stop.
    bool mRetired = false;
    // The screen's current transition, owned.
    Transitions* mTransition = nullptr;
    // The veil while the game is inactive, owned.
    Fader* mFader = nullptr;
    // The dialogs waiting for their snapshot; a dialog deleted meanwhile is skipped.
    std::deque<DialogHandle> mSnapshotQueue;
};

} // namespace Kite
