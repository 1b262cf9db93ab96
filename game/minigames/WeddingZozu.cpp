/*
 * Runs the wedding-cake screen from loading to the hand-over to the next screen. Loading places
 * the shelves, creates an empty cake and prepares the dialog templates; attachment to the widget
 * manager then adds the buttons and shows the first-time help if it is waiting. Each update moves
 * the pictures along, lets trophy popups go first and repeats a SAVE that was put off for them.
 * Drawing paints from the shelves up to the held item and the popup. SAVE hands the player a copy
 * of the cake's description, and each way out sets off a fade to another screen.
 */
#include "game/minigames/WeddingZozu.h"

#include "framework/graphics/Graphics.h"
#include "game/app/GameApp.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenKind.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/InfoDialog.h"
#include "game/dialogs/SaveWeddingZozuDialog.h"
#include "game/dialogs/SetNameDialog.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/LayeredDrawList.h"
#include "game/toolkit/ScrollbarWidgetDU3.h"
#include "platform/log/Log.h"

namespace Kite {

namespace {

using Dulcetta3HelperLib::ImageObjectSingle;

constexpr float kZozuShelfScale = 0.3f;
constexpr int kFadeStyle = 6;

Player* CurrentPlayerOrNull()
{
    return gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr;
}

// Gives null when the file does not load, so whoever builds a dialog tests the template pointer
// first.
std::shared_ptr<DU3DialogTemplate> LoadTemplate(const char* file)
{
    auto dialogTemplate = std::make_shared<DU3DialogTemplate>();
    return dialogTemplate->Load(file) ? dialogTemplate : nullptr;
}

// An index past the template's texts, or an empty slot, is skipped, so a template with fewer texts
// still gives a usable dialog.
void SetDialogText(DU3Dialog& dialog, int index, const char* textId)
{
    if (index < dialog.GetTextCount() && dialog.GetText(index) != nullptr)
        dialog.GetText(index)->mText = TextManager::Instance()->GetText(textId);
}

// Builds a dialog of this kind anew from its template, when it is loaded, without showing it.
template <typename DialogKind>
void OpenUnshown(DialogHandle& handle, DU3DialogTemplate* dialogTemplate, Screen* owner)
{
    // The handle is left as it was when there is no template; the callers have closed the old
    // dialog by then.
    if (dialogTemplate == nullptr)
        return;
    auto* dialog = new DialogKind(owner);
    dialog->BuildFromTemplate(*dialogTemplate);
    handle = DialogHandle(dialog);
}

bool IsStandalone()
{
    return LevelManager::Instance()->mGameMode == kGameModeStandaloneMiniGame;
}

} // namespace

WeddingZozu::WeddingZozu()
{
    // The area spans x 298 to 800 and y 0 to 380. The cake is placed by it, and dropped items are
    // tested against it.
    mZozuArea = Rect(298, 0, 502, 380);
}

WeddingZozu::~WeddingZozu()
{
    // Dialogs made and never shown are the screen's to delete.
    CloseDialog(mScreenDialog);
    CloseDialog(mSetNameDialog);
    CloseDialog(mSaveZozuDialog);
    // AddWidget was given plain pointers, so the buttons leave the widget list before their owning
    // members delete them.
    for (DU3Button* button : {mSaveButton.get(), mBackButton.get()})
        if (button != nullptr)
            RemoveWidget(button);
    TakeScrollBarAway();
    mShelfPictures.clear();
    mSetNameTemplate.reset();
    mZozuSlotsTemplate.reset();
    mUndoSteps.clear();
    // The draw list holds the same pointer and has to give it up before the delete. The field is
    // nulled because the base destructor still runs after this one.
    if (mPlayerZozu != nullptr) {
        mDrawList.Remove(mPlayerZozu);
        delete mPlayerZozu;
        mPlayerZozu = nullptr;
    }
}

void WeddingZozu::RecordImageLists()
{
    SyncEquipmentWithPlayer();
    LoadBackImageIds(std::string(kFolder) + "Background.xml");
    LoadCatalogues(kFolder);
}

// Both arguments are ignored, as this screen has one fixed folder. The steps build on each other:
// the base and the layout supply the shelves, which are then positioned, and the trophy shelves
// take their pictures from the named objects.
void WeddingZozu::LoadResources(const std::string& key, const std::string& definitionName)
{
    (void)key;
    (void)definitionName;
    // Cleared first and set again as the last step but one, so an early return leaves it false and
    // ShowPendingHelp does nothing.
    mScreenActive = false;
    CreateZozuBase::LoadResources(kFolder, kWeddingMode);
    if (!IsBaseLoaded()) {
        Platform::DebugOutput("WeddingZozu: the cake-building base did not load\n");
        return;
    }
    if (!LoadLayout(&mDrawList, kLayoutFolder)) {
        Platform::DebugOutput("WeddingZozu: the layout did not load\n");
        return;
    }
    LayOutShelves();
    // On a repeated load the earlier cake leaves the draw list and is deleted before a new one
    // takes its place.
    if (mPlayerZozu != nullptr) {
        mDrawList.Remove(mPlayerZozu);
        delete mPlayerZozu;
    }
    mPlayerZozu = new ZozuCreate(mZozuArea.mWidth, mZozuArea.mHeight);
    mPlayerZozu->SetPosition(mZozuArea.mX, mZozuArea.mY, true);
    mPlayerZozu->Update(mViewRect);
    BuildTrophyShelves();

    mSetNameTemplate = LoadTemplate("Resources/Dialogs/SetNameDialog.xml");
    mZozuSlotsTemplate = LoadTemplate("Resources/Dialogs/WeddingZozuSlots.xml");
    mMenuTemplate = LoadTemplate("Resources/Dialogs/MG_CC_MenuDialog.xml");
    mOptionsTemplate = LoadTemplate("Resources/Dialogs/OptionsDialog.xml");
    mDialogTemplate = LoadTemplate("Resources/Dialogs/InfoDialog1.xml");
    // A player found here also proves that gPlayerManager is set, so Save needs no check of its
    // own. The flag is saved at once, and a later load for this player makes no help dialog.
    if (Player* player = CurrentPlayerOrNull(); player != nullptr && player->weddingZozuFirstTime) {
        // Made here but shown at attachment: showing registers the dialog with the widget
        // manager, which belongs to the main thread.
        ShowInfoDialog(false);
        mHelpPending = mScreenDialog.Get() != nullptr;
        player->weddingZozuFirstTime = false;
        gPlayerManager->Save();
    }
    mScreenActive = true;
    mDrawList.UpdateAll(mViewRect);
}

void WeddingZozu::UnloadResources()
{
    TakeScrollBarAway();
    // mTrophyShelf holds plain pointers to objects the base is about to unload, so it is emptied
    // before the base call; afterwards they would dangle.
    mTrophyShelf.clear();
    CreateZozuBase::UnloadResources();
}

void WeddingZozu::LayOutShelves()
{
    LayOutTubesAndDecorations();
    // Two layers to a row, the first row shifted 16 pixels right: items 0 to 3 land at (144, 290),
    // (254, 290), (128, 340) and (238, 340).
    for (size_t i = 0; i < mZozuShelf.size(); ++i) {
        const int n = static_cast<int>(i);
        const int x = 128 + 110 * (n % 2) + (n < 2 ? 16 : 0);
        mZozuShelf[i]->SetPosition(x, 290 + 50 * (n / 2), true);
        mZozuShelf[i]->SetScale(kZozuShelfScale);
    }
    // One column with 27 pixels between items, the first lowered by 4: y is 426, 449, 476 and so
    // on.
    for (size_t i = 0; i < mFrostingShelf.size(); ++i) {
        const int n = static_cast<int>(i);
        mFrostingShelf[i]->SetPosition(462, 422 + 27 * n + (n == 0 ? 4 : 0), true);
    }
}

// Gives null when the pictures cannot be set, which is why the button fields are tested before
// each use. The widget list gets a plain pointer, so the caller has to keep the returned owner
// until RemoveWidget.
std::unique_ptr<DU3Button> WeddingZozu::MakeButton(int id, const char* normal,
                                                   const char* highlighted, bool visible)
{
    auto button = std::make_unique<DU3Button>(id, this);
    if (!DressButton(*button, normal, highlighted))
        return nullptr;
    button->mShowHandCursorOnHover = true;
    button->SetVisible(visible);
    AddWidget(button.get());
    return button;
}

void WeddingZozu::OnAttachedToManager(WidgetManager* manager)
{
    // The screen's own attachment, not the cake base's: this screen has no menu button.
    Screen::OnAttachedToManager(manager);
    // A second attachment would otherwise free the old buttons through the assignments below while
    // they were still listed as widgets.
    for (DU3Button* old : {mSecondButton.get(), mSaveButton.get(), mBackButton.get()})
        if (old != nullptr)
            RemoveWidget(old);
    mSecondButton = MakeButton(kUndoButtonId, "ID_BUTTON_UNDO", "ID_BUTTON_UNDO_HL", false);
    mSaveButton =
        MakeButton(kSaveButtonId, "ID_IMAGE_BUTTON_SAVE", "ID_IMAGE_BUTTON_SAVE_HL", false);
    // BACK and SKIP share one id and differ in their pictures; OnButtonClicked tells the two cases
    // apart by asking the game mode again.
    mBackButton =
        IsStandalone()
            ? MakeButton(kBackButtonId, "ID_IMAGE_BUTTON_BACK", "ID_IMAGE_BUTTON_BACK_HL", true)
            : MakeButton(kBackButtonId, "ID_IMAGE_BUTTON_SKIP", "ID_IMAGE_BUTTON_SKIP_HL", true);
    if (mTrophyScrollBar != nullptr)
        AddWidget(mTrophyScrollBar.get());
    ShowPendingHelp();
}

// Called on attachment and from Update, since either loading or attachment may finish last.
// Clearing the flag before showing makes every later call return at once.
void WeddingZozu::ShowPendingHelp()
{
    if (!mHelpPending || !mScreenActive)
        return;
    mHelpPending = false;
    if (DU3Dialog* help = mScreenDialog.Get(); help != nullptr) {
        help->Show();
        if (mWidgetManager != nullptr && help->mWidgetManager == mWidgetManager)
            mWidgetManager->BringToFront(help);
    }
}

void WeddingZozu::OnDetachedFromManager(WidgetManager* manager)
{
    mScreenActive = false;
    // The buttons are unlisted here but stay allocated; the next attachment or the destructor
    // disposes of them.
    for (DU3Button* button : {mSaveButton.get(), mBackButton.get()})
        if (button != nullptr)
            RemoveWidget(button);
    CloseDialog(mScreenDialog);
    CloseDialog(mSetNameDialog);
    CloseDialog(mSaveZozuDialog);
    // The base takes the menu and UNDO buttons away.
    CreateZozuBase::OnDetachedFromManager(manager);
}

// mSecondButton is UNDO on this screen. Either button may be missing when its pictures did not
// load.
void WeddingZozu::ShowUndoAndSave(bool undo, bool save)
{
    if (mSecondButton != nullptr)
        mSecondButton->SetVisible(undo);
    if (mSaveButton != nullptr)
        mSaveButton->SetVisible(save);
}

void WeddingZozu::Update()
{
    // With the quit or confirm dialog open nothing below runs, so the pictures stand still and a
    // put-off SAVE waits as well.
    if (mSharedDialogs[QUIT_DIALOG] || mConfirmDialog)
        return;
    // The screen may be attached before its loading ends: the help then shows on the first
    // update after it.
    ShowPendingHelp();
    CreateZozuBase::Update();
    // While a popup is being shown the update ends here. This is what delays the pending SAVE
    // below until no popup is left.
    if (ShowNextTrophyPopup()) {
        MarkDirty();
        return;
    }
    for (auto& item : mZozuShelf)
        item->Update(mViewRect);
    for (auto& item : mFrostingShelf)
        item->Update(mViewRect);
    for (auto& item : mDecorationShelf)
        item->Update(mViewRect);
    for (auto& item : mTubeShelf)
        item->Update(mViewRect);
    if (mPlayerZozu != nullptr)
        mPlayerZozu->Update(mViewRect);
    if (mHeldItem != nullptr)
        mHeldItem->Update(mViewRect);
    for (auto& shelf : mShelfPictures)
        shelf->Update(mViewRect);
    for (Dulcetta3HelperLib::ImageObject* trophy : mTrophyShelf)
        trophy->Update(mViewRect);
    // The shelves follow the bar only while it is marked in use; the mouse wheel sets that mark
    // itself.
    if (mTrophyScrollBar != nullptr && mTrophyScrollBar->mInUse)
        LayOutTrophyShelves(static_cast<int>(mTrophyScrollBar->mValue));
    if (gGameApp == nullptr || gGameApp->mActive) {
        MarkDirty();
        // The flag is cleared before the press is repeated, because Save may set it again. In
        // career mode the first press queues the trophy popup and sets the flag; after the popups
        // the repeated press finds the queue empty and stores the cake.
        if (mPendingSave) {
            mPendingSave = false;
            OnButtonClicked(kSaveButtonId);
        }
    }
}

void WeddingZozu::Draw(Graphics* g)
{
    // The base renders the queued dialog pictures first.
    CreateZozuBase::Draw(g);
    DrawShelves(g, Rect(218, 434, 214, 103), Rect(454, 434, 96, 104));
    DrawTrophyShelves(g);
    // These pictures come after the trophy shelves and so cover whatever they overlap there, while
    // the cake and the held item are painted over them. An id without an object is skipped.
    for (const char* id : {kSideId, kMirroredSideId, "ID_IMAGE_UPPER"}) {
        const auto found = mNamedObjects.find(id);
        if (found != mNamedObjects.end() && found->second != nullptr)
            found->second->Draw(g);
    }
    if (mPlayerZozu != nullptr)
        mPlayerZozu->Draw(g);
    if (mHeldItem != nullptr)
        mHeldItem->Draw(g);
    if (mTrophyPopup != nullptr)
        mTrophyPopup->Draw(g);
}

void WeddingZozu::ShowInfoDialog(bool show)
{
    // An existing dialog is kept as it is: a second call returns here even when asked to show it.
    if (mScreenDialog || mDialogTemplate == nullptr)
        return;
    auto* dialog = new InfoDialog(INFO_DIALOG_ID, this);
    dialog->BuildFromTemplate(*mDialogTemplate);
    SetDialogText(*dialog, 0, "ID_TEXT__WEDDINGCAKE_FIRSTTIME_HEADER");
    SetDialogText(*dialog, 1, "ID_TEXT__WEDDINGCAKE_FIRSTTIME_TEXT");
    mScreenDialog = DialogHandle(dialog);
    if (show)
        dialog->Show();
}

void WeddingZozu::CloseInfoDialog()
{
    CloseDialog(mScreenDialog);
}

void WeddingZozu::OnDialogButton(int dialogId, int buttonId)
{
    // Both menu answers also go on to Scene's handling below, as does every other dialog's button.
    if (dialogId == MENU_DIALOG_ID) {
        if (buttonId == 0)
            StartFadeOut(kFadeStyle, kScreenNextInFlow, nullptr);
        else if (buttonId == 4)
            CloseMenuDialog();
    }
    Scene::OnDialogButton(dialogId, buttonId);
}

void WeddingZozu::OpenSaveWeddingZozuDialog()
{
    // Closed first because OpenUnshown overwrites the handle.
    CloseDialog(mSaveZozuDialog);
    OpenUnshown<SaveWeddingZozuDialog>(mSaveZozuDialog, mZozuSlotsTemplate.get(), this);
}

void WeddingZozu::OpenSetNameDialog()
{
    CloseDialog(mSetNameDialog);
    OpenUnshown<SetNameDialog>(mSetNameDialog, mSetNameTemplate.get(), this);
}

void WeddingZozu::CloseSaveWeddingZozuDialog()
{
    CloseDialog(mSaveZozuDialog);
}

void WeddingZozu::CloseSetNameDialog()
{
    CloseDialog(mSetNameDialog);
}

void WeddingZozu::OnButtonReleased(int id)
{
    OnButtonClicked(id);
}

void WeddingZozu::OnButtonClicked(int id)
{
    // An item still in hand is not part of the cake, so it is dropped before any button acts. With
    // mPickLaid cleared, the next part laid starts an undo step of its own.
    ClearHeldItem();
    mPickLaid = false;
    switch (id) {
    case kUndoButtonId:
        Undo();
        break;
    case kSaveButtonId:
        Save();
        break;
    case kBackButtonId:
        // In the game's normal flow leaving without saving still leads to the finale; a standalone
        // game has none to announce.
        if (!IsStandalone() && gScreenFlow != nullptr)
            gScreenFlow->FinaleAfterCreator = true;
        StartFadeOut(kFadeStyle, kScreenNextInFlow, nullptr);
        break;
    case kMenuButtonId:
        ShowMenuDialog();
        break;
    default:
        break;
    }
}

// May run twice for one press in career mode, first to award the trophy and then, once its popup
// is gone, to store the cake. Without a current player nothing is stored and the screen stays
// open.
void WeddingZozu::Save()
{
    if (LevelManager::Instance()->mGameMode == kGameModeCareer) {
        AwardTrophy("MiniGameSucceed", 3);
        if (!mTrophyQueue.empty()) {
            // Pressed again once the popups have been shown.
            mPendingSave = true;
            return;
        }
    }
    Player* player = CurrentPlayerOrNull();
    if (player == nullptr)
        return;
    // The player gets a copy, so UNDO or further building here cannot alter the saved cake.
    player->SetCurrentWeddingZozu(std::make_shared<ZozuElements>(CopyDescription()));
    if (!IsStandalone() && gScreenFlow != nullptr)
        gScreenFlow->FinaleAfterCreator = true;
    StartFadeOut(kFadeStyle, kScreenECard, nullptr);
}

ZozuElements WeddingZozu::CopyDescription() const
{
    return mDescription;
}

} // namespace Kite
