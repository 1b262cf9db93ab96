// The files of the equipment templates: the templates file with the special treat table, and
// the special templates files that add machine models while one level is current.
#include "framework/util/StringUtils.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/shopfloor/EqTemplate.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/toolkit/TextUtils.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>

namespace Kite {

namespace {

// Level ids from this one on belong to the expansion packs, whose special treats are those of
// level 0.
constexpr int kFirstPackLevelId = 2000;

// Each picture a special step names is a file of the data, registered under its own path so
// that the machine builder finds it by id.
void LoadSpecialImages(const EqTemplate& special)
{
    ImageManager* images = ImageManager::Instance();
    for (const auto& upgrade : special.upgrades)
        for (const std::string& piece : SplitCommaList(upgrade->image))
            images->LoadImage(piece, piece, false);
}

} // namespace

bool EquipmentManager::LoadTemplates()
{
    ClearAllowedTreats();
    ImageManager::Instance()->LoadImageList(kWidgetImageList, false);
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, kTemplatesFile))
        return false;
    ReadTemplates(document);
    return true;
}

void EquipmentManager::ReadTemplates(const tinyxml2::XMLDocument& document)
{
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (root == nullptr)
        return;
    for (const tinyxml2::XMLElement* child = root->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (std::shared_ptr<EqTemplate> read = ReadTemplate(child))
            templates.push_back(read);
        else
            ReadSpecialTreats(child);
    }
}

bool EquipmentManager::ReadSpecialTreats(const tinyxml2::XMLElement* element)
{
    if (element == nullptr || std::strcmp(element->Name(), "Special") != 0)
        return false;
    std::map<int, int> byLevel;
    for (const tinyxml2::XMLElement* level = element->FirstChildElement("Level"); level != nullptr;
         level = level->NextSiblingElement("Level"))
        byLevel[XmlReadInt(level, "id", 0)] = XmlReadInt(level, "treatid", 0);
    specialTreats[XmlReadInt(element, "id", 0)] = std::move(byLevel);
    return true;
}

bool EquipmentManager::LoadSpecialEquipmentTemplates()
{
    const std::string base = kSpecialTemplatesBase;
    bool allRead = LoadSpecialTemplateFile(base + ".xml", true);
    for (int number = 1; number <= kNumberedSpecialFiles; ++number)
        allRead = LoadSpecialTemplateFile(FormatString("%s%d.xml", base.c_str(), number), false) &&
                  allRead;
    return allRead;
}

bool EquipmentManager::LoadSpecialTemplateFile(const std::string& path, bool removeSpecials)
{
    tinyxml2::XMLDocument document;
    // Most of the numbered files do not exist; one that is there and does not read is named
    // by the loader, with its line.
    if (!XmlLoadDocument(&document, path))
        return false;
    if (removeSpecials)
        std::erase_if(templates, [](const auto& listed) { return listed->special; });
    ReadSpecialTemplates(document, LevelManager::Instance()->GetCurrentLevelId());
    return true;
}

void EquipmentManager::ReadSpecialTemplates(const tinyxml2::XMLDocument& document, int levelId)
{
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (root == nullptr)
        return;
    for (const tinyxml2::XMLElement* level = root->FirstChildElement("Level"); level != nullptr;
         level = level->NextSiblingElement("Level")) {
        if (XmlReadInt(level, "id", 0) != levelId)
            continue;
        for (const tinyxml2::XMLElement* child = level->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            std::shared_ptr<EqTemplate> special = ReadTemplate(child);
            if (special == nullptr)
                continue;
            special->special = true;
            templates.push_back(special);
            LoadSpecialImages(*special);
        }
    }
}

int EquipmentManager::GetSpecialTreatId(int treatId, int levelId) const
{
    if (levelId >= kFirstPackLevelId)
        levelId = 0;
    const auto special = specialTreats.find(treatId);
    if (special == specialTreats.end())
        return treatId;
    const auto mapped = special->second.find(levelId);
    return mapped != special->second.end() ? mapped->second : treatId;
}

} // namespace Kite
