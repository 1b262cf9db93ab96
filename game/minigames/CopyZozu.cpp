/*
 * Runs one round of the cake-copying game, from loading the screen to handing over to the result.
 * LoadResources builds the scene, Update opens the start dialog once the fades are over, and that
 * dialog's button calls StartRound. UpdateRound then watches the level HUD's countdown; time-up or
 * a STOP press leads to EndRound, which scores the cake. When the clock has slid away and the
 * award effects are over, UpdateRound calls FinishGame. The flags mRunning and mFinished keep this
 * order: EndRound leaves mRunning set, and mFinished blocks input only between the end of the
 * round and FinishGame.
 */
#include "game/minigames/CopyZozu.h"

#include "framework/graphics/Graphics.h"
#include "framework/util/StringUtils.h"
#include "game/app/AnimationImages.h"
#include "game/app/GameApp.h"
#include "game/app/GameResources.h"
#include "game/app/ImageObjectCompound.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/SubLevel.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/StartPlayDialog.h"
#include "game/dialogs/UText.h"
#include "game/shopfloor/CustomClock.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/LayeredDrawList.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <limits>
#include <mutex>

namespace Kite {

namespace {

const char* const kPowerUpAnimation = "Resources/PowerUps/Animation.xml";
const char* const kCuckooFile = "Resources/Other/cuckoo.xml";

// The templates the screen's images are recorded from (null for one that does not load), in the
// order they load.
const char* const kRecordedTemplates[] = {
    "Resources/Dialogs/CopyZozuResultDialog.xml", "Resources/Dialogs/StartCopyZozuDialog.xml",
    "Resources/Dialogs/MG_CC_MenuDialog.xml",     "Resources/Dialogs/OptionsDialog.xml",
    "Resources/Dialogs/ConfirmRestart.xml",       "Resources/Dialogs/ConfirmMainMenu.xml",
    "Resources/Dialogs/ConfirmSaveOverwrite.xml",
};

// A file that does not load gives null rather than a half-filled template, so callers need to test
// only the pointer.
std::shared_ptr<DU3DialogTemplate> LoadTemplate(const char* file)
{
    auto dialogTemplate = std::make_shared<DU3DialogTemplate>();
    return dialogTemplate->Load(file) ? dialogTemplate : nullptr;
}

Player* CurrentPlayerOrNull()
{
    return gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr;
}

void SetDialogText(DU3Dialog& dialog, int index, const std::string& text)
{
    // A dialog with fewer texts than expected is accepted: the surplus text is dropped. The index
    // must not be negative, as only the upper end is tested.
    if (index < dialog.GetTextCount() && dialog.GetText(index) != nullptr)
        dialog.GetText(index)->mText = text;
}

} // namespace

CopyZozu::CopyZozu()
{
    // Corner, then size: 330 by 360 pixels from (90, 42). Both the player's cake and the model are
    // created at this size.
    mZozuArea = Rect(90, 42, 330, 360);
    mLevelHud.Reset();
}

CopyZozu::~CopyZozu()
{
    CloseDialog(mSharedDialogs[SAVE_SLOTS_DIALOG]);
    if (mPlayerZozu != nullptr) {
        // The screen owns the built cake through a plain pointer, so it deletes it by hand, and
        // takes it off the draw list first so that the list cannot be left pointing at a deleted
        // object.
        mDrawList.Remove(mPlayerZozu);
        delete mPlayerZozu;
        mPlayerZozu = nullptr;
    }
    RemoveCuckoo();
}

void CopyZozu::RecordImageLists()
{
    SyncEquipmentWithPlayer();
    LoadBackImageIds(std::string(kFolder) + "Background.xml");
    LoadCatalogues(kFolder);
    // Each template is made under the screen manager's lock, released between two of them so
    // that the main thread is never kept waiting for the whole list.
    for (const char* file : kRecordedTemplates) {
        // Declared inside the loop so that its destructor unlocks at the end of each pass. Without
        // a screen manager it stays empty and the template loads unlocked.
        std::unique_lock<std::recursive_mutex> lock;
        if (gScreenManager != nullptr)
            lock = std::unique_lock<std::recursive_mutex>(gScreenManager->CriticalSection());
        // The result is dropped at once: the template is loaded here only for its images.
        LoadTemplate(file);
    }
    LoadAnimationImages(kPowerUpAnimation);
}

void CopyZozu::LoadResources(const std::string& key, const std::string& definitionName)
{
    // Update does not run the round while this is false. It becomes true only near the end of the
    // load, so each early return below leaves the round unable to start.
    mScreenActive = false;
    CreateZozuBase::LoadResources(kFolder, definitionName);
    if (!IsBaseLoaded())
        return;
    // The day is booked by the screen's own name, with the mini-games' rules.
    mSceneName = key;
    if (!LoadLayout(&mDrawList, kLayoutFolder))
        return;
    SyncEquipmentWithPlayer();
    const Player* player = CurrentPlayerOrNull();
    // Noted before the round can pay anything; both are 0 when there is no current player.
    mPlayerMoneyAtLoad = player != nullptr ? player->money : 0;
    mPlayerPointsAtLoad = player != nullptr ? player->points : 0;
    CreateClock();
    LayOutShelves();

    LevelManager* levels = LevelManager::Instance();
    if (levels->mCurrentSubLevel != nullptr) {
        mModelPath = levels->mCurrentSubLevel->path;
        // Level data may use either separator: "Levels\Cake.xml" becomes "Levels/Cake.xml" before
        // the file is opened.
        std::replace(mModelPath.begin(), mModelPath.end(), '\\', '/');
        // A missing model is only logged and the load goes on, so mModel can be null for the whole
        // round and is tested wherever it is used.
        if (!LoadModelZozu(mModelPath))
            Platform::DebugOutput(FormatString("CopyZozu: no model in %s\n", mModelPath.c_str()));
    }
    // The stand-alone game has no power-ups. Otherwise the && chain reads the configuration only
    // after the background has loaded, and composes the two effects only when both succeeded.
    if (levels->mGameMode != kGameModeStandaloneMiniGame &&
        LoadBackground("Resources/PowerUps/Images.xml") &&
        LoadPowerUps("Resources/PowerUps/Config.xml")) {
        mBreakTime.Compose(mBreakTime.mPartsShown);
        mLightningFeet.Compose(mLightningFeet.mPartsShown);
    }

    // A template that fails to load does not stop the screen; its member stays null and has to be
    // tested before a dialog is built from it.
    mWinTemplate = LoadTemplate("Resources/Dialogs/CopyZozuResultDialog.xml");
    mStartTemplate = LoadTemplate("Resources/Dialogs/StartCopyZozuDialog.xml");
    mMenuTemplate = LoadTemplate("Resources/Dialogs/MG_CC_MenuDialog.xml");
    mOptionsTemplate = LoadTemplate("Resources/Dialogs/OptionsDialog.xml");
    mSaveSlotsTemplate = LoadTemplate("Resources/Dialogs/PlayerSaveSlotsDialog.xml");
    mInfoTemplate = LoadTemplate("Resources/Dialogs/InfoDialog.xml");
    mSaveCompleteTemplate = LoadTemplate("Resources/Dialogs/SaveComplete.xml");
    mDialogTemplate = LoadTemplate("Resources/Dialogs/CopyZozuFirstDialog.xml");
    mRestartTemplate = LoadTemplate("Resources/Dialogs/ConfirmRestart.xml");
    mMainMenuTemplate = LoadTemplate("Resources/Dialogs/ConfirmMainMenu.xml");
    mSaveOverwriteTemplate = LoadTemplate("Resources/Dialogs/ConfirmSaveOverwrite.xml");

    if (Player* current = CurrentPlayerOrNull(); current != nullptr && current->copyZozuFirstTime) {
        if (mDialogTemplate != nullptr) {
            // Only built here. It is shown in OnAttachedToManager, and Update holds everything
            // back for as long as its handle is set.
            auto* dialog = new DU3Dialog(kFirstTimeDialogId, this, true);
            dialog->BuildFromTemplate(*mDialogTemplate);
            mScreenDialog = DialogHandle(dialog);
        }
        // Cleared and saved even when the template did not load, so the introduction is tried once
        // per player and not on every visit.
        current->copyZozuFirstTime = false;
        gPlayerManager->Save();
    }

    mScreenActive = true;
    LoadAnimationImages(kPowerUpAnimation);
    mDrawList.UpdateAll(mViewRect);
    if (mModel != nullptr)
        mModel->Update(mViewRect);
}

void CopyZozu::LayOutShelves()
{
    LayOutTubesAndDecorations();
    for (size_t i = 0; i < mZozuShelf.size(); ++i) {
        const int n = static_cast<int>(i);
        // Two columns 100 pixels apart, rows 55 apart, with the later rows shifted 10 to the left:
        // items 0 to 3 stand at (132, 280), (232, 280), (122, 335) and (222, 335).
        const int x = 132 + 100 * (n % 2) - (n > 1 ? 10 : 0);
        mZozuShelf[i]->SetPosition(x, 280 + 55 * (n / 2), true);
        mZozuShelf[i]->SetScale(kCakeShelfScale);
    }
    for (size_t i = 0; i < mFrostingShelf.size(); ++i) {
        const int n = static_cast<int>(i);
        // One column with a step of 27, the first item 4 pixels lower: the rows are 432, 455, 482
        // and so on.
        mFrostingShelf[i]->SetPosition(456, 428 + 27 * n + (n == 0 ? 4 : 0), true);
    }
}

bool CopyZozu::LoadModelZozu(const std::string& path)
{
    // Loading appends: the model starts from an empty record.
    mModelElements.elements.clear();
    mModelElements.name.clear();
    if (!LoadZozuDescriptionFile(mModelElements, path, ""))
        return false;
    // A description without elements is logged but still built, so the function returns true with
    // an empty model.
    if (mModelElements.elements.empty())
        Platform::DebugOutput(FormatString("CopyZozu: no model cake in %s\n", path.c_str()));
    if (mModelElements.time < 1 || mModelElements.time > std::numeric_limits<uint16_t>::max())
        Platform::DebugOutput(FormatString("CopyZozu: model time %d in %s counts as %d s\n",
                                           mModelElements.time, path.c_str(), kDefaultSeconds));
    // The model gets the same size as the player's cake because ComparePictures gives 0 for
    // pictures of different sizes. The smaller look on screen comes from the scale set below.
    mModel = std::make_unique<ZozuCreate>(mZozuArea.mWidth, mZozuArea.mHeight);
    BuildZozu(mModel.get(), mModelElements);
    mModel->SetPosition(kModelX, kModelY, true);
    mModel->SetScale(kModelScale);
    return true;
}

int CopyZozu::RoundSeconds() const
{
    const int time = mModelElements.time;
    // The upper limit is what the HUD's 16-bit seconds can hold. A time of 45 stays 45, while 0 or
    // 70000 gives 60.
    return time < 1 || time > std::numeric_limits<uint16_t>::max() ? kDefaultSeconds : time;
}

std::unique_ptr<DU3Button> CopyZozu::MakeButton(int id, const char* normal, const char* highlighted)
{
    auto button = std::make_unique<DU3Button>(id, this);
    DressButton(*button, normal, highlighted);
    // Buttons start hidden: START/STOP appears in StartRound, UNDO when something has been put on
    // the cake.
    button->SetVisible(false);
    return button;
}

void CopyZozu::SetStartStopPictures(const char* normal, const char* highlighted)
{
    // Every check comes before the first assignment, so the button gets both pictures or keeps
    // both old ones.
    if (mStartStopButton == nullptr)
        return;
    const auto normalObject = mNamedObjects.find(normal);
    const auto highObject = mNamedObjects.find(highlighted);
    if (normalObject == mNamedObjects.end() || highObject == mNamedObjects.end())
        return;
    // Only a single image can supply a button picture; for another kind of object the cast gives
    // null and the button stays as it was.
    auto* up = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(normalObject->second.get());
    auto* over = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(highObject->second.get());
    if (up == nullptr || over == nullptr)
        return;
    mStartStopButton->mButtonImage = up->GetFrameImage(0, 0);
    mStartStopButton->mOverImage = over->GetFrameImage(0, 0);
    mStartStopButton->MarkDirty();
}

void CopyZozu::OnAttachedToManager(WidgetManager* manager)
{
    CreateZozuBase::OnAttachedToManager(manager);
    // On a second attach the assignment below destroys the old button, so it must leave the widget
    // list first. The same goes for the UNDO button.
    if (mStartStopButton != nullptr)
        RemoveWidget(mStartStopButton.get());
    mStartStopButton = MakeButton(kStartStopButtonId, "ID_BUTTON_START", "ID_BUTTON_START_HL");
    AddWidget(mStartStopButton.get());
    if (mSecondButton != nullptr)
        RemoveWidget(mSecondButton.get());
    mSecondButton = MakeButton(kUndoButtonId, "ID_BUTTON_UNDO", "ID_BUTTON_UNDO_HL");
    AddWidget(mSecondButton.get());
    if (DU3Dialog* first = mScreenDialog.Get(); first != nullptr) {
        // A zoom time of almost zero makes the dialog appear at once instead of growing.
        first->SetZoomInTime(0.001f);
        first->Show();
    }
}

void CopyZozu::OnDetachedFromManager(WidgetManager* manager)
{
    // Stops the round from being updated once the screen is off the manager. The button is only
    // taken off the widget list and stays owned by the screen.
    mScreenActive = false;
    if (mStartStopButton != nullptr)
        RemoveWidget(mStartStopButton.get());
    CreateZozuBase::OnDetachedFromManager(manager);
}

void CopyZozu::ShowStartDialog()
{
    // A dialog that is already open is kept; a second call does not replace it.
    if (mStartDialog || mStartTemplate == nullptr)
        return;
    auto* dialog = new StartPlayDialog(this);
    dialog->BuildFromTemplate(*mStartTemplate);
    mStartDialog = DialogHandle(dialog);
    LevelManager* levels = LevelManager::Instance();
    const SubLevel* subLevel = levels->mCurrentSubLevel;
    if (subLevel != nullptr)
        SetDialogText(*dialog, 0, TextManager::Instance()->GetText(subLevel->IntroText));
    const int n = subLevel != nullptr ? subLevel->number : -1;
    // Sub-levels count from 0 in the normal game, so number 4 is shown as 5. In the stand-alone
    // game the shown numbers begin at 18, which is shown as 1.
    const int shown = levels->mGameMode == kGameModeStandaloneMiniGame ? n - 17 : n + 1;
    SetDialogText(*dialog, 1, std::to_string(shown));
    SetDialogText(*dialog, 2, std::to_string(shown));
    dialog->Show();
}

void CopyZozu::StartRound()
{
    // EndRound does not clear mRunning, so this also refuses a second round after the first has
    // ended.
    if (mRunning)
        return;
    if (mPlayerZozu != nullptr) {
        mDrawList.Remove(mPlayerZozu);
        delete mPlayerZozu;
        mPlayerZozu = nullptr;
    }
    // The record lists what lies on the built cake, so it is emptied together with it; Undo relies
    // on the two matching.
    mPlayerElements.elements.clear();
    mShapeScore = mPlacementScore = mLookScore = mTotalScore = 0;
    mSecondsLeft = mSecondsUsed = mTimeBonus = mMoney = 0;
    mPowerUpAward = 0;
    const int seconds = RoundSeconds();
    if (mClock != nullptr)
        mClock->Start(seconds);
    // UpdateRound reads the remaining seconds and the time-up flag from the HUD, not from mClock,
    // so both are given the same length. The cast loses nothing because RoundSeconds stays within
    // 1 to 65535.
    mLevelHud.Start(0, 0, 0, static_cast<uint16_t>(seconds));
    if (mStartStopButton != nullptr) {
        mStartStopButton->SetVisible(true);
        SetStartStopPictures("ID_BUTTON_STOP", "ID_BUTTON_STOP_HL");
    }
    mRunning = true;
    // STOP is visible but dead while the clock is still moving in; UpdateRound enables it when the
    // clock stands.
    if (mStartStopButton != nullptr)
        mStartStopButton->SetDisabled(true);
    SoundCommand("PLAY,SOUND_COPY_ZOZU_START");
}

void CopyZozu::RemoveCuckoo()
{
    if (mCuckoo == nullptr)
        return;
    // The draw list holds a plain pointer to the cuckoo, so it has to be removed before reset
    // destroys it.
    mDrawList.Remove(mCuckoo.get());
    mCuckoo.reset();
}

void CopyZozu::EndRound()
{
    // Both STOP and time-up end up here; whichever comes first ends the round and the other is
    // ignored.
    if (mFinished || !mRunning)
        return;
    mLevelHud.mClockRunning = false;
    // A flag left standing would end and score the round again, since UpdateRound later clears
    // mFinished while mRunning is still set.
    mLevelHud.mTimeUp = false;
    SoundCommand("PLAY,SOUND_COPY_ZOZU_DING");
    SetStartStopPictures("ID_BUTTON_START", "ID_BUTTON_START_HL");
    // An item still in the hand is not part of the cake and goes back before the scoring.
    ClearHeldItem();
    ShowUndo(false);
    mStrokeCount = 0;
    if (mClock != nullptr)
        mClock->SlideOut();
    RemoveCuckoo();
    // From here on the building input and the buttons are ignored, and UpdateRound waits for the
    // clock to be hidden before it goes on to the result.
    mFinished = true;
    if (mStartStopButton != nullptr) {
        mStartStopButton->SetDisabled(true);
        mStartStopButton->SetVisible(false);
    }
    ComputeScore();
}

void CopyZozu::OnButtonReleased(int id)
{
    OnButtonClicked(id);
}

void CopyZozu::OnButtonClicked(int id)
{
    if (mFinished)
        return;
    // Any button puts the carried item away first, so Undo never works with an item still in the
    // hand.
    ClearHeldItem();
    if (id == kUndoButtonId) {
        Undo();
    } else if (id == kMenuButtonId) {
        const bool wasOpen = static_cast<bool>(mMenuDialog);
        ShowMenuDialog();
        // The menu's button 2 is disabled only when this click opened the menu; one that was
        // already open is left as it is.
        if (!wasOpen && mMenuDialog) {
            if (auto& button = mMenuDialog->GetButton(2); button != nullptr)
                button->SetDisabled(true);
        }
    } else if (id == kStartStopButtonId && mRunning) {
        EndRound();
    }
}

bool CopyZozu::IsLevelDialogOpen() const
{
    // The same dialogs as in IsBuildingDialogOpen, and the info dialog as well: that one halts the
    // updates but not the building input.
    return mWinDialog || mStartDialog || mSharedDialogs[SAVE_SLOTS_DIALOG] || mLoseDialog ||
           mMenuDialog || mOptionsDialog || mInfoDialog;
}

void CopyZozu::Update()
{
    // These two dialogs freeze the whole screen, queued trophy popups and a pending result
    // included.
    if (mScreenDialog || mConfirmDialog)
        return;
    if (ShowNextTrophyPopup()) {
        MarkDirty();
        return;
    }
    // Reached only when no trophy popup is left to show. The flag is cleared first so that the
    // result opens once.
    if (mResultPending) {
        mResultPending = false;
        ShowWinDialog();
    }
    if (IsLevelDialogOpen() || (gGameApp != nullptr && !gGameApp->mActive))
        return;
    CreateZozuBase::Update();
    if (mExtraObject != nullptr) {
        mExtraObject->Update(mViewRect);
        if (mExtraObject->TakeFinished())
            CompletePowerUpAward();
    }
    mBreakTime.Update(mViewRect);
    mLightningFeet.Update(mViewRect);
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
    // The round waits for the opening transition to finish and stops as soon as a fade-out begins.
    if (mTransition == nullptr && mFadeOut == nullptr) {
        // Remembered separately from the dialog's handle, which is empty again after closing;
        // without the flag the start dialog would come back.
        if (!mStartDialogShown) {
            mStartDialogShown = true;
            ShowStartDialog();
        }
        if (mModel != nullptr)
            mModel->Update(mViewRect);
        if (!mScreenActive)
            return;
        if (mHeldItem != nullptr)
            mHeldItem->Update(mViewRect);
        UpdateRound();
    }
    MarkDirty();
}

void CopyZozu::UpdateRound()
{
    if (!mFinished) {
        if (mStartStopButton != nullptr && mRunning &&
            (mClock == nullptr || mClock->mState == CustomClock::STATE_SHOWN))
            mStartStopButton->SetDisabled(false);
        const int left = mLevelHud.mSecondsLeft;
        // The cuckoo is made once, with 5 to 2 seconds left, and stays until EndRound removes it.
        // It needs the clock because it takes the clock's position.
        if (mClock != nullptr && mCuckoo == nullptr && mLevelHud.mClockRunning &&
            left >= kCuckooLastSecond && left <= kCuckooFirstSecond) {
            auto cuckoo = std::make_unique<Dulcetta3HelperLib::ImageObjectCompound>();
            cuckoo->LoadFromXml(kCuckooFile);
            cuckoo->SetPosition(mClock->mX, mClock->mY, true);
            mCuckoo = std::move(cuckoo);
            mDrawList.Add(mCuckoo.get(), Dulcetta3HelperLib::LayeredDrawList::kOverlayLayer);
        }
        if (mLevelHud.mTimeUp) {
            mLevelHud.mTimeUp = false;
            EndRound();
        }
        return;
    }
    // The result waits until the power-up award, the info dialog, both logo effects and the
    // clock's slide out are over.
    if (mExtraObject == nullptr && !mInfoDialog && !mBreakTime.mLogoEffect.IsActive() &&
        !mLightningFeet.mLogoEffect.IsActive() &&
        (mClock == nullptr || mClock->mState == CustomClock::STATE_HIDDEN)) {
        // Must be cleared before the result opens: OnDialogButton ignores answers while it is set.
        // It also keeps FinishGame from being called again on the next update.
        mFinished = false;
        FinishGame();
    }
}

void CopyZozu::Draw(Graphics* g)
{
    CreateZozuBase::Draw(g);
    g->SetColor(Color(100, 100, 255, 255));
    g->SetFont(FONT_ECLATLCG20);
    g->DrawString(TextManager::Instance()->GetText("ID_TEXT__GAME_CASH"), 330, 588);
    g->DrawString(mLevelHud.mEarnedText, 436, 586);
    // Colour and font are put back so that the cash line's blue does not carry over into what is
    // drawn next.
    g->SetColor(Color(255, 255, 255, 255));
    g->SetFont(FONT_DEFAULT);
    DrawShelves(g, Rect(190, 434, 244, 103), Rect(454, 434, 90, 104));
    // Later items cover earlier ones: the carried item passes over both cakes, and a trophy popup
    // lies on top of everything.
    if (mPlayerZozu != nullptr)
        mPlayerZozu->Draw(g);
    if (mModel != nullptr)
        mModel->Draw(g);
    if (mHeldItem != nullptr)
        mHeldItem->Draw(g);
    mBreakTime.Draw(g);
    mLightningFeet.Draw(g);
    if (mExtraObject != nullptr)
        mExtraObject->Draw(g);
    if (mTrophyPopup != nullptr)
        mTrophyPopup->Draw(g);
}

void CopyZozu::OnDialogButton(int dialogId, int buttonId)
{
    // Between the end of the round and the result only the info dialog may be answered; a late
    // click elsewhere is dropped.
    if (mFinished && !mInfoDialog)
        return;
    switch (dialogId) {
    case kFirstTimeDialogId:
        CloseDialog(mScreenDialog);
        break;
    case WIN_DIALOG_ID:
        if (buttonId >= 0 && buttonId <= 2) {
            // Returns past the common handling at the end, so the base scene does not see an
            // answered result.
            AnswerResult(buttonId);
            return;
        }
        break;
    case MENU_DIALOG_ID:
        if (buttonId == 4)
            CloseMenuDialog();
        break;
    case START_DIALOG_ID:
        StartRound();
        break;
    case CONFIRM_RESTART_ID:
        if (buttonId == 0) {
            // Hidden at once so that STOP does not stay on screen during the fade.
            if (mStartStopButton != nullptr)
                mStartStopButton->SetVisible(false);
            StartFadeOut(6, 7, nullptr);
        }
        break;
    case CONFIRM_MAIN_MENU_ID:
        if (buttonId == 0) {
            if (gPlayerManager != nullptr)
                gPlayerManager->SaveCurrentGame();
            ShowSaveAndExitDialog(true, IsLevelWon(), false);
            CloseMenuDialog();
        }
        break;
    default:
        break;
    }
    // Cases that end in break are passed on as well, so the base scene still receives the menu's
    // other buttons.
    Scene::OnDialogButton(dialogId, buttonId);
}

} // namespace Kite
