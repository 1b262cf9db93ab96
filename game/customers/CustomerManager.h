#pragma once

#include "game/app/ManagerSingleton.h"

#include <string>

namespace tinyxml2 {
class XMLDocument;
} // namespace tinyxml2

namespace Kite {

struct CustomerAnimationSet;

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

    // Reads the animation description file at `path` and appends its pictures to `set`; the
    // last "Customer" element's guid becomes the set's. A file that cannot be read or parsed
    // leaves the set as it was. Needs no manager: every subsystem reads these files.
    static void LoadAnimationFile(const char* path, CustomerAnimationSet& set);
    // The same from a parsed document: every "Customer" child of the root, whatever the
    // root's name.
    static void ReadAnimationDocument(const tinyxml2::XMLDocument& document,
                                      CustomerAnimationSet& set);
};

} // namespace Kite
