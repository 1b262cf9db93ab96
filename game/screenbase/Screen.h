#pragma once

#include "framework/graphics/Rect.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/CheckboxListener.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/ListListener.h"
#include "framework/widgets/ScrollListener.h"
#include "game/app/BackImageDesc.h"
#include "game/app/ManagedScreen.h"
#include "game/dialogs/DU3ButtonListener.h"
#include "game/dialogs/DialogHandle.h"
#include "game/dialogs/DialogOwner.h"
#include "game/screenbase/FlyingMoneyStyle.h"
#include "game/toolkit/LayeredDrawList.h"
#include "game/toolkit/TimerCounter.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Dulcetta3HelperLib {
class FlyingMoney;
class ImageObject;
class ImageObjectStatic;
} // namespace Dulcetta3HelperLib

namespace Kite {

class DU3Button;
class DU3Dialog;
class DU3DialogTemplate;
class Fader;
class Graphics;
class Image;
class MouseMoveEffect;
class Transitions;

// The base of every game screen. The screen manager builds a screen on the main thread, has
// it load its image lists and resources on a worker, polls its loaded flag, and shows it;
// when the screen is replaced the manager marks it retired, lets it release its resources and
// hands it to the deferred deletion (ManagedScreen is the part of it the manager sees).
//
// Every screen owns a layered draw list. Changes to it asked for while it may be walked go
// through the three deferred queues (additions, removals, deletions), which the screen's own
// update applies in that order before anything else of the screen runs. The objects in the
// list belong to the screen's code and die only through DeleteLater or the list's
// remove-and-delete; floating texts belong to the flying-money list alone; the trophy popup
// is the screen's and is not in the list.
class Screen : public ManagedScreen,
               public ButtonListener,
               public EditListener,
               public CheckboxListener,
               public ListListener,
               public ScrollListener,
               public DialogOwner,
               public DU3ButtonListener
{
public:
    using ButtonListener::OnButtonMouseEnter;

    Screen();
    ~Screen() override;

    // The base loads nothing, records no image list, releases nothing and ignores the effects
    // switch.
    void LoadResources(const std::string& screenName, const std::string& areaName) override;
    void RecordImageLists() override {}
    void UnloadResources() override {}
    void OnDetailModeChanged(bool on) override { (void)on; }
    // The quit request of the window: shows the quit dialog and answers true, so that the
    // application does not quit by itself.
    bool RequestQuit() override;

    // The screen manager's update, the queued draw-list changes, the update counter, then the
    // previous screen's destruction. A derived screen that runs work of its own after it
    // stops once mRetired is set: the manager may retire this very screen in its update.
    void Update() override;
    // Attachment makes the fader (beside the screen in the widget manager) and the mouse
    // effect (a child of the screen) when there are none; detachment takes the running
    // transitions, the fader and the mouse effect out again.
    void OnAttachedToManager(WidgetManager* manager) override;
    void OnDetachedFromManager(WidgetManager* manager) override;
    void Resize(int x, int y, int width, int height) override;
    // Escape shows the quit dialog.
    void KeyDown(int keyCode) override;
    // The mouse effect follows the pointer.
    void MouseMove(int x, int y) override;
    // A press turns the hand cursor into the pressed hand, a release turns it back.
    void MouseButtonDown(int x, int y, int button, int clickCount) override;
    void MouseDown(int x, int y, int clickCode) override;
    void MouseButtonUp(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int clickCode) override;
    void MouseUpAt(int x, int y) override;
    // Brings the mouse effect to the front of the widget manager.
    virtual void BringMouseEffectToFront();

    // --- The hand-over ---
    // The screen to destroy at the end of the next update; this screen itself is ignored.
    virtual void SetPreviousScreen(Screen* previous);

    // --- Deferred draw-list changes ---
    // Queues the object for deletion once; it need not be in the draw list.
    virtual void DeleteLater(Dulcetta3HelperLib::ImageObject* object);
    // Queues the object for removal from the draw list once (it is not deleted).
    virtual void QueueDrawListRemoval(Dulcetta3HelperLib::ImageObject* object);
    // Queues the object for the draw list; queued again, only its layer changes.
    virtual void QueueDrawListAdd(Dulcetta3HelperLib::ImageObject* object, uint16_t layer);
    virtual void ApplyPendingRemovals();
    // The draw list removes and deletes what it holds; the screen deletes the rest.
    virtual void DeletePendingObjects();
    virtual void ApplyPendingAdds();

    // --- Transitions ---
    void TransitionCovered(int nextScreen, Transitions* transition) override
    {
        (void)nextScreen;
        (void)transition;
    }
    // 18 keeps the screen; any other kind is requested from the screen manager. The finished
    // transition is forgotten and deleted after the update.
    void TransitionFinished(int nextScreen, Transitions* transition) override;
    // Replaces the screen's transition by one of `type` (8 for a type outside 0 to 19) above
    // the screen, ending in `nextScreen`.
    virtual void StartTransition(int type, int nextScreen, Image* snapshotSource);
    // Closes the quit dialog at once and starts the screen's fade-out: style -100 covers the
    // screen within a few updates (type 6 from alpha 245), any other style dims it to alpha
    // 120 (type 10). The fade-out stays until the screen is detached.
    virtual void StartFadeOut(int style, int nextScreen, Image* snapshotSource);

    // --- Sounds ---
    // "PLAY,<id>,ITER"; an empty id plays nothing.
    void PlaySoundOnce(const std::string& id) override;
    // "STOPSFXALL", then "FADEOUTALL".
    virtual void StopAllSounds();

    // --- What some screens fill ---
    // The shop-floor scene keeps the heroine's two texts; the base ignores them.
    virtual void SetHeroineTexts(std::string first, std::string second)
    {
        (void)first;
        (void)second;
    }
    // The main menu's keyboard navigation.
    virtual void FocusPrevious() {}
    virtual void FocusNext() {}
    virtual void HighlightButton() {}
    virtual void PressFocusedButton() {}

    // --- Floating texts and trophies ---
    // A floating text at (x, y) on a draw-list layer, drawn from the next update on: red for
    // an amount that begins with '-', white when empty, else the style's colour.
    virtual void SpawnFlyingMoney(float x, float y, const std::string& text, int layer,
                                  bool isAmount);
    // Takes the finished floating texts out of the draw list at once and drops them. Called
    // from the screen's own update, outside the list's walks.
    virtual void RemoveFinishedFlyingMoney();
    // The trophy id of an achievement's name and value; nothing without a current player.
    virtual void AwardTrophy(std::string name, int value);
    // Once per profile: queues the popup, records the trophy with the player and writes the
    // save file.
    virtual void AwardTrophyById(int id);
    // One step of the popup: start the next queued one, grow, show, fade, delete. True while
    // a popup is on screen or was just started.
    virtual bool ShowNextTrophyPopup();
    // The trophy album page with the trophy, the heroine and the description; false when the
    // background file or the album picture is missing.
    virtual bool CreateTrophyPopup(int id);

    // --- Background images ---
    // Replaces the screen's background list by the "BackImages" entries of a screen file;
    // false when the file cannot be read or has no such list, or at the first entry with
    // neither id nor path (the entries before it stay).
    static bool LoadBackImages(Screen* screen, std::string fileName);

    // The popup's states.
    enum TrophyPopupState
    {
        TROPHY_GROWING = 0,
        TROPHY_SHOWING = 1,
        TROPHY_FADING = 2,
    };

    // --- Dialogs owned by the screen ---
    // A button of one of the screen's dialogs was released.
    // The base answers the invitation to save's second button (1002 / 1) with a fade to the
    // main menu; the screens answer their own dialogs.
    void OnDialogButton(int dialogId, int buttonId) override;
    // Queues the dialog for a snapshot at the screen's next draw.
    void QueueImageRender(DU3Dialog* dialog) override;
    // Renders the queued dialogs' snapshots, each at the origin of `g`, and covers each
    // rectangle with black again. Every screen's Draw calls it first.
    void RenderQueuedImages(Graphics* g);
    // A skinned button whose screen hover observer is this screen was entered.
    void OnButtonMouseEnter(DU3Button* button) override { (void)button; }
    // A skinned button asked to tell the screen finished its wipe.
    void OnButtonsWiped() override {}

    // The screen's shared dialogs, each open at most once. The quit confirmation, the
    // focus-test farewell and the invitation to save open in front of every widget.
    enum SharedDialog
    {
        QUIT_DIALOG = 0,
        FOCUS_TEST_DIALOG,
        SAVE_AND_EXIT_DIALOG,
        SAVE_SLOTS_DIALOG,
        HIGH_SCORES_DIALOG,
        SEND_HIGH_SCORES_DIALOG,
        SAVE_COMPLETE_DIALOG,
        SHARED_DIALOG_COUNT
    };
    // The template files, by dialog, in the order the attachment loads them.
    static const char* const kSharedDialogTemplates[SHARED_DIALOG_COUNT];

    virtual void ShowQuitDialog();
    // Starts the closing animation of each (the dialog removes itself at its end) and forgets
    // it; nothing when it is not open.
    void CloseQuitDialog() override;
    virtual void ShowFocusTestDialog();
    // The flags go unchanged to the dialog; the first is kept for CloseSaveAndExitDialog.
    void ShowSaveAndExitDialog(bool afterSubLevel, bool subLevelWon, bool ownerHandles) override;
    // Whether the closed save-and-exit dialog was opened after a sub-level; false without one.
    bool CloseSaveAndExitDialog() override;
    virtual void ShowHighScoresDialog();
    // Closing the tables also closes the send dialog.
    virtual void CloseHighScoresDialog();
    // Without an online high-score service an open send dialog is replaced by a new one.
    virtual void ShowSendHighScoresDialog();
    virtual void CloseSendHighScoresDialog();
    // Nothing before the screen's first attachment, which loads the slots' template.
    void ShowPlayerSaveSlotsDialog(bool quitAfterSave, bool fromSubLevelEnd,
                                   bool subLevelWon) override;
    void ClosePlayerSaveSlotsDialog() override;
    void ShowSaveCompleteDialog() override;
    // Closes the notice at once, without an animation.
    virtual void CloseSaveCompleteDialog();

    // Set by a derived screen once its own attachment is complete; cleared when it leaves.
    bool mScreenActive = false;
    // The end of an area: its trophies awarded, and their popups all shown.
    bool mAreaTrophiesAwarded = false;
    bool mTrophyPopupsFinished = false;

    FlyingMoneyStyle mPlainMoneyStyle;
    bool mPreviousScreenDone = true;
    Screen* mPreviousScreen = nullptr; // not owned
    Dulcetta3HelperLib::LayeredDrawList mDrawList;
    // The screen's fade-out, owned (beside its current transition, mTransition).
    Transitions* mFadeOut = nullptr;
    // The veil while the game is inactive, owned.
    Fader* mFader = nullptr;
    // The dialogs waiting for their snapshot; a dialog deleted meanwhile is skipped.
    std::deque<DialogHandle> mSnapshotQueue;
    FlyingMoneyStyle mMoneyStyle;
    std::vector<std::shared_ptr<Dulcetta3HelperLib::FlyingMoney>> mFlyingMoney;
    std::vector<Dulcetta3HelperLib::ImageObject*> mDeleteLater;
    std::vector<Dulcetta3HelperLib::ImageObject*> mPendingRemovals;
    std::vector<std::pair<Dulcetta3HelperLib::ImageObject*, uint16_t>> mPendingAdds;
    std::unique_ptr<Dulcetta3HelperLib::ImageObjectStatic> mTrophyPopup;
    int mTrophyPopupState = TROPHY_GROWING;
    Dulcetta3HelperLib::TimerCounter mTrophyTimer;
    std::deque<int> mTrophyQueue;
    std::vector<BackImageDesc> mBackImages;
    Rect mViewRect{0, 0, 800, 600};
    // The sparkle that follows the pointer, a child of the screen, owned.
    MouseMoveEffect* mMouseEffect = nullptr;
    // The shared dialogs' templates, made anew at each attachment, and the open dialogs
    // (owned by the application once shown; a dialog that removed itself reads as closed).
    std::shared_ptr<DU3DialogTemplate> mSharedTemplates[SHARED_DIALOG_COUNT];
    DialogHandle mSharedDialogs[SHARED_DIALOG_COUNT];
    // The first flag the open invitation to save was opened with.
    bool mSaveAndExitAfterSubLevel = false;

private:
    // Whether the object is one of the floating texts, which only their list may delete.
    bool IsFlyingMoney(const Dulcetta3HelperLib::ImageObject* object) const;
    // Takes a transition out of the widget manager and hands it to the deferred deletion.
    static void RetireTransition(Transitions* transition);
    // The widget manager the screen's transitions join: the screen's, else the application's.
    WidgetManager* TransitionManager() const;
    // Builds an open dialog from its template (an empty one before the first attachment),
    // shows it and keeps it; `toFront` brings it to the front of the widget manager.
    void OpenSharedDialog(SharedDialog which, DU3Dialog* dialog, bool toFront);
    // Starts the dialog's closing animation and forgets it; false when it was not open.
    bool CloseSharedDialog(SharedDialog which);
    // Removes the dialog at once and forgets it.
    void RemoveSharedDialog(SharedDialog which);
    void LoadSharedTemplates();
    // Takes the quit and focus-test dialogs out of the widget manager and, when the
    // application is shutting down, closes the high-score dialogs at once.
    void DetachSharedDialogs(WidgetManager* manager);
    void RemoveHighScoreDialogs();
    // The trophy's description text on the popup's canvas.
    void DrawTrophyDescription(int id);
    void PressHandCursor();
    void ReleaseHandCursor();
};

} // namespace Kite
