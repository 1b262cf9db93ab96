// The game screen's life around the day: its construction, the day's set-up on the screen
// manager's worker, the menu button of its attachment, and what it gives back when it goes.
#include "game/shopfloor/GameScreen.h"

#include "framework/util/StringUtils.h"
#include "game/app/ImageManager.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/SubLevel.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/shopfloor/CustomClock.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/ZozuOMatic.h"
#include "game/toolkit/ImageObject.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/PyroEffects.h"

namespace Kite {

namespace {

const char* const kGameScreenName = "GameScreen";
const char* const kMenuImageId = "ID_IMAGE_MENU";
const char* const kSpecialUpgradeImageLists[] = {
    "Resources/Equipment/SpecialUpgrades/JP.xml",
    "Resources/Equipment/SpecialUpgrades/RF.xml",
    "Resources/Equipment/SpecialUpgrades/FU.xml",
};
const char* const kBubbleImageList = "Resources/Customers/Bubbles.xml";

PersonTamsel* Heroine()
{
    return gHeroineManager != nullptr ? gHeroineManager->heroine.get() : nullptr;
}

} // namespace

GameScreen::GameScreen()
{
    // The customers of the day before left the floor with their scene: only the list remains.
    CustomerManager* customers = CustomerManager::Instance();
    customers->mClock = 0.0f;
    customers->mNextIndex = 0;
    customers->mFloor.clear();
    customers->mArrivalsHeld = false;
}

// The hint box, like every dialog, belongs to the application's dialog list. The machines went
// with the detachment; the draw list may still name them, so it is not walked here.
GameScreen::~GameScreen()
{
    mMenuButton.reset();
    RemoveBubbleEffects();
    mBubbleEffects.clear();
}

void GameScreen::RecordImageLists()
{
    mSceneName = kGameScreenName;
    Scene::RecordImageLists();
}

void GameScreen::LoadResources(const std::string& screenName, const std::string& levelScreenName)
{
    (void)screenName;
    Scene::LoadResources(kGameScreenName, levelScreenName);
    LoadDayResources(levelScreenName);
    if (!mTutorial)
        SyncEquipmentWithPlayer();
    else
        SetupHeroine(mSceneName, mSceneFolder);
    PlaceEquipment();
    CollectSpecialUpImages();
    PrepareFloorObjects();
    DistributeWorkSpots();
    ScheduleDay();
    if (LevelManager::Instance()->GetCurrentLevelId() == 5)
        CreateZozuOMatic();
    // Every position is laid out before the first draw.
    mDrawList.UpdateAll(mViewRect);
}

bool GameScreen::SyncEquipmentWithPlayer()
{
    mEndOfDayWait = 0.0f;
    if (!Scene::SyncEquipmentWithPlayer())
        return false;
    if (mTutorial)
        return true;
    LevelManager* levels = LevelManager::Instance();
    SubLevel day;
    if (!levels->CopyCurrentSubLevel(day))
        return false;
    // A location counts as visited from its first day on: the closet then offers its outfit.
    Player* player = gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr;
    if (player != nullptr && !ImageManager::Instance()->IsRecording())
        player->AddVisitedArea(levels->GetCurrentLevelId());
    mLevelHud.Start(static_cast<uint8_t>(day.number), static_cast<uint16_t>(day.backeryGoal),
                    static_cast<uint16_t>(day.backerySuperGoal), static_cast<uint16_t>(day.time));
    if (!day.SugarRushPath.empty())
        LoadSugarRashFile(day.SugarRushPath);
    return true;
}

void GameScreen::OnAttachedToManager(WidgetManager* manager)
{
    mStartDialogShown = false;
    // The scene's own attachment is passed over: the screen base's loads the shared dialogs.
    Screen::OnAttachedToManager(manager);
    if (!mMenuButton)
        mMenuButton = std::make_unique<DU3Button>(kMenuButtonId, this);
    const auto named = mNamedObjects.find(kMenuImageId);
    auto* menuImage =
        named != mNamedObjects.end()
            ? dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(named->second.get())
            : nullptr;
    Image* picture = menuImage != nullptr ? menuImage->GetFrameImage(0, 0) : nullptr;
    if (picture != nullptr) {
        mMenuButton->mButtonImage = picture;
        mMenuButton->Resize(static_cast<int>(menuImage->mX), static_cast<int>(menuImage->mY),
                            menuImage->GetWidth(), menuImage->GetHeight());
        mMenuButton->mBtnNoDraw = false;
    }
    AddWidget(mMenuButton.get());
    mScreenActive = true;
}

void GameScreen::OnDetachedFromManager(WidgetManager* manager)
{
    if (gEquipmentManager != nullptr) {
        // The screen is no longer current, so the machines are deleted directly: the draw list
        // lets go of them first, so that it names nothing deleted.
        for (Equipment* machine : gEquipmentManager->machines)
            mDrawList.Remove(machine);
        gEquipmentManager->DeleteAllEquipment();
    }
    Scene::OnDetachedFromManager(manager);
    if (mMenuButton)
        RemoveWidget(mMenuButton.get());
    if (gEquipmentManager != nullptr)
        gEquipmentManager->machines.clear();
}

void GameScreen::UnloadResources()
{
    if (gCustomerManager != nullptr)
        gCustomerManager->RemoveAllCustomers(this);
    // A day shown has deleted its machines when it was detached; one discarded unshown still
    // has them listed.
    if (gEquipmentManager != nullptr)
        gEquipmentManager->DeleteMachinesIn(mDrawList);
    if (gImageManager != nullptr) {
        gImageManager->UnloadImageList(kBubbleImageList);
        for (const char* list : kSpecialUpgradeImageLists)
            gImageManager->UnloadImageList(list);
    }
    Scene::UnloadResources();
}

void GameScreen::PlaySoundOnce(const std::string& id)
{
    LevelManager* levels = LevelManager::Instance();
    if (levels->mCurrentSubLevel != nullptr && levels->GetCurrentSubLevelNumber() > 0 &&
        !mTutorial) {
        Scene::PlaySoundOnce(id);
        return;
    }
    const std::string music =
        !id.empty() ? id : (levels->mCurrentLevel != nullptr ? levels->mCurrentLevel->musicID : "");
    SoundCommand(FormatString("PLAY,%s_FIRST,ITER", music.c_str()));
}

void GameScreen::SetAnimationsEnabled(bool on)
{
    if (PersonTamsel* heroine = Heroine()) {
        if (on) {
            heroine->ShowEffect(heroine->speedLevel);
        } else {
            heroine->shoeEffect.reset();
            heroine->trailEffect.reset();
        }
    }
    Scene::SetAnimationsEnabled(on);
}

void GameScreen::AddMoney(uint16_t amount)
{
    mLevelHud.AddMoney(amount);
}

void GameScreen::SubtractMoney(uint16_t amount)
{
    mLevelHud.SubtractMoney(amount);
}

void GameScreen::OnSugarRushAction(unsigned kind)
{
    mSugarRush.OnAction(kind);
}

void GameScreen::SpawnFlyingMoney(float x, float y, const std::string& text, int layer,
                                  bool isAmount)
{
    Scene::SpawnFlyingMoney(x, y, text, layer, isAmount);
}

bool GameScreen::RemoveAndDelete(Dulcetta3HelperLib::ImageObject* object)
{
    return mDrawList.RemoveAndDelete(object);
}

std::vector<int> GameScreen::GetWorkSpotNodes(int spot)
{
    if (spot < 0 || static_cast<size_t>(spot) >= mWorkSpots.size())
        return {};
    return mWorkSpots[static_cast<size_t>(spot)].GetNearest();
}

} // namespace Kite
