/*
 * Gives the special upgrade's methods on the game screen bodies that do nothing, so calling them
 * leaves the screen as it was.
 */
#include "game/shopfloor/GameScreen.h"

#include "game/toolkit/ImageObject.h"

namespace Kite {

void GameScreen::StartSpecialUpgrade(int levelId)
{
    (void)levelId;
}

void GameScreen::EndSpecialUpgrade() {}

// The result is always null here, so a caller has to test it before use.
Dulcetta3HelperLib::ImageObject* GameScreen::GetSpecialUpEffect()
{
    return nullptr;
}

std::unique_ptr<Dulcetta3HelperLib::ImageObject> GameScreen::NewSpecialUpBubbleEffect()
{
    return nullptr;
}

void GameScreen::CollectSpecialUpImages() {}

void GameScreen::CreateZozuOMatic() {}

void GameScreen::UpdateUpgradeInfo() {}

void GameScreen::UpdateSpecialUpgrade() {}

void GameScreen::TurnSpecialUpHighlights() {}

void GameScreen::ForgetDeletedBubbleEffects() {}

void GameScreen::HoverSpecialUpgrade(int x, int y)
{
    (void)x;
    (void)y;
}

void GameScreen::PressSpecialUpgrade(int x, int y)
{
    (void)x;
    (void)y;
}

void GameScreen::RemoveBubbleEffects() {}

} // namespace Kite
