#pragma once

#include "game/app/ManagerSingleton.h"

#include <string>

namespace Kite {

class CustomerManager;
extern CustomerManager* gCustomerManager;

// The customer templates, the customers in the shop and their arrival schedule.
class CustomerManager : public ManagerSingleton<CustomerManager, &gCustomerManager>
{
public:
    void ClearTemplates();
    // Reads a customers file into the template list.
    bool ReadCustomersFile(const std::string& path, CustomerManager* manager);
    void SortTemplatesById();
    void LoadCustomerAnimations();
    bool LoadDifficulty();
};

} // namespace Kite
