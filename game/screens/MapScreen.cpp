/*
 * Runs the area map from loading to the fade into a day, a mini-game or the main menu. Attachment
 * picks a mode from the story flags, Update starts it once, and from then on clicks and buttons
 * move the view between the plain map and one location. mLevelOpen tells whether clicks belong to
 * the map or to the open location, and mZoomFocus is the icon that then receives them. A zoom is
 * handed to every icon around one shared point, and OnZoomedOut brings the map buttons back. A day
 * or mini-game is requested through ScreenManager before the fade starts.
 */
#include "game/screens/MapScreen.h"

#include "framework/app/KiteAppBase.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/PlayMiniGameDialog.h"
#include "game/screenbase/LeaveAfterFailedLoad.h"
#include "game/screens/MapElementState.h"
#include "game/screens/MapLevelIcon.h"

namespace Kite {

namespace {

// Added once per update, so a mModeDelay of 1.0 is a pause of about a hundred updates.
constexpr float kModeTimerStep = 0.01f;
constexpr int kArrowCursor = 0;
// The fade-out styles: towards the main menu or a day, and towards a mini-game.
constexpr int kFadeToScreen = 6;
constexpr int kFadeToMiniGame = 9;

// The values MapLevelIcon::GetMode reports; the zoomed-in end, 3, is not named here because
// MouseDown only has to recognise a zoom still under way.
enum ZoomMode
{
    kZoomIdle = 0,
    kZoomingIn = 1,
    kZoomingOut = 2,
};

// The screens of the mini-games 0, 1 and 2; none for another id.
ScreenKind MiniGameScreen(int miniGameId)
{
    switch (miniGameId) {
    case 0:
        return kScreenRoruzEVeda;
    case 1:
        return kScreenCopyZozu;
    case 2:
        return kScreenVuzevOdado;
    default:
        return kScreenKindNone;
    }
}

bool IsExpPackMode()
{
    return LevelManager::Instance()->mGameMode == kGameModeExpPack;
}

} // namespace

// The flag is copied once, so a later change in LevelManager does not reach a map that already
// exists.
MapScreen::MapScreen() : mFocusTest(LevelManager::Instance()->mFocusTest) {}

MapScreen::~MapScreen()
{
    // RemoveButtons only queues the buttons; no further update will come to empty the queue, so it
    // is flushed by hand.
    RemoveButtons();
    FlushRemovalQueue();
}

// --- Life ---

void MapScreen::LoadResources(const std::string& screenName, const std::string& areaName)
{
    (void)screenName;
    (void)areaName;
    mWidgetTemplate = std::make_shared<DU3DialogTemplate>();
    const bool imagesLoaded =
        ImageManager::Instance()->LoadImageList(GetImageListPath().c_str(), false);
    // Each load runs even if an earlier one failed; the results are joined only at the end.
    const bool designLoaded = LoadDesign();
    const bool widgetsLoaded = mWidgetTemplate->Load(kWidgetFile);
    // Without its template the invitation is an empty dialog; the map works on.
    mInvitationTemplate = std::make_shared<DU3DialogTemplate>();
    mInvitationTemplate->Load(kInvitationFile);
    mMapLoaded = imagesLoaded && designLoaded && widgetsLoaded;
}

void MapScreen::RecordImageLists()
{
    ImageManager::Instance()->LoadImageList(GetImageListPath().c_str(), false);
}

void MapScreen::UnloadResources()
{
    ImageManager::Instance()->UnloadImageList(GetImageListPath().c_str());
}

void MapScreen::OnAttachedToManager(WidgetManager* manager)
{
    // Reset on each attachment, so that Update starts the chosen mode again after a full pause.
    mModeTimer = 0.0f;
    mModeStarted = false;
    Screen::OnAttachedToManager(manager);
    // Only two modes get their buttons here. The resume and completed modes get the map buttons
    // from Update, which adds them while no location is open, no focus is set and mButtons is
    // empty.
    ChooseMapMode();
    if (mMapMode == kMapModeOverview)
        ShowMapButtons();
    else if (mMapMode == kMapModeProgress) {
        if (IsExpPackMode())
            ShowPackProgressButtons();
        else
            ShowProgressButtons();
    }
}

void MapScreen::OnDetachedFromManager(WidgetManager* manager)
{
    Screen::OnDetachedFromManager(manager);
    // Both hooks are called because a subclass may override either; the flush then takes the
    // queued buttons off now, as a detached map may get no further update.
    HideButtonsOnZoom();
    HideButtonsOnBack();
    FlushRemovalQueue();
    if (DU3Dialog* dialog = mInvitationDialog.Get())
        dialog->Remove();
    mInvitationDialog.Reset();
}

// --- Modes and zoom ---

// Runs in the attachment, before the screen manager moves the flow to the map: the state
// that preceded the map's is then the flow's previous one.
void MapScreen::ChooseMapMode()
{
    const ScreenFlow* flow = ScreenFlow::Instance();
    // An expansion pack skips the story flags altogether and opens zoomed in.
    if (IsExpPackMode()) {
        mMapMode = kMapModeProgress;
        return;
    }
    // From the main menu into a running game: a location still in progress resumes after the
    // pause, a completed one shows the plain map.
    if (flow->mPrevious == kScreenFlowMainMenu && !flow->IsItANewGame) {
        mMapMode = flow->IsLocationComplete ? kMapModeOverview : kMapModeResumeLevel;
        return;
    }
    if (!flow->IsLocationComplete)
        mMapMode = kMapModeProgress;
    else
        mMapMode = flow->IsGameComplete ? kMapModeOverview : kMapModeLevelCompleted;
    // Comes last so that a new game overrides whatever the completion flags chose above.
    if (flow->IsItANewGame)
        mMapMode = kMapModeOverview;
}

void MapScreen::StartMapMode()
{
    switch (mMapMode) {
    case kMapModeOverview:
        // Usually finds the buttons from the attachment already there, and then adds nothing.
        ShowMapButtons();
        mLevelOpen = false;
        for (const auto& icon : mLevelIcons)
            icon->ResetToMap();
        break;
    case kMapModeProgress:
        StartProgressMode();
        break;
    case kMapModeResumeLevel:
        StartResumeMode();
        break;
    case kMapModeLevelCompleted:
        StartCompletedMode();
        break;
    }
}

void MapScreen::StartProgressMode()
{
    const Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    if (player == nullptr)
        return;
    // Set before the icon is looked up, which keeps Update from putting the plain map's buttons
    // over the zoomed view.
    mLevelOpen = true;
    MapLevelIcon* icon = FindIconById(player->GetCurrentLevel());
    if (icon == nullptr)
        return;
    mZoomFocus = icon;
    icon->mSelected = true;
    int x = 0;
    int y = 0;
    GetZoomPoint(icon, &x, &y);
    // Every icon jumps to the zoomed-in end, not just the selected one, so that all of them stand
    // around the same origin.
    for (const auto& each : mLevelIcons)
        each->ShowZoomedAt(x, y);
}

void MapScreen::StartResumeMode()
{
    const Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    if (player == nullptr)
        return;
    mLevelOpen = true;
    // With no icon to zoom into, the map falls back to the overview; clearing mLevelOpen makes
    // clicks count as the plain map's again.
    if (mLevelIcons.empty()) {
        mMapMode = kMapModeOverview;
        mLevelOpen = false;
        return;
    }
    if (MapLevelIcon* icon = FindIconById(player->GetCurrentLevel()))
        StartZoom(icon);
}

// The icons zoom out from where they stand around the finished location; the background and
// the heroine keep their plain places, as no zoom focus is set.
void MapScreen::StartCompletedMode()
{
    const Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    if (player == nullptr)
        return;
    // Lets Update show the map buttons and lets clicks pick a location once the zoom-out is over.
    mLevelOpen = false;
    MapLevelIcon* icon = FindIconById(player->GetCurrentLevel());
    if (icon == nullptr)
        return;
    int x = 0;
    int y = 0;
    GetZoomPoint(icon, &x, &y);
    // The selected icon is the one that sets mDoorClosing when its zoom-out ends, so the flag must
    // be up before ZoomOut.
    icon->mSelected = true;
    for (const auto& each : mLevelIcons) {
        each->SetZoomOrigin(x, y);
        each->ZoomOut();
    }
}

void MapScreen::StartZoom(MapLevelIcon* icon)
{
    if (icon == nullptr)
        return;
    // Callers set mLevelOpen before coming here; a locked location takes it back, so the plain map
    // stays usable.
    if (icon->GetStatus() == kMapElementLocked) {
        mLevelOpen = false;
        return;
    }
    // From here on Update no longer adds map buttons by itself, since the focus is not cleared
    // again; OnZoomedOut has to show them.
    mZoomFocus = icon;
    HideButtonsOnZoom();
    int x = 0;
    int y = 0;
    GetZoomPoint(icon, &x, &y);
    icon->mSelected = true;
    for (const auto& each : mLevelIcons) {
        each->ZoomIn();
        each->SetZoomOrigin(x, y);
    }
}

// An icon at (300, 200) with a target of (40, -10) gives the point (340, 190).
void MapScreen::GetZoomPoint(MapLevelIcon* icon, int* x, int* y)
{
    int targetX = 0;
    int targetY = 0;
    icon->GetPosition(x, y);
    icon->GetTarget(&targetX, &targetY);
    *x += targetX;
    *y += targetY;
}

MapLevelIcon* MapScreen::FindIconById(int id) const
{
    for (const auto& icon : mLevelIcons) {
        if (icon->GetId() == id)
            return icon.get();
    }
    return nullptr;
}

MapLevelIcon* MapScreen::FindIconByStatus(int status) const
{
    for (const auto& icon : mLevelIcons) {
        if (icon->GetStatus() == status)
            return icon.get();
    }
    return nullptr;
}

MapLevelIcon* MapScreen::FindSelectedIcon() const
{
    for (const auto& icon : mLevelIcons) {
        if (icon->mSelected)
            return icon.get();
    }
    return nullptr;
}

MapLevelIcon* MapScreen::HitIcon(int x, int y) const
{
    for (auto it = mLevelIcons.rbegin(); it != mLevelIcons.rend(); ++it) {
        if ((*it)->HitTest(x, y))
            return it->get();
    }
    return nullptr;
}

// --- Updates and input ---

void MapScreen::Update()
{
    if (mSharedDialogs[QUIT_DIALOG] || (gApplication != nullptr && !gApplication->mActive))
        return;
    Screen::Update();
    // Screen::Update may leave this screen retired; nothing of the map is touched after that.
    if (mRetired)
        return;
    // Without its pictures, locations or buttons the map would be an empty screen with no way
    // on: it goes back to the main menu, as its menu button does.
    if (!mMapLoaded) {
        LeaveAfterFailedLoad(*this, kFadeToScreen, kScreenMainMenu);
        return;
    }
    // Buttons are taken off here and not in the click that hid them, because that click may still
    // be running inside one of those very buttons.
    FlushRemovalQueue();
    if (!mModeStarted) {
        const bool atOnce = mMapMode == kMapModeOverview || mMapMode == kMapModeProgress;
        if (atOnce || mModeTimer > mModeDelay) {
            // Set before the call, so the mode starts once per attachment even when StartMapMode
            // returns early.
            mModeStarted = true;
            StartMapMode();
        } else {
            mModeTimer += kModeTimerStep;
        }
    }
    if (mZoomFocus == nullptr && !mLevelOpen && mButtons.empty())
        ShowMapButtons();
    // The icons move first, so that the comparison below sees the looks of this update.
    for (const auto& icon : mLevelIcons)
        icon->Update();
    MarkChangedIcons();
}

void MapScreen::MarkChangedIcons()
{
    // While the view zooms, or an icon cannot tell what it shows, the whole map is drawn.
    bool whole = mZoomFocus != nullptr && mZoomFocus->GetMode() != 0;
    std::vector<MapIconLook> looks(mLevelIcons.size());
    // GetMapLook stands left of the ||, so each icon is asked for its look even when whole is
    // already true.
    for (size_t i = 0; i < mLevelIcons.size(); ++i)
        whole = !mLevelIcons[i]->GetMapLook(looks[i]) || whole;
    // The sizes differ after a whole draw, when mIconLooks is empty. With six icons and no stored
    // looks, 0 against 6 marks the whole map; the six looks are then stored, and the next update
    // compares them one by one.
    if (whole || looks.size() != mIconLooks.size()) {
        MarkDirty();
    } else {
        // An icon that moved to another pixel or changed a picture: where it was and where
        // it is now.
        for (size_t i = 0; i < looks.size(); ++i) {
            if (looks[i] == mIconLooks[i])
                continue;
            MarkDirtyArea(mIconLooks[i].area);
            MarkDirtyArea(looks[i].area);
        }
    }
    // Drawn whole, the map shows no look for certain: the next update compares afresh.
    mIconLooks = whole ? std::vector<MapIconLook>() : std::move(looks);
}

void MapScreen::UpdateSmooth(float fraction)
{
    for (const auto& icon : mLevelIcons)
        icon->UpdateSmooth(fraction);
}

void MapScreen::MouseMove(int x, int y)
{
    Screen::MouseMove(x, y);
    // An icon under the pointer sets the hand again.
    if (gApplication != nullptr) {
        gApplication->mCursorKind = kArrowCursor;
        gApplication->UpdateCursor();
    }
    // While a location is open only its icon follows the pointer; the others stay deaf even where
    // they are hit.
    if (mLevelOpen) {
        if (mZoomFocus != nullptr)
            mZoomFocus->MouseMove(x, y);
        return;
    }
    if (IsInvitationOpen())
        return;
    if (MapLevelIcon* icon = HitIcon(x, y))
        icon->MouseMove(x, y);
}

void MapScreen::MouseDown(int x, int y, int clickCode)
{
    Screen::MouseDown(x, y, clickCode);
    // Clicks during a zoom are dropped, so a second zoom cannot start before the first has ended.
    // At modes 0 and 3 they go on below.
    if (mZoomFocus != nullptr) {
        const int mode = mZoomFocus->GetMode();
        if (mode == kZoomingIn || mode == kZoomingOut)
            return;
    }
    if (mLevelOpen) {
        if (mZoomFocus != nullptr && !IsInvitationOpen())
            mZoomFocus->MouseDown(x, y);
        return;
    }
    // FindSelectedIcon returns the first icon with the flag, so an old selection left standing
    // could win over the new pick.
    for (const auto& icon : mLevelIcons) {
        icon->mSelected = false;
        icon->mDoorClosing = false;
    }
    if (MapLevelIcon* icon = HitIcon(x, y)) {
        // Must precede StartZoom, which clears it again when the location is locked.
        mLevelOpen = true;
        StartZoom(icon);
    }
}

void MapScreen::OnButtonReleased(int id)
{
    switch (id) {
    case kMenuButton:
        BackToMainMenu();
        break;
    case kContinueButton:
        ContinueCurrentLevel();
        break;
    case kBackButton:
        BackToMap();
        break;
    case kPlayButton:
        PlaySelectedLevel();
        break;
    default:
        break;
    }
}

void MapScreen::OnDialogButton(int dialogId, int buttonId)
{
    if (dialogId != PlayMiniGameDialog::kId) {
        Screen::OnDialogButton(dialogId, buttonId);
        return;
    }
    PlayMiniGameDialog* dialog = GetInvitationDialog();
    if (dialog == nullptr)
        return;
    if (buttonId == 0) {
        int miniGameId = 0;
        int subLevel = 0;
        dialog->GetMiniGame(miniGameId, subLevel);
        PlayMiniGame(miniGameId, subLevel);
    } else {
        // The invitation was declined: the day that PlaySelectedLevel put aside before opening the
        // dialog is played now.
        PlaySubLevel(mPendingSubLevel);
    }
    // Closed last, because the mini-game's numbers are read from the dialog above.
    ClosePlayMiniGameDialog();
}

// --- Actions ---

void MapScreen::BackToMainMenu()
{
    StartFadeOut(kFadeToScreen, kScreenMainMenu, nullptr);
}

bool MapScreen::ContinueCurrentLevel()
{
    // Goes by the icon's state and not by the player's current level, so without an icon in the
    // current state nothing changes and the caller gets false.
    MapLevelIcon* icon = FindIconByStatus(kMapElementCurrent);
    if (icon == nullptr)
        return false;
    mContinuePressed = true;
    // The view is now the location's: a click until its day starts goes to its icon, not to
    // the plain map, where it would unselect the location or open another.
    mLevelOpen = true;
    StartZoom(icon);
    return true;
}

void MapScreen::BackToMap()
{
    // The selection stays up: the icon needs it to the end of its zoom-out and clears it there
    // itself.
    HideButtonsOnBack();
    for (const auto& icon : mLevelIcons)
        icon->ZoomOut();
    mLevelOpen = false;
}

// After Play on a location that cannot be played, the zoom-out goes on into the current one.
void MapScreen::OnZoomedOut()
{
    // A refused Play leads into the current location once; a later Back shows the map again.
    const bool refused = mPlayRefused;
    mPlayRefused = false;
    // When no location is current, ContinueCurrentLevel returns false and the map buttons appear
    // after all.
    if (refused && ContinueCurrentLevel())
        return;
    ShowMapButtons();
}

void MapScreen::PlaySelectedLevel()
{
    MapLevelIcon* icon = FindSelectedIcon();
    if (icon == nullptr)
        return;
    const int status = icon->GetStatus();
    if (status == kMapElementLocked || status == kMapElementDone) {
        // Noted before the zoom-out starts, as OnZoomedOut reads it at the end to go on into the
        // current location.
        mPlayRefused = true;
        BackToMap();
        return;
    }
    MapPendingSubLevel target;
    icon->GetSelection(&target.levelId, &target.subLevel, &target.step);

    int miniGameId = 0;
    int miniGameSubLevel = 0;
    Image* picture = nullptr;
    // With an invitation due, the day is only put aside and no history entry is made yet;
    // OnDialogButton decides which of the two starts.
    if (icon->FindMiniGameOffer(&miniGameId, &miniGameSubLevel, &picture)) {
        mPendingSubLevel = target;
        mPendingValid = true;
        ShowPlayMiniGameDialog(miniGameId, miniGameSubLevel, picture);
        return;
    }
    // The first day of the second location brings the second shop tutorial.
    if (Player* player = PlayerManager::Instance()->GetCurrentPlayer()) {
        // Added before the size is read, so the 2 below counts the location being opened now.
        player->AddLevelToHistory(target.levelId);
        if (target.subLevel == 0 && player->GetLevelHistory().size() == 2)
            ScreenFlow::Instance()->NeedGameTutorial2 = true;
    }
    StartDay(target.levelId, target.subLevel, target.step);
}

void MapScreen::PlaySubLevel(const MapPendingSubLevel& pending)
{
    if (Player* player = PlayerManager::Instance()->GetCurrentPlayer())
        player->AddLevelToHistory(pending.levelId);
    StartDay(pending.levelId, pending.subLevel, pending.step);
}

void MapScreen::StartDay(int levelId, int subLevel, int step)
{
    ScreenManager* screens = ScreenManager::Instance();
    // The request must be complete before the fade, since the next screen in the flow is started
    // from these three values.
    screens->mRequestedLevelId = levelId;
    screens->mRequestedSubLevel = subLevel;
    screens->mRequestedLayer = step;
    StartFadeOut(kFadeToScreen, kScreenNextInFlow, nullptr);
}

void MapScreen::PlayMiniGame(int miniGameId, int subLevel)
{
    LevelManager* levels = LevelManager::Instance();
    levels->mGameMode = kGameModeMiniGame;
    // The level is looked up in the mini-game list, with the mini-game's id in place of a
    // location's; if it cannot be selected, no screen starts.
    if (!levels->SetCurrentLevel(levels->mMiniGameLevels, miniGameId, subLevel, 0))
        return;
    ScreenManager* screens = ScreenManager::Instance();
    screens->mMiniGameList.clear();
    const ScreenKind kind = MiniGameScreen(miniGameId);
    if (kind == kScreenKindNone)
        return;
    // The same request fields as for a day, here with the mini-game's id as the level and layer 0.
    screens->mRequestedLevelId = miniGameId;
    screens->mRequestedSubLevel = subLevel;
    screens->mRequestedLayer = 0;
    StartFadeOut(kFadeToMiniGame, kind, nullptr);
}

void MapScreen::ShowPlayMiniGameDialog(int miniGameId, int subLevel, Image* picture)
{
    if (IsInvitationOpen())
        return;
    // Recorded, so that the same invitation is not offered again.
    if (Player* player = PlayerManager::Instance()->GetCurrentPlayer())
        AddUniqueToIntListMap(*player->askedMiniGames, miniGameId, subLevel);
    auto* dialog = new PlayMiniGameDialog(this);
    DU3DialogTemplate empty;
    dialog->BuildFromTemplate(mInvitationTemplate ? *mInvitationTemplate : empty);
    dialog->SetMiniGame(miniGameId, subLevel);
    // A dialog built from the empty template has no picture to replace.
    if (dialog->GetImageCount() > 0)
        dialog->SetImage(0, picture);
    dialog->Show();
    mInvitationDialog = DialogHandle(dialog);
}

void MapScreen::ClosePlayMiniGameDialog()
{
    if (DU3Dialog* dialog = mInvitationDialog.Get())
        dialog->Close();
    // Emptying the handle makes IsInvitationOpen false at once, so the location's icon takes
    // clicks again.
    mInvitationDialog.Reset();
}

PlayMiniGameDialog* MapScreen::GetInvitationDialog() const
{
    // The cast holds because ShowPlayMiniGameDialog stores a PlayMiniGameDialog in this handle; an
    // empty handle gives null.
    return static_cast<PlayMiniGameDialog*>(mInvitationDialog.Get());
}

} // namespace Kite
