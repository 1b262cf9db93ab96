// The difficulty file: "Level" elements standing together under a root of any name, nine
// integer attributes each, 0 when absent.
#include "framework/util/StringUtils.h"
#include "game/customers/CustomerDifficultyTable.h"
#include "game/customers/CustomerManager.h"

#include <tinyxml2.h>

namespace Kite {

namespace {

std::shared_ptr<CustomerDifficultyTable> ReadLevel(const tinyxml2::XMLElement* level)
{
    auto table = std::make_shared<CustomerDifficultyTable>();
    table->id = ReadLeadingInt(level->Attribute("id"));
    table->heartRate = ReadLeadingInt(level->Attribute("heartRate"));
    table->heartStart = ReadLeadingInt(level->Attribute("heartStart"));
    table->menu = ReadLeadingInt(level->Attribute("menu"));
    table->treatReaction = ReadLeadingInt(level->Attribute("treatReaction"));
    table->drinkReaction = ReadLeadingInt(level->Attribute("drinkReaction"));
    table->tvReaction = ReadLeadingInt(level->Attribute("tvReaction"));
    table->tip = ReadLeadingInt(level->Attribute("tip"));
    table->zozuLayers = ReadLeadingInt(level->Attribute("zozuLayers"));
    return table;
}

} // namespace

void CustomerManager::ReadDifficultyDocument(const tinyxml2::XMLDocument& document,
                                             const std::string& fileName, DifficultyList& tables)
{
    for (const tinyxml2::XMLElement* level : ReadEntryRun(document, "Level", fileName))
        tables.push_back(ReadLevel(level));
}

} // namespace Kite
