#pragma once

#include "game/app/Player.h"
#include "game/app/PlayerManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace TestSupport {

// Writes the save-slots file the game reads at its start, with one profile and the effects
// setting, through the player manager's own writer into the save folder of the environment
// (the test's private data folder); the manager is left without profiles, as before a start.
// False when the file could not be written.
inline bool WriteProfileSave(const std::string& name, bool effects)
{
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    Kite::Player* player = players->AddPlayer(name);
    if (player == nullptr)
        return false;
    players->SetHighDetail(effects);
    const bool saved = players->Save();
    players->DeletePlayer(player);
    players->mCurrent = nullptr;
    return saved;
}

// Writes a save given in its plain form (a file of tests/fixtures) to the save path, scrambled
// as the game writes it; false when either file fails.
inline bool WriteFixtureSave(const std::string& plainFile)
{
    std::ifstream in(plainFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string bytes = text.str();
    if (!in || bytes.empty())
        return false;
    Kite::PlayerManager::ApplySaveKeystream(bytes);
    const std::filesystem::path path = Kite::PlayerManager::Instance()->GetSavePath();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out.flush());
}

} // namespace TestSupport
