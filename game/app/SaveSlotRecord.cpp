/*
 * Turns a saved game into a tinyxml2 element and back. Write and Read share the flag names and the
 * three table forms at the top, so both directions agree on the file's vocabulary. Simple values
 * become attributes, while flow flags, progress tables, power-ups, equipment and cakes become
 * child elements. Read takes absent values leniently, by a fallback or by leaving the member as it
 * was, and it appends to the lists, so it needs a newly made record. ReadFolderName is open to
 * other code too and filters text that will become part of a path.
 */
#include "game/app/SaveSlotRecord.h"

#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/toolkit/TextUtils.h"
#include "game/toolkit/XmlUtils.h"
#include "platform/log/Log.h"

#include <tinyxml2.h>

namespace Kite {

namespace {

// The index here is the index in FlowFlags. The spellings are the attribute names in the file, so
// correcting one would make saves written earlier lose that flag on reading.
const char* const kFlowFlagNames[8] = {
    "IsFirsTimeAtLocation", "IsItANewGame",       "NeedShopTutorial", "NeedGameTutorial",
    "NeedGameTutorial2",    "IsLocationComplete", "IsGameComplete",   "FunnyReplaingGame"};
// "GameLogicParams" writes its flags in this order of indexes.
constexpr int kFlowFlagWriteOrder[8] = {0, 6, 1, 5, 3, 2, 4, 7};

// One progress table's element: its entry element name and the attributes of key and list.
struct TableForm
{
    const char* table;
    const char* entry;
    const char* key;
    const char* list;
};
constexpr TableForm kFinishedForm = {"FinishedMiniGames", "MiniGame", "historyStep", "done"};
constexpr TableForm kAskedForm = {"AskedMiniGames", "AskedMiniGame", "historyStep", "asked"};
constexpr TableForm kSuperGoalsForm = {"SuperGoals", "SuperGoal", "levelID", "subLevelsID"};

// Goes through FormatString so that the number is stored as plain decimal text.
void SetInt(tinyxml2::XMLElement* element, const char* name, int value)
{
    element->SetAttribute(name, FormatString("%d", value).c_str());
}

// A key whose list is empty gets no entry, so after a save and a load that key is gone from the
// table rather than present with no values.
void WriteTable(tinyxml2::XMLElement* parent, const TableForm& form,
                const SubLevelStoragePtr& table)
{
    // Inserted before the null check: a record without this table still writes the empty element.
    tinyxml2::XMLElement* element = parent->InsertNewChildElement(form.table);
    if (table == nullptr)
        return;
    for (const auto& [key, values] : *table) {
        if (values.empty())
            continue;
        tinyxml2::XMLElement* entry = element->InsertNewChildElement(form.entry);
        SetInt(entry, form.key, key);
        entry->SetAttribute(form.list, JoinIntList(values).c_str());
    }
}

// Adds to the table without clearing it. When two entries carry the same key, the later list
// replaces the earlier one; an entry without the key attribute falls back to key 0.
void ReadTable(const tinyxml2::XMLElement* parent, const TableForm& form, SubLevelStorage& table)
{
    const tinyxml2::XMLElement* element = parent->FirstChildElement(form.table);
    if (element == nullptr)
        return;
    for (const tinyxml2::XMLElement* entry = element->FirstChildElement(form.entry);
         entry != nullptr; entry = entry->NextSiblingElement(form.entry))
        table[XmlReadInt(entry, form.key, 0)] = XmlReadIntList(entry, form.list);
}

// An absent attribute leaves the target's present value alone, while an attribute that is there
// but empty overwrites it with an empty string.
void TakeText(const tinyxml2::XMLElement* element, const char* name, std::string& out)
{
    if (const char* text = element->Attribute(name))
        out = text;
}

} // namespace

std::string ReadFolderName(const tinyxml2::XMLElement* element, const char* attribute)
{
    const char* text = element->Attribute(attribute);
    // Absent and empty text are ordinary cases and return without a log line.
    if (text == nullptr || *text == '\0')
        return {};
    if (!IsPlainName(text)) {
        Platform::DebugOutput(
            FormatString("Save slots: \"%s\" is not a folder name; read as empty\n", attribute));
        return {};
    }
    return text;
}

// The tables exist from the start because Read dereferences them without a check. The pointers are
// shared, so a copied record sees changes made through the original.
SaveSlotRecord::SaveSlotRecord()
    : finishedMiniGames(std::make_shared<SubLevelStorage>()),
      superGoals(std::make_shared<SubLevelStorage>()),
      askedMiniGames(std::make_shared<SubLevelStorage>())
{
}

// Only adds children, so it expects an element that has none yet; a second call on the same
// element would double the tables and lists.
void SaveSlotRecord::Write(tinyxml2::XMLElement* element) const
{
    SetInt(element, "id", slot);
    element->SetAttribute("gameMode", gameMode.c_str());
    SetInt(element, "money", money);
    SetInt(element, "points", points);
    SetInt(element, "curLevel", currentLevel);
    SetInt(element, "curSubLevel", currentSubLevel);
    element->SetAttribute("levelName", levelName.c_str());
    element->SetAttribute("levelHistory", JoinIntList(levelHistory).c_str());
    element->SetAttribute("lastShopScreenLocation", lastShopScreenLocation.c_str());
    element->SetAttribute("lastTamselCloth", lastOutfit.c_str());
    element->SetAttribute("TamselShoes", shoes.c_str());
    SetInt(element, "usingSR", usingSR);
    SetInt(element, "usingST", usingST);
    SetInt(element, "usingLF", usingLF);

    tinyxml2::XMLElement* params = element->InsertNewChildElement("GameLogicParams");
    // The order affects only how the attributes stand in the file: index 0 first, then 6, then 1.
    // Read looks flags up by name and does not depend on it.
    for (const int flag : kFlowFlagWriteOrder)
        params->SetAttribute(kFlowFlagNames[flag], flowFlags[flag] ? "true" : "false");
    WriteTable(element, kFinishedForm, finishedMiniGames);
    WriteTable(element, kAskedForm, askedMiniGames);
    WriteTable(element, kSuperGoalsForm, superGoals);
    for (const std::string& powerUp : powerUps)
        element->InsertNewChildElement("PowerUp")->SetAttribute("value", powerUp.c_str());
    for (const EquipmentPlacement& machine : equipment) {
        tinyxml2::XMLElement* child = element->InsertNewChildElement("Equipment");
        child->SetAttribute("equipmentType", machine.type.c_str());
        SetInt(child, "descriptor", machine.descriptor);
        SetInt(child, "upgradeStep", machine.upgradeStep);
        SetInt(child, "bindPoint", machine.bindPoint);
    }
    // The two id lists of a cake are stored as text in separate attributes and are joined again in
    // Read.
    for (const ZozuDescriptor& cake : cakes) {
        tinyxml2::XMLElement* child = element->InsertNewChildElement("Zozu");
        child->SetAttribute("zozuID", ZozuDescriptor::FormatIdList(cake.elementIds).c_str());
        child->SetAttribute("zozuType", ZozuDescriptor::FormatIdList(cake.elementKinds).c_str());
        SetInt(child, "zozuPosition", cake.position);
    }
}

// Power-ups, equipment and cakes are pushed onto the existing lists, so reading twice into one
// record would repeat them.
void SaveSlotRecord::Read(const tinyxml2::XMLElement* element)
{
    // The fallback is 0, not the member's initial -1: a record that was read without this
    // attribute differs from one that was never read.
    currentLevel = XmlReadInt(element, "curLevel", 0);
    slot = XmlReadInt(element, "id", 0);
    currentSubLevel = XmlReadInt(element, "curSubLevel", 0);
    money = XmlReadInt(element, "money", 0);
    points = XmlReadInt(element, "points", 0);
    lastShopScreenLocation = ReadFolderName(element, "lastShopScreenLocation");
    TakeText(element, "levelName", levelName);
    TakeText(element, "gameMode", gameMode);
    // Without the attribute the outfit stays as it is; with one that is not a plain name it
    // becomes empty.
    if (element->Attribute("lastTamselCloth") != nullptr)
        lastOutfit = ReadFolderName(element, "lastTamselCloth");
    TakeText(element, "TamselShoes", shoes);
    if (element->Attribute("levelHistory") != nullptr)
        levelHistory = XmlReadIntList(element, "levelHistory");
    XmlReadIntIfPresent(element, "usingSR", usingSR);
    XmlReadIntIfPresent(element, "usingST", usingST);
    XmlReadIntIfPresent(element, "usingLF", usingLF);

    // Fills the tables in place, so any copy of this record made earlier would receive the entries
    // as well.
    ReadTable(element, kFinishedForm, *finishedMiniGames);
    ReadTable(element, kAskedForm, *askedMiniGames);
    ReadTable(element, kSuperGoalsForm, *superGoals);
    // A flag that is not in the file keeps its new-game value. One that is there counts as set
    // only for the exact text "true"; "1" or "True" gives false.
    if (const tinyxml2::XMLElement* params = element->FirstChildElement("GameLogicParams"))
        for (int flag = 0; flag < 8; ++flag)
            if (const char* value = params->Attribute(kFlowFlagNames[flag]))
                flowFlags[flag] = std::string(value) == "true";
    for (const tinyxml2::XMLElement* child = element->FirstChildElement("PowerUp");
         child != nullptr; child = child->NextSiblingElement("PowerUp")) {
        const char* value = child->Attribute("value");
        // An element without a value still takes a place in the list, as an empty string. The
        // check also keeps a null pointer from reaching the std::string constructor.
        powerUps.push_back(value != nullptr ? value : "");
    }
    for (const tinyxml2::XMLElement* child = element->FirstChildElement("Equipment");
         child != nullptr; child = child->NextSiblingElement("Equipment")) {
        EquipmentPlacement machine;
        TakeText(child, "equipmentType", machine.type);
        machine.descriptor = XmlReadInt(child, "descriptor", 0);
        machine.upgradeStep = XmlReadInt(child, "upgradeStep", 0);
        machine.bindPoint = XmlReadInt(child, "bindPoint", 0);
        equipment.push_back(machine);
    }
    for (const tinyxml2::XMLElement* child = element->FirstChildElement("Zozu"); child != nullptr;
         child = child->NextSiblingElement("Zozu")) {
        // Attribute returns null when the name is absent; such a list is parsed as empty text, and
        // the cake is still added.
        const char* ids = child->Attribute("zozuID");
        const char* kinds = child->Attribute("zozuType");
        cakes.emplace_back(XmlReadInt(child, "zozuPosition", 0),
                           ZozuDescriptor::ParseIdList(ids != nullptr ? ids : ""),
                           ZozuDescriptor::ParseIdList(kinds != nullptr ? kinds : ""));
    }
}

} // namespace Kite
