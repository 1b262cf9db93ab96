// The e-card screen's dialogs and its work on the saved wedding cakes: naming the new cake,
// replacing a saved one when every slot is full, renaming and deleting.
#include "game/ecard/ECard.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/StringUtils.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/TextManager.h"
#include "game/app/ZozuElements.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/DeleteZozuDialog.h"
#include "game/dialogs/ECardInfoDialog.h"
#include "game/dialogs/NewPlayerDialog.h"
#include "game/dialogs/RenameDialog.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/DU3Edit.h"

namespace Kite {
namespace {

Player* CurrentPlayer()
{
    return PlayerManager::Instance()->GetCurrentPlayer();
}

void SaveProfiles()
{
    PlayerManager::Instance()->Save();
}

} // namespace

// The field takes the dialog only after Show. The Show methods below test their field first and
// return while it still holds a dialog, so a second request does not stack another one on top.
void ECard::OpenDialog(DialogHandle& field, DU3Dialog* dialog)
{
    dialog->Show();
    field = DialogHandle(dialog);
}

void ECard::CloseDialog(DialogHandle& field)
{
    DU3Dialog* dialog = field.Get();
    // The pointer is taken out and the field emptied before Close runs, so that whatever Close
    // calls back into already sees the field without its dialog.
    field.Reset();
    if (dialog != nullptr)
        dialog->Close();
}

namespace {

// Builds a dialog from its template, or without elements when there is none.
template <typename D> D* Build(D* dialog, const std::shared_ptr<DU3DialogTemplate>& dialogTemplate)
{
    // A local that is gone when Build returns, so a dialog must not hold on to the template it was
    // built from.
    DU3DialogTemplate empty;
    dialog->BuildFromTemplate(dialogTemplate != nullptr ? *dialogTemplate : empty);
    return dialog;
}

void FillText(DU3Dialog& dialog, int index, const std::string& text)
{
    // With index 0 and a count of 0, as a template without texts gives, the test fails and the
    // text is dropped.
    if (index < dialog.GetTextCount())
        dialog.GetText(index)->mText = text;
}

void FillEdit(DU3Dialog& dialog, const std::string& text)
{
    // Without an edit field nothing is prefilled, and ReadEditName later answers false for the
    // same dialog.
    if (const std::shared_ptr<DU3Edit>& edit = dialog.GetEdit(0))
        edit->SetText(text, true);
}

} // namespace

void ECard::ShowMessageDialog(bool setText)
{
    // An empty message opens nothing, even when setText is false and the dialog would show its
    // template's own text.
    if (mMessageDialog || mInfoTemplate == nullptr || mMessageText.empty())
        return;
    auto* dialog = Build(new ECardInfoDialog(kMessageDialogId, this), mInfoTemplate);
    if (setText)
        FillText(*dialog, 0, mMessageText);
    OpenDialog(mMessageDialog, dialog);
}

void ECard::CloseMessageDialog()
{
    CloseDialog(mMessageDialog);
}

void ECard::ShowNewZozuNameDialog()
{
    if (mNewZozuNameDialog)
        return;
    auto* dialog = Build(new NewPlayerDialog(kNewZozuNameDialogId, this), mNewZozuNameTemplate);
    if (mSelectedZozu != nullptr)
        FillEdit(*dialog, mSelectedZozu->name);
    OpenDialog(mNewZozuNameDialog, dialog);
}

void ECard::CloseNewZozuNameDialog()
{
    CloseDialog(mNewZozuNameDialog);
}

void ECard::ShowRenameZozuDialog()
{
    if (mRenameZozuDialog)
        return;
    auto* dialog = Build(new RenameDialog(this), mRenameZozuTemplate);
    if (mSelectedZozu != nullptr)
        FillEdit(*dialog, mSelectedZozu->name);
    OpenDialog(mRenameZozuDialog, dialog);
}

void ECard::CloseRenameZozuDialog()
{
    CloseDialog(mRenameZozuDialog);
}

void ECard::ShowDeleteZozuDialog(const std::string& name)
{
    if (mDeleteZozuDialog)
        return;
    auto* dialog = Build(new DeleteZozuDialog(this), mDeleteZozuTemplate);
    // The dialog carries the name itself, so OnDialogButton deletes the cake that was asked about
    // even if the selection has changed since.
    dialog->mZozuName = name;
    OpenDialog(mDeleteZozuDialog, dialog);
}

void ECard::CloseDeleteZozuDialog()
{
    CloseDialog(mDeleteZozuDialog);
}

void ECard::ShowSentDialog()
{
    if (mSentDialog)
        return;
    // Built from the same template as the message dialog; its own id and handle let OnDialogButton
    // close the right one.
    auto* dialog = Build(new ECardInfoDialog(kSentDialogId, this), mInfoTemplate);
    FillText(*dialog, 0, TextManager::Instance()->GetText("ID__TEXT_ECARD_SENT"));
    OpenDialog(mSentDialog, dialog);
}

void ECard::CloseSentDialog()
{
    CloseDialog(mSentDialog);
}

void ECard::ShowWarningDialog()
{
    if (mWarningDialog)
        return;
    auto* dialog = Build(new DU3Dialog(kWarningDialogId, this, true), mWarningTemplate);
    OpenDialog(mWarningDialog, dialog);
}

void ECard::CloseWarningDialog()
{
    CloseDialog(mWarningDialog);
}

// Naming the new cake ignores buttonId: whichever button is pressed tries to take the name, and
// the dialog stays open when the name is refused. Ids not handled here go on to Screen.
void ECard::OnDialogButton(int dialogId, int buttonId)
{
    switch (dialogId) {
    case kFirstTimeDialogId:
        CloseDialog(mFirstTimeDialog);
        break;
    case kMessageDialogId:
        CloseMessageDialog();
        break;
    case kNewZozuNameDialogId:
        NameNewZozu();
        break;
    case kRenameZozuDialogId:
        // No close follows here, because a refused name has to leave the dialog open; both methods
        // close it themselves once they are through.
        if (buttonId == 0)
            RenameSelectedZozu();
        else if (buttonId == 1)
            CancelRename();
        break;
    case kDeleteZozuDialogId:
        if (buttonId == 0) {
            // The cast gives null for an empty handle, and then nothing is deleted.
            auto* dialog = dynamic_cast<DeleteZozuDialog*>(mDeleteZozuDialog.Get());
            if (dialog != nullptr) {
                // A copy: the deletion rebuilds the page while the dialog still lives.
                const std::string name = dialog->mZozuName;
                DeleteZozu(name);
            }
        }
        CloseDeleteZozuDialog();
        break;
    case kSentDialogId:
        CloseSentDialog();
        break;
    case kWarningDialogId:
        CloseWarningDialog();
        break;
    default:
        Screen::OnDialogButton(dialogId, buttonId);
        break;
    }
}

// Answers false, with name left untouched, when the dialog is gone or has no edit field.
bool ECard::ReadEditName(const DialogHandle& dialog, std::string& name)
{
    DU3Dialog* open = dialog.Get();
    if (open == nullptr)
        return false;
    const std::shared_ptr<DU3Edit>& edit = open->GetEdit(0);
    if (edit == nullptr)
        return false;
    // Blanks around the typed text (the fields start with a blank placeholder) are no part of
    // the name.
    name = Trim(edit->mString);
    return true;
}

// The first button with the label wins. The pointer belongs to mButtons and must not be kept past
// ClearPage, which empties that list.
DU3Button* ECard::FindButtonLabelled(const std::string& label) const
{
    for (const std::shared_ptr<DU3Button>& button : mButtons)
        if (button->mLabel == label)
            return button.get();
    return nullptr;
}

void ECard::NameNewZozu()
{
    std::string name;
    Player* player = CurrentPlayer();
    if (!ReadEditName(mNewZozuNameDialog, name) || player == nullptr || mSelectedZozu == nullptr)
        return;
    // The new cake is saved by now: its unchanged name is taken too.
    if (player->HasWeddingZozuNamed(name))
        return;
    // The search goes by the old name, so it has to come before the cake's name changes;
    // afterwards it would miss the button.
    if (DU3Button* button = FindButtonLabelled(mSelectedZozu->name))
        button->mLabel = name;
    mSelectedZozu->name = name;
    SaveProfiles();
    CloseNewZozuNameDialog();
}

// Puts the new cake into the slot at once and holds the old one in mReplacedZozu until the rename
// dialog settles the matter: RenameSelectedZozu saves and lets the old cake go, CancelRename puts
// it back.
void ECard::ReplaceSlot(int slot)
{
    Player* player = CurrentPlayer();
    mReplaceIndex = slot;
    mReplaceMode = false;
    mReplacedZozu = player->GetWeddingZozu(slot);
    const ZozuElementsPtr newZozu = player->currentWeddingZozu;
    if (!newZozu || !player->SetWeddingZozu(slot, newZozu)) {
        EndReplacement();
        return;
    }
    const auto index = static_cast<size_t>(slot);
    if (index < mZozuPictures.size()) {
        std::unique_ptr<MemoryImage> picture = RenderPicture(*newZozu);
        // Compared while the old picture still exists. The move below destroys it, and a selection
        // left on it would dangle.
        if (mSelectedPicture == mZozuPictures[index].get())
            mSelectedPicture = picture.get();
        mZozuPictures[index] = std::move(picture);
    }
    // Set before the dialog opens, since that prefills its field from the selected cake.
    mSelectedZozu = newZozu.get();
    ShowRenameZozuDialog();
}

// Serves both a plain rename and the end of a replacement, told apart by mReplaceIndex, which is
// -1 when none is open. A taken name returns early with the dialog and any replacement left as
// they are, so that another can be typed.
void ECard::RenameSelectedZozu()
{
    std::string name;
    Player* player = CurrentPlayer();
    if (!ReadEditName(mRenameZozuDialog, name) || player == nullptr || mSelectedZozu == nullptr)
        return;
    if (player->HasWeddingZozuNamed(name))
        return;
    // An open replacement relabels its slot, whose label still shows the displaced cake.
    DU3Button* button = nullptr;
    // With mReplaceIndex 2 and five buttons, button 2 is taken by position; with -1 the button is
    // found by the cake's old name. An index past the buttons relabels nothing.
    if (mReplaceIndex >= 0 && static_cast<size_t>(mReplaceIndex) < mButtons.size())
        button = mButtons[static_cast<size_t>(mReplaceIndex)].get();
    else if (mReplaceIndex < 0)
        button = FindButtonLabelled(mSelectedZozu->name);
    if (button != nullptr)
        button->mLabel = name;
    mSelectedZozu->name = name;
    SaveProfiles();
    // Lets go of the displaced cake; from here on CancelRename cannot bring it back.
    EndReplacement();
    CloseRenameZozuDialog();
}

// Undoes an open replacement; the picture in view stays the new cake's until another slot is
// chosen, and nothing is saved.
void ECard::CancelRename()
{
    Player* player = CurrentPlayer();
    // A plain rename has displaced nothing, so cancelling it only closes the dialog.
    if (mReplaceIndex >= 0 && mReplacedZozu && player != nullptr) {
        player->SetWeddingZozu(mReplaceIndex, mReplacedZozu);
        const auto index = static_cast<size_t>(mReplaceIndex);
        if (index < mZozuPictures.size()) {
            std::unique_ptr<MemoryImage> picture = RenderPicture(*mReplacedZozu);
            if (mSelectedPicture == mZozuPictures[index].get())
                mSelectedPicture = picture.get();
            mZozuPictures[index] = std::move(picture);
        }
        // Has to come before EndReplacement, which empties mReplacedZozu.
        mSelectedZozu = mReplacedZozu.get();
    }
    EndReplacement();
    CloseRenameZozuDialog();
}

void ECard::EndReplacement()
{
    mReplaceIndex = -1;
    mReplacedZozu.reset();
}

void ECard::DeleteZozu(const std::string& name)
{
    // Both selections are bare pointers, so they are dropped before the cake and its picture go.
    // The picture selection is cleared whichever cake was selected.
    if (mSelectedZozu != nullptr && mSelectedZozu->name == name)
        mSelectedZozu = nullptr;
    mSelectedPicture = nullptr;
    Player* player = CurrentPlayer();
    if (player == nullptr)
        return;
    const std::vector<ZozuElementsPtr>& cakes = player->GetWeddingCakes();
    // The size stands for "not found". The place is looked up before the deletion, while the cake
    // is still in the list: with cakes A, B and C, deleting B gives position 1, picture 1 is
    // erased, and C's picture moves down to 1.
    size_t position = cakes.size();
    for (size_t i = 0; i < cakes.size(); ++i) {
        if (cakes[i]->name == name) {
            position = i;
            break;
        }
    }
    if (!player->DeleteWeddingZozuNamed(name))
        return;
    // Only a picture that exists goes, so that the pictures stay in step with the cakes.
    if (position < mZozuPictures.size())
        mZozuPictures.erase(mZozuPictures.begin() + static_cast<std::ptrdiff_t>(position));
    SaveProfiles();
    // Rebuilt so that the slot labels follow the shortened list.
    BuildPage(0);
}

} // namespace Kite
