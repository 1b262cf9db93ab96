/*
 * Carries out the hub's loading and teardown steps on the customer, heroine and equipment
 * managers. Loading fills the managers with their data, while teardown releases what they hold and
 * sets the published global pointers to null.
 */
#include "game/assembly/ShopManagersSeam.h"

#include "game/customers/CustomerManager.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/MessageRouter.h"
#include "game/shopfloor/EquipmentManager.h"

namespace Kite {

void ShopManagersSeam::LoadShopData()
{
    CustomerManager* customers = CustomerManager::Instance();
    // Emptied before the file is read, so that a repeated load does not add to the earlier
    // templates.
    customers->ClearTemplates();
    customers->ReadCustomersFile(CustomerManager::kCustomersFile);
    customers->SortTemplatesById();
    customers->LoadCustomerAnimations();
    customers->LoadDifficulty();
    EquipmentManager::Instance()->LoadTreatCatalogues();
}

bool ShopManagersSeam::LoadEquipmentTemplates()
{
    return EquipmentManager::Instance()->LoadTemplates();
}

void ShopManagersSeam::ResetHeroineActions()
{
    HeroineManager::Instance()->ResetActions();
}

void ShopManagersSeam::ReleaseHeroine()
{
    HeroineManager::Instance()->ReleaseHeroine();
}

void ShopManagersSeam::UnpublishHeroine()
{
    // Only the published pointers are dropped; the managers themselves are function-local statics
    // and live on until exit.
    gHeroineManager = nullptr;
    gMessageRouter = nullptr;
}

void ShopManagersSeam::ReleaseShop()
{
    EquipmentManager::Instance()->ClearStoredFridgeCakes();
    gCustomerManager = nullptr;
    gEquipmentManager = nullptr;
}

} // namespace Kite
