#pragma once

#include <map>
#include <string>
#include <vector>

namespace Kite {

// The records of the map's design file, plain values. Coordinates are pixels of the 800 by
// 600 design space; picture fields hold image ids.

// One sub-level icon of a location's zoomed-in view.
struct MapSubLevelDesc
{
    std::string unlockedImage;
    std::string doneImage;
    std::string superGoalImage;
    int x = 0;
    int y = 0;
};

// One mini-game invitation of a location's zoomed-in view: mini-game 0 serving, 1 copying,
// 2 sorting; per position in the player's level list, the mini-game's sub-level.
struct MapMiniGameDesc
{
    std::string image;
    std::string inviteImage;
    int miniGameID = 0;
    int showAfter = 0;
    int x = 0;
    int y = 0;
    std::vector<int> miniGameSubLevels;
};

// The zoomed-in view of one location.
struct MapProgressDesc
{
    std::string miniImage;
    std::string medImage;
    std::string bigImage;
    int dx = 0;
    int dy = 0;
    std::map<int, MapSubLevelDesc> subLevels;
    std::vector<MapMiniGameDesc> miniGames;
    int miniDX = 0;
    int miniDY = 0;
    int medDX = 0;
    int medDY = 0;
};

// The location's picture ("UnlockedLevel") and the frames of its door.
struct MapDoorDesc
{
    int unlockedDX = 0;
    int unlockedDY = 0;
    std::string unlockedImage;
    int doorDX = 0;
    int doorDY = 0;
    std::vector<std::string> doorImages;
};

// One location of the map.
struct MapLevelDesc
{
    int id = -1;
    MapProgressDesc progress;
    MapDoorDesc door;
    // The icon's place on the overview map.
    int x = 0;
    int y = 0;
    // Added to the icon's place: the point the view zooms to.
    int xTarget = 0;
    int yTarget = 0;
    // The lock and the status star, relative to the icon's place.
    int lockX = 0;
    int lockY = 0;
    int statusStarX = 0;
    int statusStarY = 0;
    int miniGameStatusX = 0;
    int miniGameStatusY = 0;
    // The sound alias played when the view zooms into the location.
    std::string sound;
};

} // namespace Kite
