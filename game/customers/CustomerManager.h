#pragma once

#include <string>

namespace Kite {

// The customer templates, the customers in the shop and their arrival schedule.
class CustomerManager
{
public:
    static CustomerManager* Instance();

    CustomerManager();
    ~CustomerManager();
    CustomerManager(const CustomerManager&) = delete;
    CustomerManager& operator=(const CustomerManager&) = delete;

    void ClearTemplates();
    // Reads a customers file into the template list.
    bool ReadCustomersFile(const std::string& path, CustomerManager* manager);
    void SortTemplatesById();
    void LoadCustomerAnimations();
    bool LoadDifficulty();
};

extern CustomerManager* gCustomerManager;

} // namespace Kite
