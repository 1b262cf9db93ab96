// Finding, reading and looking up the expansion packs.
#include "game/app/LevelManager.h"

#include "framework/formats/PakInterface.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/app/ExpPackAddressBook.h"
#include "game/app/ExpPackTool.h"
#include "game/app/Level.h"
#include "game/app/LevelTemplate.h"
#include "game/toolkit/XmlUtils.h"
#include "platform/log/Log.h"

#include <tinyxml2.h>

namespace Kite {

namespace {

constexpr int kLastPackNumber = 100;

// The lookups return const references, so their empty answers need objects that outlive the call;
// a temporary would leave the caller with a dangling reference.
const std::string kNoText;
const std::shared_ptr<Level> kNoLevel;

// An optional path of a pack file: absent, or leaving the data root, it reads as empty.
void ReadPackPath(const tinyxml2::XMLElement* element, const char* name, std::string* out)
{
    // `out` changes only when the path is accepted. The element may be null, as a pack can lack
    // its Progress or Comics element.
    std::string path;
    if (element && XmlGetString(element, name, &path) &&
        IsDataPath(path, FormatString("The pack's \"%s\"", name).c_str()))
        *out = path;
}

} // namespace

// Numbers 1 to 100 are each tried, so gaps do no harm: with packs 1 and 3 present, both are read.
// A file is opened and closed here only to learn that it exists.
void LevelManager::LoadExpansionPacks()
{
    std::vector<std::string> paths;
    for (int number = 1; number <= kLastPackNumber; ++number) {
        std::string path = FormatString("%sLevel_pack%d.xml", "ExpansionPack\\", number);
        if (PakFile* file = PakOpen(path.c_str(), "r")) {
            PakClose(file);
            paths.push_back(std::move(path));
        }
    }
    ReadExpansionPackFiles(paths);
}

bool LevelManager::ReadExpansionPackFiles(const std::vector<std::string>& paths)
{
    mPackTemplates.clear();
    // Turns false only for a document that does not load; one that ReadExpansionPackFile turns
    // down is left out without changing it.
    bool result = true;
    for (const std::string& path : paths) {
        tinyxml2::XMLDocument document;
        if (!XmlLoadDocument(&document, path)) {
            result = false;
            continue;
        }
        ReadExpansionPackFile(document, path);
    }
    return result;
}

// Only the first Level element is read. The checks that can refuse a pack come before the tables
// are touched, so a refused one leaves no entry behind.
bool LevelManager::ReadExpansionPackFile(const tinyxml2::XMLDocument& document,
                                         const std::string& path)
{
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    const tinyxml2::XMLElement* level = root ? root->FirstChildElement("Level") : nullptr;
    if (level == nullptr)
        return false;
    const char* id = level->Attribute("id");
    const char* name = level->Attribute("name");
    const char* levelPath = level->Attribute("path");
    if (!id || !name || !levelPath)
        return false;
    // The name becomes a table key, a screen name and a file name.
    if (!IsPlainName(name)) {
        Platform::DebugOutput(
            FormatString("The pack name \"%s\" in %s is not a plain name; the pack is skipped\n",
                         name, path.c_str()));
        return false;
    }
    if (!IsDataPath(levelPath, "The pack's level file"))
        return false;

    // Unlike in the index, musicID is optional here, and a missing one becomes an empty string.
    const char* musicID = level->Attribute("musicID");
    auto levelTemplate = std::make_shared<LevelTemplate>(XmlReadInt(level, "id", 0), name,
                                                         levelPath, musicID ? musicID : "");
    XmlGetString(level, "fullName", &levelTemplate->fullName);
    XmlGetString(level, "fullInformation", &levelTemplate->fullInformation);
    ReadPackPath(level, "customers", &levelTemplate->customers);
    ReadPackPath(level, "texts", &levelTemplate->texts);
    ReadPackPath(level, "audio", &levelTemplate->audio);

    const tinyxml2::XMLElement* progress = root->FirstChildElement("Progress");
    ReadPackPath(progress, "design", &levelTemplate->design);
    ReadPackPath(progress, "images", &levelTemplate->images);
    const tinyxml2::XMLElement* comics = root->FirstChildElement("Comics");
    ReadPackPath(comics, "intro", &levelTemplate->intro);
    ReadPackPath(comics, "outro", &levelTemplate->outro);

    // Both tables are keyed by the name and must be filled before the move below, which leaves
    // levelTemplate null. The tool gets the path of the pack's own file, not of its level file.
    mPackAddressBook->Add(levelTemplate->name, levelTemplate->images, levelTemplate->design,
                          levelTemplate->intro, levelTemplate->outro);
    mPackTool->Set(levelTemplate->name, path);
    mPackTemplates.push_back(std::move(levelTemplate));
    return true;
}

// The index counts loaded levels, not templates: of three packs whose second level file failed,
// index 1 is the third pack.
const std::string& LevelManager::GetExpPackTitle(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= mPackLevels.size())
        return kNoText;
    const Level& level = *mPackLevels[index];
    return level.fullName.empty() ? level.fullInformation : level.fullName;
}

// Answers with fullInformation, not with name or fullName; an unknown id gives kNoText.
const std::string& LevelManager::GetExpPackNameById(int id) const
{
    const std::shared_ptr<Level>& level = FindExpPack(id);
    return level ? level->fullInformation : kNoText;
}

// The first level wins when ids repeat. The reference points into mPackLevels, so it must not be
// kept across a reload, which clears that list.
const std::shared_ptr<Level>& LevelManager::FindExpPack(int id) const
{
    for (const auto& level : mPackLevels)
        if (level->GetId() == id)
            return level;
    return kNoLevel;
}

// Full names are tried on the whole list before fullInformation: if a title is pack 1's
// information and pack 2's full name, pack 2 is found.
int LevelManager::FindExpPackByTitle(const std::string& title, std::shared_ptr<Level>& out) const
{
    for (const auto& level : mPackLevels) {
        out = level;
        if (level->fullName == title)
            return level->GetId();
    }
    return FindExpPackByInformation(title, out);
}

int LevelManager::FindExpPackByInformation(const std::string& title,
                                           std::shared_ptr<Level>& out) const
{
    for (const auto& level : mPackLevels) {
        out = level;
        if (level->fullInformation == title)
            return level->GetId();
    }
    // Callers tell a match by the returned id, not by `out`, which is set at each step of the
    // walk.
    return -1;
}

std::vector<std::string> LevelManager::GetExpPackScreenNames() const
{
    return mPackTool->GetKeys();
}

} // namespace Kite
