#include "game/shopfloor/GameScreen.h"

#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/shopfloor/ZozuOMatic.h"
#include "game/toolkit/ImageObject.h"
#include "game/toolkit/PyroEffects.h"

namespace Kite {

GameScreen::GameScreen() = default;

// The hint box, like every dialog, belongs to the application's dialog list.
GameScreen::~GameScreen() = default;

void GameScreen::RecordImageLists()
{
    Scene::RecordImageLists();
}

void GameScreen::LoadResources(const std::string& screenName, const std::string& levelScreenName)
{
    Scene::LoadResources(screenName, levelScreenName);
}

bool GameScreen::SyncEquipmentWithPlayer()
{
    return Scene::SyncEquipmentWithPlayer();
}

void GameScreen::OnAttachedToManager(WidgetManager* manager)
{
    Scene::OnAttachedToManager(manager);
}

void GameScreen::OnDetachedFromManager(WidgetManager* manager)
{
    Scene::OnDetachedFromManager(manager);
}

void GameScreen::UnloadResources()
{
    Scene::UnloadResources();
}

void GameScreen::PlaySoundOnce(const std::string& id)
{
    Scene::PlaySoundOnce(id);
}

void GameScreen::SetAnimationsEnabled(bool on)
{
    Scene::SetAnimationsEnabled(on);
}

} // namespace Kite
