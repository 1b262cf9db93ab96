#include "game/customers/CustomerManager.h"

namespace Kite {

CustomerManager* gCustomerManager = nullptr;

void CustomerManager::ClearTemplates() {}

bool CustomerManager::ReadCustomersFile(const std::string& path, CustomerManager* manager)
{
    (void)path;
    (void)manager;
    return false;
}

void CustomerManager::SortTemplatesById() {}

void CustomerManager::LoadCustomerAnimations() {}

bool CustomerManager::LoadDifficulty()
{
    return false;
}

} // namespace Kite
