#pragma once

#include "game/app/ManagerSingleton.h"
#include "game/app/SlotCaptions.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
}

namespace Kite {

class HSDB;
class Player;

class PlayerManager;
extern PlayerManager* gPlayerManager;

// The save-slots file's name in each form: under the saved-games folder, scrambled, and in
// plain mode under the working directory.
extern const char* const kSaveSlotsFileName;
extern const char* const kPlainSaveSlotsPath;
// Larger save files are refused before anything is read.
constexpr long kMaxSaveSlotsFileSize = 16L * 1024 * 1024;

// The player profiles (at most seven made here, any number read from a file), the current
// player, the save-slots file that holds them with the local high-score tables, the captions
// of the save slots and the high-score database.
class PlayerManager : public ManagerSingleton<PlayerManager, &gPlayerManager>
{
public:
    // Tests and tools may make managers of their own beside the game's one.
    PlayerManager();
    ~PlayerManager();

    // Profiles. Names compare exactly (case and blanks count).
    Player* AddPlayer(const std::string& name);
    Player* RenamePlayer(const std::string& oldName, const std::string& newName);
    Player* SelectPlayer(const std::string& name);
    bool DeletePlayer(Player* player);
    Player* GetCurrentPlayer() const { return mCurrent; }
    const std::deque<std::shared_ptr<Player>>& GetPlayers() const { return mPlayers; }

    // The save-slots file at the save path, in the form of the mode.
    bool Save();
    bool Load();
    // Whether a save-slots file lies at the save path (a new player's first start has none).
    bool SaveExists() const;
    bool WriteSlotsFile(const char* path);
    bool ReadSlotsFile(const char* path);
    // Plain text into the data root only when plain saving is on and focus-test mode off.
    bool IsPlainForm() const;
    // The full save path of the form in force; Save makes its folders.
    std::string GetSavePath() const;
    // The folder under which the scrambled file's maker and product folders lie; empty
    // stands for the platform's saved-games folder.
    void SetSaveBaseForTesting(const std::string& base) { mSaveBase = base; }

    // The document of the file, and its printed text in either form (scrambled: the compact
    // print, passed through the save key; plain: the indented print).
    void BuildSlotsDocument(tinyxml2::XMLDocument& document) const;
    std::string PrintSlotsFile(bool plain) const;
    // Replaces the profiles, the current player, "HD" and the local tables by the document's;
    // false, with nothing changed, without a root element.
    bool ApplySlotsDocument(const tinyxml2::XMLDocument& document);
    // The save key's keystream over the bytes, in place (it scrambles and unscrambles).
    static void ApplySaveKeystream(std::string& bytes);
    // Parses the text of a save; false unless it is a document with a root element.
    static bool ParseSlotsText(const std::string& text, tinyxml2::XMLDocument& document);

    // Caption templates.
    bool LoadSlotTextConfig();
    // The template of a kind; empty when the file did not define it.
    std::string GetCaption(SlotCaptionKind kind) const;

    // The running game and the current player.
    void SetCurrentProgress(int levelId, int subLevel);
    void NotifyCurrentPlayer(int levelId);
    // The current player's level history; an empty list without a current player.
    const std::vector<int>& GetCompletedLevels() const;
    void StoreFlowFlags();
    void RestoreFlowFlags();
    void StoreSceneCakes(Player* player);
    void RestoreSceneCakes(Player* player);
    void ResetCurrentGame();
    void SaveCurrentGame();

    // High scores.
    void SubmitLocalScore();
    // The current player's rank in its table; -1 without a current player or entry.
    int IsHighScore() const;
    // 0 to 3, or 4 for a game that counts for no table.
    int GetScoreTable(const Player* player) const;
    HSDB* GetHSDB() const { return mHighScores.get(); }
    // Puts a database made by a test in place of the manager's own.
    void SetHSDBForTesting(std::shared_ptr<HSDB> database) { mHighScores = std::move(database); }
    bool GetShowHighScores() const { return mShowHighScores; }
    void SetShowHighScores(bool show) { mShowHighScores = show; }

    // The game's high-detail switch, or this manager's own when no game runs.
    bool GetHighDetail() const;
    void SetHighDetail(bool on);

    // Always null or one of the profiles.
    Player* mCurrent = nullptr;
    int mMaxPlayers = 7;
    // Written as "slotVersion"; nothing sets it.
    std::string mSlotVersionOut;
    // The "slotVersion" of the last file read; never compared.
    std::string mSlotVersionIn;
    // Saves as plain text into the data root; copied from the game configuration.
    bool mPlainSave = false;

private:
    Player* FindPlayer(const std::string& name) const;
    // Reads the file's bytes in the form of the mode; false when it cannot be read whole.
    bool ReadSlotsBytes(const std::string& path, tinyxml2::XMLDocument& document);
    // Moves a file that did not read aside before the first write over it.
    void KeepUnreadableAside(const std::string& path);

    std::deque<std::shared_ptr<Player>> mPlayers;
    std::map<SlotCaptionKind, std::string> mCaptions;
    std::shared_ptr<HSDB> mHighScores;
    bool mShowHighScores = false;
    bool mHighDetail = true;
    std::string mSaveBase;
    // A save that exists, is not empty and did not read; kept aside at the next write.
    std::string mUnreadablePath;
};

} // namespace Kite
