#pragma once

#include "game/app/EquipmentPlacement.h"
#include "game/app/SaveSlotRecord.h"
#include "game/app/SubLevelStorage.h"
#include "game/app/ZozuDescriptor.h"
#include "game/app/ZozuElements.h"

#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace Kite {

struct SaveDomain;

// One player profile: the name, the live state of the game being played, the saved games
// (career and pack slots, the auto-save), trophies, tutorials seen, visited areas, wedding
// cakes, comics, the dress closet and the first-time flags of the help screens. The running
// game works on these fields directly; a slot is a snapshot of them.
class Player
{
public:
    Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The level history.
    bool AddLevelToHistory(int id);
    int GetLevelHistoryCount() const { return static_cast<int>(levelHistory.size()); }
    int GetLevelHistorySize() const { return GetLevelHistoryCount(); }
    // -1 out of range.
    int GetLevelHistoryAt(int index) const;
    // The index of the first entry equal to id; the entry count when absent.
    int FindInLevelHistory(int id) const;
    const std::vector<int>& GetLevelHistory() const { return levelHistory; }
    // -1 for an empty history; the first entry equal to currentLevel, else the last index.
    int GetCurrentLevelIndex() const;
    bool IsLevelReached(int id, bool& isCurrent) const;
    bool HasFiveLevelsInHistory() const { return levelHistory.size() >= 5; }
    void SetCurrentLevel(int id) { currentLevel = id; }
    int GetCurrentLevel() const { return currentLevel; }

    // Saved games. Slots are 0 to 8.
    bool SaveToSlot(unsigned slot);
    void FillSaveRecord(SaveSlotRecord& record);
    // 0, or 3 when the record's expansion-pack level is not installed (the copied fields
    // stay in place).
    int LoadFromRecord(const SaveSlotRecord& record);
    // 1 for a slot above 8, 2 when the list has no record of it, else LoadFromRecord's.
    int LoadSlot(unsigned slot, bool packSlot);
    // The live game into the auto-save; a stand-alone mini-game keeps an auto-save that holds
    // a game of another mode (the career's) as it is.
    void StoreAutoSave();
    void LoadAutoSave();
    bool HasAutoSave() const { return hasAutoSave; }
    static void StoreRecord(const SaveSlotRecord& record, std::vector<SaveSlotRecord>& list);
    // The list of the level manager's current mode has a record of that slot.
    bool HasSlot(int slot) const;
    int GetCareerSlotCount() const { return static_cast<int>(careerSlots.size()); }
    int GetPackSlotCount() const { return static_cast<int>(packSlots.size()); }
    bool HasCompletedGameSlot() const;
    void CollectSlotLevelHistories(std::vector<int>& out) const;
    void GetSlotCaption(std::string& out, unsigned slot, bool packSlot) const;
    bool IsGameInProgress() const { return gameInProgress; }
    void ClearGameInProgress() { gameInProgress = false; }
    void SetSelectedSlot(int value) { selectedSlot = value; }
    int GetSelectedSlot() const { return selectedSlot; }
    void ClearSelectedSlot() { selectedSlot = -1; }
    bool SelectedSlotExists(bool packSlot) const;
    int GetExtraValue() const { return extraValue; }

    // A new game in this profile.
    void ResetProgress();
    void SnapshotShopState();
    void RestoreShopState();
    // The cake records back into the equipment manager's stored fridge cakes.
    void RestoreFridgeCakes();

    // Progress tables.
    bool IsMiniGameFinished(int step, int value, bool& found) const;
    bool WasMiniGameAsked(int step, int value) const;
    void AddSuperGoal(int levelId, int subLevel);
    int GetSuperGoalCount(int levelId) const;
    bool HasSuperGoal(int levelId, int subLevel) const;
    const std::vector<int>& GetSuperGoals(int levelId) const;
    // At least 14 super goals in each of the levels 0 to 5.
    bool AreAllSuperGoalsDone() const;

    // Trophies, tutorials and areas.
    void AwardTrophy(int id);
    void AddNonShownTrophy(int id);
    void RemoveNonShownTrophy(int id);
    void ClearNonShownTrophies() { nonShownTrophies.clear(); }
    std::vector<int>& GetTrophies() { return trophies; }
    std::vector<int>& GetNonShownTrophies() { return nonShownTrophies; }
    static void AddUnique(int value, std::vector<int>& list);
    static void RemoveValue(int value, std::vector<int>& list);
    void AddCustomerTutorial(int id);
    bool HasSeenCustomerTutorial(int id) const;
    std::vector<int>& GetCustomerTutorials() { return customerTutorials; }
    void AddVisitedArea(int id);
    void ClearVisitedAreas() { visitedAreas.clear(); }
    std::vector<int>& GetVisitedAreas() { return visitedAreas; }

    // Wedding cakes: at most five saved designs.
    void AddWeddingZozu(const ZozuElementsPtr& cake);
    std::vector<ZozuElementsPtr>& GetWeddingCakes() { return weddingCakes; }
    ZozuElementsPtr GetWeddingZozu(int index) const;
    bool SetWeddingZozu(int index, const ZozuElementsPtr& cake);
    bool RemoveWeddingZozu(int index);
    bool RenameWeddingZozu(const std::string& oldName, const std::string& newName);
    bool RenameWeddingZozuAt(int index, const std::string& newName);
    bool HasWeddingZozuNamed(const std::string& name) const;
    void ClearCurrentWeddingZozu() { currentWeddingZozu.reset(); }
    // The cake the e-card screen shows next, shared with whoever holds it.
    void SetCurrentWeddingZozu(const ZozuElementsPtr& cake) { currentWeddingZozu = cake; }
    bool DeleteWeddingZozuNamed(const std::string& name);

    // Comics pages, each key once.
    void AddComic(const std::string& key);
    std::vector<std::string>& GetComics() { return comics; }

    // The dress closet: boxes of dress names.
    void UnlockLocationDress();
    void UnlockWeddingDress();
    void AddDress(int box, const std::string& name);
    void GetClosetBox(int box, std::vector<std::string>& out) const;
    void SaveCloset(tinyxml2::XMLElement* parent) const;
    void LoadCloset(const tinyxml2::XMLElement* parent);
    void ResetCloset();

    // The "Player" element of the save-slots file. Reading brings the trophies and the saved
    // games into `domain`, each value it changes said once in the log.
    void Save(tinyxml2::XMLElement* element) const;
    void Load(const tinyxml2::XMLElement* element, const SaveDomain& domain);

    bool gameInProgress = false;
    std::vector<int> levelHistory;
    std::vector<SaveSlotRecord> careerSlots;
    std::vector<SaveSlotRecord> packSlots;
    SaveSlotRecord autoSave;
    bool hasAutoSave = false;
    int extraValue = 0;
    std::vector<int> trophies;
    std::vector<int> nonShownTrophies;
    std::vector<ZozuElementsPtr> weddingCakes;
    std::vector<std::string> comics;
    std::vector<int> customerTutorials;
    std::vector<int> visitedAreas;
    int selectedSlot = -1;
    std::vector<std::vector<std::string>> closet;
    std::string name;
    int points = 0;
    // In the stand-alone mini-games, the mini-game number.
    int currentLevel = -1;
    int currentSubLevel = -1;
    std::vector<EquipmentPlacement> equipment;
    std::vector<EquipmentPlacement> equipmentSnapshot;
    int moneySnapshot = 0;
    std::string shoesSnapshot;
    std::vector<ZozuDescriptor> cakes;
    std::string lastShopScreenLocation;
    std::string lastOutfit;
    std::string levelName;
    std::string shoes;
    std::vector<std::string> powerUps;
    FlowFlags flowFlags = kNewGameFlowFlags;
    SubLevelStoragePtr finishedMiniGames;
    SubLevelStoragePtr superGoals;
    SubLevelStoragePtr askedMiniGames;
    std::string gameMode;
    ZozuElementsPtr currentWeddingZozu;
    bool firstSugarRush = true;
    bool firstBreakTime = true;
    bool firstLightningFeet = true;
    bool roruzEVedaWon = false;
    bool vuzevOdadoWon = false;
    bool copyZozuWon = false;
    bool roruzEVedaFirstTime = true;
    bool copyZozuFirstTime = true;
    bool vuzevOdadoFirstTime = true;
    int usingSR = 0;
    int usingST = 0;
    int usingLF = 0;
    bool closetFirstTime = true;
    bool trophyRoomFirstTime = true;
    bool eCardFirstTime = true;
    bool weddingZozuFirstTime = true;
    int money = 0;
};

} // namespace Kite
