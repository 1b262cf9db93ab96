// The level dialogs of a scene: the yes/no question, the pause menu, the options, the
// information and the three confirmations, and their closing.
#include "game/shopfloor/Scene.h"

#include "framework/app/KiteAppBase.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/ConfirmDialog.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/InfoDialog.h"
#include "game/dialogs/MenuDialog.h"
#include "game/dialogs/OptionsDialog.h"
#include "game/dialogs/UText.h"

namespace Kite {

void Scene::LoadDialogTemplate()
{
    if (mTemplateDialogTemplate != nullptr)
        return;
    mTemplateDialogTemplate = std::make_unique<DU3DialogTemplate>();
    mTemplateDialogTemplate->Load(kTemplateDialogFile);
}

void Scene::ShowTemplateDialog(int id, const std::string& text)
{
    if (id != TEMPLATE_DIALOG_ID)
        return;
    LoadDialogTemplate();
    auto* dialog = new DU3Dialog(TEMPLATE_DIALOG_ID, this, true);
    dialog->BuildFromTemplate(*mTemplateDialogTemplate);
    dialog->SetVisible(true);
    if (dialog->GetTextCount() > 0)
        dialog->GetText(0)->mText.clear();
    if (dialog->GetTextCount() > 1)
        dialog->GetText(1)->mText = text;
    mTemplateDialog = DialogHandle(dialog);
    dialog->Show();
}

void Scene::CloseTemplateDialog(int id)
{
    if (id == TEMPLATE_DIALOG_ID)
        CloseDialog(mTemplateDialog);
}

bool Scene::IsTemplateDialogOpen(int id)
{
    return (id == TEMPLATE_DIALOG_ID || id == -1) && static_cast<bool>(mTemplateDialog);
}

// The menu checks the options dialog and its template rather than its own: the menu is modal,
// so a second press cannot reach the scene while one is open.
void Scene::ShowMenuDialog()
{
    if (mOptionsDialog || mOptionsTemplate == nullptr)
        return;
    auto* dialog = new MenuDialog(this);
    DU3DialogTemplate empty;
    dialog->BuildFromTemplate(mMenuTemplate != nullptr ? *mMenuTemplate : empty);
    mMenuDialog = DialogHandle(dialog);
    dialog->Show();
}

void Scene::ShowOptionsDialog()
{
    if (mOptionsDialog || mOptionsTemplate == nullptr)
        return;
    auto* dialog = new OptionsDialog(OPTIONS_DIALOG_ID, this, false);
    dialog->BuildFromTemplate(*mOptionsTemplate);
    mOptionsDialog = DialogHandle(dialog);
    dialog->Show();
}

void Scene::ShowInfoDialog(bool show)
{
    if (mInfoDialog || mInfoTemplate == nullptr)
        return;
    auto* dialog = new InfoDialog(INFO_DIALOG_ID, this);
    dialog->BuildFromTemplate(*mInfoTemplate);
    mInfoDialog = DialogHandle(dialog);
    if (show)
        dialog->Show();
}

void Scene::ShowConfirmDialog(int kind)
{
    DU3Dialog* dialog = mConfirmDialog.Get();
    if (dialog == nullptr || dialog->mId != kind) {
        const std::shared_ptr<DU3DialogTemplate>* question =
            kind == CONFIRM_RESTART_ID          ? &mRestartTemplate
            : kind == CONFIRM_SAVE_OVERWRITE_ID ? &mSaveOverwriteTemplate
            : kind == CONFIRM_MAIN_MENU_ID      ? &mMainMenuTemplate
                                                : nullptr;
        if (question == nullptr || *question == nullptr)
            return;
        // Made only for a question it can ask, so that no dialog is left unshown and unowned.
        if (dialog == nullptr) {
            dialog = new ConfirmDialog(this);
            mConfirmDialog = DialogHandle(dialog);
            mConfirmShown = false;
        }
        // A shown question leaves the application's list under its old id first, so that it
        // is never registered twice.
        if (mConfirmShown && gApplication != nullptr &&
            gApplication->GetDialog(dialog->mId) == dialog)
            gApplication->RemoveDialogEntry(dialog->mId, true, false);
        dialog->BuildFromTemplate(**question);
        dialog->mId = kind;
        mConfirmShown = false;
    }
    if (!mConfirmShown) {
        dialog->Show();
        mConfirmShown = true;
    }
}

// A dialog gets its first snapshot when it joins a widget manager, and keeps it until it is
// deleted: one without is not waiting for the application's deletion either.
bool Scene::IsUnshown(DU3Dialog* dialog)
{
    return dialog != nullptr && dialog->mWidgetManager == nullptr &&
           dialog->GetSnapshot() == nullptr &&
           (gApplication == nullptr || gApplication->GetDialog(dialog->mId) != dialog);
}

// A dialog that was built but never shown has no zoom to run and nobody to delete it.
void Scene::CloseDialog(DialogHandle& handle)
{
    DU3Dialog* dialog = handle.Get();
    handle.Reset();
    if (IsUnshown(dialog))
        delete dialog;
    else if (dialog != nullptr)
        dialog->Close();
}

void Scene::CloseWinDialog()
{
    CloseDialog(mWinDialog);
}

void Scene::CloseStartDialog()
{
    if (!mStartDialog)
        return;
    CloseDialog(mStartDialog);
    mDayBegun = true;
}

void Scene::CloseLoseDialog()
{
    CloseDialog(mLoseDialog);
}

void Scene::CloseMenuDialog()
{
    CloseDialog(mMenuDialog);
}

void Scene::CloseInfoDialog()
{
    CloseDialog(mInfoDialog);
}

void Scene::CloseOptionsDialog()
{
    CloseDialog(mOptionsDialog);
}

void Scene::CloseConfirmDialog()
{
    DU3Dialog* dialog = mConfirmDialog.Get();
    mConfirmDialog.Reset();
    mConfirmShown = false;
    if (dialog == nullptr)
        return;
    dialog->Close();
    dialog->Remove();
}

} // namespace Kite
