#pragma once

// What the map's window tests share: the save of a career in progress, from which the main
// menu's Continue leads to the map, and that button once the menu is ready for a click.
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/SaveSlotRecord.h"
#include "game/dialogs/DU3Button.h"
#include "game/screens/MainMenu.h"

#include <string>

namespace MapTests {

// One profile in the middle of Sweetville's second day, saved automatically, the effects off.
inline bool WriteCareerSave(const std::string& name)
{
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    Kite::Player* player = players->AddPlayer(name);
    if (player == nullptr)
        return false;
    Kite::SaveSlotRecord& record = player->autoSave;
    record.gameMode = Kite::LevelManager::GetModeName(Kite::kGameModeCareer);
    record.currentLevel = 0;
    record.currentSubLevel = 1;
    record.levelName = "Sweetville";
    record.levelHistory = {0};
    record.flowFlags = {false, false, false, false, false, false, false, false};
    player->hasAutoSave = true;
    player->gameInProgress = true;
    players->SetHighDetail(false);
    const bool saved = players->Save();
    players->DeletePlayer(player);
    players->mCurrent = nullptr;
    return saved;
}

inline Kite::DU3Button* ContinueButton(Kite::MainMenu& menu)
{
    for (const auto& button : menu.mLayerButtons) {
        if (button->mId == Kite::MainMenu::kActionContinue)
            return button.get();
    }
    return nullptr;
}

// Whether the main menu stands still, ready for a click: no transition, switch or panel
// under way.
inline bool MenuReady(const Kite::MainMenu& menu)
{
    return menu.mTransition == nullptr && !menu.mDelayedSwitch && !menu.mSwitchPending &&
           !menu.mButtonsBusy && menu.mEnteringPanel == nullptr;
}

} // namespace MapTests
