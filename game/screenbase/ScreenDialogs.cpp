// The shared dialogs of every screen: the quit confirmation, the focus-test farewell, the
// invitation to save, the save slots, the high-score tables, the sending of a high score and
// the notice that saving is complete.
#include "game/screenbase/Screen.h"

#include "framework/app/KiteAppBase.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/HSDB.h"
#include "game/app/PlayerManager.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/FocusTestDialog.h"
#include "game/dialogs/HighScoreDialog.h"
#include "game/dialogs/MainMenuConfirmDialog.h"
#include "game/dialogs/PlayerSaveSlotsDialog.h"
#include "game/dialogs/SaveAndExitDialog.h"
#include "game/dialogs/SaveCompleteDialog.h"

namespace Kite {

namespace {

constexpr int kEscapeKey = 27;
// The invitation to save and its button that returns to the main menu.
constexpr int kSaveAndExitDialogId = 1002;
constexpr int kBackToMenuButton = 1;
constexpr int kMainMenuKind = 0;
// StartFadeOut compares this with its covering style, -100; 6 does not match, so the menu fade
// takes the dimming branch.
constexpr int kMenuFadeOutStyle = 6;

} // namespace

// The position of a path is the SharedDialog value used to look up its template, so this order
// must follow that enum.
const char* const Screen::kSharedDialogTemplates[SHARED_DIALOG_COUNT] = {
    "Resources/Dialogs/QuitMessage.xml",        "Resources/Dialogs/FocusTestDialog.xml",
    "Resources/Dialogs/InviteToSaveDialog.xml", "Resources/Dialogs/PlayerSaveSlotsDialog.xml",
    "Resources/Dialogs/HighScoresDialog.xml",   "Resources/Dialogs/SendHighScoresDialog.xml",
    "Resources/Dialogs/SaveComplete.xml",
};

// A template that does not load stays empty; its dialog is still built from it.
void Screen::LoadSharedTemplates()
{
    for (int which = 0; which < SHARED_DIALOG_COUNT; ++which) {
        // The slot is filled before loading, so it is non-null even when Load fails.
        // ShowPlayerSaveSlotsDialog, which tests the slot, therefore refuses only while this
        // method has not yet filled it.
        mSharedTemplates[which] = std::make_shared<DU3DialogTemplate>();
        mSharedTemplates[which]->Load(kSharedDialogTemplates[which]);
    }
}

// Builds and shows a dialog the caller has just created, then records it in its slot. The old
// handle is overwritten without closing its dialog, so callers first check that the slot is free
// or empty it.
void Screen::OpenSharedDialog(SharedDialog which, DU3Dialog* dialog, bool toFront)
{
    // Stands in when LoadSharedTemplates has not filled the slot, because BuildFromTemplate is
    // given an object and not a pointer.
    DU3DialogTemplate empty;
    const std::shared_ptr<DU3DialogTemplate>& dialogTemplate = mSharedTemplates[which];
    dialog->BuildFromTemplate(dialogTemplate ? *dialogTemplate : empty);
    dialog->Show();
    mSharedDialogs[which] = DialogHandle(dialog);
    if (toFront && dialog->mWidgetManager != nullptr)
        dialog->mWidgetManager->BringToFront(dialog);
}

// Returns true only if the slot still held a dialog. The handle is emptied before Close, so
// whatever Close sets off already finds the slot free.
bool Screen::CloseSharedDialog(SharedDialog which)
{
    DU3Dialog* dialog = mSharedDialogs[which].Get();
    mSharedDialogs[which].Reset();
    if (dialog == nullptr)
        return false;
    dialog->Close();
    return true;
}

// Works like CloseSharedDialog but takes the dialog away through Remove, and an empty slot is
// simply ignored.
void Screen::RemoveSharedDialog(SharedDialog which)
{
    DU3Dialog* dialog = mSharedDialogs[which].Get();
    mSharedDialogs[which].Reset();
    if (dialog != nullptr)
        dialog->Remove();
}

// Takes only the quit and focus-test dialogs out of the manager and leaves their handles set. The
// high-score dialogs go only at application shutdown, even when the manager is null.
void Screen::DetachSharedDialogs(WidgetManager* manager)
{
    if (manager != nullptr) {
        for (SharedDialog which : {QUIT_DIALOG, FOCUS_TEST_DIALOG}) {
            if (DU3Dialog* dialog = mSharedDialogs[which].Get();
                dialog && manager->HasWidget(dialog))
                manager->RemoveWidget(dialog);
        }
    }
    if (gApplication != nullptr && gApplication->IsShuttingDown())
        RemoveHighScoreDialogs();
}

void Screen::RemoveHighScoreDialogs()
{
    RemoveSharedDialog(HIGH_SCORES_DIALOG);
    RemoveSharedDialog(SEND_HIGH_SCORES_DIALOG);
}

void Screen::ShowQuitDialog()
{
    // The dialog is created only when the slot is free, so pressing Escape repeatedly, or a
    // RequestQuit on top of it, leaves a single dialog.
    if (!mSharedDialogs[QUIT_DIALOG])
        OpenSharedDialog(QUIT_DIALOG, new MainMenuConfirmDialog(this), true);
}

void Screen::CloseQuitDialog()
{
    CloseSharedDialog(QUIT_DIALOG);
}

void Screen::ShowFocusTestDialog()
{
    if (!mSharedDialogs[FOCUS_TEST_DIALOG])
        OpenSharedDialog(FOCUS_TEST_DIALOG, new FocusTestDialog(this), true);
}

void Screen::ShowSaveAndExitDialog(bool afterSubLevel, bool subLevelWon, bool ownerHandles)
{
    // This return must come before the flag is stored; otherwise a second call would change what
    // CloseSaveAndExitDialog reports about the dialog already open.
    if (mSharedDialogs[SAVE_AND_EXIT_DIALOG])
        return;
    mSaveAndExitAfterSubLevel = afterSubLevel;
    OpenSharedDialog(SAVE_AND_EXIT_DIALOG,
                     new SaveAndExitDialog(this, afterSubLevel, subLevelWon, ownerHandles), true);
}

bool Screen::CloseSaveAndExitDialog()
{
    // The close has to be the left operand: with the flag first, a dialog opened with
    // afterSubLevel false would never be closed here.
    return CloseSharedDialog(SAVE_AND_EXIT_DIALOG) && mSaveAndExitAfterSubLevel;
}

void Screen::ShowHighScoresDialog()
{
    if (!mSharedDialogs[HIGH_SCORES_DIALOG])
        OpenSharedDialog(HIGH_SCORES_DIALOG, new HighScoreDialog(HighScoreDialog::kTablesId, this),
                         false);
}

void Screen::CloseHighScoresDialog()
{
    // The sending dialog closes along with the tables, but stays untouched if the tables were not
    // open.
    if (CloseSharedDialog(HIGH_SCORES_DIALOG))
        CloseSendHighScoresDialog();
}

// Without an outside service (or a submission still running) the dialog shows the local
// state only, so an open one is rebuilt; the new one takes its id at once.
void Screen::ShowSendHighScoresDialog()
{
    const HSDB* database = PlayerManager::Instance()->GetHSDB();
    if (database == nullptr || !database->IsOnlineAvailable())
        RemoveSharedDialog(SEND_HIGH_SCORES_DIALOG);
    // After the removal above the slot is empty and a new dialog is built; when the service is
    // available, an open dialog is kept and the call does nothing.
    if (!mSharedDialogs[SEND_HIGH_SCORES_DIALOG])
        OpenSharedDialog(SEND_HIGH_SCORES_DIALOG,
                         new HighScoreDialog(HighScoreDialog::kSendId, this), false);
}

void Screen::CloseSendHighScoresDialog()
{
    CloseSharedDialog(SEND_HIGH_SCORES_DIALOG);
}

void Screen::ShowPlayerSaveSlotsDialog(bool quitAfterSave, bool fromSubLevelEnd, bool subLevelWon)
{
    // Unlike the other shared dialogs, this one is not opened from an empty substitute when its
    // slot has no template.
    if (mSharedDialogs[SAVE_SLOTS_DIALOG] || !mSharedTemplates[SAVE_SLOTS_DIALOG])
        return;
    OpenSharedDialog(SAVE_SLOTS_DIALOG,
                     new PlayerSaveSlotsDialog(this, quitAfterSave, fromSubLevelEnd, subLevelWon),
                     false);
}

void Screen::ClosePlayerSaveSlotsDialog()
{
    CloseSharedDialog(SAVE_SLOTS_DIALOG);
}

void Screen::ShowSaveCompleteDialog()
{
    if (!mSharedDialogs[SAVE_COMPLETE_DIALOG])
        OpenSharedDialog(SAVE_COMPLETE_DIALOG, new SaveCompleteDialog(this), false);
}

void Screen::CloseSaveCompleteDialog()
{
    RemoveSharedDialog(SAVE_COMPLETE_DIALOG);
}

void Screen::OnDialogButton(int dialogId, int buttonId)
{
    if (dialogId == kSaveAndExitDialogId && buttonId == kBackToMenuButton) {
        StartFadeOut(kMenuFadeOutStyle, kMainMenuKind, nullptr);
        CloseSaveAndExitDialog();
    }
}

bool Screen::RequestQuit()
{
    // The answer is true even if the dialog was already open; this method itself ends nothing.
    ShowQuitDialog();
    return true;
}

void Screen::KeyDown(int keyCode)
{
    if (keyCode == kEscapeKey)
        ShowQuitDialog();
}

} // namespace Kite
