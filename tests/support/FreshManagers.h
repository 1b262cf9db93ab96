#pragma once

#include "tests/support/AfterEachTest.h"

#include "game/app/HSDB.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenFlow.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace TestSupport {

// The game's managers live as long as the process, and the tests of a program share one: what
// a test leaves in them (profiles, a current player, high scores, the levels and the chosen
// day, the career flow's flags) would meet the next test. Every program that includes this
// file puts them back as a new game finds them at the end of each test, after its fixture has
// gone, whatever the order of the tests.
inline void ResetGameManagers()
{
    Kite::PlayerManager* players = Kite::PlayerManager::Instance();
    players->mCurrent = nullptr;
    while (!players->GetPlayers().empty())
        players->DeletePlayer(players->GetPlayers().front().get());
    players->mMaxPlayers = 7;
    players->mPlainSave = false;
    players->mSlotVersionOut.clear();
    players->mSlotVersionIn.clear();
    players->SetSaveBaseForTesting("");
    players->SetShowHighScores(false);
    players->SetHighDetail(true);
    players->SetHSDBForTesting(std::make_shared<Kite::HSDB>());
    // The levels go with the day and level chosen among them: the next start reads its own.
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    levels->mCurrentLevel = nullptr;
    levels->mCurrentSubLevel = nullptr;
    levels->ClearLevelLists();
    levels->mGameMode = Kite::kGameModeCareer;
    levels->mFocusTest = false;
    Kite::ScreenFlow::Instance()->Init();
}

// The folder the program started in. A test that changes into a folder of its own, removed
// when it ends, would leave the next test in a folder that no longer exists.
inline const std::filesystem::path kProgramFolder = std::filesystem::current_path();

// Registered once per program, before its tests run.
inline const bool kFreshManagersInstalled = [] {
    AfterEachTest().push_back([] {
        ResetGameManagers();
        std::error_code ignored;
        std::filesystem::current_path(kProgramFolder, ignored);
    });
    return true;
}();

} // namespace TestSupport
