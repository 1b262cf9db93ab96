#include "game/shopfloor/GameScreen.h"

namespace Kite {

bool GameScreen::PlaceEquipment()
{
    return false;
}

void GameScreen::DistributeWorkSpots() {}

void GameScreen::LoadDayResources(const std::string& levelScreenName)
{
    (void)levelScreenName;
}

void GameScreen::LoadSpecialUpgradeImageList(const std::string& levelScreenName)
{
    (void)levelScreenName;
}

void GameScreen::PrepareFloorObjects() {}

void GameScreen::ScheduleDay() {}

} // namespace Kite
