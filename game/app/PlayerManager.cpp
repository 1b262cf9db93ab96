/*
 * Keeps the player profiles and the choice of the current one, and moves state between that
 * profile and the running game. Profiles are looked up by name in one list, and the current player
 * is one of its entries or null. Progress, flow flags and stored cakes are copied to and from the
 * level manager and the screen flow only when the matching call is made, so they must be stored
 * before a save that should contain them. Scores go to the high-score database under a table
 * number worked out from the player's mode and level.
 */
#include "game/app/PlayerManager.h"

#include "game/app/EquipmentSeam.h"
#include "game/app/GameApp.h"
#include "game/app/HSDB.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/ScreenFlow.h"
#include "game/toolkit/XmlUtils.h"

#include <algorithm>
#include <array>
#include <tinyxml2.h>

namespace Kite {

PlayerManager* gPlayerManager = nullptr;

namespace {

constexpr int kFridgeType = 6;

// The order is a contract: position i here is index i of the player's flowFlags, for storing and
// restoring alike. ResetCurrentGame uses kFlowFlagIsGameComplete on the same array, so that
// constant has to agree with the position of IsGameComplete. The pointers lead into the live flow,
// and writing through them changes it.
std::array<bool*, 8> FlowFlagsOf(ScreenFlow& flow)
{
    return {&flow.IsFirsTimeAtLocation, &flow.IsItANewGame,      &flow.NeedShopTutorial,
            &flow.NeedGameTutorial,     &flow.NeedGameTutorial2, &flow.IsLocationComplete,
            &flow.IsGameComplete,       &flow.FunnyReplaingGame};
}

// Indexed by SlotCaptionKind, so the names must stay in the order of the kinds, with one for each
// up to kSlotCaptionGameComplete.
const char* const kCaptionNames[] = {"EmptySlot",        "ExpPack",          "StandMiniGame",
                                     "LocationComplete", "SubLevelComplete", "GameComplete"};

} // namespace

PlayerManager::PlayerManager() : mHighScores(std::make_shared<HSDB>()) {}

PlayerManager::~PlayerManager()
{
    // The current player is a plain pointer into the profiles: it goes first.
    mCurrent = nullptr;
    mHighScores.reset();
    mCaptions.clear();
    mPlayers.clear();
}

// The pointer stays good while the profile is held: the list may shift its shared pointers, but
// the Player objects do not move.
Player* PlayerManager::FindPlayer(const std::string& name) const
{
    for (const std::shared_ptr<Player>& player : mPlayers)
        if (player->name == name)
            return player.get();
    return nullptr;
}

Player* PlayerManager::AddPlayer(const std::string& name)
{
    // With the default limit of 7 an eighth profile is refused. A file may bring in more than
    // that, and then nothing can be added until fewer than seven are left.
    if (static_cast<int>(mPlayers.size()) >= mMaxPlayers || FindPlayer(name) != nullptr)
        return nullptr;
    auto player = std::make_shared<Player>();
    player->name = name;
    mPlayers.push_back(player);
    // A new profile becomes the current player at once, without a call to SelectPlayer.
    mCurrent = player.get();
    return mCurrent;
}

Player* PlayerManager::RenamePlayer(const std::string& oldName, const std::string& newName)
{
    // A name already in use is refused, even when it is the player's own present name. Null is
    // also the answer for an unknown old name.
    if (FindPlayer(newName) != nullptr)
        return nullptr;
    Player* player = FindPlayer(oldName);
    if (player != nullptr)
        player->name = newName;
    return player;
}

Player* PlayerManager::SelectPlayer(const std::string& name)
{
    // An unknown name leaves the current player as it was.
    Player* player = FindPlayer(name);
    if (player != nullptr)
        mCurrent = player;
    return player;
}

bool PlayerManager::DeletePlayer(Player* player)
{
    const auto found = std::find_if(
        mPlayers.begin(), mPlayers.end(),
        [player](const std::shared_ptr<Player>& held) { return held.get() == player; });
    if (player == nullptr || found == mPlayers.end())
        return false;
    // Cleared before the erase, which may destroy the object. No other profile takes its place, so
    // there is no current player until one is added, selected or loaded.
    if (mCurrent == player)
        mCurrent = nullptr;
    mPlayers.erase(found);
    return true;
}

bool PlayerManager::LoadSlotTextConfig()
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, "Resources/SaveSlotTextConfig.xml") ||
        document.RootElement() == nullptr)
        return false;
    // Unknown elements and those without "param" are passed over, and a repeated name keeps its
    // last pattern. The result is true even if no caption was found.
    for (const tinyxml2::XMLElement* element = document.RootElement()->FirstChildElement();
         element != nullptr; element = element->NextSiblingElement()) {
        const char* pattern = element->Attribute("param");
        if (pattern == nullptr)
            continue;
        for (SlotCaptionKind kind = 0; kind <= kSlotCaptionGameComplete; ++kind)
            if (std::string(element->Name()) == kCaptionNames[kind])
                mCaptions[kind] = pattern;
    }
    return true;
}

std::string PlayerManager::GetCaption(SlotCaptionKind kind) const
{
    const auto found = mCaptions.find(kind);
    return found != mCaptions.end() ? found->second : std::string();
}

void PlayerManager::SetCurrentProgress(int levelId, int subLevel)
{
    if (mCurrent == nullptr)
        return;
    mCurrent->SetCurrentLevel(levelId);
    mCurrent->currentSubLevel = subLevel;
}

void PlayerManager::NotifyCurrentPlayer(int levelId)
{
    if (mCurrent != nullptr)
        mCurrent->AddLevelToHistory(levelId);
}

const std::vector<int>& PlayerManager::GetCompletedLevels() const
{
    // Static because the method returns a reference, which must outlive the call.
    static const std::vector<int> none;
    return mCurrent != nullptr ? mCurrent->GetLevelHistory() : none;
}

void PlayerManager::StoreFlowFlags()
{
    if (mCurrent == nullptr)
        return;
    const std::array<bool*, 8> flags = FlowFlagsOf(*ScreenFlow::Instance());
    for (size_t i = 0; i < flags.size(); ++i)
        mCurrent->flowFlags[i] = *flags[i];
}

void PlayerManager::RestoreFlowFlags()
{
    if (mCurrent == nullptr)
        return;
    const std::array<bool*, 8> flags = FlowFlagsOf(*ScreenFlow::Instance());
    for (size_t i = 0; i < flags.size(); ++i)
        *flags[i] = mCurrent->flowFlags[i];
}

void PlayerManager::StoreSceneCakes(Player* player)
{
    LevelManager* levels = LevelManager::Instance();
    if (player == nullptr ||
        (levels->mGameMode != kGameModeCareer && levels->mGameMode != kGameModeExpPack))
        return;
    // Emptied before the fridge is looked at, so a scene without one leaves no cakes from an
    // earlier store. In other game modes the method has already returned and the old list stays.
    player->cakes.clear();
    EquipmentSeam& machines = levels->Equipment();
    if (!machines.IsFridge(kFridgeType))
        return;
    std::vector<ZozuDescriptor> kept;
    if (machines.GetStoredFridgeCakes(kept))
        player->cakes.insert(player->cakes.end(), kept.begin(), kept.end());
}

void PlayerManager::RestoreSceneCakes(Player* player)
{
    if (player == nullptr)
        return;
    EquipmentSeam& machines = LevelManager::Instance()->Equipment();
    // The fridge's stored cakes are cleared even when the player has none to put back.
    machines.ClearStoredFridgeCakes();
    machines.RestoreFridgeCakes(player->cakes);
}

void PlayerManager::ResetCurrentGame()
{
    if (mCurrent == nullptr)
        return;
    mCurrent->levelHistory.clear();
    // -1 stands for no level; the check of loaded saves lets it pass for the same reason.
    mCurrent->currentLevel = -1;
    mCurrent->currentSubLevel = -1;
    mCurrent->flowFlags[kFlowFlagIsGameComplete] = false;
    // Both copies are reset: if the live flag stayed true, the next StoreFlowFlags would write it
    // back into the profile.
    ScreenFlow::Instance()->IsGameComplete = false;
    mCurrent->finishedMiniGames->clear();
    mCurrent->superGoals->clear();
    mCurrent->askedMiniGames->clear();
    mCurrent->lastOutfit.clear();
}

void PlayerManager::SaveCurrentGame()
{
    if (mCurrent == nullptr)
        return;
    // The order matters: the mode is brought up to date first, then the autosave is taken, and
    // only then is the file written.
    mCurrent->gameMode = LevelManager::GetModeName(LevelManager::Instance()->mGameMode);
    mCurrent->StoreAutoSave();
    Save();
}

void PlayerManager::SubmitLocalScore()
{
    if (mCurrent != nullptr)
        mHighScores->AddScore(mCurrent->name, mCurrent->points, GetScoreTable(mCurrent), 0);
}

int PlayerManager::IsHighScore() const
{
    if (mCurrent == nullptr)
        return -1;
    // Looks with the same name, points, table and last argument as SubmitLocalScore, so it finds
    // the entry that method added.
    return mHighScores->FindScore(mCurrent->name, mCurrent->points, GetScoreTable(mCurrent), 0);
}

int PlayerManager::GetScoreTable(const Player* player) const
{
    if (player == nullptr)
        return 4;
    // Reads the mode stored in the profile, not the running one. Career gives 0; mini-game levels
    // 0, 1 and 2 give tables 2, 1 and 3; an expansion pack falls to 4.
    switch (LevelManager::ParseModeName(player->gameMode)) {
    case kGameModeCareer:
        return 0;
    case kGameModeStandaloneMiniGame:
        switch (player->currentLevel) {
        case 0:
            return 2;
        case 1:
            return 1;
        case 2:
            return 3;
        default:
            return 4;
        }
    default:
        return 4;
    }
}

bool PlayerManager::GetHighDetail() const
{
    // Getter and setter pick the same home for the switch. A value set while no game exists stays
    // in the manager, and neither method copies it to the game later.
    return gGameApp != nullptr ? gGameApp->mHighDetail.load() : mHighDetail;
}

void PlayerManager::SetHighDetail(bool on)
{
    if (gGameApp != nullptr)
        gGameApp->mHighDetail = on;
    else
        mHighDetail = on;
}

} // namespace Kite
