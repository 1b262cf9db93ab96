#include "game/assembly/GameAssembly.h"

#include "game/app/ManagerHub.h"
#include "game/app/ScreenManager.h"
#include "game/assembly/GameScreens.h"
#include "game/screens/MapLevelIcon.h"
#include "game/screens/MapScreenElement.h"

#include <memory>

namespace Kite {

void AssembleGame()
{
    // The hub first: the managers exist before anything of the game refers to them.
    ManagerHub::Instance();
    AddGameScreens(ScreenManager::Instance()->GetScreenFactory());
    // Every map from now on shows its locations with the real icons.
    SetMapIconFactory([](MapIconHost* host, MapLevelDesc* design) {
        return std::make_shared<MapScreenElement>(host, design);
    });
}

} // namespace Kite
