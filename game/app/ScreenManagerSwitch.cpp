// The screen switch: retiring the live screen, building the new one, its worker, and showing
// it with its music, its flow state and its entry transition.
#include "game/app/ScreenManager.h"

#include "framework/app/DebugPrint.h"
#include "framework/app/KiteAppBase.h"
#include "framework/app/Random.h"
#include "framework/graphics/d3d/D3DTextureFormat.h"
#include "framework/graphics/display/DisplayInterface.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/AnimationImages.h"
#include "game/app/GameApp.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/LoadingAnimation.h"
#include "game/app/ManagedDialog.h"
#include "game/app/ManagedScreen.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/SoundCommand.h"
#include "game/app/Transitions.h"
#include "game/toolkit/ImageObject.h"
#include "game/toolkit/LayeredDrawList.h"
#include "platform/clock/Clock.h"
#include "platform/threads/ThreadStart.h"

namespace Kite {

namespace {

// The worker's pause after the loading picture was told that loading ended.
constexpr uint32_t kLoadingEndPauseMs = 300;
const char* const kMainMenuDesign = "Resources/Screens/MainMenu/MainMenu_Design.xml";
const char* const kTransitionEffects = "Resources/Transitions/TransitioEffects.xml";
const char* const kComicsPicture = "images/ComicsGallery/bg";

// What showing each kind 0 to 15 starts: its music (none when empty) and its flow state
// (-1 leaves the state alone; kind 13's depends on the player).
struct KindActivation
{
    const char* mMusic;
    ScreenFlowId mFlowState;
};
// The row position is the kind, so the rows must follow the numbering of ScreenKind. A kind added
// without a row would get a null music pointer and flow state 0.
const KindActivation kActivations[kScreenKindCount] = {
    {"MUSIC_MAIN_MENU", 0},
    {"", 10},
    {"MUSIC_SHOP_SCREEN", 6},
    {"MUSIC_MAP_SCREEN", 2},
    {"MUSIC_MAP_SCREEN", 7},
    {"MUSIC_BONUS_MUSIC", 18},
    {"MUSIC_BONUS_MUSIC", 19},
    {"MUSIC_BONUS_MUSIC", 20},
    {"MUSIC_BONUS_MUSIC", 15},
    {"MUSIC_DEFAULT_MUSIC", 22},
    {"", -1},
    {"MUSIC_DEFAULT_MUSIC", 21},
    {"", 5},
    {"", -1},
    {"MUSIC_DEFAULT_MUSIC", 23},
    {"MUSIC_DEFAUL_MUSIC", 24},
};

// The entry transitions of the switch.
constexpr int kTransitionFade = 7;
constexpr int kTransitionAfterMovie = 8;
constexpr int kTransitionCircleOut = 16;
constexpr int kTransitionCircleIn = 17;
constexpr int kTransitionPicture = 18;
constexpr int kTransitionDissolve = 19;

// Guards every use of a kind as an index into the per-kind arrays; kScreenKindNone and the
// factory's extra kinds fail it.
bool IsScreenKind(int kind)
{
    return kind >= 0 && kind < kScreenKindCount;
}

WidgetManager* GetWidgetManagerOfApp()
{
    return gApplication != nullptr ? gApplication->GetWidgetManager() : nullptr;
}

void RemoveFromTree(Widget* widget)
{
    if (widget->mWidgetManager != nullptr)
        widget->mWidgetManager->RemoveWidget(widget);
}

void FillOpaqueBlack(Image* image)
{
    if (image != nullptr)
        image->FillRect(Rect(0, 0, image->GetWidth(), image->GetHeight()), Color(0, 0, 0, 255), 0);
}

// The roll is 0 to 99. With high detail 20 gives circle out, 50 circle in and 80 dissolve; without
// it the result starts as the picture. The pair of kinds then overrides this, a movie before the
// fade pairs. The random sequence advances by one even when the roll is overridden.
int ChooseEntryTransition(ScreenKind previous, ScreenKind next, bool highDetail)
{
    const int r = Rand() % 100;
    int type = kTransitionPicture;
    if (highDetail)
        type = r < 33 ? kTransitionCircleOut : r < 66 ? kTransitionCircleIn : kTransitionDissolve;
    if (IsMovieKind(previous))
        type = kTransitionAfterMovie;
    else if ((previous == kScreenGame && next == kScreenGame) ||
             (previous == kScreenMainMenu && next == kScreenMap) ||
             (previous == kScreenMap && next == kScreenMainMenu))
        type = kTransitionFade;
    return type;
}

} // namespace

void ScreenManager::Update()
{
    // Goes first, while a screen waiting for disposal still holds its slot. After
    // ProcessPendingScreen has retired it, the queued objects would have no draw list to go to.
    ApplyQueuedDrawListChanges();
    ProcessPendingScreen();
    ++mUpdateCount;
}

void ScreenManager::QueueAddToScene(Dulcetta3HelperLib::ImageObject* object, uint16_t layer)
{
    mQueuedSceneAdds.emplace_back(object, layer);
}

void ScreenManager::QueueRemoveAndDeleteFromScene(Dulcetta3HelperLib::ImageObject* object)
{
    mQueuedSceneDeletes.push_back(object);
}

void ScreenManager::QueueRemoveFromScene(Dulcetta3HelperLib::ImageObject* object)
{
    mQueuedSceneRemovals.push_back(object);
}

void ScreenManager::ApplyQueuedDrawListChanges()
{
    // The queues are emptied into locals before anything is deleted, so a change queued by a
    // destructor waits for the next update instead of growing a vector that is being walked.
    std::vector<std::pair<Dulcetta3HelperLib::ImageObject*, uint16_t>> adds;
    std::vector<Dulcetta3HelperLib::ImageObject*> deletes;
    std::vector<Dulcetta3HelperLib::ImageObject*> removals;
    adds.swap(mQueuedSceneAdds);
    deletes.swap(mQueuedSceneDeletes);
    removals.swap(mQueuedSceneRemovals);
    ManagedScreen* current = GetCurrentScreen();
    Dulcetta3HelperLib::LayeredDrawList* drawList =
        current != nullptr ? current->GetSceneDrawList() : nullptr;
    if (drawList == nullptr) {
        // Nothing will show them: what was handed over to be shown or deleted goes now.
        for (const auto& [object, layer] : adds)
            delete object;
        for (Dulcetta3HelperLib::ImageObject* object : deletes)
            delete object;
        return;
    }
    // Adds go before deletes and removals, so an object queued for both in the same update is put
    // in and then taken out, rather than staying in the list.
    for (const auto& [object, layer] : adds)
        drawList->Add(object, layer);
    // An object the list does not hold is deleted all the same.
    for (Dulcetta3HelperLib::ImageObject* object : deletes) {
        if (drawList->Contains(object))
            drawList->RemoveAndDelete(object);
        else
            delete object;
    }
    for (Dulcetta3HelperLib::ImageObject* object : removals)
        drawList->Remove(object);
}

void ScreenManager::ProcessPendingScreen()
{
    // Retirement does not wait for the worker: the old screen goes even when the request below has
    // to be held back.
    if (!mDisposalList.empty())
        RetireDisposedScreens();

    if (mPendingKind != kScreenKindNone) {
        // The screen in preparation is discarded only once its worker has ended; until then
        // the request waits, and the main loop goes on.
        if (mNewScreen != nullptr && !IsNewScreenLoaded())
            return;
        // No worker is running at this point, so the heroine belongs to the main thread again and
        // the postponed reset can be carried out.
        ApplyPendingHeroineReset();
        // Set only after the wait above, because PrepareScreen reads mBuildingKind on the worker;
        // changing it earlier would make a running load continue under the wrong kind.
        mBuildingKind = mPendingKind;
        StartLoadingThread();
        return;
    }
    // A kind outside 0 to 15 was built by the factory's entry for any other kind, with no kind;
    // activation deletes it.
    if (mBuildingKind != kScreenKindNone || mNewScreen != nullptr)
        ActivateScreen();
}

// Outside a demo this is just the worker's flag. In a demo every call records or replays one
// value, so playback must reach this method as often and in the same order as the recording did.
bool ScreenManager::IsNewScreenLoaded()
{
    bool loaded = mNewScreen != nullptr && mNewScreen->mLoaded;
    if (gApplication == nullptr || !(gApplication->mRecordingDemo || gApplication->mPlayingDemo))
        return loaded;
    // When a worker ends is up to the threads' scheduling, not to the game. A demo records
    // what each update found, and playback waits for the worker where the recording found it
    // done, so that the screen comes at the same update as it did.
    gApplication->RecordOrReplayBool(loaded);
    // The recording found the screen ready but this worker is still busy. Joining is enough, since
    // setting mLoaded is the last thing the worker does.
    if (loaded && mNewScreen != nullptr && !mNewScreen->mLoaded)
        JoinLoaderThreads();
    // The flag is tested again because a recorded true cannot stand in for a screen that is absent
    // or not loaded. A recorded false wins even over a worker that has already ended.
    return loaded && mNewScreen != nullptr && mNewScreen->mLoaded;
}

void ScreenManager::RetireDisposedScreens()
{
    // Swapped out first, so a screen queued while others are being retired is kept for the next
    // update.
    std::vector<ManagedScreen*> screens;
    screens.swap(mDisposalList);
    for (ManagedScreen* screen : screens)
        RetireScreen(screen);
    RestartWidgetPass();
    if (gApplication != nullptr)
        gApplication->ReleaseImageCaches();
}

// Takes a screen out in dependent steps: its dialogs close while it still exists to be compared
// with, its kind is looked up before its slot is cleared, and it unloads and leaves the tree
// before it is handed over for deletion. A screen without a slot leaves mPreviousKind as it was.
void ScreenManager::RetireScreen(ManagedScreen* screen)
{
    CloseScreenDialogs(screen);
    const ScreenKind kind = FindKind(screen);
    if (kind != kScreenKindNone) {
        mScreens[kind] = nullptr;
        mPreviousKind = kind;
    }
    int page = 0;
    // Keeps the page for ShowNewScreen, which opens it when the main menu is shown again.
    if (screen->GetOpenMenuPage(page))
        mMenuPageToReopen = page;
    // A movie's sounds belong to the movie and end with it.
    if (!IsMovieKind(mPreviousKind))
        SoundCommand("STOPSFXALL");
    // Both kinds are tested because retirement runs before ProcessPendingScreen copies the pending
    // kind to the building kind. When several screens are retired in one pass, the later ones find
    // the picture already up.
    if (gLoadingAnimation == nullptr && !IsMovieKind(mBuildingKind) && !IsMovieKind(mPendingKind)) {
        ShowLoadingAnimation();
        RestartWidgetPass();
    }
    // No movie frame may stay visible behind the loading picture or in the next snapshot.
    if (IsMovieKind(mPreviousKind) && gLoadingAnimation != nullptr) {
        FillOpaqueBlack(gLoadingAnimation->GetSnapshot());
        if (gApplication != nullptr && gApplication->GetDisplayInterface() != nullptr)
            FillOpaqueBlack(gApplication->GetDisplayInterface()->GetScreenImage());
    }
    screen->mRetired = true;
    screen->UnloadResources();
    RemoveFromTree(screen);
    if (gApplication != nullptr)
        gApplication->AddDeferredDelete(screen);
    else
        delete screen;
}

// Each dialog leaves the list as it is removed, so the walk runs over a copy.
void ScreenManager::CloseScreenDialogs(ManagedScreen* screen)
{
    if (screen == nullptr)
        return;
    const std::vector<ManagedDialog*> dialogs = mDialogs;
    for (ManagedDialog* dialog : dialogs) {
        if (!dialog->BelongsTo(screen))
            continue;
        dialog->Remove();
        RemoveDialog(dialog);
    }
}

void ScreenManager::ShowLoadingAnimation()
{
    // Without a widget manager gLoadingAnimation stays null, and the switch then runs with no
    // loading picture, no end pause and no entry transition.
    WidgetManager* manager = GetWidgetManagerOfApp();
    if (manager == nullptr)
        return;
    gLoadingAnimation = new LoadingAnimation();
    manager->AddWidget(gLoadingAnimation);
    manager->BringToFront(gLoadingAnimation);
}

void ScreenManager::RestartWidgetPass()
{
    WidgetManager* manager = GetWidgetManagerOfApp();
    if (manager == nullptr)
        return;
    // Adding or removing widgets can leave the manager's stored position out of date, so it is set
    // back to the first widget and the modified flag is raised with it.
    manager->mUpdateIterator = manager->mWidgets.begin();
    manager->mUpdateIteratorModified = true;
}

void ScreenManager::StartLoadingThread()
{
    if (gApplication != nullptr && gApplication->IsShuttingDown())
        return;
    // A screen still held for the kind changes the widget tree as it goes, so it goes here on
    // the main thread rather than on the worker.
    DestroyScreenOfKind(mBuildingKind);
    if (mBuildingKind == kScreenExpPackComics)
        DestroyScreenOfKind(kScreenTransition);
    CreatePendingScreen();
    // The worker gets its own copies of both pointers, but PrepareScreen reads mNewScreen and
    // mBuildingKind from the members. The main thread must therefore leave those two alone until
    // mLoaded is set or the worker is joined.
    ManagedScreen* screen = mNewScreen;
    // With no screen there will be no activation to take the loading picture down, so it is
    // removed here.
    if (screen == nullptr) {
        RemoveLoadingWidget();
        return;
    }
    LoadingAnimation* animation = gLoadingAnimation;
    mLoaderThreads.push_back(Platform::StartThread(
        [this, screen, animation] { LoadScreenThreadProc(screen, animation); }));
    mPendingKind = kScreenKindNone;
}

void ScreenManager::DiscardNewScreen()
{
    if (mNewScreen == nullptr)
        return;
    // The join comes first, since the worker may still be loading the very resources that are
    // released below.
    JoinLoaderThreads();
    ManagedScreen* screen = mNewScreen;
    mNewScreen = nullptr;
    screen->mRetired = true;
    screen->UnloadResources();
    RemoveFromTree(screen);
    delete screen;
}

// For kinds 0 to 15 the override is asked first and the factory fills in when it gives null. Any
// other kind goes straight to the factory and is then reset to none, so the worker loads nothing
// for it.
void ScreenManager::CreatePendingScreen()
{
    DiscardNewScreen();
    if (IsScreenKind(mBuildingKind)) {
        mNewScreen = mScreenOverride ? mScreenOverride(mBuildingKind) : nullptr;
        if (mNewScreen == nullptr)
            mNewScreen = mScreenFactory.Make(mBuildingKind);
    } else {
        mNewScreen = mScreenFactory.Make(mBuildingKind);
        mBuildingKind = kScreenKindNone;
    }
    if (mNewScreen != nullptr) {
        // RetireScreen noted this kind when the old screen went. It is passed on before the worker
        // starts, so it is in place while the screen loads.
        mNewScreen->SetPreviousKind(mPreviousKind);
    } else {
        // A kind the factory has no maker for: the request is dropped.
        DebugPrint("The screen factory makes no screen of kind %d\n", mBuildingKind);
        mBuildingKind = kScreenKindNone;
    }
    // Cleared on failure too; otherwise ProcessPendingScreen would try the same kind again at each
    // update.
    mPendingKind = kScreenKindNone;
}

// Runs on the worker. The animation pointer stays good throughout, because ActivateScreen joins
// the workers before it removes the loading picture.
void ScreenManager::LoadScreenThreadProc(ManagedScreen* screen, LoadingAnimation* animation)
{
    if (animation != nullptr)
        animation->mLoading = true;
    PrepareScreen(true);
    if (animation != nullptr) {
        animation->Dismiss();
        Platform::GetClock().SleepMs(kLoadingEndPauseMs);
    }
    // Must stay last: the main thread takes this flag as leave to show or discard the screen. With
    // a loading picture it comes at least 300 ms after loading ended.
    screen->mLoaded = true;
}

void ScreenManager::PrepareScreen(bool recordImageLists)
{
    ManagedScreen* screen = mNewScreen;
    if (screen == nullptr)
        return;
    const ScreenKind kind = mBuildingKind;
    // Movie kinds are left out because their resources are loaded later, in ShowNewScreen on the
    // main thread.
    if (recordImageLists && IsScreenKind(kind) && !IsMovieKind(kind)) {
        ImageManager* images = ImageManager::Instance();
        images->BeginRecording();
        screen->RecordImageLists();
        images->SetRecording(false);
        images->EndRecording();
    }
    std::string screenName;
    std::string areaName;
    if (!PrepareLoadNames(kind, screenName, areaName))
        return;
    screen->LoadResources(screenName, areaName);
    if (kind == kScreenMainMenu)
        screen->LoadMenuDesign(kMainMenuDesign);
}

// More than a lookup: several cases change the game mode or apply the requested level, and they
// read the level name afterwards so that it is the new level's. A false result keeps PrepareScreen
// from calling LoadResources.
bool ScreenManager::PrepareLoadNames(ScreenKind kind, std::string& screenName,
                                     std::string& areaName)
{
    LevelManager* levels = LevelManager::Instance();
    const Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    // Read once up front. The mode changes below never enter or leave the expansion pack mode, so
    // the value stays right.
    const bool pack = levels->mGameMode == kGameModeExpPack;
    // Taken before any requested level is applied, so it suits only a case that leaves the level
    // alone, as the wedding screen does.
    const std::string levelScreen = GetScreenName(levels->GetCurrentLevelId());
    switch (kind) {
    case kScreenMainMenu:
        screenName = "MainMenu";
        areaName = GetScreenTextId(levels->GetCurrentLevelName());
        return true;
    case kScreenGame:
        // Outside an expansion pack the game screen forces career mode before it selects the
        // requested level; in a pack the current level is kept.
        if (!pack) {
            levels->mGameMode = kGameModeCareer;
            ApplyRequestedLevel(false, false);
        }
        screenName = "GameScreen";
        areaName =
            pack ? levels->GetCurrentLevelName() : GetScreenName(levels->GetCurrentLevelId());
        return true;
    case kScreenShop:
        if (levels->mGameMode == kGameModeMiniGame)
            levels->mGameMode = kGameModeCareer;
        ApplyRequestedLevel(false, false);
        screenName = "ShopScreen";
        areaName =
            pack ? levels->GetCurrentLevelName() : GetScreenName(levels->GetCurrentLevelId());
        return true;
    case kScreenMap:
        screenName = "MapScreen";
        // Without a player the index is -1, which is out of range and gives an empty name. The
        // mini-games below use 0 instead and get the first screen's name.
        areaName = GetScreenName(player != nullptr ? player->GetCurrentLevel() : -1);
        return true;
    case kScreenCloset:
    case kScreenGameTutorial:
        ApplyRequestedLevel(false, kind == kScreenGameTutorial);
        screenName = kind == kScreenCloset ? "ClosetScreen" : "GameScreen";
        areaName = pack ? GetScreenTextId(levels->GetCurrentLevelName())
                        : GetScreenName(levels->GetCurrentLevelId());
        return true;
    case kScreenRoruzEVeda:
    case kScreenVuzevOdado:
    case kScreenCopyZozu:
        if (levels->mGameMode == kGameModeCareer)
            ApplyRequestedLevel(true, false);
        screenName = kind == kScreenRoruzEVeda   ? "RoruzEVeda"
                     : kind == kScreenVuzevOdado ? "VuzevOdado"
                                                 : "CopyZozu";
        areaName = GetScreenName(player != nullptr ? player->GetCurrentLevel() : 0);
        return true;
    case kScreenWeddingZozu:
        screenName = "WeddingZozu";
        areaName = levelScreen;
        return true;
    case kScreenTrophyRoom:
    case kScreenECard:
    case kScreenGallery:
    case kScreenExpPackComics:
        // These screens are still loaded by the worker, but with both names empty.
        return true;
    default:
        // The movie screens load when they are shown; other kinds load nothing.
        return false;
    }
}

void ScreenManager::MarkNewScreenLoaded()
{
    if (mNewScreen != nullptr)
        mNewScreen->mLoaded = true;
}

// The order matters. The transition reads both kinds and the loading picture's snapshot, so it is
// started before the kinds are reset and the picture removed. The workers are joined before the
// removal because they hold a pointer to that picture.
void ScreenManager::ActivateScreen()
{
    ManagedScreen* screen = mNewScreen;
    if (screen == nullptr || !IsNewScreenLoaded())
        return;
    // The old sounds are stopped before ShowNewScreen starts the new music, which these commands
    // would otherwise cut off.
    SoundCommand("STOPSFXALL");
    SoundCommand("FADEOUTALL,STOPSONG");
    if (ShowNewScreen()) {
        StartEntryTransition();
    } else {
        mNewScreen = nullptr;
        delete screen;
    }
    mBuildingKind = kScreenKindNone;
    mPendingKind = kScreenKindNone;
    // Forgotten after each switch, so the next one sees a previous kind only if a screen was
    // retired for it.
    mPreviousKind = kScreenKindNone;
    mNewScreen = nullptr;
    JoinLoaderThreads();
    RemoveLoadingWidget();
}

bool ScreenManager::ShowNewScreen()
{
    ManagedScreen* screen = mNewScreen;
    const ScreenKind kind = mBuildingKind;
    if (!IsScreenKind(kind))
        return false;
    LevelManager* levels = LevelManager::Instance();

    if (kind == kScreenTransition) {
        // The movie the gallery asked for is played once.
        const std::string movieId = GetPendingMovieId();
        SetPendingMovieId(std::string());
        screen->LoadResources(std::string(), movieId);
    } else if (kind == kScreenShopTutorial) {
        // The level is applied first, since the name passed to LoadResources is that of the level
        // then current.
        ApplyRequestedLevel(false, true);
        screen->LoadResources("ShopTutorialScreen", GetScreenName(levels->GetCurrentLevelId()));
    } else if (kind == kScreenMainMenu) {
        for (int n = 1; n <= 5; ++n)
            SoundCommand("PAUSE,PYRO" + std::to_string(n));
        SoundCommand("PAUSE,MUSIC_MAIN_MENU");
        SoundCommand("PAUSE,SOUND_TAMSEL_FLY_IN");
    }

    // StartLoadingThread destroyed any screen held for this kind, so the slot is free to take the
    // new one. mNewScreen keeps pointing at it until ActivateScreen clears it, as the entry
    // transition still needs it.
    mScreens[kind] = screen;
    AttachScreen(screen);
    screen->PlaySoundOnce(kActivations[kind].mMusic);

    ScreenFlow* flow = ScreenFlow::Instance();
    // With 0 or 1 completed levels the first tutorial state is set, from 2 on the second. The
    // table holds -1 for this kind, so the branch below would set nothing.
    if (kind == kScreenGameTutorial)
        flow->SetState(PlayerManager::Instance()->GetCompletedLevels().size() >= 2
                           ? kScreenFlowGameTutorial2
                           : kScreenFlowGameTutorial);
    else if (kActivations[kind].mFlowState >= 0)
        flow->SetState(kActivations[kind].mFlowState);

    switch (kind) {
    case kScreenMainMenu:
        // The page is used up: after this the menu opens on page 0 unless a later screen sets
        // another.
        screen->ShowMenuPage(mMenuPageToReopen);
        mMenuPageToReopen = 0;
        break;
    case kScreenGame:
        // After an expansion pack game the menu comes back on page 5, otherwise on page 0.
        // RetireScreen can still replace this with a page the screen itself reports.
        mMenuPageToReopen = levels->mGameMode == kGameModeExpPack ? 5 : 0;
        break;
    case kScreenShop:
    case kScreenShopTutorial:
    case kScreenGameTutorial:
        mMenuPageToReopen = 0;
        break;
    default:
        break;
    }
    return true;
}

void ScreenManager::AttachScreen(ManagedScreen* screen)
{
    WidgetManager* manager = GetWidgetManagerOfApp();
    if (manager == nullptr)
        return;
    manager->AddWidget(screen);
    // gApplication needs no test here, as a non-null manager can only have come from it.
    screen->Resize(0, 0, gApplication->mWidth, gApplication->mHeight);
    manager->SetFocus(screen);
}

// Laid over the new screen when the switch had a loading picture with a snapshot, except
// between two showings of the same movie screen.
void ScreenManager::StartEntryTransition()
{
    ManagedScreen* screen = mNewScreen;
    const ScreenKind kind = mBuildingKind;
    if (screen == nullptr || gLoadingAnimation == nullptr ||
        gLoadingAnimation->GetSnapshot() == nullptr)
        return;
    if (IsMovieKind(kind) && mPreviousKind == kind)
        return;

    // The screen's pointer is cleared before the old transition is deleted, so the screen never
    // refers to a deleted one.
    if (Transitions* old = screen->mTransition) {
        screen->mTransition = nullptr;
        RemoveFromTree(old);
        delete old;
    }
    const bool highDetail = gGameApp != nullptr && gGameApp->mHighDetail;
    // Relies on mPreviousKind as RetireScreen left it, so ActivateScreen must not reset the kinds
    // before this call.
    const int type = ChooseEntryTransition(mPreviousKind, kind, highDetail);
    auto* transition = new Transitions(screen, type, kScreenKeep, nullptr);
    screen->mTransition = transition;

    ImageManager* images = ImageManager::Instance();
    if (type == kTransitionPicture) {
        MemoryImage* picture = images->LoadImage(kComicsPicture, std::string(), false);
        if (picture != nullptr) {
            picture->mTextureFlags |= kImageFlagPreferA4R4G4B4;
            picture->ForceAlphaFlags(true, true);
        }
        transition->mPicture = picture;
        transition->mFadeInSteps = 70;
        transition->mHoldSteps = 30;
        // Fade-in and hold take 70 + 30 = 100 steps, which leaves 10 of the 110 for the rest.
        transition->mTotalSteps = 110;
    } else if (type == kTransitionCircleOut || type == kTransitionCircleIn) {
        // A roll of 0 to 49 picks the stars, 50 to 99 the clouds. The scale set further down goes
        // with the picture, 2.95 or 1.8, so the two must be changed together.
        const bool stars = Rand() % 100 < 50;
        const std::string id = stars ? "ID_IMAGE_TRANS_SWIRL_STARS" : "ID_IMAGE_TRANS_ROUND_CLOUDS";
        MemoryImage* effect = images->GetImage(id);
        // The effects file is read only when the image is not yet known. If the second lookup
        // fails as well, the transition is left with a null effect image.
        if (effect == nullptr) {
            LoadAnimationImages(kTransitionEffects);
            effect = images->GetImage(id);
        }
        if (effect != nullptr)
            effect->mTextureFlags |= kImageFlagPreferA4R4G4B4;
        transition->mEffectImage = effect;
        transition->mEffectScale = stars ? 2.95f : 1.8f;
    }
    if (type == kTransitionCircleOut || type == kTransitionCircleIn || type == kTransitionDissolve)
        transition->mSoundDone = false;
    // Added last, once its fields are set and AttachScreen has already put the screen into the
    // same manager.
    if (WidgetManager* manager = GetWidgetManagerOfApp())
        manager->AddWidget(transition);
}

} // namespace Kite
