/*
 * Keeps a player's live game in plain fields and copies it to and from save records. Saving first
 * pulls the screen flow's flags into the profile through PlayerManager, then fills a record for a
 * numbered slot or the auto-save. Loading runs the other way: the fields are copied back, then the
 * fridge, ScreenManager, the flow flags and LevelManager are set from them in that order. The rest
 * keeps small lists, such as trophies, wedding cakes and dresses, mostly free of duplicates by
 * searching before adding.
 */
#include "game/app/Player.h"

#include "game/app/EquipmentSeam.h"
#include "game/app/GameResources.h"
#include "game/app/LevelManager.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenManager.h"
#include "game/app/WeddingCakeLimit.h"

#include <algorithm>

namespace Kite {

namespace {

// Slots run from 0 to 8, nine in all. The slot arguments compared with this are unsigned, so a -1
// passed in becomes a huge number and is refused by the same test.
constexpr unsigned kLastSlot = 8;

bool Contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The result points into the list, so it holds only until the list is next changed.
const SaveSlotRecord* FindRecord(const std::vector<SaveSlotRecord>& list, int slot)
{
    for (const SaveSlotRecord& record : list)
        if (record.slot == slot)
            return &record;
    return nullptr;
}

bool IsPackMode(const std::string& gameMode)
{
    return LevelManager::ParseModeName(gameMode) == kGameModeExpPack;
}

// Asks the level manager's running mode, whereas IsPackMode judges a mode name held by the profile
// or a record.
bool IsCurrentModePack()
{
    return LevelManager::Instance()->mGameMode == kGameModeExpPack;
}

} // namespace

// The three progress tables are created here because saving, loading and the lookups dereference
// them without a null check.
Player::Player()
    : finishedMiniGames(std::make_shared<SubLevelStorage>()),
      superGoals(std::make_shared<SubLevelStorage>()),
      askedMiniGames(std::make_shared<SubLevelStorage>())
{
}

bool Player::AddLevelToHistory(int id)
{
    if (Contains(levelHistory, id))
        return false;
    levelHistory.push_back(id);
    return true;
}

int Player::GetLevelHistoryAt(int index) const
{
    return index >= 0 && index < GetLevelHistoryCount() ? levelHistory[index] : -1;
}

int Player::FindInLevelHistory(int id) const
{
    const auto found = std::find(levelHistory.begin(), levelHistory.end(), id);
    return static_cast<int>(found - levelHistory.begin());
}

// With history {0, 2, 4}, currentLevel 2 gives index 1. A currentLevel of 7 is not found, so the
// search yields 3, the entry count, and the result falls back to the last index, 2.
int Player::GetCurrentLevelIndex() const
{
    if (levelHistory.empty())
        return -1;
    const int index = FindInLevelHistory(currentLevel);
    return index < GetLevelHistoryCount() ? index : GetLevelHistoryCount() - 1;
}

// Entries after the current level do not count as reached: with history {0, 2, 4} and currentLevel
// 2, level 0 is reached, 2 is reached and current, and 4 is not reached. When the result is false,
// isCurrent is left unwritten.
bool Player::IsLevelReached(int id, bool& isCurrent) const
{
    const int current = GetCurrentLevelIndex();
    if (current == -1)
        return false;
    if (levelHistory[current] == id) {
        isCurrent = true;
        return true;
    }
    // The range stops before the current entry, which was compared above.
    if (std::find(levelHistory.begin(), levelHistory.begin() + current, id) !=
        levelHistory.begin() + current) {
        isCurrent = false;
        return true;
    }
    return false;
}

// The profile's own gameMode picks the list, so a pack game and a career game can both use the
// same slot number.
bool Player::SaveToSlot(unsigned slot)
{
    if (slot > kLastSlot)
        return false;
    gameInProgress = true;
    PlayerManager::Instance()->StoreFlowFlags();
    SaveSlotRecord record;
    FillSaveRecord(record);
    record.slot = static_cast<int>(slot);
    StoreRecord(record, IsPackMode(gameMode) ? packSlots : careerSlots);
    return true;
}

// Also changes the live profile: the flow flags are refreshed first, and the location-complete
// flag is cleared in the profile itself unless this is the last sub-level. The record then
// receives the flags after that correction.
void Player::FillSaveRecord(SaveSlotRecord& record)
{
    PlayerManager::Instance()->StoreFlowFlags();
    if (!LevelManager::Instance()->IsLastSubLevel())
        flowFlags[kFlowFlagIsLocationComplete] = false;
    record.currentLevel = currentLevel;
    record.currentSubLevel = currentSubLevel;
    record.levelName = levelName;
    record.equipment = equipment;
    record.levelHistory = levelHistory;
    record.money = money;
    record.points = points;
    record.cakes = cakes;
    record.lastShopScreenLocation = lastShopScreenLocation;
    record.lastOutfit = lastOutfit;
    record.shoes = shoes;
    record.powerUps = powerUps;
    record.flowFlags = flowFlags;
    *record.finishedMiniGames = *finishedMiniGames;
    *record.superGoals = *superGoals;
    *record.askedMiniGames = *askedMiniGames;
    record.gameMode = gameMode;
    record.usingSR = usingSR;
    record.usingST = usingST;
    record.usingLF = usingLF;
}

// Result 3 comes after the fields up to gameMode have been copied but before the using counters,
// the fridge, the screen request and the level manager are touched.
int Player::LoadFromRecord(const SaveSlotRecord& record)
{
    money = record.money;
    points = record.points;
    currentLevel = record.currentLevel;
    currentSubLevel = record.currentSubLevel;
    levelName = record.levelName;
    equipment = record.equipment;
    levelHistory = record.levelHistory;
    cakes = record.cakes;
    lastShopScreenLocation = record.lastShopScreenLocation;
    lastOutfit = record.lastOutfit;
    shoes = record.shoes;
    powerUps = record.powerUps;
    flowFlags = record.flowFlags;
    *finishedMiniGames = *record.finishedMiniGames;
    *superGoals = *record.superGoals;
    *askedMiniGames = *record.askedMiniGames;
    gameMode = record.gameMode;

    // The pack check needs the record's mode and level, and it comes before the calls that pass
    // the game on to other managers.
    LevelManager* levels = LevelManager::Instance();
    int mode = LevelManager::ParseModeName(gameMode);
    if (mode == kGameModeExpPack &&
        levels->GetLevelName(record.currentLevel, kGameModeExpPack).empty())
        return 3;
    usingSR = record.usingSR;
    usingST = record.usingST;
    usingLF = record.usingLF;
    // Works from the cakes field, so it must follow the copying above.
    RestoreFridgeCakes();
    // The layer of the level being resumed; -1 (no layer) for an empty history.
    const int layer = static_cast<int>(levelHistory.size()) - 1;
    ScreenManager* screens = ScreenManager::Instance();
    screens->mRequestedLevelId = currentLevel;
    screens->mRequestedSubLevel = currentSubLevel;
    screens->mRequestedLayer = layer;
    // The flags must already have been copied from the record, since this is the step that passes
    // the profile's flags on.
    PlayerManager::Instance()->RestoreFlowFlags();
    // A mode name that parses to no mode is resumed as a career game.
    if (mode == kGameModeNull)
        mode = kGameModeCareer;
    levels->mGameMode = mode;
    levels->SetGameMode(mode, currentLevel, currentSubLevel, layer);
    return 0;
}

int Player::LoadSlot(unsigned slot, bool packSlot)
{
    if (slot > kLastSlot)
        return 1;
    gameInProgress = true;
    const SaveSlotRecord* record = FindRecord(packSlot ? packSlots : careerSlots, slot);
    if (record == nullptr)
        return 2;
    // Loading works from a copy, so it does not depend on the list entry staying in place while
    // other managers are called.
    const SaveSlotRecord copy = *record;
    return LoadFromRecord(copy);
}

// Continue resumes the auto-save: a mini-game played on its own from the main menu takes it
// only when it holds no other game, so that it never takes the career's saved place. The
// profile's own state is brought up to date (the screen flow's flags) either way.
void Player::StoreAutoSave()
{
    LevelManager* levels = LevelManager::Instance();
    bool keepSaved = false;
    // The stand-alone mini-game's place is taken from the level manager here, because the record
    // is filled from these profile fields. For example, an auto-save holding a career game sets
    // keepSaved, while one holding an earlier stand-alone game is overwritten.
    if (levels->mGameMode == kGameModeStandaloneMiniGame) {
        const std::string standalone = LevelManager::GetModeName(kGameModeStandaloneMiniGame);
        gameMode = standalone;
        currentLevel = levels->GetCurrentLevelId();
        currentSubLevel = levels->GetCurrentSubLevelNumber();
        keepSaved = hasAutoSave && autoSave.gameMode != standalone;
    }
    if (keepSaved) {
        // This record is thrown away; it is filled only for the changes FillSaveRecord makes to
        // the live flow flags.
        SaveSlotRecord unkept;
        FillSaveRecord(unkept);
        return;
    }
    FillSaveRecord(autoSave);
    hasAutoSave = true;
}

void Player::LoadAutoSave()
{
    if (!hasAutoSave)
        return;
    gameInProgress = true;
    const SaveSlotRecord copy = autoSave;
    LoadFromRecord(copy);
}

// Replaces the record with the same slot number or appends a new one, so a list filled through
// here has one record per slot. Its order is that of first saving, not of slot numbers: saving
// slot 5 and then slot 2 leaves 5 in front.
void Player::StoreRecord(const SaveSlotRecord& record, std::vector<SaveSlotRecord>& list)
{
    for (SaveSlotRecord& held : list)
        if (held.slot == record.slot) {
            held = record;
            return;
        }
    list.push_back(record);
}

bool Player::HasSlot(int slot) const
{
    return FindRecord(IsCurrentModePack() ? packSlots : careerSlots, slot) != nullptr;
}

// Looks at career slots only; pack slots and the auto-save do not count.
bool Player::HasCompletedGameSlot() const
{
    return std::any_of(careerSlots.begin(), careerSlots.end(), [](const SaveSlotRecord& record) {
        return record.flowFlags[kFlowFlagIsGameComplete];
    });
}

// Merges the career slots' histories in order of first appearance: {0, 2} and {0, 3} give {0, 2,
// 3}. Earlier contents of out are dropped.
void Player::CollectSlotLevelHistories(std::vector<int>& out) const
{
    out.clear();
    for (const SaveSlotRecord& record : careerSlots)
        for (const int id : record.levelHistory)
            AddUnique(id, out);
}

// A selectedSlot of -1 means that nothing is selected.
bool Player::SelectedSlotExists(bool packSlot) const
{
    return selectedSlot != -1 && FindRecord(packSlot ? packSlots : careerSlots, selectedSlot);
}

// The mode is tested before the finished state, so a pack or stand-alone record gets its own
// caption even when its level and sub-level are both -1.
void Player::GetSlotCaption(std::string& out, unsigned slot, bool packSlot) const
{
    const PlayerManager* players = PlayerManager::Instance();
    if (slot > kLastSlot) {
        out = "...";
        return;
    }
    const SaveSlotRecord* record = FindRecord(packSlot ? packSlots : careerSlots, slot);
    if (record == nullptr) {
        out = players->GetCaption(kSlotCaptionEmptySlot);
        return;
    }
    const LevelManager* levels = LevelManager::Instance();
    const int mode = LevelManager::ParseModeName(record->gameMode);
    const bool finished = record->currentLevel == -1 && record->currentSubLevel == -1;
    if (mode == kGameModeExpPack) {
        std::string name = levels->GetLevelName(record->currentLevel, kGameModeExpPack);
        // A pack level the level manager has no name for is shown under the name stored at saving
        // time.
        if (name.empty())
            name = record->levelName;
        // Sub-levels are stored from 0 and shown from 1, so a stored 4 reads as 5.
        out = FormatSlotCaptionMoney(players->GetCaption(kSlotCaptionExpPack), name,
                                     record->currentSubLevel + 1, record->money);
    } else if (mode == kGameModeStandaloneMiniGame) {
        // The stored sub-level is shown less 17, so 18 reads as 1.
        out =
            FormatSlotCaptionSubLevel(players->GetCaption(kSlotCaptionStandMiniGame),
                                      levels->GetLevelName(record->currentLevel, kGameModeMiniGame),
                                      record->currentSubLevel - 17);
    } else if (finished) {
        out = players->GetCaption(kSlotCaptionGameComplete);
    } else if (record->flowFlags[kFlowFlagIsLocationComplete]) {
        // The step shown is the length of the record's history: three levels entered give step 3.
        out = FormatSlotCaptionStep(players->GetCaption(kSlotCaptionLocationComplete),
                                    levels->GetLevelName(record->currentLevel, kGameModeCareer),
                                    static_cast<int>(record->levelHistory.size()));
    } else {
        out = FormatSlotCaptionMoney(players->GetCaption(kSlotCaptionSubLevelComplete),
                                     levels->GetLevelName(record->currentLevel, kGameModeCareer),
                                     record->currentSubLevel + 1, record->money);
    }
}

// Clears the live game only; saved slots, the auto-save, trophies, wedding cakes and the closet
// stay as they are.
void Player::ResetProgress()
{
    money = 0;
    points = 0;
    currentSubLevel = 0;
    gameInProgress = false;
    levelName.clear();
    lastShopScreenLocation.clear();
    lastOutfit.clear();
    shoes.clear();
    equipment.clear();
    cakes.clear();
    powerUps.clear();
    levelHistory.clear();
    // The tables are emptied in place, so anyone sharing these pointers sees them empty too.
    finishedMiniGames->clear();
    superGoals->clear();
    askedMiniGames->clear();
    // Flags 0 to 3 are raised and 5 to 7 lowered; flag 4 keeps its value.
    for (int flag = 0; flag < 4; ++flag)
        flowFlags[flag] = true;
    for (int flag = 5; flag < 8; ++flag)
        flowFlags[flag] = false;
    firstSugarRush = true;
    firstBreakTime = true;
    firstLightningFeet = true;
    currentWeddingZozu.reset();
    roruzEVedaFirstTime = true;
    copyZozuFirstTime = true;
    vuzevOdadoFirstTime = true;
}

// Holds one snapshot of equipment, money and shoes, each call replacing the last. Restoring does
// not use it up, and restoring before any snapshot gives no equipment, no money and no shoes.
void Player::SnapshotShopState()
{
    equipmentSnapshot = equipment;
    moneySnapshot = money;
    shoesSnapshot = shoes;
}

void Player::RestoreShopState()
{
    equipment = equipmentSnapshot;
    money = moneySnapshot;
    shoes = shoesSnapshot;
}

void Player::RestoreFridgeCakes()
{
    EquipmentSeam& machines = LevelManager::Instance()->Equipment();
    // The stored cakes are cleared first so that those of the game played before do not mix with
    // the restored ones.
    machines.ClearStoredFridgeCakes();
    machines.RestoreFridgeCakes(cakes);
}

// The answer is given twice, as the result and in found, and the two are equal.
bool Player::IsMiniGameFinished(int step, int value, bool& found) const
{
    found = Contains(FindIntListInMap(*finishedMiniGames, step), value);
    return found;
}

bool Player::WasMiniGameAsked(int step, int value) const
{
    return Contains(FindIntListInMap(*askedMiniGames, step), value);
}

void Player::AddSuperGoal(int levelId, int subLevel)
{
    AddUniqueToIntListMap(*superGoals, levelId, subLevel);
}

int Player::GetSuperGoalCount(int levelId) const
{
    return static_cast<int>(FindIntListInMap(*superGoals, levelId).size());
}

bool Player::HasSuperGoal(int levelId, int subLevel) const
{
    return Contains(FindIntListInMap(*superGoals, levelId), subLevel);
}

const std::vector<int>& Player::GetSuperGoals(int levelId) const
{
    return FindIntListInMap(*superGoals, levelId);
}

// Only the count matters, not which sub-levels were done: one level with 13 goals makes the whole
// answer false.
bool Player::AreAllSuperGoalsDone() const
{
    for (int levelId = 0; levelId <= 5; ++levelId)
        if (GetSuperGoalCount(levelId) < 14)
            return false;
    return true;
}

// A trophy won again is not listed twice, but if it was already removed from the non-shown list it
// is queued there again.
void Player::AwardTrophy(int id)
{
    AddUnique(id, trophies);
    AddUnique(id, nonShownTrophies);
}

void Player::AddNonShownTrophy(int id)
{
    AddUnique(id, nonShownTrophies);
}

void Player::RemoveNonShownTrophy(int id)
{
    RemoveValue(id, nonShownTrophies);
}

void Player::AddUnique(int value, std::vector<int>& list)
{
    if (!Contains(list, value))
        list.push_back(value);
}

// Removes the first match only, which is enough for lists built with AddUnique; an absent value
// changes nothing.
void Player::RemoveValue(int value, std::vector<int>& list)
{
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end())
        list.erase(found);
}

void Player::AddCustomerTutorial(int id)
{
    AddUnique(id, customerTutorials);
}

bool Player::HasSeenCustomerTutorial(int id) const
{
    return Contains(customerTutorials, id);
}

void Player::AddVisitedArea(int id)
{
    AddUnique(id, visitedAreas);
}

// When the list is full the cake is dropped without notice, so a caller that must know checks the
// size first. The pointer is shared, not the design copied.
void Player::AddWeddingZozu(const ZozuElementsPtr& cake)
{
    if (static_cast<int>(weddingCakes.size()) < kMaxWeddingCakes)
        weddingCakes.push_back(cake);
}

ZozuElementsPtr Player::GetWeddingZozu(int index) const
{
    if (index < 0 || index >= static_cast<int>(weddingCakes.size()))
        return nullptr;
    return weddingCakes[index];
}

// Replaces an existing entry only; it cannot extend the list.
bool Player::SetWeddingZozu(int index, const ZozuElementsPtr& cake)
{
    if (index < 0 || index >= static_cast<int>(weddingCakes.size()))
        return false;
    weddingCakes[index] = cake;
    return true;
}

// Later cakes move down one place, so after removing index 1 the cake at 2 is found at 1, and
// indices held elsewhere need refreshing.
bool Player::RemoveWeddingZozu(int index)
{
    if (index < 0 || index >= static_cast<int>(weddingCakes.size()))
        return false;
    weddingCakes.erase(weddingCakes.begin() + index);
    return true;
}

bool Player::HasWeddingZozuNamed(const std::string& cakeName) const
{
    return std::any_of(weddingCakes.begin(), weddingCakes.end(),
                       [&](const ZozuElementsPtr& cake) { return cake && cake->name == cakeName; });
}

// Fails if any saved cake already has the new name, which includes renaming a cake to its own
// name. The shared object is changed, so every holder of that cake sees the new name.
bool Player::RenameWeddingZozu(const std::string& oldName, const std::string& newName)
{
    if (HasWeddingZozuNamed(newName))
        return false;
    for (const ZozuElementsPtr& cake : weddingCakes)
        if (cake && cake->name == oldName) {
            cake->name = newName;
            return true;
        }
    return false;
}

bool Player::RenameWeddingZozuAt(int index, const std::string& newName)
{
    // The lookup returns null for a bad index as well as for an empty entry, so one test covers
    // both.
    const ZozuElementsPtr cake = GetWeddingZozu(index);
    if (cake == nullptr || HasWeddingZozuNamed(newName))
        return false;
    cake->name = newName;
    return true;
}

// The current cake is checked separately because it need not be in the saved list; a match in
// either place gives true.
bool Player::DeleteWeddingZozuNamed(const std::string& cakeName)
{
    bool removed = false;
    for (auto it = weddingCakes.begin(); it != weddingCakes.end(); ++it)
        if (*it && (*it)->name == cakeName) {
            weddingCakes.erase(it);
            removed = true;
            // The erase invalidates the iterator, so the loop must end here.
            break;
        }
    if (currentWeddingZozu && currentWeddingZozu->name == cakeName) {
        currentWeddingZozu.reset();
        removed = true;
    }
    return removed;
}

void Player::AddComic(const std::string& key)
{
    if (std::find(comics.begin(), comics.end(), key) == comics.end())
        comics.push_back(key);
}

// The dress is named after the current level's screen; AddDress ignores an empty name.
void Player::UnlockLocationDress()
{
    AddDress(1, ScreenManager::Instance()->GetScreenName(currentLevel));
}

void Player::UnlockWeddingDress()
{
    AddDress(2, "Wedding");
}

void Player::AddDress(int box, const std::string& dress)
{
    if (box < 0 || dress.empty())
        return;
    // Boxes are made on demand: adding to box 2 of an empty closet creates boxes 0 and 1 as well,
    // both empty.
    if (static_cast<int>(closet.size()) < box + 1)
        closet.resize(box + 1);
    std::vector<std::string>& names = closet[box];
    if (std::find(names.begin(), names.end(), dress) == names.end())
        names.push_back(dress);
}

// For a box that does not exist, out keeps whatever it held, so callers should pass it in empty.
void Player::GetClosetBox(int box, std::vector<std::string>& out) const
{
    if (box >= 0 && box < static_cast<int>(closet.size()))
        out = closet[box];
}

// Leaves a single box, 0, holding the starting dress; unlocked dresses are lost.
void Player::ResetCloset()
{
    closet.clear();
    AddDress(0, "Casual");
}

} // namespace Kite
