// The boxing game's life: construction and destruction, the set-up of a game on the screen
// manager's worker, its attachment and detachment, and its drawing.
#include "game/minigames/VuzevOdado.h"

#include "framework/app/Random.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/app/AnimationImages.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/SubLevel.h"
#include "game/app/TextManager.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/Zozu.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "platform/log/Log.h"

#include <mutex>

namespace Kite {

namespace {

// The files the game is built from. RecordImageLists goes through the backgrounds, the power-up
// files and many of the dialogs ahead of time, and LoadResources later builds the playable game
// from them, so a path changed here changes both passes.
const char* const kBackgroundFile = "Resources/Screens/MiniGames/VuzevOdado/Background.xml";
const char* const kPowerUpImagesFile = "Resources/PowerUps/Images.xml";
const char* const kPowerUpAnimationFile = "Resources/PowerUps/Animation.xml";
const char* const kStartDialogFile = "Resources/Dialogs/StartVuzevOdadoDialog.xml";
const char* const kWinDialogFile = "Resources/Dialogs/MiniGameSucceedDialog.xml";
const char* const kLoseDialogFile = "Resources/Dialogs/MiniGameLoseDialog.xml";
const char* const kMenuDialogFile = "Resources/Dialogs/MG_MenuDialog.xml";
const char* const kOptionsDialogFile = "Resources/Dialogs/OptionsDialog.xml";
const char* const kInfoDialogFile = "Resources/Dialogs/InfoDialog.xml";
const char* const kFirstTimeDialogFile = "Resources/Dialogs/VuzevOdadoFirstDialog.xml";
const char* const kRestartDialogFile = "Resources/Dialogs/ConfirmRestart.xml";
const char* const kMainMenuDialogFile = "Resources/Dialogs/ConfirmMainMenu.xml";
const char* const kSaveOverwriteDialogFile = "Resources/Dialogs/ConfirmSaveOverwrite.xml";
const char* const kMirroredSideId = "ID_IMAGE_SIDER";
const char* const kSpecialPrefix = "SpecialDU";

// The belt's path from the oven's mouth, winding right, left and right, out at the bottom.
const int kBeltPoints[][2] = {{124, 330}, {185, 264}, {670, 282}, {670, 411},
                              {120, 419}, {120, 530}, {621, 542}, {624, 620}};
// Passed to the path's Build: the eight points above make seven segments, each sampled this many
// times.
constexpr int kBeltSamplesPerSegment = 100;

// Null when the file does not load: an empty template would give a modal dialog without a
// button, which holds the game for good; without one the game goes on without that dialog.
std::shared_ptr<DU3DialogTemplate> LoadTemplate(const char* file, bool locked)
{
    // The lock object starts without holding the mutex and takes it only when the caller asks.
    // RecordImageLists asks for it; LoadDialogTemplates does not. Once taken, it is held until the
    // function returns, on both the success and the failure path.
    std::unique_lock<std::recursive_mutex> lock(ScreenManager::Instance()->CriticalSection(),
                                                std::defer_lock);
    if (locked)
        lock.lock();
    auto dialogTemplate = std::make_shared<DU3DialogTemplate>();
    if (dialogTemplate->Load(file))
        return dialogTemplate;
    Platform::DebugOutput(FormatString("VuzevOdado: no dialog template %s\n", file));
    return nullptr;
}

Player* CurrentPlayer()
{
    return PlayerManager::Instance()->GetCurrentPlayer();
}

// Accepts null, since a dynamic_cast of null gives null. Callers can thus pass NamedObject's
// result straight in and test only the image for a missing or different object.
Image* FirstFrame(Dulcetta3HelperLib::ImageObject* object)
{
    auto* single = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(object);
    return single != nullptr ? single->GetFrameImage(0, 0) : nullptr;
}

} // namespace

VuzevOdado::VuzevOdado() = default;

// The belt's draw list holds plain pointers to these objects, so each one is taken off the list
// before it is deleted. The other way round, the list would be left pointing at freed memory.
VuzevOdado::~VuzevOdado()
{
    for (Dulcetta3HelperLib::ImageObject* object :
         {static_cast<Dulcetta3HelperLib::ImageObject*>(mOvenDoor),
          static_cast<Dulcetta3HelperLib::ImageObject*>(mOvenLight)}) {
        mBeltDrawList.Remove(object);
        delete object;
    }
    for (auto* icon : mLifeIcons) {
        mBeltDrawList.Remove(icon);
        delete icon;
    }
    for (BoxFlight& flight : mBoxFlights) {
        mBeltDrawList.Remove(flight.mObject);
        delete flight.mObject;
    }
    for (Zozu* model : mHoleModels) {
        mBeltDrawList.Remove(model);
        delete model;
    }
    mLifeIcons.clear();
    mBoxFlights.clear();
    mHoleModels.clear();
}

// Searching backwards from position 0 can match only at the very start of the name: "SpecialDU7"
// counts, "MySpecialDU" does not. An id without a catalogue entry counts as ordinary.
bool VuzevOdado::IsSpecialCake(int cakeId)
{
    const TreatInfo* entry = gCakesInfo.GetEntry(cakeId);
    return entry != nullptr && entry->name.rfind(kSpecialPrefix, 0) == 0;
}

// The map stays the owner; the caller gets a plain pointer that must not be deleted, or null for
// an unknown id.
Dulcetta3HelperLib::ImageObject* VuzevOdado::NamedObject(const std::string& id) const
{
    const auto found = mNamedObjects.find(id);
    return found != mNamedObjects.end() ? found->second.get() : nullptr;
}

// ---- Recording and set-up ----

void VuzevOdado::RecordImageLists()
{
    SyncEquipmentWithPlayer();
    LevelManager* levels = LevelManager::Instance();
    mSceneFolder = ScreenManager::Instance()->GetScreenTextId(levels->GetCurrentLevelName());
    // The area's folder name becomes part of a path only if it passes IsPlainName. Otherwise just
    // the game's own background is recorded.
    if (IsPlainName(mSceneFolder))
        LoadBackImageIds("Resources/Screens/" + mSceneFolder + "/Background.xml");
    LoadBackImageIds(kBackgroundFile);
    if (levels->mGameMode != kGameModeStandaloneMiniGame)
        LoadBackground(kPowerUpImagesFile);
    mStartTemplate = LoadTemplate(kStartDialogFile, true);
    mWinTemplate = LoadTemplate(kWinDialogFile, true);
    mLoseTemplate = LoadTemplate(kLoseDialogFile, true);
    mMenuTemplate = LoadTemplate(kMenuDialogFile, true);
    mOptionsTemplate = LoadTemplate(kOptionsDialogFile, true);
    mRestartTemplate = LoadTemplate(kRestartDialogFile, true);
    mMainMenuTemplate = LoadTemplate(kMainMenuDialogFile, true);
    mSaveOverwriteTemplate = LoadTemplate(kSaveOverwriteDialogFile, true);
    LoadAnimationImages(kPowerUpAnimationFile);
}

void VuzevOdado::LoadResources(const std::string& kindName, const std::string& screenName)
{
    (void)kindName;
    // Both flags fall first, and mGameLoaded rises again only on the last line. An early return
    // for missing scenery, layout or background therefore leaves the game marked as not loaded.
    mGameLoaded = false;
    mScreenActive = false;
    ZozuConveyor::LoadResources(kGameName, screenName);
    if (!IsConveyorLoaded()) {
        Platform::DebugOutput("VuzevOdado: the area's scenery did not load\n");
        return;
    }
    mBeltDrawList.Clear();
    // The area's pictures stay drawn by the screen's list: kept, but found by no lookup.
    for (auto& [id, object] : mNamedObjects)
        mRepeatedObjects.push_back(std::move(object));
    // The loop above has moved the pointers out but left their keys behind. Without this, a lookup
    // of an old id would find an entry holding null.
    mNamedObjects.clear();
    if (!LoadLayout(&mBeltDrawList, kFolder)) {
        Platform::DebugOutput("VuzevOdado: the layout did not load\n");
        return;
    }
    if (!LoadBackImages(this, kBackgroundFile)) {
        Platform::DebugOutput(FormatString("VuzevOdado: no background in %s\n", kBackgroundFile));
        return;
    }
    SyncEquipmentWithPlayer();
    Player* player = CurrentPlayer();
    // Money and points as they stood before play; both are 0 when there is no current player.
    mPlayerMoneyAtLoad = player != nullptr ? player->money : 0;
    mPlayerPointsAtLoad = player != nullptr ? player->points : 0;
    // Has to come before the speed, the holes and the combinations, since each of them is worked
    // out from the values read here.
    ReadGameParameters();
    mBeltSpeed = static_cast<float>(mSpeedSetting) * kSpeedStep;
    PlaceBackgroundObjects(kMirroredSideId, kMirroredSideId);
    if (auto* highlight = NamedObject("ID_IMAGE_BOX_HL"))
        highlight->mVisible = false;
    MakeLifeIcons();
    MakeOven();
    // Without this, loading the game a second time would append the same points to the old path.
    mBeltPath.Clear();
    for (const auto& point : kBeltPoints)
        mBeltPath.AddPoint(point[0], point[1]);
    mBeltPath.Build(kBeltSamplesPerSegment);
    EquipmentManager* equipment = EquipmentManager::Instance();
    mAllowedCakeIds = equipment->GetAllowedCakes();
    mAllowedFrostingIds = equipment->GetAllowedFrostings();
    MakeHoles();
    // Cake 0 and, below, frosting 0 stand in for an empty list. MakeCombinations relies on this:
    // its fallback takes the front of both lists, which must not be empty.
    if (mAllowedCakeIds.empty())
        mAllowedCakeIds.push_back(0);
    if (mAllowedFrostingIds.empty())
        mAllowedFrostingIds.push_back(0);
    // Comes before MakeHoleModels, which looks up each hole's cake and frosting in the lists
    // filled here.
    MakeCombinations();
    MakeHoleModels();
    mLevelHud.Reset();
    mRestartIntervalMs = kRestartMs;
    mStartTimer.mPeriod = kFirstStartDelay;
    mStartTimer.mCounter = 0;
    mScreenActive = true;
    mGameOver = false;
    mFinished = false;
    mBreakTime.Compose(mBreakTime.mPartsShown);
    mLightningFeet.Compose(mLightningFeet.mPartsShown);
    LoadDialogTemplates();
    // The dialog is only built here; OnAttachedToManager shows it. The player's flag is cleared
    // and saved at once, so it is not built again at the next load. If the template did not load,
    // the flag stays set and a later load can try again.
    if (player != nullptr && player->vuzevOdadoFirstTime && mFirstTimeTemplate != nullptr) {
        auto* dialog = new DU3Dialog(kFirstTimeDialogId, this, true);
        dialog->BuildFromTemplate(*mFirstTimeTemplate);
        mFirstTimeDialog = DialogHandle(dialog);
        player->vuzevOdadoFirstTime = false;
        PlayerManager::Instance()->Save();
    }
    LoadAnimationImages(kPowerUpAnimationFile);
    mDrawList.UpdateAll(mViewport);
    mBeltDrawList.UpdateAll(mViewport);
    mGameLoaded = true;
}

// Sets defaults first and then replaces those for which the day holds a usable value, so a missing
// day or a value out of range leaves a playable game. Some fields of the day have another meaning
// here: its time is the belt's speed setting, its most layers the number of special cakes, and its
// most customers the sets per batch.
void VuzevOdado::ReadGameParameters()
{
    mGoal = 15;
    mSuperGoal = 30;
    mSpeedSetting = 1;
    mSpecialCakesLeft = 0;
    mSetsPerBatch = 6;
    const SubLevel* day = LevelManager::Instance()->mCurrentSubLevel;
    if (day == nullptr)
        return;
    // Integer division rounds down to a multiple of 5, because MakeHoles counts one box for every
    // 5 of the goal: 23 becomes 20. Goals of 15 or less keep the default of 15.
    if (day->backeryGoal > 15)
        mGoal = day->backeryGoal / 5 * 5;
    // Keeps the super goal at twice the goal or more: with a goal of 20, a day's super goal of 30
    // is raised to 40, while 50 stays.
    mSuperGoal = std::max(day->backerySuperGoal, 2 * mGoal);
    if (day->time >= 1 && day->time <= 20)
        mSpeedSetting = day->time;
    if (day->maxLayers >= 1 && day->maxLayers <= 6)
        mSpecialCakesLeft = day->maxLayers;
    if (day->maxCustomers >= 2 && day->maxCustomers <= 6)
        mSetsPerBatch = day->maxCustomers;
}

// Removes the icons of an earlier load before making new ones, so that they do not pile up on the
// belt's list. If the layout has no life picture, the game is left without icons.
void VuzevOdado::MakeLifeIcons()
{
    for (auto* icon : mLifeIcons) {
        mBeltDrawList.Remove(icon);
        delete icon;
    }
    mLifeIcons.clear();
    Image* picture = FirstFrame(NamedObject("ID_IMAGE_ICON_LIVE"));
    if (picture == nullptr)
        return;
    for (int i = 0; i < 3; ++i) {
        auto* icon = new Dulcetta3HelperLib::ImageObjectSingle();
        icon->AddImage(picture);
        icon->SetPosition(kFirstLifeX + kLifeSpacing * i, kLifeY, true);
        mBeltDrawList.Add(icon, kOverlayLayer);
        mLifeIcons.push_back(icon);
    }
}

void VuzevOdado::MakeOven()
{
    std::vector<Image*> doorFrames;
    for (int i = 0; i < 4; ++i)
        doorFrames.push_back(FirstFrame(NamedObject("ID_OVEN_DOOR_" + std::to_string(i))));
    // The door is made only when all four pictures were found; one missing picture leaves it out
    // altogether. The light below follows the same rule with five.
    if (std::find(doorFrames.begin(), doorFrames.end(), nullptr) == doorFrames.end()) {
        mOvenDoor = new Dulcetta3HelperLib::ImageObjectSingle();
        // The same pictures go in twice, forwards as animation 0 and backwards as animation 1.
        mOvenDoor->AddAnimation(doorFrames, "0,1,2,3");
        mOvenDoor->AddAnimation(doorFrames, "3,2,1,0");
        // Cannot be null here: its picture was found above, and FirstFrame gives none for a
        // missing object.
        Dulcetta3HelperLib::ImageObject* first = NamedObject("ID_OVEN_DOOR_0");
        mOvenDoor->SetPosition(static_cast<int>(first->mX), static_cast<int>(first->mY), true);
        mOvenDoor->SetAnimation(1);
        // The last step of the backward sequence is picture 0, so the door starts at rest on its
        // first picture, as if it had just run back.
        mOvenDoor->mFrame = 3;
        mOvenDoor->mPlaying = false;
        mOvenDoor->mLoopRangeActive = false;
        mOvenDoor->mRewindAtEnd = false;
        mBeltDrawList.Add(mOvenDoor, kOvenLayer);
    }
    std::vector<Image*> lightFrames;
    for (int i = 0; i < 5; ++i)
        lightFrames.push_back(FirstFrame(NamedObject("ID_OVEN_LIGHT_" + std::to_string(i))));
    if (std::find(lightFrames.begin(), lightFrames.end(), nullptr) == lightFrames.end()) {
        mOvenLight = new Dulcetta3HelperLib::ImageObjectSingle();
        mOvenLight->AddAnimation(lightFrames, "0,1,2,3,4");
        Dulcetta3HelperLib::ImageObject* first = NamedObject("ID_OVEN_LIGHT_0");
        mOvenLight->SetPosition(static_cast<int>(first->mX), static_cast<int>(first->mY), true);
        // At 125 ms a picture, the five pictures take 625 ms for one pass. The light is set up to
        // loop but starts stopped.
        mOvenLight->mFrameTimeMs = 125;
        mOvenLight->mRewindAtEnd = true;
        mOvenLight->SetLoopRange(0, mOvenLight->GetFrameCount() - 1);
        mOvenLight->mPlaying = false;
        mBeltDrawList.Add(mOvenLight, kOvenLayer);
    }
}

// Shares one box for every 5 of the goal among the holes. Each hole starts with room for one, the
// first two get random extras and the third takes what is left, so the capacities add up to goal /
// 5. With three holes and a goal of 30 there are six boxes: three extras, dealt one each, giving
// 2, 2, 2.
void VuzevOdado::MakeHoles()
{
    mBoxedCounts.assign(kHoleCount, 0);
    mHoleCapacities.assign(kHoleCount, 1);
    int extra = mGoal / 5 - kHoleCount;
    for (int hole = 0; hole < 2 && extra > 0; ++hole) {
        // The lower bound of 1 avoids a remainder by zero when fewer than three extras are left.
        // The amount added never exceeds what is left: with 9 extras, a hole gets 1 to 3.
        const int add = Rand() % std::max(extra / 3, 1) + 1;
        mHoleCapacities[hole] += add;
        extra -= add;
    }
    if (extra > 0)
        mHoleCapacities[2] += extra;
}

// Pairs every ordinary cake with every frosting, so two cakes and three frostings give six
// combinations. Special cakes go to a list of their own, and no hole asks for one unless there is
// no ordinary cake at all.
void VuzevOdado::MakeCombinations()
{
    mSpecialCakeIds.clear();
    mCombinations.clear();
    for (int cake : mAllowedCakeIds) {
        if (IsSpecialCake(cake)) {
            mSpecialCakeIds.push_back(cake);
            continue;
        }
        for (int frosting : mAllowedFrostingIds)
            mCombinations.emplace_back(cake, frosting);
    }
    // Overrides the count that ReadGameParameters took from the day, as there is no special cake
    // to send.
    if (mSpecialCakeIds.empty())
        mSpecialCakesLeft = 0;
    // With every allowed cake special, the holes still need a model to ask for.
    if (mCombinations.empty()) {
        const SubLevel* day = LevelManager::Instance()->mCurrentSubLevel;
        Platform::DebugOutput(FormatString("VuzevOdado: day \"%s\" allows no ordinary cake\n",
                                           day != nullptr ? day->SubLevelName.c_str() : ""));
        mCombinations.emplace_back(mAllowedCakeIds.front(), mAllowedFrostingIds.front());
    }
    std::vector<int> holes;
    for (int i = 0; i < static_cast<int>(mCombinations.size()); ++i)
        holes.push_back(i);
    // With too few combinations the first one is repeated: a single combination gives each hole
    // index 0. That index is valid because the fallback above leaves the list with at least one
    // entry.
    while (holes.size() < static_cast<size_t>(kHoleCount))
        holes.push_back(0);
    // Random indices are struck out until one per hole remains. The survivors are all different
    // and keep their rising order, for instance 0, 3, 4 out of six.
    while (holes.size() > static_cast<size_t>(kHoleCount))
        holes.erase(holes.begin() + Rand() % static_cast<int>(holes.size()));
    mHoleCombinations = holes;
}

void VuzevOdado::MakeHoleModels()
{
    for (Zozu* model : mHoleModels) {
        mBeltDrawList.Remove(model);
        delete model;
    }
    mHoleModels.clear();
    for (int k = 0; k < kHoleCount; ++k) {
        // MakeCombinations must have run, for it guarantees an index for each hole and a
        // combination behind each index.
        const auto [cake, frosting] = mCombinations[mHoleCombinations[k]];
        // The models stand 73 pixels apart, at x = 13, 86, 159 and so on; Draw uses the same step
        // for the numbers that go with them.
        auto* model = new Zozu(cake, 13 + 73 * k, -33);
        model->AddFrosting(frosting);
        model->SetScale(0.7f);
        // Two more layers on top of the base make a model of three layers, each with the hole's
        // frosting. The scale is set again after each addition, so the last call covers the
        // finished cake.
        for (int layer = 0; layer < 2; ++layer) {
            model->AddLayer(cake, true, 0, 0);
            model->AddFrosting(frosting);
            model->SetScale(0.7f);
        }
        mBeltDrawList.Add(model, kOverlayLayer);
        mHoleModels.push_back(model);
    }
}

// Replaces the templates recorded earlier and adds those that RecordImageLists leaves out: the
// shared save dialogs, the info dialog and the first-time dialog. Any of them may end up null, so
// each must be checked before a dialog is built from it.
void VuzevOdado::LoadDialogTemplates()
{
    mStartTemplate = LoadTemplate(kStartDialogFile, false);
    mWinTemplate = LoadTemplate(kWinDialogFile, false);
    mLoseTemplate = LoadTemplate(kLoseDialogFile, false);
    mMenuTemplate = LoadTemplate(kMenuDialogFile, false);
    mOptionsTemplate = LoadTemplate(kOptionsDialogFile, false);
    mSharedTemplates[SAVE_COMPLETE_DIALOG] =
        LoadTemplate(kSharedDialogTemplates[SAVE_COMPLETE_DIALOG], false);
    mSharedTemplates[SAVE_SLOTS_DIALOG] =
        LoadTemplate(kSharedDialogTemplates[SAVE_SLOTS_DIALOG], false);
    mInfoTemplate = LoadTemplate(kInfoDialogFile, false);
    mFirstTimeTemplate = LoadTemplate(kFirstTimeDialogFile, false);
    mRestartTemplate = LoadTemplate(kRestartDialogFile, false);
    mMainMenuTemplate = LoadTemplate(kMainMenuDialogFile, false);
    mSaveOverwriteTemplate = LoadTemplate(kSaveOverwriteDialogFile, false);
}

void VuzevOdado::UnloadResources()
{
    // Nothing is freed here; the oven, icons, flights and hole models live on until the
    // destructor.
    mScreenActive = false;
}

// ---- Attachment ----

void VuzevOdado::OnAttachedToManager(WidgetManager* manager)
{
    // Names Screen's version directly, so any attachment step of ZozuConveyor is passed over,
    // whereas detachment below does go through ZozuConveyor.
    Screen::OnAttachedToManager(manager);
    // The button is made on the first attachment and kept for later ones; the screen owns it, and
    // AddWidget gets a plain pointer. If the layout has no menu picture, the button is added
    // without an image or a size.
    if (mMenuButton == nullptr) {
        mMenuButton = std::make_unique<DU3Button>(0, this);
        if (Dulcetta3HelperLib::ImageObject* menu = NamedObject("ID_IMAGE_MENU")) {
            mMenuButton->mButtonImage = FirstFrame(menu);
            mMenuButton->Resize(static_cast<int>(menu->mX), static_cast<int>(menu->mY),
                                menu->GetWidth(), menu->GetHeight());
            mMenuButton->mOverImage = mMenuButton->mButtonImage;
            mMenuButton->mDownImage = mMenuButton->mButtonImage;
        }
    }
    AddWidget(mMenuButton.get());
    // LoadResources built this dialog before the screen had been attached, so it can be shown only
    // now. The tiny zoom time makes it appear practically at once.
    if (DU3Dialog* dialog = mFirstTimeDialog.Get()) {
        dialog->SetZoomInTime(0.001f);
        dialog->Show();
    }
}

void VuzevOdado::OnDetachedFromManager(WidgetManager* manager)
{
    SoundCommand("STOP,SOUND_CONVEYOR");
    mScreenActive = false;
    ZozuConveyor::OnDetachedFromManager(manager);
}

void VuzevOdado::OnButtonReleased(int id)
{
    // Id 0 is the number given to the menu button in OnAttachedToManager.
    if (id == 0)
        ShowMenuDialog();
}

// ---- Drawing ----

void VuzevOdado::Draw(Graphics* g)
{
    // Later calls paint over earlier ones: the scene and its overlay come first, then the carried
    // cake, the numbers and texts, and the trophy popup on top.
    ZozuConveyor::Draw(g);
    mDrawList.DrawOverlay(g);
    if (mCarriedZozu != nullptr)
        mCarriedZozu->Draw(g);
    if (FONT_ECLATLCG16 != nullptr) {
        for (size_t i = 0; i < mBoxedCounts.size(); ++i) {
            // The number is left out while the hole's model pulses. The size check comes first
            // because there may be fewer models than counts.
            if (i < mHoleModels.size() && mHoleModels[i]->mPulseActive)
                continue;
            // Shows the boxes still wanted, not those done: a hole with room for 3 and 1 boxed
            // reads 2.
            const std::string left = std::to_string(mHoleCapacities[i] - mBoxedCounts[i]);
            FONT_ECLATLCG16->DrawString(g, 40 + 73 * static_cast<int>(i), 120, left,
                                        Color(0, 0, 0, 255), g->mClipRect);
        }
    }
    if (FONT_ECLATLCG20 != nullptr) {
        const Color blue(100, 100, 255, 255);
        FONT_ECLATLCG20->DrawString(g, 330, 588,
                                    TextManager::Instance()->GetText("ID_TEXT__GAME_CASH"), blue,
                                    g->mClipRect);
        FONT_ECLATLCG20->DrawString(g, 436, 586, mLevelHud.mNetText, blue, g->mClipRect);
    }
    // Puts colour and font back to white and the default, so that the popup and whatever is drawn
    // next do not depend on the texts above.
    g->SetColor(Color::White);
    if (FONT_DEFAULT != nullptr)
        g->SetFont(FONT_DEFAULT);
    if (mTrophyPopup != nullptr)
        mTrophyPopup->Draw(g);
}

} // namespace Kite
