#include "game/assembly/GameAssembly.h"

#include "game/app/GameSoundManager.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/ManagerHub.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"
#include "game/app/ScreenManager.h"
#include "game/app/TextManager.h"
#include "game/assembly/CustomerManagerSeam.h"
#include "game/assembly/EquipmentManagerSeam.h"
#include "game/assembly/GameScreens.h"
#include "game/assembly/ShopManagersSeam.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/MessageRouter.h"
#include "game/screens/MapLevelIcon.h"
#include "game/screens/MapScreenElement.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/TutorialManager.h"

#include <memory>

namespace Kite {

namespace {

// Every manager, in one fixed order: they are function-local statics, destroyed at exit in
// the reverse order, and the hub, made last, goes first. Each is published here as well: a
// manager is published when it is made, and the hub's teardown takes the pointers back when its
// application goes, so a game assembled after an earlier one's teardown in the same process
// (tests run one game after another) finds every manager where the first one did.
ManagerHub* MakeManagers()
{
    gTextManager = TextManager::Instance();
    gHeroineManager = HeroineManager::Instance();
    gMessageRouter = MessageRouter::Instance();
    gLevelManager = LevelManager::Instance();
    gGameSoundManager = GameSoundManager::Instance();
    gPlayerManager = PlayerManager::Instance();
    gScreenManager = ScreenManager::Instance();
    gTutorialManager = TutorialManager::Instance();
    gCustomerManager = CustomerManager::Instance();
    gEquipmentManager = EquipmentManager::Instance();
    gScreenFlow = ScreenFlow::Instance();
    gImageManager = ImageManager::Instance();
    gManagerHub = ManagerHub::Instance();
    return gManagerHub;
}

} // namespace

void AssembleGame()
{
    // The seams are made before the managers, so that they outlast every manager at exit.
    static ShopManagersSeam shop;
    static CustomerManagerSeam customers;
    static EquipmentManagerSeam equipment;

    MakeManagers()->SetShopManagers(&shop);
    LevelManager* levels = LevelManager::Instance();
    levels->SetDefaultCustomerSeam(&customers);
    levels->SetDefaultEquipmentSeam(&equipment);
    AddGameScreens(ScreenManager::Instance()->GetScreenFactory());
    // Every map from now on shows its locations with the real icons.
    SetMapIconFactory([](MapIconHost* host, MapLevelDesc* design) {
        return std::make_shared<MapScreenElement>(host, design);
    });
}

} // namespace Kite
