// The end of a won day: the trophies of a level's last day, the wait for their popups, and
// the summary dialog.
#include "game/shopfloor/GameScreen.h"

#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/TextManager.h"
#include "game/dialogs/EndSubLevelDialog.h"
#include "game/dialogs/UText.h"

#include <string>

namespace Kite {

namespace {

// The story's last level.
constexpr int kLastStoryLevel = 5;
constexpr int kNoTrophyDetail = -1;
constexpr int kTopHighScore = 0;
constexpr int kWinTextCount = 9;

Player* CurrentPlayer()
{
    return gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr;
}

// Both elements of a text and its shadow.
void SetPair(DU3Dialog& dialog, int first, const std::string& text)
{
    dialog.GetText(first)->mText = text;
    dialog.GetText(first + 1)->mText = text;
}

} // namespace

void GameScreen::DecideWonDay()
{
    mLevelWon = true;
    LevelManager* levels = LevelManager::Instance();
    if (!mTrophyPopupsFinished && levels->IsLastSubLevel()) {
        mAreaTrophiesAwarded = true;
        const bool firstArea =
            gPlayerManager != nullptr && gPlayerManager->GetCompletedLevels().size() == 1;
        AwardTrophy(firstArea ? "AreaCompleteFirst" : "AreaComplete", kNoTrophyDetail);
        if (levels->GetCurrentLevelId() == kLastStoryLevel) {
            AwardTrophy("StoryModeComplete", kNoTrophyDetail);
            Player* player = CurrentPlayer();
            if (player != nullptr) {
                if (player->AreAllSuperGoalsDone())
                    AwardTrophy("SuperGoalsComplete", kNoTrophyDetail);
                // The story's total goes into the local table now; the summary shows it.
                player->points = mPlayerPointsAtLoad + mResultEarned;
                gPlayerManager->SubmitLocalScore();
                gPlayerManager->Save();
                const int place = gPlayerManager->IsHighScore();
                if (place != -1)
                    gPlayerManager->SetShowHighScores(true);
                if (place == kTopHighScore)
                    AwardTrophy("HighScore", kTopHighScore);
            }
        }
    } else {
        mTrophyPopupsFinished = true;
    }
    // The popups run first; the update marks them finished once none is left.
    if (mAreaTrophiesAwarded && !mTrophyPopupsFinished)
        return;
    ShowWinDialog();
}

void GameScreen::ShowWinDialog()
{
    LevelManager* levels = LevelManager::Instance();
    if (levels->mFocusTest && levels->IsFinalSubLevel()) {
        ShowFocusTestDialog();
        return;
    }
    if (mWinDialog || mWinTemplate == nullptr)
        return;
    mLevelWon = true;
    Player* player = CurrentPlayer();
    if (player != nullptr)
        player->StoreAutoSave();
    auto* dialog = new EndSubLevelDialog(this);
    dialog->BuildFromTemplate(*mWinTemplate);
    mWinDialog = DialogHandle(dialog);
    if (dialog->GetTextCount() >= kWinTextCount) {
        TextManager* texts = TextManager::Instance();
        SetPair(*dialog, 1, texts->GetText("ID_TEXT__SUMMARY_POINTS"));
        SetPair(*dialog, 3, texts->GetText("ID_TEXT__SUMMARY_CASH"));
        SetPair(*dialog, 5, std::to_string(player != nullptr ? player->points : 0));
        SetPair(*dialog, 7, std::to_string(mResultMoney));
    }
    dialog->Show();
    SoundCommand("PLAY,SOUND_WIN_LEVEL");
}

} // namespace Kite
