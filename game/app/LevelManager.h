#pragma once

#include "game/app/ManagerSingleton.h"

#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

namespace Kite {

class CustomerAppear;
class CustomerSeam;
class EquipmentSeam;
class ExpPackAddressBook;
class ExpPackTool;
class Level;
class PlayerSeam;
class SubLevel;
class ZozuDescriptor;
struct LevelTemplate;
struct MultiOrder;

// 0 career, 1 mini-game, 2 tutorial, 3 stand-alone mini-game, 4 expansion pack; 5 stands for
// any other name.
using GameMode = int;
constexpr GameMode kGameModeCareer = 0;
constexpr GameMode kGameModeMiniGame = 1;
constexpr GameMode kGameModeTutorial = 2;
constexpr GameMode kGameModeStandaloneMiniGame = 3;
constexpr GameMode kGameModeExpPack = 4;
constexpr GameMode kGameModeNull = 5;

using LevelList = std::vector<std::shared_ptr<Level>>;
using LevelTemplateList = std::vector<std::shared_ptr<LevelTemplate>>;

// The index file of every level of the game.
extern const char* const kLevelsDefinitionFile;
// Names the folder the level-design writer may write into; unset, it writes nothing.
extern const char* const kLevelDesignDirVariable;
// Whether that folder is named: the level-design aids are on.
bool IsLevelDesignMode();
// F8: the key that opens a screen's level-design dialog while the aids are on.
constexpr int kLevelDesignKey = 0x77;

class LevelManager;
extern LevelManager* gLevelManager;

// Owns every level of the game and knows where the player stands: the current level and day
// and the game mode. Selecting a day prepares the shop floor for it.
class LevelManager : public ManagerSingleton<LevelManager, &gLevelManager>
{
public:
    // Tests and tools may make managers of their own beside the game's one.
    LevelManager();
    ~LevelManager();

    // Empties the level and template lists. The current level and day still point into the
    // old lists: the caller clears or reselects them.
    void ClearLevelLists();

    // Reading the levels. The index file appends its entries to the template lists, then the
    // pack levels (whose result does not count), the career, the mini-game and the tutorial
    // levels load, each list whatever the others met. True when all three loaded whole.
    bool LoadLevelsDefinition();
    bool ReadLevelsDefinition(const tinyxml2::XMLDocument& document);
    // Each rebuilds its level list from its templates. A level file that does not load is
    // named in the log and left out, the others load: false when one was left out.
    bool LoadCareerLevels();
    bool LoadMiniGameLevels();
    bool LoadTutorialLevels();
    bool LoadExpPackLevels();
    // Loads one level file into the list of the mode (0, 1, 2 or 4; other modes keep
    // nothing); false only when the file does not load.
    bool LoadLevelFile(const LevelTemplate* levelTemplate, int mode);
    bool ReadLevelFile(const tinyxml2::XMLDocument& document, const LevelTemplate& levelTemplate,
                       int mode);
    // A new day, or null when the file does not load.
    std::unique_ptr<SubLevel> ReadSubLevelFile(const char* path);
    static std::unique_ptr<SubLevel> ReadSubLevel(const tinyxml2::XMLDocument& document,
                                                  const std::string& path);

    // The level-design aid: writes the day's goals, limits, schedule and (mode 1) allowed
    // treats into a file under the folder DULCETTA3_LEVEL_DESIGN_DIR names, at the day's own
    // path. The day is the one of that number in the layer. Without that setting it writes
    // nothing and answers false.
    bool SaveSubLevelFile(int levelId, int number, int layer, int backeryGoal, int backerySuperGoal,
                          int time, int maxCustomers, int maxLayers, bool exchangeCustomers,
                          int mode);

    // Stores the mode, whatever it is, then selects the level and day in the mode's list.
    bool SetGameMode(int mode, int levelId, int subLevelNumber, int layer);
    // Makes the level of that id (else the list's last) current, then the day of that number
    // in the layer, and prepares the shop floor for it. Runs on the screen worker.
    bool SetCurrentLevel(LevelList& levels, int levelId, int subLevelNumber, int layer);
    // Selects the next day of the current level after a won day; false, with the location
    // (and, at the story's end, the game) marked complete, when there is none.
    bool GoToNextSubLevel(int mode);
    // Fills the customer manager's arrival schedule from the current day.
    void CreateSubLevelCustomers();

    // -1 without a current level or day.
    int GetCurrentLevelId() const;
    int GetCurrentSubLevelNumber() const;
    // Empty without a current level.
    const std::string& GetCurrentLevelName() const;
    // 0 without a current day.
    int GetCurrentMaxLayers() const;
    bool CopyCurrentSubLevel(SubLevel& out) const;
    // No day of the current day's layer has a greater number.
    bool IsLastSubLevel() const;
    // The current day ends the career.
    bool IsFinalSubLevel();
    // The name of the level of that id in the mode's list (modes 0, 1, 2, 4); empty otherwise.
    std::string GetLevelName(int levelId, int mode) const;
    static std::string GetLevelNameInList(int levelId, const LevelList& levels);
    // The first level of the list with that id; null when there is none.
    static Level* FindLevel(const LevelList& levels, int levelId);
    static std::string GetModeName(int mode);
    // Exact names only; anything else is 5.
    static int ParseModeName(const std::string& name);

    // The expansion packs: the files "ExpansionPack\Level_pack1.xml" to "...100.xml" that
    // open, in the order of their numbers, gaps allowed.
    void LoadExpansionPacks();
    // Rebuilds the pack template list from the files; false when at least one did not load.
    // The tables keep, per name, the last file's data.
    bool ReadExpansionPackFiles(const std::vector<std::string>& paths);
    // Adds the pack a file describes; false when it adds nothing (no "Level", or its id,
    // name or path missing or unsafe).
    bool ReadExpansionPackFile(const tinyxml2::XMLDocument& document, const std::string& path);
    // The title of the pack at the index (its fullInformation when it has no fullName);
    // empty out of range.
    const std::string& GetExpPackTitle(int index) const;
    // The fullInformation of the pack of that id; empty when none.
    const std::string& GetExpPackNameById(int id) const;
    // An empty pointer when no pack has the id.
    const std::shared_ptr<Level>& FindExpPack(int id) const;
    // The id of the first pack whose fullName (else, fullInformation) equals the title; -1
    // when none. `out` holds the last pack examined.
    int FindExpPackByTitle(const std::string& title, std::shared_ptr<Level>& out) const;
    int FindExpPackByInformation(const std::string& title, std::shared_ptr<Level>& out) const;
    // The pack level names, in name order.
    std::vector<std::string> GetExpPackScreenNames() const;

    // The neighbours the manager calls; null puts the default back.
    void SetCustomerSeam(CustomerSeam* seam);
    void SetEquipmentSeam(EquipmentSeam* seam);
    void SetPlayerSeam(PlayerSeam* seam);
    // The defaults of the customer and equipment seams, not owned; null for the ones that
    // stand for a shop with no customers and no machines. The game's assembly installs those
    // that forward to the customer and equipment managers.
    void SetDefaultCustomerSeam(CustomerSeam* seam);
    void SetDefaultEquipmentSeam(EquipmentSeam* seam);
    CustomerSeam& Customers() const { return *mCustomers; }
    EquipmentSeam& Equipment() const { return *mEquipment; }
    PlayerSeam& Players() const { return *mPlayers; }

    // The levels of each mode: the career, the mini-games (also stand-alone), the tutorials
    // and the expansion packs, and the entries they were read from.
    LevelList mCareerLevels;
    LevelList mMiniGameLevels;
    LevelList mTutorialLevels;
    LevelList mPackLevels;
    LevelTemplateList mCareerTemplates;
    LevelTemplateList mMiniGameTemplates;
    LevelTemplateList mTutorialTemplates;
    LevelTemplateList mPackTemplates;
    // Point into the lists; null until a level and a day are selected.
    Level* mCurrentLevel = nullptr;
    SubLevel* mCurrentSubLevel = nullptr;
    GameMode mGameMode = kGameModeCareer;
    std::shared_ptr<ExpPackTool> mPackTool;
    std::shared_ptr<ExpPackAddressBook> mPackAddressBook;
    // A focus-test career plays the days 0 to 6 of each layer only; copied from the game
    // configuration.
    bool mFocusTest = false;

private:
    bool LoadLevelList(const LevelTemplateList& templates, LevelList& levels, int mode);
    // The list a mode plays from; null for modes without one.
    LevelList* GetLevelList(int mode);
    const LevelList* GetLevelList(int mode) const;
    void ScheduleArrival(const CustomerAppear& arrival);
    void AddExtraOrders(const std::vector<MultiOrder>& orders);

    std::unique_ptr<CustomerSeam> mEmptyShopCustomers;
    std::unique_ptr<EquipmentSeam> mEmptyShopEquipment;
    CustomerSeam* mDefaultCustomers = nullptr;
    EquipmentSeam* mDefaultEquipment = nullptr;
    std::unique_ptr<PlayerSeam> mDefaultPlayers;
    CustomerSeam* mCustomers = nullptr;
    EquipmentSeam* mEquipment = nullptr;
    PlayerSeam* mPlayers = nullptr;
};

// A path taken from a data file that would leave the data root is not opened: false, with
// one log line naming `what`.
bool IsDataPath(const std::string& path, const char* what);

// Parts of the sub-level reader and writer.
// False, and nothing read, unless the element is "AddTreats"; the first "Cakes" and the first
// "Frosts" child add their ids to the day's allowed lists.
bool ReadAddTreats(SubLevel* subLevel, const tinyxml2::XMLElement* element);
// The text of the element's text id; empty for an element without text.
std::string ReadLocalizedText(const tinyxml2::XMLElement* element);
// The "MultiOrder" children of an arrival element as the entry's extra orders (of a double
// arrival, also its partner's); their descriptors come from the arrival element's children.
void ReadMultiOrders(const tinyxml2::XMLElement* element, CustomerAppear* entry);
// A descriptor of the element's "zozuShape"; null without the element or the attribute.
std::unique_ptr<ZozuDescriptor> ReadZozuDescriptorElement(const tinyxml2::XMLElement* element);
// Appends "AddTreats" with the equipment's allowed cakes and frostings to `element`.
void WriteAddTreats(tinyxml2::XMLElement* element, EquipmentSeam& equipment);

} // namespace Kite
