// The main menu's player panel and profiles: the greeting, the player slots with their name
// edits, and the new-player and delete-player dialogs.
#include "game/screens/MainMenu.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/DeletePlayerDialog.h"
#include "game/dialogs/NewPlayerDialog.h"
#include "game/dialogs/TruncateTextToWidth.h"
#include "game/toolkit/DU3Edit.h"

namespace Kite {

namespace {

// Slot images and labels are refreshed only while mCurrentLayer has this value, and naming a new
// player there shows the layer again.
constexpr int kPlayersLayer = 3;
const Color kMenuGreen(206, 248, 164, 255);

// The profile index of the current player, -1 without one.
int CurrentProfileIndex()
{
    PlayerManager* players = PlayerManager::Instance();
    const auto& profiles = players->GetPlayers();
    // The match is by pointer, not by name. The -1 for no match equals no slot number in
    // RefreshPlayerButtons, so no slot is drawn as selected.
    for (size_t i = 0; i < profiles.size(); ++i) {
        if (profiles[i].get() == players->GetCurrentPlayer())
            return static_cast<int>(i);
    }
    return -1;
}

// Profile n of the player manager, null past the last.
Player* ProfileAt(int n)
{
    const auto& profiles = PlayerManager::Instance()->GetPlayers();
    // There can be more slots than profiles: with two profiles, slot 2 yields null, which
    // OnPlayerSlotClicked treats as a free slot.
    if (n < 0 || n >= static_cast<int>(profiles.size()))
        return nullptr;
    return profiles[static_cast<size_t>(n)].get();
}

void BuildAndShow(DU3Dialog& dialog, const std::shared_ptr<DU3DialogTemplate>& source)
{
    // Stands in for a missing template, so the dialog is still built and shown and a null pointer
    // is not dereferenced.
    DU3DialogTemplate empty;
    dialog.BuildFromTemplate(source ? *source : empty);
    dialog.Show();
}

} // namespace

// --- The panel ---

void MainMenu::SetUpPlayerPanel()
{
    const MMButton& record = mPanel->button;
    mPanelImage =
        mPanel->image.empty() ? nullptr : ImageManager::Instance()->GetImage(mPanel->image);
    // The button is created once. A later call reuses the same object and sets its properties
    // again, so the pointer given to AddWidget stays valid until DeletePanelButton.
    if (mPanelButton == nullptr)
        mPanelButton = std::make_unique<DU3Button>(record.code, this);
    DU3Button& button = *mPanelButton;
    button.mLabel = record.text;
    button.mShowHandCursorOnHover = true;
    button.Resize(record.x, record.y, record.width, record.height);
    // Without a profile the button is set up but not added to the menu; OnNewPlayerNamed adds it
    // once a profile exists.
    if (HasProfiles())
        AddWidget(&button);
    if (Font* font = GetFontByName(record.font))
        button.SetFont(font);
    button.mLabelShadow = true;
    button.mFrameRate = record.frameRate;
    button.SetColor(1, Color(255, 255, 255, 255));
    button.SetColor(0, kMenuGreen);
    ImageManager* images = ImageManager::Instance();
    // Each image is assigned only when it is named and found, so a missing one leaves the button's
    // previous image in place.
    if (!record.mainImage.empty())
        if (Image* image = images->GetImage(record.mainImage))
            button.mButtonImage = image;
    if (!record.offImage.empty())
        if (Image* image = images->GetImage(record.offImage))
            button.mDisabledImage = image;
    if (!record.overImage.empty()) {
        if (Image* image = images->GetImage(record.overImage)) {
            button.mOverImage = image;
            button.mDownImage = image;
        }
    }
}

void MainMenu::DrawPlayerPanel(Graphics* g)
{
    if (!HasProfiles())
        return;
    if (mPanelImage != nullptr)
        g->DrawImage(mPanelImage, mPanel->x, mPanel->y);
    Font* font = GetFontByName("FONT_ECLATLCG16");
    if (font == nullptr)
        return;
    const Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    // The width limit applies to the whole greeting, with the panel's text and the exclamation
    // mark, not to the name alone.
    const std::string greeting = TruncateTextToWidth(
        mPanel->text + (player != nullptr ? player->name : "") + "!", font, mPanel->width);
    // Centres the greeting in the panel and shifts it 10 pixels right. With the panel at x 100, a
    // width of 200 and a greeting 120 wide, x is 100 + 10 + 40 = 150.
    const int x = mPanel->x + 10 + (mPanel->width - font->StringWidth(greeting)) / 2;
    const int y = mPanel->y + font->GetHeight() + 9;
    g->SetFont(font);
    // The black copy, one pixel right and down, has to be drawn first so that the green text
    // covers it and leaves only a shadow.
    g->SetColor(Color(0, 0, 0, 255));
    g->DrawString(greeting, x + 1, y + 1);
    g->SetColor(kMenuGreen);
    g->DrawString(greeting, x, y);
}

void MainMenu::DeletePanelButton()
{
    if (mPanelButton == nullptr)
        return;
    // The menu was given a plain pointer to the button, so it must let go of it before the reset
    // destroys the object.
    RemoveWidget(mPanelButton.get());
    mPanelButton.reset();
}

// --- The slots ---

DU3Button* MainMenu::FindSlotButton(int slot)
{
    // A slot's button and its name edit carry the same id, kActionPlayerBase plus the slot number,
    // which is how FindNameEdit finds the matching edit.
    for (const std::shared_ptr<DU3Button>& button : mLayerButtons) {
        if (button->mId == kActionPlayerBase + slot)
            return button.get();
    }
    return nullptr;
}

DU3Edit* MainMenu::FindNameEdit(int slot)
{
    for (const std::shared_ptr<DU3Edit>& edit : mNameEdits) {
        if (edit->mId == kActionPlayerBase + slot)
            return edit.get();
    }
    return nullptr;
}

// Slot n stands for profile n: its label only tells whether the slot is empty, so a name
// that the slot shortens still selects and renames its profile.
void MainMenu::OnPlayerSlotClicked(int id)
{
    const int n = id - kActionPlayerBase;
    if (n < 0 || n >= static_cast<int>(mNameEdits.size()))
        return;
    // OpenNameEdit clears the label of the slot being edited. Filling empty labels first makes an
    // abandoned free slot show its text again and lets the tests below tell free slots from taken
    // ones.
    for (const std::shared_ptr<DU3Button>& button : mLayerButtons) {
        if (button->mLabel.empty())
            button->mLabel = mEmptySlotText;
    }
    DU3Button* slot = FindSlotButton(n);
    if (slot == nullptr)
        return;
    PlayerManager* players = PlayerManager::Instance();
    // Decided before the label can be cleared further down, because the test compares that label
    // with the empty-slot text.
    Player* profile = slot->mLabel != mEmptySlotText ? ProfileAt(n) : nullptr;
    if (!mRenaming) {
        // Outside a rename, a click on a taken slot selects its profile at once, while a click on
        // a free slot opens an edit for a new name. The reset comes first there because it would
        // wipe the slot number and label stored after it.
        if (profile != nullptr) {
            players->SelectPlayer(profile->name);
            players->Save();
            RefreshPlayerButtons();
            ResetEditState();
        } else {
            ResetEditState();
            mEditedSlot = n;
            mSavedSlotLabel = slot->mLabel;
            OpenNameEdit(n);
        }
        return;
    }
    if (slot->mLabel == mEmptySlotText)
        slot->mLabel.clear();
    // This is the path StartRenamePlayer takes: the clicked slot is the edited one, so its edit
    // opens. A click on another slot during a rename abandons the rename and selects that slot's
    // profile, if it has one.
    if (n == mEditedSlot) {
        OpenNameEdit(n);
        return;
    }
    // Must run before ResetEditState, which overwrites the slot number and the saved label needed
    // here.
    RestoreEditedSlot();
    ResetEditState();
    if (profile != nullptr)
        players->SelectPlayer(profile->name);
    players->Save();
    RefreshPlayerButtons();
}

void MainMenu::OpenNameEdit(int slot)
{
    // The edit opens only for the slot already recorded in mEditedSlot, so callers set that field
    // first.
    if (slot != mEditedSlot)
        return;
    DU3Button* button = FindSlotButton(slot);
    DU3Edit* edit = FindNameEdit(slot);
    if (button == nullptr || edit == nullptr)
        return;
    button->mLabel.clear();
    const Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    // A rename starts from the current player's name, a new profile from an empty edit.
    edit->SetText(mRenaming && player != nullptr ? player->name : std::string(), true);
    edit->SetVisible(true);
    if (Font* font = GetFontByName("FONT_ECLATLCG18"))
        edit->SetFont(font);
    if (mWidgetManager != nullptr)
        mWidgetManager->SetFocus(edit);
}

void MainMenu::StartRenamePlayer()
{
    const Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    if (player == nullptr || player->name.empty())
        return;
    const int n = CurrentProfileIndex();
    DU3Button* slot = FindSlotButton(n);
    if (slot == nullptr)
        return;
    // These fields are set before the simulated click so that OnPlayerSlotClicked takes its rename
    // branch and finds its own slot there. The label is saved now because OpenNameEdit clears it.
    mRenaming = true;
    mEditedSlot = n;
    mSavedSlotLabel = slot->mLabel;
    OnPlayerSlotClicked(slot->mId);
}

void MainMenu::CommitNameEdit()
{
    DU3Edit* edit = nullptr;
    // The visible edit is the one being typed in, so no slot number is needed to find it.
    for (const std::shared_ptr<DU3Edit>& candidate : mNameEdits) {
        if (candidate->mVisible) {
            edit = candidate.get();
            break;
        }
    }
    if (edit == nullptr)
        return;
    const std::string name = edit->mString;
    // An empty name, or one equal to the empty-slot text, is not accepted: the latter would make a
    // taken slot look free. The edit stays open.
    if (name.empty() || name == mEmptySlotText)
        return;
    PlayerManager* players = PlayerManager::Instance();
    if (!mRenaming) {
        players->AddPlayer(name);
    } else {
        const Player* player = players->GetCurrentPlayer();
        if (player != nullptr)
            players->RenamePlayer(player->name, name);
        ResetEditState();
    }
    players->Save();
    // Asks for a switch to the layer that is already current instead of changing its widgets here.
    mSwitchPending = true;
    mSwitchTarget = mCurrentLayer;
}

// Puts back the label that OpenNameEdit cleared and hides the edit. It relies on mEditedSlot and
// mSavedSlotLabel, so it has to precede ResetEditState.
void MainMenu::RestoreEditedSlot()
{
    mRenaming = false;
    if (DU3Button* button = FindSlotButton(mEditedSlot))
        button->mLabel = mSavedSlotLabel;
    if (DU3Edit* edit = FindNameEdit(mEditedSlot))
        edit->SetVisible(false);
}

void MainMenu::ResetEditState()
{
    mRenaming = false;
    mEditedSlot = -1;
    mSavedSlotLabel = mEmptySlotText;
    HideNameEdits();
}

void MainMenu::HideNameEdits()
{
    for (const std::shared_ptr<DU3Edit>& edit : mNameEdits) {
        edit->SetVisible(false);
        // A hidden edit must not keep the keyboard focus, so the menu takes it over.
        if (mWidgetManager != nullptr && mWidgetManager->GetFocusWidget() == edit.get())
            mWidgetManager->SetFocus(this);
    }
}

void MainMenu::RefreshPlayerButtons()
{
    if (mCurrentLayer != kPlayersLayer)
        return;
    if (mRenaming)
        RestoreEditedSlot();
    const int current = CurrentProfileIndex();
    for (const std::shared_ptr<DU3Button>& button : mLayerButtons) {
        // The layer may also hold buttons with ids below the player range; they keep their images
        // and labels.
        if (button->mId < kActionPlayerBase)
            continue;
        const bool selected = button->mId - kActionPlayerBase == current;
        button->mButtonImage = selected ? mSelectedPlayerButtonImage : mPlayerButtonImage;
        if (button->mLabel.empty())
            button->mLabel = mEmptySlotText;
        button->MarkDirty();
    }
}

void MainMenu::OnEditTextEntered(int id, const std::string& text)
{
    (void)id;
    (void)text;
    // The arguments are not needed, since CommitNameEdit reads the text from the visible edit.
    CommitNameEdit();
}

// --- The dialogs ---

void MainMenu::ShowNewPlayerDialog()
{
    // A held dialog blocks a second one, so repeated calls are harmless while it is open.
    if (mNewPlayerDialog)
        return;
    auto* dialog = new NewPlayerDialog(kNewPlayerDialogId, this);
    BuildAndShow(*dialog, mNewPlayerTemplate);
    mNewPlayerDialog = DialogHandle(dialog);
}

void MainMenu::CloseNewPlayerDialog()
{
    CloseHeld(mNewPlayerDialog);
}

// A refused name changes nothing: the dialog opens again at the next update while no profile
// exists.
void MainMenu::OnNewPlayerNamed(const std::string& name)
{
    PlayerManager* players = PlayerManager::Instance();
    players->AddPlayer(name);
    CloseNewPlayerDialog();
    players->Save();
    // SetUpPlayerPanel left the button out while there were no profiles, so it is added now,
    // provided the name was accepted.
    if (mPanelButton != nullptr && HasProfiles())
        AddWidget(mPanelButton.get());
    if (mCurrentLayer == kPlayersLayer)
        ShowLayer(kPlayersLayer);
}

void MainMenu::ShowDeletePlayerDialog()
{
    if (mDeletePlayerDialog)
        return;
    // An open name edit blocks the dialog, so the current player cannot be deleted in the middle
    // of a rename.
    for (const std::shared_ptr<DU3Edit>& edit : mNameEdits) {
        if (edit->mVisible)
            return;
    }
    auto* dialog = new DeletePlayerDialog(kDeletePlayerDialogId, this);
    DU3DialogTemplate empty;
    dialog->BuildFromTemplate(mDeletePlayerTemplate ? *mDeletePlayerTemplate : empty);
    RestoreEditedSlot();
    ResetEditState();
    dialog->Show();
    mDeletePlayerDialog = DialogHandle(dialog);
}

void MainMenu::CloseDeletePlayerDialog()
{
    CloseHeld(mDeletePlayerDialog);
}

void MainMenu::DeleteCurrentPlayer()
{
    PlayerManager* players = PlayerManager::Instance();
    players->DeletePlayer(players->GetCurrentPlayer());
    mSwitchPending = true;
    mSwitchTarget = mCurrentLayer;
    // With profiles left, the first becomes the current one; after the last is deleted there is
    // nothing to select. The save follows so that it includes the new selection.
    if (!players->GetPlayers().empty())
        players->SelectPlayer(players->GetPlayers().front()->name);
    players->Save();
}

} // namespace Kite
