/*
 * Compares values read from a save with sets gathered from the level manager, and replaces or
 * drops those that do not fit, with a log line for each. The sets are a snapshot taken by Of, so
 * it must be called after the levels are read. Each record is then corrected in place: money
 * first, then history, level and day, each step relying on the one before, and the outfit last.
 */
#include "game/app/SaveDomain.h"

#include "framework/util/StringUtils.h"
#include "game/app/Level.h"
#include "game/app/LevelManager.h"
#include "game/app/SaveSlotRecord.h"
#include "game/app/SubLevel.h"
#include "game/toolkit/TextUtils.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

#include <algorithm>

namespace Kite {

namespace {

// Logs "<element> "name" is "value", <what>: read as <readAs>".
void ReportChange(const tinyxml2::XMLElement* element, const char* name, const std::string& value,
                  const char* what, const std::string& readAs)
{
    XmlReport(element, FormatString("<%s> \"%s\" is \"%s\", %s: read as %s", element->Name(), name,
                                    value.c_str(), what, readAs.c_str()));
}

// Logs "<element> "name" is "<the attribute's text>": <id> <why>, left out".
void ReportDropped(const tinyxml2::XMLElement* element, const char* name, int id, const char* why)
{
    // The attribute may be missing, and a null must not reach the %s below.
    const char* text = element->Attribute(name);
    XmlReport(element, FormatString("<%s> \"%s\" is \"%s\": %d %s, left out", element->Name(), name,
                                    text != nullptr ? text : "", id, why));
}

// `value` held within 0 and the most money the game shows.
void KeepAmount(const tinyxml2::XMLElement* element, const char* name, int& value)
{
    // For example, -50 becomes 0 and 2000000000 becomes 999999999; a value already in range is not
    // logged.
    const int held = std::clamp(value, 0, SaveDomain::kMostMoney);
    if (held != value)
        ReportChange(element, name, std::to_string(value), "out of range", std::to_string(held));
    value = held;
}

} // namespace

SaveDomain SaveDomain::Of(const LevelManager* levels)
{
    SaveDomain domain;
    // The empty domain returned here is a signal: BringIntoDomain then checks only the money.
    if (levels == nullptr || levels->mCareerLevels.empty())
        return domain;
    domain.outfits = {kCasualOutfit, kWeddingOutfit};
    for (const std::shared_ptr<Level>& level : levels->mCareerLevels) {
        if (level == nullptr)
            continue;
        // Days of all layers are merged into one sorted set, so its first element is the lowest
        // day number.
        std::set<int> days;
        for (const auto& [layer, list] : level->layers)
            for (const std::shared_ptr<SubLevel>& day : list)
                if (day != nullptr)
                    days.insert(day->number);
        // Appended in career order, because the first entry serves as the fallback level.
        domain.careerDays.emplace_back(level->id, std::move(days));
        domain.outfits.insert(level->name);
    }
    for (const std::shared_ptr<Level>& pack : levels->mPackLevels)
        if (pack != nullptr)
            domain.outfits.insert(pack->fullInformation);
    return domain;
}

// Null means the id is no career level, which differs from a known level with an empty set of
// days.
const std::set<int>* SaveDomain::DaysOf(int levelId) const
{
    const auto found =
        std::find_if(careerDays.begin(), careerDays.end(),
                     [levelId](const auto& entry) { return entry.first == levelId; });
    return found != careerDays.end() ? &found->second : nullptr;
}

// Order and repeats are kept, and the fixed range makes this work even on an empty domain.
void SaveDomain::KeepTrophies(const tinyxml2::XMLElement* element, const char* name,
                              std::vector<int>& list) const
{
    std::vector<int> kept;
    for (const int id : list) {
        if (id >= kFirstTrophy && id <= kLastTrophy)
            kept.push_back(id);
        else
            ReportDropped(element, name, id, "is no trophy");
    }
    list = std::move(kept);
}

void SaveDomain::BringIntoDomain(const tinyxml2::XMLElement* element, SaveSlotRecord& record) const
{
    KeepAmount(element, "money", record.money);
    if (careerDays.empty())
        return;
    BringLevelsIntoDomain(element, record);
    // An empty outfit is valid and is left alone. This check runs for every game mode, unlike the
    // level checks.
    if (!record.lastOutfit.empty() && outfits.count(record.lastOutfit) == 0) {
        ReportChange(element, "lastTamselCloth", record.lastOutfit, "no outfit of the closet",
                     "none (the location's own)");
        record.lastOutfit.clear();
    }
}

void SaveDomain::BringLevelsIntoDomain(const tinyxml2::XMLElement* element,
                                       SaveSlotRecord& record) const
{
    const int mode = LevelManager::ParseModeName(record.gameMode);
    // Only a career game (an unknown mode resumes as one) plays the career levels.
    if (mode != kGameModeCareer && mode != kGameModeNull)
        return;
    std::vector<int> history;
    for (const int id : record.levelHistory) {
        // Looks only among the ids kept so far. With career levels 1 and 2, the history 1, 2, 1, 9
        // becomes 1, 2: the second 1 is reported as a repeat and 9 as no career level.
        const bool twice = std::find(history.begin(), history.end(), id) != history.end();
        if (DaysOf(id) != nullptr && !twice) {
            history.push_back(id);
            continue;
        }
        ReportDropped(element, "levelHistory", id, twice ? "is in it twice" : "is no career level");
    }
    record.levelHistory = std::move(history);
    // A game that is over, or a new game not yet at a location, is at level -1.
    if (record.currentLevel == -1)
        return;
    if (DaysOf(record.currentLevel) == nullptr) {
        // Uses the history just filtered, so the last level in it is a known one; failing that,
        // the career's first level is taken. The list of levels cannot be empty here, as the
        // caller has tested it.
        const int level =
            record.levelHistory.empty() ? careerDays.front().first : record.levelHistory.back();
        ReportChange(element, "curLevel", std::to_string(record.currentLevel), "no career level",
                     std::to_string(level));
        record.currentLevel = level;
    }
    // Cannot be null: the level was either known or has just been replaced by a known one.
    const std::set<int>& days = *DaysOf(record.currentLevel);
    // A level without days leaves the number as read. With days 1 to 5, a saved 8 becomes 1, and
    // after a change of level a saved 3 is kept if the new level has a day 3.
    if (!days.empty() && days.count(record.currentSubLevel) == 0) {
        ReportChange(element, "curSubLevel", std::to_string(record.currentSubLevel),
                     FormatString("no day of level %d", record.currentLevel).c_str(),
                     std::to_string(*days.begin()));
        record.currentSubLevel = *days.begin();
    }
}

} // namespace Kite
