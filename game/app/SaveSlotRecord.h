#pragma once

#include "game/app/EquipmentPlacement.h"
#include "game/app/SubLevelStorage.h"
#include "game/app/ZozuDescriptor.h"

#include <array>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace Kite {

// The eight screen-flow flags a game keeps, by index: 0 IsFirsTimeAtLocation, 1 IsItANewGame,
// 2 NeedShopTutorial, 3 NeedGameTutorial, 4 NeedGameTutorial2, 5 IsLocationComplete,
// 6 IsGameComplete, 7 FunnyReplaingGame.
using FlowFlags = std::array<bool, 8>;
constexpr FlowFlags kNewGameFlowFlags = {true, true, true, true, false, false, false, false};
constexpr int kFlowFlagIsItANewGame = 1;
constexpr int kFlowFlagIsLocationComplete = 5;
constexpr int kFlowFlagIsGameComplete = 6;
constexpr int kFlowFlagFunnyReplaingGame = 7;

// A name from a save that becomes a folder name (an outfit or a scene folder): empty or a
// plain name. Anything else reads as empty, with one log line naming the attribute.
std::string ReadFolderName(const tinyxml2::XMLElement* element, const char* attribute);

// A snapshot of a running game: what it needs to resume at the saved place. Copies share the
// three progress tables; filling a record from a profile and loading a profile from one copy
// the tables' contents.
struct SaveSlotRecord
{
    SaveSlotRecord();

    // Fills the "SaveSlot" or "AutoSaveSlot" element, already linked to its parent.
    void Write(tinyxml2::XMLElement* element) const;
    // Reads an element into this record, which the caller made new.
    void Read(const tinyxml2::XMLElement* element);

    int slot = 0;
    int money = 0;
    int points = 0;
    int currentLevel = -1;
    int currentSubLevel = -1;
    std::string levelName;
    std::vector<EquipmentPlacement> equipment;
    // The fridge's cakes, each with its place in the fridge as its position.
    std::vector<ZozuDescriptor> cakes;
    std::string lastShopScreenLocation;
    // The heroine's outfit folder, saved as "lastTamselCloth".
    std::string lastOutfit;
    std::string shoes;
    std::vector<std::string> powerUps;
    FlowFlags flowFlags = kNewGameFlowFlags;
    std::vector<int> levelHistory;
    SubLevelStoragePtr finishedMiniGames;
    SubLevelStoragePtr superGoals;
    SubLevelStoragePtr askedMiniGames;
    // The name of the game mode ("MODE_CAREER" and so on).
    std::string gameMode;
    int usingSR = 0;
    int usingST = 0;
    int usingLF = 0;
};

} // namespace Kite
