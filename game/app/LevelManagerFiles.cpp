// Reading the index of levels and the level files.
#include "game/app/LevelManager.h"

#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/app/GameSoundManager.h"
#include "game/app/Level.h"
#include "game/app/LevelTemplate.h"
#include "game/app/SubLevel.h"
#include "game/toolkit/XmlUtils.h"
#include "platform/log/Log.h"

#include <cstring>
#include <tinyxml2.h>

namespace Kite {

const char* const kLevelsDefinitionFile = "Resources/Levels/Levels_definition.xml";

namespace {

// A focus-test career plays the days up to this number of each layer.
constexpr int kFocusTestLastSubLevel = 6;

// The template of an index entry; null (logged) when "id", "name", "path" or "musicID" is
// missing or the path leaves the data folder.
std::shared_ptr<LevelTemplate> ReadTemplate(const tinyxml2::XMLElement* entry)
{
    // The attribute check runs first, so the strings built below never start from a null
    // attribute, which std::string does not accept.
    if (!XmlHasAttributes(entry, {"id", "name", "path", "musicID"}, "is skipped") ||
        !XmlMayReadPath(entry, "path"))
        return nullptr;
    auto levelTemplate =
        std::make_shared<LevelTemplate>(XmlReadInt(entry, "id", 0), entry->Attribute("name"),
                                        entry->Attribute("path"), entry->Attribute("musicID"));
    XmlGetString(entry, "fullInformation", &levelTemplate->fullInformation);
    return levelTemplate;
}

} // namespace

bool IsDataPath(const std::string& path, const char* what)
{
    if (StaysInDataRoot(path))
        return true;
    Platform::DebugOutput(
        FormatString("%s %s leaves the data root and is not read\n", what, path.c_str()));
    return false;
}

bool LevelManager::LoadLevelsDefinition()
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, kLevelsDefinitionFile))
        return false;
    return ReadLevelsDefinition(document);
}

// Sorts the index entries into template lists, then loads the level files they name. The pack
// templates must have been read by then, since LoadExpPackLevels walks the list that
// ReadExpansionPackFiles fills.
bool LevelManager::ReadLevelsDefinition(const tinyxml2::XMLDocument& document)
{
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (root == nullptr)
        return false;
    // The lists are held by reference, so the push_back below fills the members themselves.
    const struct
    {
        const char* element;
        LevelTemplateList& list;
    } kinds[] = {{"Level", mCareerTemplates},
                 {"MiniGame", mMiniGameTemplates},
                 {"Tutorial", mTutorialTemplates}};
    for (const auto& kind : kinds) {
        for (const tinyxml2::XMLElement* entry = root->FirstChildElement(kind.element); entry;
             entry = entry->NextSiblingElement(kind.element)) {
            if (auto levelTemplate = ReadTemplate(entry))
                kind.list.push_back(std::move(levelTemplate));
        }
    }
    LoadExpPackLevels();
    // Every list loads, whatever another one met: a bad level file costs its own level only.
    const bool career = LoadCareerLevels();
    const bool miniGames = LoadMiniGameLevels();
    const bool tutorials = LoadTutorialLevels();
    // The answers are stored first because && stops at the first false: joining the calls
    // themselves would leave mini-games and tutorials unloaded after one bad career level. The
    // packs' answer does not count here.
    return career && miniGames && tutorials;
}

bool LevelManager::LoadCareerLevels()
{
    return LoadLevelList(mCareerTemplates, mCareerLevels, kGameModeCareer);
}

bool LevelManager::LoadMiniGameLevels()
{
    return LoadLevelList(mMiniGameTemplates, mMiniGameLevels, kGameModeMiniGame);
}

bool LevelManager::LoadTutorialLevels()
{
    return LoadLevelList(mTutorialTemplates, mTutorialLevels, kGameModeTutorial);
}

bool LevelManager::LoadExpPackLevels()
{
    return LoadLevelList(mPackTemplates, mPackLevels, kGameModeExpPack);
}

// A level file that does not load is named in the log and left out; the levels after it load
// all the same, and the answer says that one was missing.
bool LevelManager::LoadLevelList(const LevelTemplateList& templates, LevelList& levels, int mode)
{
    // Only the clearing uses `levels`; ReadLevelFile appends through GetLevelList(mode), so the
    // caller must pass the list that belongs to the mode. Clearing first keeps a repeated load
    // from doubling the levels.
    levels.clear();
    bool all = true;
    for (const auto& levelTemplate : templates) {
        if (LoadLevelFile(levelTemplate.get(), mode))
            continue;
        all = false;
        if (levelTemplate != nullptr)
            Platform::DebugOutput(FormatString(
                "The level \"%s\" (id %d) is left out: its file %s did not load\n",
                levelTemplate->name.c_str(), levelTemplate->id, levelTemplate->path.c_str()));
    }
    return all;
}

bool LevelManager::LoadLevelFile(const LevelTemplate* levelTemplate, int mode)
{
    // The null test must come first, as the path test reads the template. A refused path ends the
    // load before the file is opened.
    if (levelTemplate == nullptr || !IsDataPath(levelTemplate->path, "The level file"))
        return false;
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, levelTemplate->path))
        return false;
    return ReadLevelFile(document, *levelTemplate, mode);
}

bool LevelManager::ReadLevelFile(const tinyxml2::XMLDocument& document,
                                 const LevelTemplate& levelTemplate, int mode)
{
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (root == nullptr)
        return false;
    // Identity and texts come from the template; the level file itself supplies only moneyResource
    // and the layers with their days.
    auto level = std::make_shared<Level>(levelTemplate.id);
    level->name = levelTemplate.name;
    level->musicID = levelTemplate.musicID;
    level->texts = levelTemplate.texts;
    level->fullName = levelTemplate.fullName;
    level->fullInformation = levelTemplate.fullInformation;
    level->customers = levelTemplate.customers;
    XmlGetString(root, "moneyResource", &level->moneyResource);

    // The limit touches career levels alone. In a focus test day 6 is still read, while day 7 is
    // passed over before its file is opened; other modes keep their later days.
    const bool focusTest = mFocusTest && mode == kGameModeCareer;
    for (const tinyxml2::XMLElement* layer = root->FirstChildElement("Layer"); layer;
         layer = layer->NextSiblingElement("Layer")) {
        if (!XmlHasAttributes(layer, {"id"}, "is skipped with its days"))
            continue;
        const int layerNumber = XmlReadInt(layer, "id", 0);
        for (const tinyxml2::XMLElement* entry = layer->FirstChildElement("SubLevel"); entry;
             entry = entry->NextSiblingElement("SubLevel")) {
            if (!XmlHasAttributes(entry, {"id", "path"}, "is skipped"))
                continue;
            const int number = XmlReadInt(entry, "id", 0);
            const char* path = entry->Attribute("path");
            if (focusTest && number > kFocusTestLastSubLevel)
                continue;
            if (!XmlMayReadPath(entry, "path"))
                continue;
            // A day that yields no object is left out while the level stays, so a level can hold
            // fewer days than its file lists and still count as loaded. The number is set before
            // the move, which empties `day`.
            if (std::unique_ptr<SubLevel> day = ReadSubLevelFile(path)) {
                day->number = number;
                level->AddSubLevel(layerNumber, std::move(day));
            }
        }
    }

    // The level joins its list only here, once its days are in. A standalone mini-game, or a mode
    // without a list, adds nothing and still returns true.
    if (LevelList* levels = GetLevelList(mode); levels && mode != kGameModeStandaloneMiniGame)
        levels->push_back(level);
    // Reached only when the level file could be read, so a pack whose level fails to load does not
    // bring in its music.
    if (mode == kGameModeExpPack && !levelTemplate.audio.empty())
        GameSoundManager::Instance()->LoadMusicXml(levelTemplate.audio);
    return true;
}

} // namespace Kite
