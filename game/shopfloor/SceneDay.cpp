// The scene and the player's profile at both ends of a day: the player's machines, outfit,
// shoes, money and power-ups taken onto the scene before it, the results written back after.
#include "game/shopfloor/Scene.h"

#include "framework/util/StringUtils.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenManager.h"
#include "game/customers/CustomerManager.h"

#include <algorithm>
#include <string>

namespace Kite {

namespace {

constexpr const char* kBreakTime = "BREAK_TIME";
constexpr const char* kLightningFeet = "LIGHTNING_FEET";
constexpr int kHighestShoes = 4;

Player* CurrentPlayer()
{
    return gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr;
}

bool IsMiniGameScene(const std::string& name)
{
    return name == "CopyZozu" || name == "RoruzEVeda" || name == "VuzevOdado";
}

// The customer manager's day not yet begun: its clock, the next arrival, an empty floor list
// (the customers left the floor with the previous scene) and arrivals no longer held.
void StartFreshCustomerDay()
{
    if (gCustomerManager == nullptr)
        return;
    gCustomerManager->mClock = 0.0f;
    gCustomerManager->mNextIndex = 0;
    gCustomerManager->mFloor.clear();
    gCustomerManager->mArrivalsHeld = false;
}

// The player's location: the text id of the current level's screen. A career day's scene
// folder is the location's name, which need not be its text id, so both ends of a day use this.
std::string CurrentLocation()
{
    return ScreenManager::Instance()->GetScreenTextId(
        LevelManager::Instance()->GetCurrentLevelName());
}

} // namespace

bool Scene::SyncEquipmentWithPlayer()
{
    Player* player = CurrentPlayer();
    if (player == nullptr)
        return false;
    const bool recording = ImageManager::Instance()->IsRecording();
    if (!recording)
        ReconcileEquipment(*player);
    if (mTutorial)
        player->lastOutfit.clear();
    mOutfitName = player->lastOutfit;

    int shoes = 0;
    if (!player->shoes.empty())
        shoes = ReadLeadingInt(player->shoes);
    else if (mLayoutShoesIndex != 0)
        shoes = mLayoutShoesIndex;
    mShoesIndex = static_cast<uint8_t>(shoes < 0 || shoes > kHighestShoes ? 0 : shoes);

    mLevelHud.Reset();
    mResultMoney = LevelManager::Instance()->mGameMode == kGameModeStandaloneMiniGame
                       ? player->points
                       : player->money;
    SetupHeroine(mSceneName, mSceneFolder);

    mSugarRush.Reset();
    mBreakTime.Reset();
    mLightningFeet.Reset();
    mBreakTime.SetPoints(0, true);
    mLightningFeet.SetPoints(0, true);
    if (!recording) {
        CountPowerUps(*player);
        mSugarRush.Redraw();
        mBreakTime.SetPoints(mBreakTime.mLevel, true);
        mLightningFeet.SetPoints(mLightningFeet.mLevel, true);
        StartFreshCustomerDay();
    }
    return true;
}

// The machines belong to the location they were set up at, which the player keeps from the
// first day on: a player who goes to another location before a day was stored there (the main
// menu's shop opens a random one) gets that location's machines, not the last one's. A scene
// that stands at no location (a mini-game of its own level) shows the player's machines and
// leaves them as they are.
void Scene::ReconcileEquipment(Player& player)
{
    const std::string location = CurrentLocation();
    if (player.equipment.empty()) {
        player.equipment = mEquipmentPlacements;
        if (!location.empty())
            player.lastShopScreenLocation = location;
        player.SnapshotShopState();
        return;
    }
    if (location.empty() || player.lastShopScreenLocation.empty() ||
        player.lastShopScreenLocation == location) {
        mEquipmentPlacements = player.equipment;
        return;
    }
    // A new location: its own machines, with the upgrades the player already bought for
    // machines of the same type and template.
    for (EquipmentPlacement& placement : mEquipmentPlacements) {
        for (const EquipmentPlacement& owned : player.equipment) {
            if (owned.type == placement.type && owned.descriptor == placement.descriptor) {
                placement.upgradeStep = owned.upgradeStep;
                break;
            }
        }
    }
    player.equipment = mEquipmentPlacements;
    player.lastShopScreenLocation = location;
    player.lastOutfit.clear();
    player.SnapshotShopState();
}

void Scene::CountPowerUps(const Player& player)
{
    for (const std::string& powerUp : player.powerUps) {
        BreakTime* indicator = powerUp == kBreakTime       ? static_cast<BreakTime*>(&mBreakTime)
                               : powerUp == kLightningFeet ? &mLightningFeet
                                                           : nullptr;
        if (indicator != nullptr)
            indicator->SetPoints(indicator->mLevel + 1, true);
    }
}

void Scene::StoreGameState()
{
    if (mTutorial || ImageManager::Instance()->IsRecording())
        return;
    Player* player = CurrentPlayer();
    if (player == nullptr)
        return;
    LevelManager* levels = LevelManager::Instance();
    const int mode = levels->mGameMode;
    const int levelId = player->GetCurrentLevel();
    const int subLevel = player->currentSubLevel;
    // Only a location's scene moves the player's location: a mini-game's level is none.
    if (const std::string location = CurrentLocation(); !location.empty())
        player->lastShopScreenLocation = location;

    if (mSceneName == kShopScreenName) {
        player->money = mResultMoney;
    } else if (IsMiniGameScene(mSceneName)) {
        if (mode == kGameModeStandaloneMiniGame) {
            player->SetCurrentLevel(levels->GetCurrentLevelId());
            player->currentSubLevel = levels->GetCurrentSubLevelNumber();
            if (mLevelWon)
                player->points = mPlayerPointsAtLoad + mResultMoney;
        } else if (mLevelWon && mResultMoney != 0) {
            player->money = mPlayerMoneyAtLoad + mResultMoney;
            if (player->finishedMiniGames != nullptr)
                AddUniqueToIntListMap(*player->finishedMiniGames, levels->GetCurrentLevelId(),
                                      levels->GetCurrentSubLevelNumber());
        }
    } else if (mSceneName != "ClosetScreen" && mLevelWon) {
        player->money = mPlayerMoneyAtLoad + mResultMoney;
        player->points = mPlayerPointsAtLoad + mResultEarned;
        gPlayerManager->StoreSceneCakes(player);
    }
    if (mSceneName == "GameScreen") {
        player->SetCurrentLevel(levelId);
        player->currentSubLevel = subLevel;
    }

    player->equipment = mEquipmentPlacements;
    player->lastOutfit = mOutfitName;
    player->shoes = mShoesIndex != 0 ? std::to_string(mShoesIndex) : std::string();
    player->powerUps.clear();
    const bool keepsPowerUps =
        mode != kGameModeStandaloneMiniGame && !(mode == kGameModeMiniGame && !mLevelWon);
    if (keepsPowerUps) {
        player->powerUps.insert(player->powerUps.end(),
                                static_cast<size_t>(std::max(0, mBreakTime.mLevel)), kBreakTime);
        player->powerUps.insert(player->powerUps.end(),
                                static_cast<size_t>(std::max(0, mLightningFeet.mLevel)),
                                kLightningFeet);
    }
}

} // namespace Kite
