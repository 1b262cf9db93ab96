// What a scene loads on the screen manager's worker and releases again: the counters of the
// load, the machines' image lists, the background, the layout, the background animations, the
// dialog templates, the machines' upgrade pictures and the clock.
#include "game/shopfloor/Scene.h"

#include "framework/graphics/Image.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/app/AnimationImages.h"
#include "game/app/GameApp.h"
#include "game/app/ImageManager.h"
#include "game/app/ImageObjectCompound.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/customers/EquipmentType.h"
#include "game/customers/HeroineManager.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/shopfloor/CustomClock.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/MachineImageLists.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/LayeredDrawList.h"
#include "platform/log/Log.h"

#include <array>
#include <map>
#include <utility>

namespace Kite {

namespace {

const char* const kScreensFolder = "Resources/Screens/";
// Numbers 0 to 9. Loading and unloading both run to this bound, so that each file that may have
// been loaded is also unloaded.
constexpr int kBackgroundAnimationFiles = 10;

// The kinds with upgrade pictures and their lists, in the order they load.
const std::array<std::pair<int, const char*>, 8> kUpgradeLists{{
    {kEquipmentOven, "Resources/Equipment/Ovens.xml"},
    {kEquipmentDisplayCase, "Resources/Equipment/DisplayCases.xml"},
    {kEquipmentFroster, "Resources/Equipment/Frosters.xml"},
    {kEquipmentDecorator, "Resources/Equipment/Decorators.xml"},
    {kEquipmentDrinkMachine, "Resources/Equipment/DrinkMachine.xml"},
    {kEquipmentMicrowave, "Resources/Equipment/Microwave.xml"},
    {kEquipmentPhone, "Resources/Equipment/Phone.xml"},
    {kEquipmentTV, "Resources/Equipment/TV.xml"},
}};

// The start-of-day and pause-menu templates of the mini-games, by level id.
const char* const kMiniGameStartDialogs[] = {
    "Resources/Dialogs/StartSORGameDialog.xml",
    "Resources/Dialogs/StartCopyZozuDialog.xml",
    "Resources/Dialogs/StartVuzevOdadoDialog.xml",
};
// Also the index of the matching start dialog in the array above, so reordering that array means
// changing this number too.
constexpr int kCopyZozuLevelId = 1;

// The result is never null: without a file name the caller gets a template into which nothing was
// loaded.
std::shared_ptr<DU3DialogTemplate> LoadTemplate(const char* file)
{
    auto dialogTemplate = std::make_shared<DU3DialogTemplate>();
    if (file != nullptr)
        dialogTemplate->Load(file);
    return dialogTemplate;
}

// Null when the id is missing or belongs to another kind of image object. The pointer is borrowed
// from the map and ends with its entry.
Dulcetta3HelperLib::ImageObjectSingle*
FindSingle(const std::map<std::string, std::unique_ptr<Dulcetta3HelperLib::ImageObject>>& objects,
           const char* id)
{
    const auto found = objects.find(id);
    return found != objects.end()
               ? dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(found->second.get())
               : nullptr;
}

} // namespace

// Resets the counters and old objects, then loads background, layout, animations and dialogs in
// that order. A failed background or layout ends the load early, leaving the later steps undone.
void Scene::LoadResources(const std::string& sceneName, const std::string& sceneFolder)
{
    // Cleared first and set again only on the last line, so that either early return leaves the
    // scene marked as not loaded.
    mSceneLoaded = false;
    mResultMoney = 0;
    mResultEarned = 0;
    mPlayerMoneyAtLoad = 0;
    mPlayerPointsAtLoad = 0;
    // With no player manager or no current player, the amounts stay at the zeros set above.
    if (const Player* player =
            gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr) {
        mPlayerMoneyAtLoad = player->money;
        mPlayerPointsAtLoad = player->points;
    }
    mSceneName = sceneName;
    mSceneFolder = sceneFolder;
    if (gHeroineManager != nullptr)
        gHeroineManager->ClearActions();
    RegisterMachineImageLists();
    const std::string folder = kScreensFolder + sceneFolder;
    const std::string backgroundFile = folder + "/Background.xml";
    // Emptied before the named objects are deleted, so that the list cannot be left holding
    // pointers to any of them.
    mDrawList.Clear();
    DeleteNamedObjects();
    // The folder is joined into paths: a name that is not one plain name is no folder.
    if (!IsPlainName(sceneFolder) || !LoadBackImages(this, backgroundFile)) {
        Platform::DebugOutput(FormatString("Scene %s: no background in %s\n", sceneName.c_str(),
                                           backgroundFile.c_str()));
        return;
    }
    BuildBackground();
    if (!LoadLayout(&mDrawList, folder))
        return;
    if (gGameApp != nullptr && gGameApp->mHighDetail)
        LoadBackgroundAnimations();
    LoadDialogTemplates();
    mSceneLoaded = true;
}

// The win, lose, options, info and confirmation dialogs are the same in each mode; only the start
// and menu dialogs depend on it. In a mini-game, level id 1 gets StartCopyZozuDialog and
// MG_CC_MenuDialog, while id 7 gets an empty start template and MG_MenuDialog.
void Scene::LoadDialogTemplates()
{
    mWinTemplate = LoadTemplate("Resources/Dialogs/SucceedDialog.xml");
    mLoseTemplate = LoadTemplate("Resources/Dialogs/LoseDialog.xml");
    LevelManager* levels = LevelManager::Instance();
    if (levels->mGameMode != kGameModeMiniGame) {
        mMenuTemplate = LoadTemplate("Resources/Dialogs/MenuDialog.xml");
        mStartTemplate = LoadTemplate("Resources/Dialogs/StartGameDialog.xml");
    } else {
        const int id = levels->GetCurrentLevelId();
        // Checked before the array is indexed: with three entries, ids 0 to 2 are known, while -1
        // or 3 falls back to a null file name.
        const bool known = id >= 0 && id < static_cast<int>(std::size(kMiniGameStartDialogs));
        mStartTemplate = LoadTemplate(known ? kMiniGameStartDialogs[id] : nullptr);
        mMenuTemplate =
            LoadTemplate(id == kCopyZozuLevelId ? "Resources/Dialogs/MG_CC_MenuDialog.xml"
                                                : "Resources/Dialogs/MG_MenuDialog.xml");
    }
    mOptionsTemplate = LoadTemplate("Resources/Dialogs/OptionsDialog.xml");
    mInfoTemplate = LoadTemplate("Resources/Dialogs/InfoDialog.xml");
    mRestartTemplate = LoadTemplate("Resources/Dialogs/ConfirmRestart.xml");
    mMainMenuTemplate = LoadTemplate("Resources/Dialogs/ConfirmMainMenu.xml");
    mSaveOverwriteTemplate = LoadTemplate("Resources/Dialogs/ConfirmSaveOverwrite.xml");
}

void Scene::UnloadResources()
{
    DeletePendingObjects();
    mWorkSpots.clear();
    mDrawList.SetBands({});
    mPathNodes.clear();
    mPathNetwork.Clear();
}

// Number 0 has no digit in its name: for a folder "Shop", 0 gives
// "Resources/Screens/Shop/bg_animation.xml" and 3 gives
// "Resources/Screens/Shop/bg_animation3.xml".
std::string Scene::BackgroundAnimationPath(int number) const
{
    const std::string suffix = number == 0 ? std::string() : std::to_string(number);
    return kScreensFolder + mSceneFolder + "/bg_animation" + suffix + ".xml";
}

void Scene::SetAnimationsEnabled(bool on)
{
    if (on) {
        LoadBackgroundAnimations();
        return;
    }
    // The animation objects go before their images are unloaded, so that none of them is left in
    // the draw list without its pictures.
    RemoveBackgroundAnimations();
    for (int number = 0; number < kBackgroundAnimationFiles; ++number)
        UnloadAnimationImages(BackgroundAnimationPath(number));
}

void Scene::LoadBackgroundAnimations()
{
    // Built anew: the objects of an earlier call go first, so that none is left unowned.
    RemoveBackgroundAnimations();
    if (!IsPlainName(mSceneFolder))
        return;
    // An empty number does not end the loop, so gaps in the numbering are allowed.
    for (int number = 0; number < kBackgroundAnimationFiles; ++number) {
        auto animation = std::make_unique<Dulcetta3HelperLib::ImageObjectCompound>();
        animation->Clear();
        animation->LoadFromXml(BackgroundAnimationPath(number));
        // A compound that holds no animation is destroyed at the end of the pass. For the others,
        // release() hands ownership to the raw pointers in mBackgroundAnimations, which
        // RemoveBackgroundAnimations must delete.
        if (animation->GetAnimationCount() > 0)
            mBackgroundAnimations.push_back(animation.release());
    }
}

void Scene::RemoveBackgroundAnimations()
{
    // Each animation is deleted exactly once: by the draw list if it held the object, otherwise
    // here. The vector is cleared afterwards because its pointers are dead by then.
    for (Dulcetta3HelperLib::ImageObjectCompound* animation : mBackgroundAnimations)
        if (!mDrawList.RemoveAndDelete(animation))
            delete animation;
    mBackgroundAnimations.clear();
}

// Groups the placements' upgrade steps by machine kind, then makes one request per kind. Two ovens
// at steps 0 and 2 and a TV at step 1 become Ovens.xml with {0, 2} and TV.xml with {1}. Equal
// steps are passed on as often as they occur.
void Scene::LoadEquipmentImages()
{
    std::map<int, std::vector<int>> steps;
    for (const EquipmentPlacement& placement : mEquipmentPlacements) {
        const int kind = Equipment::TypeFromName(placement.type);
        // A negative step adds nothing, so a kind with only such placements has no entry and its
        // list is not loaded.
        if (placement.upgradeStep >= 0)
            steps[kind].push_back(placement.upgradeStep);
    }
    ImageManager* images = ImageManager::Instance();
    // Runs through the fixed table and not the map, which keeps the load order and passes over
    // kinds that have no list.
    for (const auto& [kind, list] : kUpgradeLists)
        if (const auto found = steps.find(kind); found != steps.end())
            images->LoadUpgradeImages(list, found->second);
}

// Builds one clock object out of the layout's separate face and hand pictures. Each path returns
// true: a scene without these pictures is no failure and keeps whatever clock it had.
bool Scene::CreateClock()
{
    Dulcetta3HelperLib::ImageObjectSingle* face = FindSingle(mNamedObjects, "ID_IMAGE_CLOCK_BACK");
    Dulcetta3HelperLib::ImageObjectSingle* hand = FindSingle(mNamedObjects, "ID_IMAGE_CLOCK_HAND");
    if (face == nullptr || hand == nullptr)
        return true;
    Image* faceImage = face->GetFrameImage(0, 0);
    Image* handImage = hand->GetFrameImage(0, 0);
    if (faceImage == nullptr || handImage == nullptr)
        return true;
    const int faceX = static_cast<int>(face->mX);
    const int faceY = static_cast<int>(face->mY);
    const int handX = static_cast<int>(hand->mX);
    const int handY = static_cast<int>(hand->mY);
    // The draw list works with bare pointers, so the old clock is taken out before the assignment
    // below destroys it.
    TakeOutOfDrawList(mClock.get());
    mClock = std::make_unique<CustomClock>();
    mClock->ResetAnimation();
    mClock->Clear();
    mClock->CreateCanvas(faceImage->GetWidth(), faceImage->GetHeight());
    mClock->AddPart(faceImage, 0, 0, 1.0f);
    // Parts are placed relative to the face, which fills the canvas. With the face at (100, 40)
    // and the hand at (118, 52), the hand goes to (18, 12).
    mClock->AddPart(handImage, handX - faceX, handY - faceY, 1.0f);
    mClock->Recompose();
    mClock->SetPosition(faceX, faceY, false);
    // An existing cuckoo leaves the list before it is destroyed, for the same reason as the old
    // clock.
    if (mCuckoo != nullptr) {
        TakeOutOfDrawList(mCuckoo.get());
        mCuckoo.reset();
    }
    // The list only borrows the clock; mClock stays the owner.
    mDrawList.Add(mClock.get(), Dulcetta3HelperLib::LayeredDrawList::kOverlayLayer);
    return true;
}

} // namespace Kite
