// The "Player" element of the save-slots file and the dress closet's element.
#include "framework/util/StringUtils.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/SaveDomain.h"
#include "game/app/WeddingCakeLimit.h"
#include "game/toolkit/TextUtils.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

namespace Kite {

namespace {

// Both read helpers compare with these two spellings exactly, so a change here has to be made
// there as well.
const char* BoolText(bool value)
{
    return value ? "true" : "false";
}

// Absent or anything but "true" reads false.
void ReadTrueOnly(const tinyxml2::XMLElement* element, const char* name, bool& flag)
{
    // Attribute gives null for a missing name, which must be tested before the string is built.
    // The comparison is exact: "True" and "1" read false.
    const char* text = element->Attribute(name);
    flag = text != nullptr && std::string(text) == "true";
}

// Absent or anything but "false" reads true.
void ReadFalseOnly(const tinyxml2::XMLElement* element, const char* name, bool& flag)
{
    // The mirror image of ReadTrueOnly: "False", "0" and an empty text all leave the flag true,
    // and so does a missing attribute.
    const char* text = element->Attribute(name);
    flag = text == nullptr || std::string(text) != "false";
}

// A missing attribute leaves the list as it was instead of emptying it.
void ReadIntList(const tinyxml2::XMLElement* element, const char* name, std::vector<int>& list)
{
    if (element->Attribute(name) != nullptr)
        list = XmlReadIntList(element, name);
}

} // namespace

// Writes everything of the profile except the closet, which SaveCloset puts in an element of its
// own. Load finds children by tag, so the order of the different tags is free, but the order
// within one tag is the order of the list.
void Player::Save(tinyxml2::XMLElement* element) const
{
    // The element copies the text it is given, so the temporary strings of the lines below may die
    // at the end of their statements.
    element->SetAttribute("name", name.c_str());
    element->SetAttribute("trophies", JoinIntList(trophies).c_str());
    element->SetAttribute("customerTutorials", JoinIntList(customerTutorials).c_str());
    element->SetAttribute("visitedAreas", JoinIntList(visitedAreas).c_str());
    // Attribute names belong to the file format and do not all match the fields. Load must ask for
    // the same spelling, or the value counts as missing and falls back to its default.
    element->SetAttribute("nonShowedTrophies", JoinIntList(nonShownTrophies).c_str());
    element->SetAttribute("serveORameFirstTime", BoolText(roruzEVedaFirstTime));
    element->SetAttribute("vuzevOdadoFirstTime", BoolText(vuzevOdadoFirstTime));
    element->SetAttribute("copyZozuFirstTime", BoolText(copyZozuFirstTime));
    element->SetAttribute("trophyRoomFirstTime", BoolText(trophyRoomFirstTime));
    element->SetAttribute("closetFirstTime", BoolText(closetFirstTime));
    element->SetAttribute("eCardFirstTime", BoolText(eCardFirstTime));
    element->SetAttribute("wedingZozuFirstTime", BoolText(weddingZozuFirstTime));
    element->SetAttribute("firstBreakTime", BoolText(firstBreakTime));
    element->SetAttribute("firstShugarRush", BoolText(firstSugarRush));
    element->SetAttribute("firstLightningFeat", BoolText(firstLightningFeet));

    if (!weddingCakes.empty()) {
        tinyxml2::XMLElement* cakesElement = element->InsertNewChildElement("WeddingZozu");
        // Null entries are left out, so a list of nothing but nulls still writes an empty element.
        for (const ZozuElementsPtr& cake : weddingCakes)
            if (cake != nullptr)
                WriteZozuDescription(cakesElement, *cake);
    }
    for (const std::string& key : comics)
        element->InsertNewChildElement("Comics")->SetAttribute("key", key.c_str());
    // The element's presence is the flag itself: no separate attribute says that there is an
    // autosave, and Load sets hasAutoSave on finding it.
    if (hasAutoSave)
        autoSave.Write(element->InsertNewChildElement("AutoSaveSlot"));
    // Both lists share one tag, career slots first. Load sorts them apart again by the game mode
    // of each record.
    for (const std::vector<SaveSlotRecord>* list : {&careerSlots, &packSlots})
        for (const SaveSlotRecord& record : *list)
            record.Write(element->InsertNewChildElement("SaveSlot"));

    element->SetAttribute("zuraVUzarWon", BoolText(roruzEVedaWon));
    element->SetAttribute("vuzevOdadoWon", BoolText(vuzevOdadoWon));
    element->SetAttribute("copyZozuWon", BoolText(copyZozuWon));
}

// Nothing is cleared first, so this expects a newly made Player: lists without an attribute,
// earlier slots, comics and a set hasAutoSave would otherwise live on beside what is read.
void Player::Load(const tinyxml2::XMLElement* element, const SaveDomain& domain)
{
    // A string cannot be built from null, so a missing name becomes an empty one.
    const char* playerName = element->Attribute("name");
    name = playerName != nullptr ? playerName : "";
    ReadIntList(element, "trophies", trophies);
    ReadIntList(element, "customerTutorials", customerTutorials);
    ReadIntList(element, "visitedAreas", visitedAreas);
    ReadIntList(element, "nonShowedTrophies", nonShownTrophies);
    // The filter works on the lists just read, so it must follow them. From 3 and 30 it keeps 3
    // and logs 30, as trophies end at 29; the attribute name is passed for that log line.
    domain.KeepTrophies(element, "trophies", trophies);
    domain.KeepTrophies(element, "nonShowedTrophies", nonShownTrophies);
    ReadTrueOnly(element, "serveORameFirstTime", roruzEVedaFirstTime);
    ReadTrueOnly(element, "vuzevOdadoFirstTime", vuzevOdadoFirstTime);
    ReadTrueOnly(element, "copyZozuFirstTime", copyZozuFirstTime);
    // These four count as true when the save lacks them, unlike the flags around them. Changing
    // the helper would change what a save without the attribute means.
    ReadFalseOnly(element, "trophyRoomFirstTime", trophyRoomFirstTime);
    ReadFalseOnly(element, "closetFirstTime", closetFirstTime);
    ReadFalseOnly(element, "eCardFirstTime", eCardFirstTime);
    ReadFalseOnly(element, "wedingZozuFirstTime", weddingZozuFirstTime);
    ReadTrueOnly(element, "firstBreakTime", firstBreakTime);
    ReadTrueOnly(element, "firstShugarRush", firstSugarRush);
    ReadTrueOnly(element, "firstLightningFeat", firstLightningFeet);
    ReadTrueOnly(element, "zuraVUzarWon", roruzEVedaWon);
    ReadTrueOnly(element, "vuzevOdadoWon", vuzevOdadoWon);
    ReadTrueOnly(element, "copyZozuWon", copyZozuWon);

    if (const tinyxml2::XMLElement* cakesElement = element->FirstChildElement("WeddingZozu")) {
        // A profile holds five designs at most: an edited save with more keeps the first five.
        weddingCakes = ReadZozuDescriptions(cakesElement);
        // The test is needed because resize also grows: without it, two designs would be padded
        // with blank entries up to the limit. With seven read, the last two are dropped.
        if (weddingCakes.size() > static_cast<size_t>(kMaxWeddingCakes))
            weddingCakes.resize(kMaxWeddingCakes);
    }
    for (const tinyxml2::XMLElement* comic = element->FirstChildElement("Comics"); comic != nullptr;
         comic = comic->NextSiblingElement("Comics"))
        if (const char* key = comic->Attribute("key"))
            AddComic(key);
    // Only the first such element counts. The domain check comes after Read because it corrects
    // the values Read has put in the record.
    if (const tinyxml2::XMLElement* saved = element->FirstChildElement("AutoSaveSlot")) {
        hasAutoSave = true;
        autoSave.Read(saved);
        domain.BringIntoDomain(saved, autoSave);
    }
    // Each slot gets a fresh record, so a value missing from one cannot be carried over from the
    // slot before it, and it is checked before it goes into a list.
    for (const tinyxml2::XMLElement* saved = element->FirstChildElement("SaveSlot");
         saved != nullptr; saved = saved->NextSiblingElement("SaveSlot")) {
        SaveSlotRecord record;
        record.Read(saved);
        domain.BringIntoDomain(saved, record);
        // Every mode other than the expansion pack, an unknown name included, goes to the career
        // slots.
        StoreRecord(record, LevelManager::ParseModeName(record.gameMode) == kGameModeExpPack
                                ? packSlots
                                : careerSlots);
    }
}

void Player::SaveCloset(tinyxml2::XMLElement* parent) const
{
    tinyxml2::XMLElement* element = parent->InsertNewChildElement("DressCloset");
    element->SetAttribute("ClosetSize",
                          FormatString("%d", static_cast<int>(closet.size())).c_str());
    for (const std::vector<std::string>& box : closet) {
        // An empty box is written too: LoadCloset numbers boxes by their position, and leaving one
        // out would move the dresses of all later boxes down by one.
        tinyxml2::XMLElement* boxElement = element->InsertNewChildElement("DressClosetBox");
        for (const std::string& dress : box)
            boxElement->InsertNewChildElement("Dress")->SetAttribute("Name", dress.c_str());
    }
}

void Player::LoadCloset(const tinyxml2::XMLElement* parent)
{
    const tinyxml2::XMLElement* element = parent->FirstChildElement("DressCloset");
    if (element == nullptr)
        return;
    // The stated size limits what is read. With size 2 and three box elements the third is
    // ignored; with size 0 or less, or no size, no box is read.
    const int size = XmlReadInt(element, "ClosetSize", 0);
    // The boxes are made before any dress is added, since dresses are added by box number. Boxes
    // without an element get no dresses.
    if (size > 0)
        closet.resize(size);
    int box = 0;
    for (const tinyxml2::XMLElement* boxElement = element->FirstChildElement("DressClosetBox");
         boxElement != nullptr && box < size;
         boxElement = boxElement->NextSiblingElement("DressClosetBox"), ++box)
        for (const tinyxml2::XMLElement* dress = boxElement->FirstChildElement("Dress");
             dress != nullptr; dress = dress->NextSiblingElement("Dress"))
            if (const char* dressName = dress->Attribute("Name"))
                AddDress(box, dressName);
}

} // namespace Kite
