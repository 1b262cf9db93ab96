// The main menu's life, its update and drawing, the keyboard and the mouse, the heroine's
// fly-in and bob, and the tool tips.
#include "game/screens/MainMenu.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/StringUtils.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/AnimationImages.h"
#include "game/app/GameApp.h"
#include "game/app/ImageManager.h"
#include "game/app/ImageObjectCompound.h"
#include "game/app/PlayerManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/TextManager.h"
#include "game/app/TitleScreen.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/UText.h"
#include "game/toolkit/DU3Edit.h"
#include "game/toolkit/ScrollbarWidgetDU3.h"
#include "platform/events/WindowMessages.h"
#include "platform/log/Log.h"

#include <cmath>

namespace Kite {

namespace {

constexpr const char* kBackdropId = "MAINMENU_BACKGROUND";
constexpr const char* kSelectedSlotImage = "Images/MainMenu/Widgets/btn_sel";
constexpr int kFlyInRows = 4;
// Five updates a frame of the fly-in.
constexpr uint32_t kFlyInFrameMs = 50;
// The path is sampled at this many points; a position on it is asked for by progress, from 0 to 1.
constexpr int kFlyInSamples = 100;
constexpr float kUpdateSeconds = 0.01f;
// ShowTip sets the pause to 1 and Update adds 1 each time it gets that far, so it ends after 49
// such updates, about half a second at 0.01 s each. Only then may another tip open.
constexpr int kTipPauseEnd = 50;
constexpr int kContinueTip = 2;
constexpr float kPi = 3.14159265358979f;

// The program's first menu lets the heroine fly in; every later one shows her in place.
bool sFlyInPending = true;

std::shared_ptr<DU3DialogTemplate> LoadTemplate(const char* path)
{
    auto dialogTemplate = std::make_shared<DU3DialogTemplate>();
    dialogTemplate->Load(path);
    return dialogTemplate;
}

// How far one step of the fly-in moves along its path: fast at first, slow at the end.
float FlyInStep(float progress)
{
    // The result is added to the progress once a timer tick. From 0 it takes 7 steps of 0.08 to
    // reach 0.56, 5 of 0.06 to 0.86, 5 of 0.02 to 0.96 and 4 of 0.01 to 1: about 21 ticks, or
    // roughly one second at 50 ms a tick.
    if (progress < 0.5f)
        return 0.08f;
    if (progress < 0.85f)
        return 0.06f;
    if (progress < 0.95f)
        return 0.02f;
    return 0.01f;
}

} // namespace

void MainMenu::SetFlyInPending(bool pending)
{
    sFlyInPending = pending;
}

bool MainMenu::IsFlyInPending()
{
    return sFlyInPending;
}

MainMenu::MainMenu()
    : mPanel(std::make_shared<PlayerPanel>()),
      mHeroine(std::make_shared<Dulcetta3HelperLib::ImageObjectCompound>())
{
    // Stays null without high detail, so the code that uses it tests the pointer first. The
    // heroine's object is made in either mode.
    if (HighDetail())
        mAnimatedBackground = std::make_shared<Dulcetta3HelperLib::ImageObjectCompound>();
    mFlyInTimer.SetPeriod(kFlyInFrameMs);
}

MainMenu::~MainMenu()
{
    // The image belongs to the image manager; only the pointer is dropped here.
    mFlyInImage = nullptr;
    RemoveLayerWidgets();
    DeletePanelButton();
    // Dialogs still open are taken down here only while the program is ending. The pointer is
    // fetched before the handle is reset, since a reset handle no longer leads to its dialog.
    if (gApplication != nullptr && gApplication->IsShuttingDown()) {
        for (DialogHandle* handle :
             {&mLoadSlotsDialog, &mOptionsDialog, &mDeletePlayerDialog, &mReplayDialog,
              &mInfoDialog, &mTipDialog, &mNewPlayerDialog}) {
            if (DU3Dialog* dialog = handle->Get())
                dialog->Remove();
            handle->Reset();
        }
    }
}

bool MainMenu::HighDetail() const
{
    return PlayerManager::Instance()->GetHighDetail();
}

bool MainMenu::HasProfiles() const
{
    return !PlayerManager::Instance()->GetPlayers().empty();
}

// --- Life ---

void MainMenu::RecordImageLists()
{
    // Goes through the same image list, backdrop and animation files as LoadResources, but keeps
    // no backdrop pointer and does not start the heroine.
    ImageManager* images = ImageManager::Instance();
    images->LoadImageList(ImageManager::kMainMenuImageList, false);
    images->GetImage(kBackdropId);
    if (HighDetail() && mAnimatedBackground)
        mAnimatedBackground->LoadFromXml(kAnimationFile);
    mHeroine->LoadFromXml(kHeroineFile);
}

void MainMenu::LoadResources(const std::string& screenName, const std::string& areaName)
{
    (void)screenName;
    (void)areaName;
    // The screen manager marks the menu loaded once its layout is read as well.
    mLoaded = false;
    ImageManager* images = ImageManager::Instance();
    // A list marked loaded was loaded by this program's earlier menu and is still cached;
    // the rest of the set-up is the menu's own and always runs.
    if (!images->IsFileLoaded(ImageManager::kMainMenuImageList)) {
        images->LoadMainMenuImages(true);
        images->MarkFileLoaded(ImageManager::kMainMenuImageList);
    }
    mBackdrop = images->GetImage(kBackdropId);
    mLoadSlotsTemplate = LoadTemplate("Resources/Dialogs/PlayerLoadSlotsDialog.xml");
    mOptionsTemplate = LoadTemplate("Resources/Dialogs/OptionsDialog.xml");
    if (HighDetail() && mAnimatedBackground) {
        mAnimatedBackground->LoadFromXml(kAnimationFile);
        mAnimatedBackground->Update(mViewRect);
    }
    // Without high detail Update never steps the heroine, so the single update below is what sets
    // her up for the menu's view in that mode.
    mHeroine->LoadFromXml(kHeroineFile);
    mHeroine->Play(false);
    mHeroine->Update(mViewRect);
    SetUpFlyIn();
    mNewPlayerTemplate = LoadTemplate("Resources/Dialogs/NewPlayerDialog.xml");
    mDeletePlayerTemplate = LoadTemplate("Resources/Dialogs/DeletePlayerDialog.xml");
    mReplayTemplate = LoadTemplate("Resources/Dialogs/ReplayGameDialog.xml");
    mInfoTemplate = LoadTemplate("Resources/Dialogs/InfoDialog1.xml");
    mTipTemplate = LoadTemplate("Resources/Dialogs/TipMainMenu.xml");
    mSelectedPlayerButtonImage = images->LoadImage(kSelectedSlotImage, std::string(), false);
}

void MainMenu::SetUpFlyIn()
{
    if (!sFlyInPending)
        return;
    // Without high detail the fly-in is given up for good: clearing the shared flag keeps later
    // menus from playing it, even if the detail is raised meanwhile.
    if (!HighDetail()) {
        sFlyInPending = false;
        return;
    }
    Image* image = ImageManager::Instance()->LoadImage(kFlyInImageFile, kFlyInImageId, false);
    // The flag stays set here, so a later menu tries again; this one shows the heroine in place,
    // as mFlyInImage is still null.
    if (image == nullptr)
        return;
    // The strip is one column of four cels stacked on each other, so a cel has the full width and
    // a quarter of the height.
    image->mColumns = 1;
    image->mRows = kFlyInRows;
    const int width = image->GetWidth();
    const int height = image->GetHeight() / kFlyInRows;
    mFlyInPath.Clear();
    // Half a cel is added to each coordinate of the start: a cel of 200 by 120 starts at (900,
    // 120) and ends at (550, 330).
    mFlyInPath.AddPoint(800 + width / 2, 60 + height / 2);
    mFlyInPath.AddPoint(550, 330);
    mFlyInPath.Build(kFlyInSamples);
    const Dulcetta3HelperLib::SplinePoint start = mFlyInPath.GetPoint(0.0f);
    // This transform serves for draws before the first timer tick; StepFlyIn rebuilds it from
    // scratch on each tick.
    mFlyInTransform.Reset();
    mFlyInTransform.Scale(0.3f, 0.2f);
    mFlyInTransform.Translate(start.mX, start.mY);
    mFlyInTimer.SetPeriod(kFlyInFrameMs);
    mFlyInTimer.mCounter = 0;
    mFlyInFrame = 0;
    mFlyInProgress = 0.0f;
    // Set last, because a non-null image is what Update, UpdateSmooth and Draw take as a running
    // fly-in; the path, timer and transform must be ready by then.
    mFlyInImage = image;
}

void MainMenu::UnloadResources()
{
    // DrawBackdrop fills the window with white once this is null, so it never draws a released
    // picture.
    mBackdrop = nullptr;
    ImageManager* images = ImageManager::Instance();
    if (images->IsFileLoaded(ImageManager::kMainMenuImageList))
        images->LoadMainMenuImages(false);
}

void MainMenu::OnAttachedToManager(WidgetManager* manager)
{
    Screen::OnAttachedToManager(manager);
    Platform::DebugOutput("MainMenu: shown\n");
    SetUpPlayerPanel();
    ShowEndOfGameHighScores();
    // The title stays above the menu while its intro runs; the menu's update removes it.
    GameApp* app = gGameApp;
    if (manager != nullptr && app != nullptr && app->mTitleScreen != nullptr &&
        app->mTitleScreen->IsIntroRunning() && manager->HasWidget(app->mTitleScreen))
        manager->BringToFront(app->mTitleScreen);
}

void MainMenu::OnDetachedFromManager(WidgetManager* manager)
{
    // The widgets go before UnloadResources, which releases the main menu's image list.
    RemoveLayerWidgets();
    DeletePanelButton();
    UnloadResources();
    RemoveLayerWidgets();
    const bool shuttingDown = gApplication != nullptr && gApplication->IsShuttingDown();
    // The tip reports to the menu, which goes with this detachment.
    for (DialogHandle* handle : {&mLoadSlotsDialog, &mOptionsDialog, &mTipDialog}) {
        if (DU3Dialog* dialog = handle->Get())
            dialog->Remove();
        handle->Reset();
    }
    // The new-player, delete and replay dialogs are closed here only at the program's end;
    // otherwise they and their handles are left alone.
    if (shuttingDown) {
        for (DialogHandle* handle : {&mNewPlayerDialog, &mDeletePlayerDialog, &mReplayDialog}) {
            if (DU3Dialog* dialog = handle->Get())
                dialog->Remove();
            handle->Reset();
        }
    }
    Screen::OnDetachedFromManager(manager);
}

void MainMenu::RemoveTitle()
{
    // Update calls this on each pass after the fly-in, so it must do nothing once the title is
    // gone.
    GameApp* app = gGameApp;
    if (app == nullptr || app->mTitleScreen == nullptr)
        return;
    TitleScreen* title = app->mTitleScreen;
    // The application's pointer is cleared first, so nothing that runs during the removal can
    // reach the title through it. The object itself is handed over for deletion later, not deleted
    // on the spot.
    app->mTitleScreen = nullptr;
    if (title->mWidgetManager != nullptr)
        title->mWidgetManager->RemoveWidget(title);
    app->AddDeferredDelete(title);
}

// --- Update ---

bool MainMenu::IsBlockingDialogOpen()
{
    return mSharedDialogs[QUIT_DIALOG] || mNewPlayerDialog || mSharedDialogs[HIGH_SCORES_DIALOG];
}

bool MainMenu::IsCrossFadeRunning() const
{
    return mLeavingPanel != nullptr || mEnteringPanel != nullptr;
}

void MainMenu::Update()
{
    if (!mLoaded)
        return;
    // Without the focus nothing on the menu moves; the fader dims it and marks it while it
    // fades, so the menu is not drawn again for every update.
    if (gApplication != nullptr && !gApplication->mActive)
        return;
    // While the heroine flies, nothing below runs: no child widget updates, no new-player dialog
    // and no layer switch.
    if (mFlyInImage != nullptr) {
        StepFlyIn();
        return;
    }
    RemoveTitle();
    if (IsBlockingDialogOpen())
        return;
    if (mTipPause != 0) {
        ++mTipPause;
        if (mTipPause >= kTipPauseEnd)
            mTipPause = 0;
    }
    Screen::Update();
    // The base update can run code that retires the menu; a retired menu must not open a dialog or
    // build another layer.
    if (mRetired)
        return;
    // Once mNewPlayerDialog holds the dialog, the blocking test above ends the next updates early,
    // so it is not opened a second time.
    if (!HasProfiles())
        ShowNewPlayerDialog();
    StepLayerSwitch();
    StepCrossFade();
    if (HighDetail())
        mHeroine->Update(mViewRect);
    if (mAnimatedBackground)
        mAnimatedBackground->Update(mViewRect);
    MarkDirty();
}

void MainMenu::StepFlyIn()
{
    // The flag is cleared at the first step rather than at loading, so a menu that is loaded but
    // never updated does not use up the fly-in. The sound starts here for the same reason.
    if (sFlyInPending) {
        SoundCommand("PLAY,SOUND_TAMSEL_FLY_IN");
        sFlyInPending = false;
    }
    if (mFlyInTimer.Tick()) {
        // Guards the remainder below against a row count of zero.
        const int rows = mFlyInImage->mRows > 0 ? mFlyInImage->mRows : 1;
        mFlyInFrame = (mFlyInFrame + 1) % rows;
        // The step is chosen by the progress before it is added: 0.48 gives 0.08 and so 0.56. The
        // same value then picks the point on the path and the scale, so she grows to full size as
        // she arrives; the clamp keeps both from overshooting.
        mFlyInProgress = std::min(1.0f, mFlyInProgress + FlyInStep(mFlyInProgress));
        const Dulcetta3HelperLib::SplinePoint point = mFlyInPath.GetPoint(mFlyInProgress);
        mFlyInTransform.Reset();
        mFlyInTransform.Scale(mFlyInProgress, mFlyInProgress);
        mFlyInTransform.Translate(point.mX, point.mY);
    }
    // Nulling the pointer ends the fly-in: the next Update goes on to the ordinary steps and Draw
    // shows the heroine and the panels. The strip is not needed again and leaves the image
    // manager.
    if (mFlyInProgress >= 1.0f) {
        ImageManager::Instance()->RemoveImage(kFlyInImageId);
        mFlyInImage = nullptr;
        RemoveTitle();
        return;
    }
    MarkDirty();
}

void MainMenu::StepLayerSwitch()
{
    // A delayed switch waits until mWipeDelay has run out, then becomes a pending one that is
    // carried out in this same call. A delay of 0.3 takes about 30 updates. Without a delayed
    // switch the time just runs down.
    if (mDelayedSwitch) {
        mWipeDelay -= kUpdateSeconds;
        if (mWipeDelay <= 0.0f) {
            mDelayedSwitch = false;
            mSwitchPending = true;
            mSwitchTarget = mDelayedTarget;
        }
    } else if (mWipeDelay > 0.0f) {
        mWipeDelay -= kUpdateSeconds;
    }
    if (mSwitchPending) {
        // Cleared before ShowLayer, so a switch requested while the layer is being built is kept
        // for the next update.
        mSwitchPending = false;
        ShowLayer(mSwitchTarget);
    }
}

void MainMenu::StepCrossFade()
{
    if (!IsCrossFadeRunning())
        return;
    if (mLeavingPanel)
        mLeavingPanel->Advance();
    if (mEnteringPanel)
        mEnteringPanel->Advance();
    // A panel that is absent counts as finished, so a fade with only one side, such as one with
    // nothing to leave, still ends.
    const bool leavingDone = !mLeavingPanel || mLeavingPanel->IsFinished();
    const bool enteringDone = !mEnteringPanel || mEnteringPanel->IsFinished();
    if (!leavingDone || !enteringDone)
        return;
    // Both panels go together, which ends the fade for IsCrossFadeRunning and lets mouse presses
    // through again. The lists and their scroll bars are made visible only now, after the slower
    // panel is done.
    mLeavingPanel.reset();
    mEnteringPanel.reset();
    for (const std::shared_ptr<ListWidget>& list : mLayerLists)
        list->SetVisible(true);
    for (const std::shared_ptr<ScrollbarWidgetDU3>& bar : mLayerScrollbars)
        bar->SetVisible(true);
}

void MainMenu::UpdateSmooth(float fraction)
{
    const bool active = gApplication == nullptr || gApplication->mActive;
    if (!mLoaded || mFlyInImage != nullptr || IsBlockingDialogOpen() || !active || !HighDetail())
        return;
    // At the default speed of 50 a full fraction turns the angle by 0.5 degrees, so 720 of them
    // make one circle.
    mBobAngle += fraction * mBobSpeed * 0.01f;
    while (mBobAngle > 360.0f)
        mBobAngle -= 360.0f;
    // The offset runs round a circle of mBobRadius. At 90 degrees it is (0, 8), and Draw, which
    // subtracts it, shows her 8 pixels higher. Nothing is marked dirty here; Update does that.
    const float radians = mBobAngle * kPi / 180.0f;
    mBobX = std::cos(radians) * mBobRadius;
    mBobY = std::sin(radians) * mBobRadius;
}

// --- Drawing ---

void MainMenu::Draw(Graphics* g)
{
    RenderQueuedImages(g);
    DrawBackdrop(g);
    if (mAnimatedBackground)
        mAnimatedBackground->Draw(g);
    // The flying strip stands in for the heroine, and the layer and player panels stay hidden
    // until it is done. The source rectangle picks the cel: with cels 300 high, frame 2 starts at
    // y = 600.
    if (mFlyInImage != nullptr) {
        const int width = mFlyInImage->GetWidth();
        const int height = mFlyInImage->GetHeight() / kFlyInRows;
        g->DrawImageTransformSubpixel(mFlyInImage, mFlyInTransform,
                                      Rect(0, mFlyInFrame * height, width, height), 0.0f, 0.0f);
        return;
    }
    // The shift is undone right after the heroine, so the panels do not bob with her.
    g->Translate(-mBobX, -mBobY);
    mHeroine->Draw(g);
    g->Translate(mBobX, mBobY);
    DrawLayerPanel(g);
    DrawPlayerPanel(g);
}

void MainMenu::DrawBackdrop(Graphics* g)
{
    if (mBackdrop != nullptr) {
        g->DrawImage(mBackdrop, 0, 0);
        return;
    }
    g->SetColor(Color(255, 255, 255, 255));
    g->FillRect(0, 0, mWidth, mHeight);
}

// --- Keyboard and mouse ---

void MainMenu::KeyDown(int keyCode)
{
    switch (keyCode) {
    case Platform::VK_HOME:
        AwardTrophy("HighScore", 0);
        break;
    case Platform::VK_RETURN:
        PressFocusedButton();
        break;
    case Platform::VK_LEFT:
    case Platform::VK_UP:
        FocusPrevious();
        break;
    case Platform::VK_RIGHT:
    case Platform::VK_DOWN:
        FocusNext();
        break;
    case Platform::VK_ESCAPE:
        ShowQuitDialog();
        break;
    default:
        break;
    }
}

void MainMenu::MouseMove(int x, int y)
{
    mMouseX = x;
    mMouseY = y;
    Screen::MouseMove(x, y);
}

void MainMenu::MouseDown(int x, int y, int clickCode)
{
    // A press during a cross-fade is dropped whole: it reaches no base handling and leaves an open
    // name edit as it is.
    if (IsCrossFadeRunning())
        return;
    Screen::MouseDown(x, y, clickCode);
    // Taking the focus back from a name edit sends the next keys to the menu's own KeyDown.
    if (mWidgetManager != nullptr)
        mWidgetManager->SetFocus(this);
    HideNameEdits();
    RefreshPlayerButtons();
    ResetEditState();
    MarkDirty();
}

int MainMenu::IndexOfButton(const DU3Button* button) const
{
    for (size_t i = 0; i < mLayerButtons.size(); ++i) {
        if (mLayerButtons[i].get() == button)
            return static_cast<int>(i);
    }
    return -1;
}

void MainMenu::FocusNext()
{
    const int count = static_cast<int>(mLayerButtons.size());
    if (count == 0) {
        mFocusedButton = -1;
        return;
    }
    // No focus, or an index left over from a layer with more buttons, counts as standing on the
    // last button, so the step below lands on the first. With 4 buttons, -1 becomes 3 and then 0.
    int index = mFocusedButton < 0 || mFocusedButton >= count ? count - 1 : mFocusedButton;
    index = (index + 1) % count;
    mFocusedButton = index;
    HighlightButton(index);
}

void MainMenu::FocusPrevious()
{
    const int count = static_cast<int>(mLayerButtons.size());
    if (count == 0) {
        mFocusedButton = -1;
        return;
    }
    // The mirror of FocusNext: without a valid focus it starts from the first button, so the step
    // back wraps to the last. With 4 buttons, -1 becomes 0 and then 3.
    int index = mFocusedButton < 0 || mFocusedButton >= count ? 0 : mFocusedButton;
    index = index - 1 < 0 ? count - 1 : index - 1;
    mFocusedButton = index;
    HighlightButton(index);
}

void MainMenu::HighlightButton()
{
    HighlightButton(mFocusedButton);
}

void MainMenu::HighlightButton(int index)
{
    // An index outside the list, such as -1, leaves every button unlit. The flag is written after
    // the enter or leave call, so it holds whatever that call did to it.
    for (size_t i = 0; i < mLayerButtons.size(); ++i) {
        DU3Button& button = *mLayerButtons[i];
        if (static_cast<int>(i) == index) {
            button.MouseEnter();
            button.mIsOver = true;
        } else {
            button.MouseLeave();
            button.mIsOver = false;
        }
        button.MarkDirty();
    }
}

void MainMenu::PressFocusedButton()
{
    // The button's id is its action code, so Enter takes the same way as a mouse release. The
    // range test covers a focus kept from a longer layer.
    if (mFocusedButton >= 0 && mFocusedButton < static_cast<int>(mLayerButtons.size()))
        OnButtonReleased(mLayerButtons[static_cast<size_t>(mFocusedButton)]->mId);
}

void MainMenu::OnButtonMouseEnter(DU3Button* button)
{
    const int index = IndexOfButton(button);
    // Buttons outside the layer do not move the keyboard focus.
    if (index < 0)
        return;
    mFocusedButton = index;
    // Clears a highlight the arrow keys left on another button, so that only the one under the
    // mouse looks hovered.
    for (const std::shared_ptr<DU3Button>& other : mLayerButtons) {
        if (other.get() != button) {
            other->mIsDown = false;
            other->mIsOver = false;
        }
    }
}

// --- Tool tips ---

void MainMenu::OnButtonMouseEnter(int id)
{
    if (id != kActionContinue || IsCrossFadeRunning())
        return;
    for (const std::shared_ptr<DU3Button>& button : mLayerButtons) {
        if (button->mId == id) {
            // The tip stands 10 pixels right of the button, level with its top: a button at x =
            // 100 with a width of 200 puts it at x = 310.
            ShowTip(kContinueTip, button->mX + button->mWidth + 10, button->mY);
            return;
        }
    }
}

void MainMenu::OnButtonMouseLeave(int id)
{
    if (id == kActionContinue)
        CloseTip();
}

void MainMenu::ShowTip(int tip, int x, int y)
{
    if (mTipDialog || mTipPause != 0)
        return;
    // The pause starts with the opening, not the closing, so a tip left quickly cannot flicker
    // back at once.
    mTipPause = 1;
    auto* dialog = new DU3Dialog(kTipDialogId, this, false);
    DU3DialogTemplate empty;
    // The position is written into the menu's own template, which is reused; each showing
    // overwrites it. The local empty template only stands in when none has been loaded.
    DU3DialogTemplate& source = mTipTemplate ? *mTipTemplate : empty;
    source.mX = x;
    source.mY = y;
    dialog->BuildFromTemplate(source);
    // A template without texts, such as the empty one, has no line to fill. Tip 2 gives the key
    // ID_TEXT_MAINMENU_TIP_02_NAME.
    if (dialog->GetTextCount() > 0)
        dialog->GetText(0)->mText =
            TextManager::Instance()->GetText(FormatString("ID_TEXT_MAINMENU_TIP_%02d_NAME", tip));
    dialog->Show();
    mTipDialog = DialogHandle(dialog);
}

void MainMenu::CloseTip()
{
    // The handle is emptied before Close, so anything that runs during the closing already finds
    // no tip open. A second call does nothing.
    DU3Dialog* dialog = mTipDialog.Get();
    mTipDialog.Reset();
    if (dialog != nullptr)
        dialog->Close();
}

// --- Effects ---

void MainMenu::OnDetailModeChanged(bool on)
{
    if (on)
        LoadMenuAnimation();
    else
        UnloadMenuAnimation();
}

void MainMenu::LoadMenuAnimation()
{
    // Built afresh, since UnloadMenuAnimation drops the object and a menu made without high detail
    // never had one. The update gives it a first state before it is drawn.
    mAnimatedBackground = std::make_shared<Dulcetta3HelperLib::ImageObjectCompound>();
    mAnimatedBackground->LoadFromXml(kAnimationFile);
    mAnimatedBackground->Update(mViewRect);
}

void MainMenu::UnloadMenuAnimation()
{
    // The object goes before the images of its file are unloaded, so Draw cannot use them
    // afterwards.
    mAnimatedBackground.reset();
    UnloadAnimationImages(kAnimationFile);
    mHeroine->Stop();
    // With high detail off, Update no longer steps the heroine, so her stopped state is applied
    // here.
    mHeroine->Update(mViewRect);
}

} // namespace Kite
