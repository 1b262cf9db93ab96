// The serving game's life: construction and destruction, the set-up on the screen manager's
// worker, attachment and detachment, the frame step and the drawing.
#include "game/minigames/RoruzEVeda.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/StringUtils.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/AnimationImages.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenManager.h"
#include "game/app/TextManager.h"
#include "game/customers/Zozu.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/minigames/ServingGameCustomers.h"
#include "game/shopfloor/CustomClock.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/TailEffect.h"
#include "platform/log/Log.h"

#include <mutex>
#include <utility>

namespace Kite {

namespace {

const char* const kSideId = "ID_IMAGE_SIDE";
const char* const kLifeId = "ID_IMAGE_ICON_LIVE";
const char* const kMenuId = "ID_IMAGE_MENU";
const char* const kAnimationFile = "Resources/PowerUps/Animation.xml";
const char* const kPowerUpImagesFile = "Resources/PowerUps/Images.xml";
const char* const kTrashImageList = "Resources/Equipment/Trashes.xml";
constexpr int kMenuButtonId = 0;
constexpr int kFirstTimeDialogId = 2302;
const Color kHudColor(100, 100, 255, 255);

// The belt's path through the shop, from where the cakes come out of the wall.
const Point kBeltPoints[] = {
    {256, 365}, {272, 300}, {326, 316}, {426, 316}, {444, 316}, {490, 326}, {668, 410}, {766, 472},
    {752, 520}, {680, 538}, {172, 538}, {63, 528},  {35, 524},  {40, 470},  {108, 405}, {110, 460},
};

// The dialogs of the game: slot, file, loaded on the worker while the images are recorded.
struct TemplateFile
{
    // A pointer to member, so that one static table can serve whichever game object runs
    // LoadTemplates.
    std::shared_ptr<DU3DialogTemplate> RoruzEVeda::*slot;
    const char* path;
};

int Trunc(float value)
{
    return static_cast<int>(value);
}

// The answer may be null, with no player manager or with no current player, so callers have to
// check it.
Player* CurrentPlayer()
{
    PlayerManager* players = PlayerManager::Instance();
    return players != nullptr ? players->GetCurrentPlayer() : nullptr;
}

// Null when the file does not load: an empty template would give a modal dialog without a
// button, which holds the game for good; without one the game goes on without that dialog.
std::shared_ptr<DU3DialogTemplate> LoadTemplate(const char* path)
{
    auto loaded = std::make_shared<DU3DialogTemplate>();
    if (loaded->Load(path))
        return loaded;
    Platform::DebugOutput(FormatString("RoruzEVeda: no dialog template %s\n", path));
    return nullptr;
}

} // namespace

RoruzEVeda::RoruzEVeda(std::unique_ptr<ServingGameCustomers> customers)
    : mCustomers(customers != nullptr ? std::move(customers)
                                      : std::make_unique<ServingGameCustomers>())
{
    mStartTimer.mPeriod = kStartDelay;
}

RoruzEVeda::~RoruzEVeda()
{
    // A customer leaving after the screen is gone must find no game.
    mCustomers->SetServingGame(nullptr);
    // The belt's draw list holds plain pointers, so each object is taken out of it before its
    // owner lets it go. The same order is kept for everything below.
    if (mTrash != nullptr)
        mBeltDrawList.Remove(mTrash.get());
    mTrash.reset();
    // The key is the one LoadResources hands to PlaceBackgroundObjects for the mirrored side
    // picture. The object is erased here, after leaving the belt's list, and not left to the
    // destruction of the map.
    const auto mirrored = mNamedObjects.find(std::string(kSideId) + "R");
    if (mirrored != mNamedObjects.end()) {
        mBeltDrawList.Remove(mirrored->second.get());
        mNamedObjects.erase(mirrored);
    }
    for (auto& icon : mLifeIcons)
        mBeltDrawList.Remove(icon.get());
    mLifeIcons.clear();
    // The clock was moved to this list by LoadResources. It is only unlisted here; the object
    // itself goes with its member.
    if (mClock != nullptr)
        mBeltDrawList.Remove(mClock.get());
    mSORDialogTemplate.reset();
}

// ---- Set-up ----

void RoruzEVeda::RecordImageLists()
{
    SyncEquipmentWithPlayer();
    ScreenManager* screens = ScreenManager::Instance();
    // The current level's name leads to the text id that names its screen folder, so the level's
    // own background is recorded as well as this game's.
    const std::string textId =
        screens->GetScreenTextId(LevelManager::Instance()->GetCurrentLevelName());
    LoadBackImageIds("Resources/Screens/" + textId + "/Background.xml");
    LoadBackImageIds(std::string(kFolder) + "Background.xml");
    // A standalone mini game skips the power-up pictures.
    if (LevelManager::Instance()->mGameMode != kGameModeStandaloneMiniGame)
        LoadBackground(kPowerUpImagesFile);
    // Passing true takes the screen manager's critical section around each template load;
    // LoadResources passes false later and loads the templates anew.
    LoadTemplates(true);
    LoadAnimationImages(kAnimationFile);
}

void RoruzEVeda::LoadTemplates(bool lock)
{
    static const TemplateFile kTemplates[] = {
        {&RoruzEVeda::mSORDialogTemplate, "Resources/Dialogs/SORDialog.xml"},
        {&RoruzEVeda::mStartTemplate, "Resources/Dialogs/StartSORGameDialog.xml"},
        {&RoruzEVeda::mWinTemplate, "Resources/Dialogs/MiniGameSucceedDialog.xml"},
        {&RoruzEVeda::mLoseTemplate, "Resources/Dialogs/MiniGameLoseDialog.xml"},
        {&RoruzEVeda::mMenuTemplate, "Resources/Dialogs/MG_MenuDialog.xml"},
        {&RoruzEVeda::mOptionsTemplate, "Resources/Dialogs/OptionsDialog.xml"},
        {&RoruzEVeda::mRestartTemplate, "Resources/Dialogs/ConfirmRestart.xml"},
        {&RoruzEVeda::mMainMenuTemplate, "Resources/Dialogs/ConfirmMainMenu.xml"},
        {&RoruzEVeda::mSaveOverwriteTemplate, "Resources/Dialogs/ConfirmSaveOverwrite.xml"},
    };
    // A file that fails sets its slot to null, even if an earlier load had filled it, so users of
    // a template must test it first.
    for (const TemplateFile& file : kTemplates) {
        if (lock) {
            // The guard lives for one file only, so another thread can enter the critical section
            // between two loads and does not wait for the whole table.
            std::lock_guard<std::recursive_mutex> guard(
                ScreenManager::Instance()->CriticalSection());
            this->*file.slot = LoadTemplate(file.path);
        } else {
            this->*file.slot = LoadTemplate(file.path);
        }
    }
    // These three are loaded only in the call from LoadResources; the recording pass leaves them
    // out.
    if (!lock) {
        mSharedTemplates[SAVE_SLOTS_DIALOG] =
            LoadTemplate("Resources/Dialogs/PlayerSaveSlotsDialog.xml");
        mInfoTemplate = LoadTemplate("Resources/Dialogs/InfoDialog.xml");
        mFirstTimeTemplate = LoadTemplate("Resources/Dialogs/RoruzEVedaFirstDialog.xml");
    }
}

void RoruzEVeda::LoadResources(const std::string& kindName, const std::string& screenName)
{
    (void)kindName;
    // Stays false until the last line of this method. Every early return below therefore leaves a
    // game that OnAttachedToManager will not make active.
    mGameLoaded = false;
    mScreenActive = false;
    mBeltRunning = false;
    mLevelHud.Reset();
    mBeltPhase = 0.0f;
    mBeltSpeed = 1.0f;
    mCustomers->RemoveAllCustomers();

    // What a previous game left.
    if (mCarriedZozu != nullptr) {
        // A carried cake may still have its slot on the belt. The slot is erased before the cake
        // is deleted, so that DeleteBeltCakes does not meet a pointer to a freed cake.
        if (IsBeltEntry(mCarriedZozu))
            for (int i = 0; i < GetEntryCount(); ++i)
                if (GetEntries()[i] == mCarriedZozu)
                    EraseEntry(i);
        delete mCarriedZozu;
        mCarriedZozu = nullptr;
    }
    if (mReturnFlight != nullptr)
        mBeltDrawList.Remove(mReturnFlight.get());
    mReturnFlight.reset();
    DeleteBeltCakes();
    for (auto& icon : mLifeIcons)
        mBeltDrawList.Remove(icon.get());
    mLifeIcons.clear();
    // The list must be empty before new objects are made: further down, the assignment to mTrash
    // replaces the trash of an earlier load, and the list must not still point to it.
    mBeltDrawList.Clear();

    ZozuConveyor::LoadResources(kGameName, screenName);
    if (!IsConveyorLoaded())
        return;
    // The layout's bands serve the screen's list, where the customers stand, and the belt's.
    if (!LoadLayout(&mDrawList, kFolder)) {
        Platform::DebugOutput("RoruzEVeda: no layout\n");
        return;
    }
    // The belt's list takes over the bands just loaded into the screen's list, so this has to
    // follow LoadLayout.
    mBeltDrawList.SetBands(mDrawList.GetBands());
    if (!LoadBackImages(this, std::string(kFolder) + "Background.xml")) {
        Platform::DebugOutput("RoruzEVeda: no background\n");
        return;
    }
    // The player's money and points as they stand before the game begins; both stay zero when
    // there is no current player.
    mPlayerMoneyAtLoad = 0;
    mPlayerPointsAtLoad = 0;
    if (Player* player = CurrentPlayer()) {
        mPlayerMoneyAtLoad = player->money;
        mPlayerPointsAtLoad = player->points;
    }
    PlaceBackgroundObjects(kSideId, std::string(kSideId) + "R");

    // The icons stand 32 pixels apart, starting at x = 700: the second goes to 732, the third to
    // 764.
    for (int i = 0; i < kLives; ++i)
        AddLifeIcon(700 + 32 * i);

    // The points of an earlier load have to go first, or the belt would run through the old path
    // and then the new one. The samples are built once all points are in.
    mBeltPath.Clear();
    mBeltPath.mTension = kPathTension;
    mBeltPath.mContinuity = 0.0f;
    mBeltPath.mBias = 0.0f;
    for (const Point& point : kBeltPoints)
        mBeltPath.AddPoint(point.mX, point.mY);
    mBeltPath.Build(kSamplesPerSegment);

    mAllowedCakeIds.clear();
    mAllowedFrostingIds.clear();
    // The delay counts updates; the timer's period setter takes milliseconds.
    mStartTimer.mPeriod = kStartDelay;
    mStartTimer.mCounter = 0;

    // Both the clock's face and its hand must be in the background; otherwise this block creates
    // no clock, and the code using mClock checks for null.
    if (mNamedObjects.count("ID_IMAGE_CLOCK_BACK") != 0 &&
        mNamedObjects.count("ID_IMAGE_CLOCK_HAND") != 0) {
        CreateClock();
        if (mClock != nullptr) {
            // The clock changes lists so that it is drawn with the belt, which Draw paints after
            // the screen's layers. Being in both lists, it would be updated and drawn twice.
            mDrawList.Remove(mClock.get());
            mBeltDrawList.Add(mClock.get(), kTopLayer);
        }
    }

    EquipmentManager* equipment = EquipmentManager::Instance();
    mAllowedCakeIds = equipment->GetAllowedCakes();
    mAllowedFrostingIds = equipment->GetAllowedFrostings();

    PrepareGame();

    if (!mCustomers->LoadBubbleResources())
        Platform::DebugOutput("RoruzEVeda: the order bubbles did not load\n");
    // From here on the customers can reach the game. The link is cut again on detachment, on
    // unloading and in the destructor.
    mCustomers->SetServingGame(this);

    // Gives the belt its first state although it does not run yet: mBeltRunning stays false until
    // the start timer in Update ends, and the belt is then prepared once more.
    PrepareBelt();
    AdvanceBelt(1.0f);

    // The trash's pictures: the shop day registers them, but the game may be the first screen
    // to need them, and its unloading forgets them again.
    if (!ImageManager::Instance()->LoadImageList(kTrashImageList, true))
        Platform::DebugOutput("RoruzEVeda: the trash's pictures did not load\n");
    mTrash = equipment->CreateEquipment(Equipment::TypeFromName("EQUIPMENT_TRASH"), 0, 0, -1);
    if (mTrash != nullptr) {
        // Centres the trash on (268, 364) whatever its picture's size: one of 60 by 80 gets its
        // corner at (238, 324).
        mTrash->SetPosition(268 - mTrash->GetWidth() / 2, 364 - mTrash->GetHeight() / 2, true);
        mBeltDrawList.Add(mTrash.get(), 4);
    }

    LoadTemplates(false);
    Player* player = CurrentPlayer();
    // The dialog is only built here, and OnAttachedToManager shows it. Without its template the
    // player's flag stays set, so a later load can still present it.
    if (player != nullptr && player->roruzEVedaFirstTime && mFirstTimeTemplate != nullptr) {
        auto* dialog = new DU3Dialog(kFirstTimeDialogId, this, true);
        dialog->BuildFromTemplate(*mFirstTimeTemplate);
        mFirstTimeDialog = DialogHandle(dialog);
        // Cleared and saved as soon as the dialog is built, so leaving the game early does not
        // bring it up again.
        player->roruzEVedaFirstTime = false;
        PlayerManager::Instance()->Save();
    }
    LoadAnimationImages(kAnimationFile);
    // Runs both lists once before the first frame, while the belt and the start timer still stand
    // still.
    mDrawList.UpdateAll(mViewport);
    mBeltDrawList.UpdateAll(mViewport);
    mGameLoaded = true;
}

void RoruzEVeda::AddLifeIcon(int x)
{
    // Without the picture no icon is added, so mLifeIcons can be shorter than kLives and must not
    // be indexed by the number of lives unchecked.
    const auto found = mNamedObjects.find(kLifeId);
    if (found == mNamedObjects.end())
        return;
    auto* single = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(found->second.get());
    Image* picture = single != nullptr ? single->GetFrameImage(0, 0) : nullptr;
    if (picture == nullptr)
        return;
    auto icon = std::make_unique<Dulcetta3HelperLib::ImageObjectSingle>();
    icon->AddImage(picture);
    icon->SetPosition(x, kLifeY, true);
    // The list gets the plain pointer and mLifeIcons the ownership. Moving the unique_ptr does not
    // move the icon, so the listed pointer stays valid.
    mBeltDrawList.Add(icon.get(), kTopLayer);
    mLifeIcons.push_back(std::move(icon));
}

void RoruzEVeda::UnloadResources()
{
    mScreenActive = false;
    // The customers lose the game before they are removed, so that none of them calls back into it
    // while leaving.
    mCustomers->SetServingGame(nullptr);
    mCustomers->RemoveAllCustomers();
    ImageManager::Instance()->UnloadImageList("Resources/Customers/Bubbles.xml");
    ImageManager::Instance()->UnloadImageList(kTrashImageList);
    // The base is unloaded last, after this class has released the customers and the two picture
    // lists it loaded on top.
    ZozuConveyor::UnloadResources();
}

// ---- Attachment ----

void RoruzEVeda::OnAttachedToManager(WidgetManager* manager)
{
    // This calls Screen's own version directly and passes over that of ZozuConveyor, so the menu
    // button is set up right here.
    Screen::OnAttachedToManager(manager);
    // An existing button is used again; the picture and place are set only when a new one is made.
    if (mMenuButton == nullptr) {
        mMenuButton = std::make_unique<DU3Button>(kMenuButtonId, this);
        const auto found = mNamedObjects.find(kMenuId);
        if (found != mNamedObjects.end()) {
            auto* single =
                dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(found->second.get());
            if (single != nullptr)
                mMenuButton->mButtonImage = single->GetFrameImage(0, 0);
            // The button covers the background's menu picture exactly. An object of another class
            // has no position to read here, so the button then goes to (0, 0) with that object's
            // size.
            mMenuButton->Resize(Trunc(single != nullptr ? single->mX : 0.0f),
                                Trunc(single != nullptr ? single->mY : 0.0f),
                                found->second->GetWidth(), found->second->GetHeight());
            mMenuButton->ShowHandCursor(true);
        }
    }
    AddWidget(mMenuButton.get());
    // The clock starts when the screen is attached, not when its resources load, so the time spent
    // loading is not counted.
    if (mClock != nullptr)
        mClock->Start(mLevelHud.mTotalSeconds);
    if (DU3Dialog* dialog = mFirstTimeDialog.Get()) {
        // With next to no zoom-in time the dialog appears practically at once.
        dialog->SetZoomInTime(0.001f);
        dialog->Show();
    }
    // After a load that stopped halfway this is false, and both Update and UpdateSmooth then leave
    // the game standing.
    mScreenActive = mGameLoaded;
}

void RoruzEVeda::OnDetachedFromManager(WidgetManager* manager)
{
    CloseDialog(mSORDialog);
    mScreenActive = false;
    mCustomers->SetServingGame(nullptr);
    ZozuConveyor::OnDetachedFromManager(manager);
}

// ---- The frame step ----

bool RoruzEVeda::DialogHoldsGame() const
{
    // The first-time and quit dialogs are not listed because Update tests them earlier: they also
    // hold back the trophy popup and the deferred win.
    for (const DialogHandle* dialog :
         {&mWinDialog, &mStartDialog, &mLoseDialog, &mMenuDialog, &mOptionsDialog, &mInfoDialog})
        if (*dialog)
            return true;
    return mSORDialog || mSharedDialogs[SAVE_SLOTS_DIALOG] || mSharedDialogs[SAVE_AND_EXIT_DIALOG];
}

// Moves the belt alone, by the given part of a step; the customers, the timers and the scene
// advance in Update.
void RoruzEVeda::UpdateSmooth(float fraction)
{
    if (mFirstTimeDialog || mSharedDialogs[QUIT_DIALOG] || mSharedDialogs[SAVE_SLOTS_DIALOG] ||
        mSORDialog)
        return;
    for (const DialogHandle* dialog :
         {&mWinDialog, &mStartDialog, &mLoseDialog, &mMenuDialog, &mOptionsDialog, &mInfoDialog})
        if (*dialog)
            return;
    // Without an application object the game counts as active, so it can run without one.
    const bool active = gApplication == nullptr || gApplication->mActive;
    if (active && mScreenActive && mTransition == nullptr && mBeltRunning)
        AdvanceBelt(fraction);
}

void RoruzEVeda::Update()
{
    if (mFirstTimeDialog || mSharedDialogs[QUIT_DIALOG])
        return;
    // A trophy popup takes the whole step: it is repainted, and nothing behind it moves, not even
    // a win that is waiting.
    if (ShowNextTrophyPopup()) {
        MarkDirty();
        return;
    }
    if (mDeferredWin) {
        // Cleared before the dialog is shown, so one deferred win asks for one dialog. If that
        // dialog opens, the check just below ends the step.
        mDeferredWin = false;
        ShowWinDialog();
    }
    const bool active = gApplication == nullptr || gApplication->mActive;
    if (DialogHoldsGame() || !active || !mScreenActive)
        return;
    // During a transition the screen is only repainted; the start dialog and the game wait until
    // it is over.
    if (mTransition != nullptr) {
        MarkDirty();
        return;
    }
    if (!mStartDialogShown) {
        // Comes on the first step that passes all the checks above. The step ends here, so the
        // game does not move before the dialog has been up.
        ShowStartDialog();
        mStartDialogShown = true;
        return;
    }
    UpdateScene(mViewport);
    // The scene's update can retire the screen; the rest of the step would then work on a game
    // that has ended.
    if (mRetired)
        return;
    mBeltDrawList.UpdateAll(mViewport);
    RemoveFinishedPuff();
    // The power-up animation stands in the screen's draw list, which the scene's update ran.
    FinishPowerUp();
    mBreakTime.Update(mViewport);
    mLightningFeet.Update(mViewport);
    // The order of the conditions matters: the timer ticks only while the belt stands still and
    // time is left, so dialogs and pauses, which return earlier, do not use up the delay.
    if (!mBeltRunning && mLevelHud.mSecondsLeft > 0 && mStartTimer.Tick()) {
        PrepareBelt();
        AdvanceBelt(1.0f);
        mBeltRunning = true;
    }
    if (mCarriedZozu != nullptr)
        mCarriedZozu->Update(mViewport);
    mCustomers->Update();
    // Follows the customers' update, so a cake whose alpha reached zero there leaves the belt in
    // the same step.
    EmptyFadedSlots();
    // One power-up animation at a time: the next one has to wait until mPowerUpAnimation is empty
    // again.
    if (mPowerUpAnimation == nullptr)
        StartNextPowerUpAnimation(true);
    UpdateCuckoo();
    CheckEndOfGame();
    MarkDirty();
    RemoveFinishedFlyingMoney();
}

void RoruzEVeda::EmptyFadedSlots()
{
    for (int i = 0; i < GetEntryCount(); ++i) {
        Zozu* cake = GetEntries()[i];
        // Skips gaps, cakes that can still be seen and the carried cake, which mCarriedZozu still
        // points to and which must not be deleted here.
        if (cake == nullptr || cake == mCarriedZozu || cake->mAlpha > 0)
            continue;
        mBeltDrawList.Remove(cake);
        // The slot stays as a gap: its cake goes, the belt keeps its spacing.
        EraseEntry(i);
        // Putting a null in place of the erased entry keeps the count and all later indexes, so
        // the loop can go on without adjusting i.
        InsertEntry(i, nullptr);
        delete cake;
    }
}

// ---- Drawing ----

void RoruzEVeda::Draw(Graphics* g)
{
    // Painted from back to front. Changing the order changes what covers what: the belt lies over
    // the shop's layers, the carried cake over both, and the texts over the cake.
    RenderQueuedImages(g);
    mDrawList.DrawLayers(g);
    if (!mBeltDrawList.GetEntries().empty()) {
        mBeltDrawList.DrawLayers(g);
        mBeltDrawList.DrawOverlay(g);
    }
    // The screen's overlay waits until the belt is painted, so it covers the cakes and the belt's
    // own overlay.
    mDrawList.DrawOverlay(g);
    mBreakTime.Draw(g);
    mLightningFeet.Draw(g);
    // A cake on its way back is not drawn here; the flight object belongs to the belt's list.
    if (mCarriedZozu != nullptr && mReturnFlight == nullptr)
        mCarriedZozu->Draw(g);
    DrawHud(g);
    // DrawHud leaves its own colour and font set, so both are put back before the popup or any
    // later drawing uses them.
    g->SetColor(Color(255, 255, 255, 255));
    g->SetFont(FONT_DEFAULT);
    if (mTrophyPopup != nullptr)
        mTrophyPopup->Draw(g);
}

void RoruzEVeda::DrawHud(Graphics* g)
{
    // Without the font the texts are left out altogether, and the colour and font of the graphics
    // stay untouched.
    if (FONT_ECLATLCG20 == nullptr)
        return;
    g->SetFont(FONT_ECLATLCG20);
    g->SetColor(kHudColor);
    TextManager* texts = TextManager::Instance();
    // Each value starts 106 pixels right of its label, 330 to 436 and 510 to 616, so a translated
    // label wider than that runs into its number.
    g->DrawString(texts->GetText("ID_TEXT__GAME_CASH"), 330, 588);
    g->DrawString(mLevelHud.mNetText, 436, 586);
    g->DrawString(texts->GetText("ID_TEXT__GAME_GOAL"), 510, 588);
    g->DrawString(mLevelHud.mGoalText, 616, 586);
}

} // namespace Kite
