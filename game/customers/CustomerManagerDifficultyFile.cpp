// The difficulty file: "Level" elements standing together under a root of any name, nine
// integer attributes each, 0 when absent.
#include "framework/util/StringUtils.h"
#include "game/customers/CustomerDifficultyTable.h"
#include "game/customers/CustomerManager.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

namespace Kite {

namespace {

// The table starts as a default object and is filled by one read per attribute, with no check on
// any value: a level without an "id" is kept under id 0. The caller gets it as a shared pointer
// ready to be listed.
std::shared_ptr<CustomerDifficultyTable> ReadLevel(const tinyxml2::XMLElement* level)
{
    auto table = std::make_shared<CustomerDifficultyTable>();
    table->id = XmlReadInt(level, "id", 0);
    table->heartRate = XmlReadInt(level, "heartRate", 0);
    table->heartStart = XmlReadInt(level, "heartStart", 0);
    table->menu = XmlReadInt(level, "menu", 0);
    table->treatReaction = XmlReadInt(level, "treatReaction", 0);
    table->drinkReaction = XmlReadInt(level, "drinkReaction", 0);
    table->tvReaction = XmlReadInt(level, "tvReaction", 0);
    table->tip = XmlReadInt(level, "tip", 0);
    table->zozuLayers = XmlReadInt(level, "zozuLayers", 0);
    return table;
}

} // namespace

// Tables are appended in the order ReadEntryRun gives them, and what the list already holds stays
// in front. Two levels of the same id both end up in the list.
void CustomerManager::ReadDifficultyDocument(const tinyxml2::XMLDocument& document,
                                             const std::string& fileName, DifficultyList& tables)
{
    for (const tinyxml2::XMLElement* level : ReadEntryRun(document, "Level", fileName))
        tables.push_back(ReadLevel(level));
}

} // namespace Kite
