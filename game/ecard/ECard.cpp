// The e-card screen's life: loading on the screen manager's worker, attachment and
// detachment, the update, the drawing and the page buttons.
#include "game/ecard/ECard.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameConfig.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenManager.h"
#include "game/app/TextManager.h"
#include "game/app/WeddingCakeLimit.h"
#include "game/app/ZozuElements.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/UText.h"
#include "game/ecard/ECardDesigner.h"
#include "game/ecard/ECardSendJob.h"
#include "game/ecard/ECardZozuRenderer.h"
#include "game/ecard/TempImage.h"
#include "platform/highscores/HighScoreService.h"

namespace Kite {
namespace {

const char* const kChooseLayout = "Resources/Screens/E-Card/FrameDesign0.xml";
const char* const kSendLayout = "Resources/Screens/E-Card/FrameDesign1.xml";
const char* const kCardLayout = "Resources\\ECard\\MailDesign.xml";
const char* const kRendererFolder = "Resources/Screens/MiniGames/WeddingZozu/";
const char* const kRendererMode = "LoadOnly";
const char* const kFirstTimeTemplate = "Resources/Dialogs/InfoDialog1.xml";
const char* const kNewZozuNameTemplate = "Resources/Dialogs/NewZozuNameDialog.xml";
const char* const kDeleteZozuTemplate = "Resources/Dialogs/DeleteZozuDialog.xml";
const char* const kInfoTemplate = "Resources/Dialogs/InfoOkBlueDialog.xml";
const char* const kRenameZozuTemplate = "Resources/Dialogs/RenameZozuDialog.xml";
const char* const kWarningTemplate = "Resources/Dialogs/ECardWarningDialog.xml";
const char* const kLoadFailedText = "ID_TEXT__ECARD_LOAD_FAILED";
const char* const kCakeKeptText = "ID_TEXT__ECARD_LOAD_FAILED_CAKE_KEPT";
const char* const kCakeNotKeptText = "ID_TEXT__ECARD_LOAD_FAILED_CAKE_NOT_KEPT";
constexpr size_t kMaxSavedCakes = kMaxWeddingCakes;

// May return null when no profile is current. Callers test for that, apart from SelectSlot, which
// relies on the test in OnButtonReleased.
Player* CurrentPlayer()
{
    return PlayerManager::Instance()->GetCurrentPlayer();
}

// Never returns null, and the outcome of the load is not passed on. A dialog template that fails
// to load therefore does not count as a failed load of the screen, unlike the page layouts.
std::shared_ptr<DU3DialogTemplate> LoadTemplate(const char* path)
{
    auto dialogTemplate = std::make_shared<DU3DialogTemplate>();
    dialogTemplate->Load(path);
    return dialogTemplate;
}

// A template with fewer texts than the caller expects is left as it is: with one text, index 1 is
// ignored.
void SetDialogText(DU3Dialog& dialog, int index, const std::string& text)
{
    if (index < dialog.GetTextCount())
        dialog.GetText(index)->mText = text;
}

} // namespace

ECard::ECard() : mDesigner(std::make_shared<ECardDesigner>()) {}

ECard::~ECard()
{
    // Waits for a send still running on its worker thread, so the job ends while the screen's
    // members still exist.
    AbandonSend();
    ClearPage();
}

void ECard::LoadResources(const std::string& screenName, const std::string& areaName)
{
    (void)screenName;
    (void)areaName;
    mECardLoaded = LoadECard();
}

// Runs on the loader thread, so it opens no dialog. It sets mAskNewZozuName, mShowWarning or
// mShowMessage, and Update shows the matching dialog on a later pass.
bool ECard::LoadECard()
{
    mZozuRenderer = CreateECardZozuRenderer();
    // The two backgrounds are only preloaded; the layouts draw them when they want them.
    ImageManager::Instance()->GetImage("CHOOSE_ZOZU_BACKGROUND");
    ImageManager::Instance()->GetImage("SEND_ZOZU_BACKGROUND");
    bool ok = LoadDesigns();
    // Once a layout has failed, the short circuit skips the renderer's catalogues. The dialog
    // templates below are loaded all the same, because the failure message itself needs a
    // template.
    ok = ok && mZozuRenderer != nullptr &&
         mZozuRenderer->LoadResources(kRendererFolder, kRendererMode);
    mNewZozuNameTemplate = LoadTemplate(kNewZozuNameTemplate);
    mDeleteZozuTemplate = LoadTemplate(kDeleteZozuTemplate);
    mInfoTemplate = LoadTemplate(kInfoTemplate);
    mRenameZozuTemplate = LoadTemplate(kRenameZozuTemplate);
    mWarningTemplate = LoadTemplate(kWarningTemplate);
    if (!ok) {
        ReportFailedLoad();
        return false;
    }

    Player* player = CurrentPlayer();
    if (player == nullptr)
        return true;
    // One picture is pushed per saved cake, even a null one, so that an index means the same cake
    // here and in GetWeddingCakes. SelectSlot depends on this.
    for (const ZozuElementsPtr& cake : player->GetWeddingCakes())
        mZozuPictures.push_back(RenderPicture(*cake));

    const ZozuElementsPtr newZozu = player->currentWeddingZozu;
    if (!newZozu)
        return true;
    mNewZozuPicture = RenderPicture(*newZozu);
    mSelectedPicture = mNewZozuPicture.get();
    // An empty cake is only shown: it neither takes a free slot nor replaces a saved design.
    if (newZozu->elements.empty())
        return true;
    // With five cakes saved, the new one stays out of the profile's list and its picture stays in
    // mNewZozuPicture. mSelectedZozu is left null, so rename, delete and next do nothing until a
    // cake is selected.
    if (player->GetWeddingCakes().size() >= kMaxSavedCakes) {
        mShowWarning = true;
        mReplaceMode = true;
        return true;
    }
    mSelectedZozu = newZozu.get();
    player->AddWeddingZozu(newZozu);
    // The move hands over ownership but leaves the picture at the same address, so
    // mSelectedPicture, set above, stays valid. Pushing it along with the added cake keeps the two
    // lists the same length.
    mZozuPictures.push_back(std::move(mNewZozuPicture));
    mAskNewZozuName = true;
    return true;
}

void ECard::ReportFailedLoad()
{
    TextManager* texts = TextManager::Instance();
    mMessageText = texts->GetText(kLoadFailedText);
    // Only a flag, because this runs while loading. Update opens the message once the screen is
    // running.
    mShowMessage = true;
    // The cake the creator handed over would go when the screen is left: it joins the saved
    // designs at once when a slot is free. With every slot taken there is no page to choose
    // the design it replaces on, so the player is told that it is not kept, as the loaded
    // screen tells that it must take a slot.
    Player* player = CurrentPlayer();
    if (player == nullptr)
        return;
    const ZozuElementsPtr newZozu = player->currentWeddingZozu;
    if (!newZozu || newZozu->elements.empty())
        return;
    if (player->GetWeddingCakes().size() >= kMaxSavedCakes) {
        // The second text is joined directly to the first. Any space or line break between them
        // has to come from the texts themselves.
        mMessageText += texts->GetText(kCakeNotKeptText);
        return;
    }
    player->AddWeddingZozu(newZozu);
    // Written to disk at once, since this path sets no request for a name and the cake keeps the
    // one it came with.
    PlayerManager::Instance()->Save();
    mMessageText += texts->GetText(kCakeKeptText);
}

bool ECard::LoadDesigns()
{
    mFirstTimeTemplate = LoadTemplate(kFirstTimeTemplate);
    Player* player = CurrentPlayer();
    if (player != nullptr && player->eCardFirstTime) {
        mUnshownFirstTimeDialog = std::make_unique<DU3Dialog>(kFirstTimeDialogId, this, true);
        // The handle is set before the dialog is shown. Update stays idle while it refers to a
        // dialog, so the other pending dialogs wait until the explanation is closed.
        mFirstTimeDialog = DialogHandle(mUnshownFirstTimeDialog.get());
        mUnshownFirstTimeDialog->BuildFromTemplate(*mFirstTimeTemplate);
        TextManager* texts = TextManager::Instance();
        SetDialogText(*mUnshownFirstTimeDialog, 0,
                      texts->GetText("ID_TEXT__ECARD_FIRSTTIME_HEADER"));
        SetDialogText(*mUnshownFirstTimeDialog, 1, texts->GetText("ID_TEXT__ECARD_FIRSTTIME_TEXT"));
        // Cleared and saved as soon as the dialog is built, not when it is shown, so a later load
        // does not build it again.
        player->eCardFirstTime = false;
        PlayerManager::Instance()->Save();
    }
    return LoadChooseLayout(kChooseLayout) && LoadSendLayout(kSendLayout) &&
           mDesigner->Load(kCardLayout);
}

bool ECard::LoadChooseLayout(const std::string& path)
{
    return LoadLayout(0, path);
}

bool ECard::LoadSendLayout(const std::string& path)
{
    return LoadLayout(1, path);
}

// The template is stored even when its load fails, so a non-null layout does not prove a
// successful one. Only the returned value tells.
bool ECard::LoadLayout(int page, const std::string& path)
{
    mPageLayouts[page] = std::make_shared<DU3DialogTemplate>();
    return mPageLayouts[page]->Load(path.c_str());
}

// Null without a renderer. The result goes into the picture lists unchecked, so users of those
// pictures must accept null, as Draw does.
std::unique_ptr<MemoryImage> ECard::RenderPicture(const ZozuElements& description)
{
    if (mZozuRenderer == nullptr)
        return nullptr;
    return mZozuRenderer->RenderZozuImage(description);
}

void ECard::UnloadResources()
{
    if (mZozuRenderer != nullptr)
        mZozuRenderer->UnloadResources();
}

void ECard::OnAttachedToManager(WidgetManager* manager)
{
    Screen::OnAttachedToManager(manager);
    // The page is built before the explanation is shown, so that the dialog ends up above the
    // page's widgets.
    BuildPage(0);
    // The registry takes the explanation over from the screen once it is shown.
    if (mUnshownFirstTimeDialog != nullptr && gApplication != nullptr) {
        // release() gives up ownership without deleting. From here the screen reaches the dialog
        // only through mFirstTimeDialog, and without an application it keeps the dialog for a
        // later attachment.
        DU3Dialog* dialog = mUnshownFirstTimeDialog.release();
        dialog->Show();
        if (dialog->mWidgetManager != nullptr)
            dialog->mWidgetManager->BringToFront(dialog);
    }
}

void ECard::OnDetachedFromManager(WidgetManager* manager)
{
    ClearPage();
    for (DialogHandle* dialog :
         {&mFirstTimeDialog, &mMessageDialog, &mNewZozuNameDialog, &mRenameZozuDialog,
          &mDeleteZozuDialog, &mSentDialog, &mWarningDialog}) {
        DU3Dialog* open = dialog->Get();
        // An explanation never shown is still the screen's own and stays for its next visit.
        if (open != nullptr && open == mUnshownFirstTimeDialog.get())
            continue;
        if (open != nullptr)
            open->Remove();
        // Emptied whether or not the dialog was still open, so the next attachment starts without
        // handles from this visit.
        dialog->Reset();
    }
    Screen::OnDetachedFromManager(manager);
}

void ECard::Update()
{
    if (mFirstTimeDialog || mSharedDialogs[QUIT_DIALOG])
        return;
    MarkDirty();
    FinishSend();
    // The page changes here and not in OnButtonReleased, because BuildPage replaces the page's
    // widgets, and one of them may be the button whose click is still being handled.
    if (mPageChangePending) {
        mPageChangePending = false;
        BuildPage(mPendingPage);
    }
    if (mAskNewZozuName) {
        // Each flag is cleared before its dialog is opened, so a request raised during the call
        // survives to the next update.
        mAskNewZozuName = false;
        ShowNewZozuNameDialog();
    }
    if (mShowWarning) {
        mShowWarning = false;
        ShowWarningDialog();
    }
    if (mShowMessage) {
        mShowMessage = false;
        ShowMessageDialog(true);
    }
}

void ECard::Draw(Graphics* g)
{
    RenderQueuedImages(g);
    DrawPageImages(g);
    g->SetColor(Color(255, 255, 255, 255));
    DrawTexts(g);
    // Drawn last, over the page's images and texts, and on both pages. The source part ends at 74
    // + 356 = 430 of 502 across and at 58 + 322 = 380 of 380 down, so it stays inside the picture
    // and reaches its bottom edge.
    if (mSelectedPicture != nullptr)
        g->DrawImage(mSelectedPicture, kPictureX, kPictureY,
                     Rect(kPictureSourceX, kPictureSourceY, kPictureWidth, kPictureHeight));
}

void ECard::DrawPageImages(Graphics* g)
{
    for (const std::shared_ptr<TempImage>& element : mPageImages) {
        Image* image = element->image;
        if (image == nullptr)
            continue;
        if (element->mirror)
            g->DrawImageMirror(image, element->x, element->y,
                               Rect(0, 0, image->GetWidth(), image->GetHeight()));
        else
            g->DrawImage(image, element->x, element->y);
    }
}

void ECard::DrawTexts(Graphics* g)
{
    // mPageLayouts has two entries, so the page number is checked before it is used as an index.
    if (mCurrentPage < 0 || mCurrentPage > 1 || mPageLayouts[mCurrentPage] == nullptr)
        return;
    TextManager* texts = TextManager::Instance();
    // The layout holds text ids, which are looked up at every draw. A font name that is not found
    // falls back to the default font, and without that one the text is skipped.
    for (const DU3TextTemplate& source : mPageLayouts[mCurrentPage]->GetTextTemplates()) {
        Font* font = GetFontByName(source.font);
        if (font == nullptr)
            font = FONT_DEFAULT;
        if (font == nullptr)
            continue;
        font->DrawString(g, source.x, source.y, texts->GetText(source.text),
                         Color(source.red, source.green, source.blue, 255), g->mClipRect);
    }
}

void ECard::OnButtonReleased(int id)
{
    // The page is tested first because the ids overlap: id 1 is the send button on page 1 but the
    // second slot on page 0.
    if (mCurrentPage == 1) {
        if (id == kSendBackButton) {
            mPendingPage = 0;
            mPageChangePending = true;
        } else if (id == kSendButton) {
            SendCard();
        }
        return;
    }
    if (CurrentPlayer() == nullptr)
        return;
    // While a replacement is pending, a slot click names the design to give up instead of
    // selecting it. Ids from 5 up still reach the switch, so the player can go back without
    // choosing.
    if (mReplaceMode && id >= 0 && id < kSlotCount) {
        ReplaceSlot(id);
        return;
    }
    switch (id) {
    case kRenameButton:
        if (mSelectedZozu != nullptr)
            ShowRenameZozuDialog();
        break;
    case kDeleteButton:
        if (mSelectedZozu != nullptr)
            ShowDeleteZozuDialog(mSelectedZozu->name);
        break;
    case kBackButton:
        StartFadeOut(6, kScreenNextInFlow, nullptr);
        break;
    case kNextButton:
        if (mSelectedZozu != nullptr) {
            mPendingPage = 1;
            mPageChangePending = true;
        }
        break;
    default:
        if (id >= 0 && id < kSlotCount)
            SelectSlot(id);
        break;
    }
}

// The caller has checked that there is a player and that the slot is 0 to 4. A slot without a cake
// is ignored: with three cakes saved, slot 3 keeps the current selection.
void ECard::SelectSlot(int slot)
{
    Player* player = CurrentPlayer();
    const auto index = static_cast<size_t>(slot);
    if (index >= player->GetWeddingCakes().size())
        return;
    mSelectedZozu = player->GetWeddingCakes()[index].get();
    // A cake whose picture was never made (a load that failed) is selected with none.
    mSelectedPicture = index < mZozuPictures.size() ? mZozuPictures[index].get() : nullptr;
    UpdateNextButton();
}

// Must be called after each change of mSelectedZozu, as the button does not follow the selection
// by itself. The service is probed only when a cake is selected and the e-card mode is off.
void ECard::UpdateNextButton()
{
    const bool modeOn = gGameConfig != nullptr && gGameConfig->ECardModeOn;
    // The probe's service is released at once: only whether one exists matters.
    const bool available =
        mSelectedZozu != nullptr && (modeOn || Platform::CreateHighScoreService() != nullptr);
    // A page without a next button is left unchanged.
    for (const std::shared_ptr<DU3Button>& button : mButtons) {
        if (button->mId == kNextButton) {
            button->SetVisible(available);
            return;
        }
    }
}

} // namespace Kite
