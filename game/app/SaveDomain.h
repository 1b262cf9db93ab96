#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace Kite {

class LevelManager;
struct SaveSlotRecord;

// The values a profile read from a save may hold in the game as it is installed: the career
// levels and their days, the trophies the game awards, the outfits the closet can show, and
// money the game can show and add to. A hand-edited or damaged save whose values lie
// outside is brought inside, value by value, each change said once in the log with the save's
// line, so that the player goes on from a place that exists.
struct SaveDomain
{
    // Money from 0 to this: a negative amount shows as no text, and a total near the int range
    // would overflow when a day's takings are added to it.
    static constexpr int kMostMoney = 999999999;
    // The trophies the game awards are numbered from 1 to 29.
    static constexpr int kFirstTrophy = 1;
    static constexpr int kLastTrophy = 29;
    // The closet's outfits besides the locations' own.
    static constexpr const char* kCasualOutfit = "Casual";
    static constexpr const char* kWeddingOutfit = "Wedding";

    // The career levels, the packs and their outfits as the level manager holds them; before
    // it has read its levels, no levels and no outfits are known.
    static SaveDomain Of(const LevelManager* levels);

    // By career level id, in the order of the career, the numbers of its days in any layer.
    // Empty: the levels are not known, and a record's levels, days and outfit are kept as
    // read.
    std::vector<std::pair<int, std::set<int>>> careerDays;
    std::set<std::string> outfits;

    // Drops the ids of `list` (the attribute `name` of `element`) that are no trophy.
    void KeepTrophies(const tinyxml2::XMLElement* element, const char* name,
                      std::vector<int>& list) const;
    // Brings the values of a record read from `element` into the domain.
    void BringIntoDomain(const tinyxml2::XMLElement* element, SaveSlotRecord& record) const;

private:
    const std::set<int>* DaysOf(int levelId) const;
    void BringLevelsIntoDomain(const tinyxml2::XMLElement* element, SaveSlotRecord& record) const;
};

} // namespace Kite
