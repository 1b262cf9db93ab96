// The copying game's scoring, its rewards, the result dialog and its answers.
#include "game/minigames/CopyZozu.h"

#include "framework/app/Random.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/util/StringUtils.h"
#include "game/app/GameResources.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/SubLevel.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DImage.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/UText.h"
#include "game/minigames/ZozuCreate.h"
#include "game/toolkit/ImageObjectCell.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>

namespace Kite {

namespace {

// These codes match the cases in CreateZozuBase::BuildZozu: 2, 3 and 4 are parts put at a free
// offset, while 0 and 1 are layers and frostings, which the placement score leaves out.
constexpr int kTypePattern = 2;
constexpr int kTypeDecoration = 3;
constexpr int kTypeTrophy = 4;
// A piece found within the near range of its model piece counts 1 in ComputeScore, and one found
// only within the far range counts 0.5.
constexpr int kNearRange = 15;
constexpr int kFarRange = 40;
// This is 65535, the largest amount that survives the cast to uint16_t in FinishGame and
// ShowWinDialog.
constexpr int kMaxBookedMoney = std::numeric_limits<uint16_t>::max();

Player* CurrentPlayerOrNull()
{
    return gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr;
}

bool IsPlaced(int type)
{
    return type == kTypePattern || type == kTypeDecoration || type == kTypeTrophy;
}

// Type and id must agree exactly, and the offsets may differ by less than the range. The window is
// half open: for a model ox of 100 and a range of 15, 85 to 114 pass and 115 fails. Scale is not
// compared.
bool Within(const ZozuElement& player, const ZozuElement& model, int range)
{
    return player.type == model.type && player.id == model.id && player.ox >= model.ox - range &&
           player.ox < model.ox + range && player.oy >= model.oy - range &&
           player.oy < model.oy + range;
}

// Removes the first record within the range of the model record; whether one was found.
bool TakeMatch(std::deque<ZozuElement>& records, const ZozuElement& model, int range)
{
    // The search takes the first record in list order that fits, not the nearest one.
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const ZozuElement& r) { return Within(r, model, range); });
    if (found == records.end())
        return false;
    // The record is used up, so one piece of the player cannot satisfy two pieces of the model.
    records.erase(found);
    return true;
}

// Fractions are cut off, not rounded, so 2 matches of 3 give 66 and a score just under 100 stays
// at 99. The clamp comes before the cast because a value outside 0 to 255 would not fit the byte.
uint8_t Percent(double value)
{
    return static_cast<uint8_t>(std::clamp(std::trunc(value), 0.0, 100.0));
}

// An index past the template's texts, or an empty slot, is skipped, so a template with fewer texts
// still works.
void SetText(DU3Dialog& dialog, int index, const std::string& text)
{
    if (index < dialog.GetTextCount() && dialog.GetText(index) != nullptr)
        dialog.GetText(index)->mText = text;
}

} // namespace

// Gives the percentage of pixels that agree between two cake canvases. A missing cake, canvas or
// pixel buffer, an empty canvas or a differing pixel count gives 0, which ComputeScore treats as
// no likeness.
int CopyZozu::ComparePictures(ZozuCreate* a, ZozuCreate* b)
{
    if (a == nullptr || b == nullptr || a->mCanvas == nullptr || b->mCanvas == nullptr)
        return 0;
    const long long pixels =
        static_cast<long long>(a->mCanvas->GetWidth()) * a->mCanvas->GetHeight();
    if (pixels <= 0 ||
        pixels != static_cast<long long>(b->mCanvas->GetWidth()) * b->mCanvas->GetHeight())
        return 0;
    const uint32_t* first = a->mCanvas->GetBits();
    const uint32_t* second = b->mCanvas->GetBits();
    if (first == nullptr || second == nullptr)
        return 0;
    long long same = 0;
    for (long long i = 0; i < pixels; ++i) {
        // Two fully transparent pixels count as equal whatever colour they hold underneath;
        // otherwise all 32 bits must match, alpha included.
        if (((first[i] >> 24) == 0 && (second[i] >> 24) == 0) || first[i] == second[i])
            ++same;
    }
    // The result is cut down to a whole number: 999 equal pixels of 1000 give 99, so 100 means
    // that no pixel differs.
    return static_cast<int>(static_cast<double>(same) * 100.0 / static_cast<double>(pixels));
}

// The steps are 95 and up for 60, 80 to 94 for 40, 50 to 79 for 20, and nothing below.
// ShowWinDialog picks its rating with the same limits, so change both together.
int CopyZozu::MoneyForScore(int total)
{
    return total >= 95 ? 60 : total >= 80 ? 40 : total >= 50 ? 20 : 0;
}

// Works out three part scores, weighs them into the total, then derives money, time bonus and
// power-up award from it. FinishGame and ShowWinDialog read the members set here, so this has to
// run before them.
uint8_t CopyZozu::ComputeScore()
{
    ++mScoreCount;
    // All results start at zero, so a missing player cake or model ends with a total of 0 and no
    // money.
    mShapeScore = mPlacementScore = mLookScore = mTotalScore = 0;
    mSecondsLeft = mSecondsUsed = mTimeBonus = mMoney = 0;
    mPowerUpAward = 0;
    if (mPlayerZozu != nullptr && mModel != nullptr) {
        if (mModel->EqualsIfPresent(mPlayerZozu)) {
            mShapeScore = 100;
        } else {
            const auto modelIds = mModel->GetElementIds();
            const auto modelKinds = mModel->GetElementKinds();
            const auto playerIds = mPlayerZozu->GetElementIds();
            const auto playerKinds = mPlayerZozu->GetElementKinds();
            const size_t nMax = std::max(modelIds.size(), playerIds.size());
            const size_t nMin = std::min(modelIds.size(), playerIds.size());
            int matches = 0;
            // Elements are compared by position, and both id and kind must agree. With model ids
            // 1, 2, 3 and player ids 1, 3 of equal kinds, only the first position matches.
            for (size_t i = 0; i < nMin; ++i)
                if (modelIds[i] == playerIds[i] && i < modelKinds.size() &&
                    i < playerKinds.size() && modelKinds[i] == playerKinds[i])
                    ++matches;
            // Dividing by the longer list makes missing and surplus elements both cost points: 1
            // match with a longest list of 3 gives 33. Two empty lists skip the division.
            if (nMax > 0)
                mShapeScore = Percent(100.0 * matches / static_cast<double>(nMax));
        }
        // TakeMatch erases what it finds, so it works on a copy and the player's own list stays
        // whole.
        std::deque<ZozuElement> records = mPlayerElements.elements;
        int counted = 0;
        double matched = 0.0;
        for (const ZozuElement& model : mModelElements.elements) {
            if (!IsPlaced(model.type))
                continue;
            ++counted;
            // The near range is tried over all remaining records before the far one, so a half
            // match is taken only when no full match is left. Two near, one far and one missing
            // piece of 4 give 2.5 / 4, a score of 62.
            if (TakeMatch(records, model, kNearRange))
                matched += 1.0;
            else if (TakeMatch(records, model, kFarRange))
                matched += 0.5;
        }
        if (counted > 0)
            mPlacementScore = Percent(100.0 * matched / counted);
        const int likeness = ComparePictures(mPlayerZozu, mModel.get());
        // The 15 added points forgive small picture differences: a likeness of 85 or more gives
        // the full factor of 1, and 60 gives 0.75. With shape 100 and placement 50 the look score
        // is 87.5 * 0.75, cut to 65.
        const double factor = std::min(1.0, (likeness + 15) / 100.0);
        mLookScore = Percent((0.75 * mShapeScore + 0.25 * mPlacementScore) * factor);
    }
    // Continuing that example, 50 * 0.35 + 100 * 0.45 + 65 * 0.20 is 75.5, which is stored as 75
    // and earns 20.
    mTotalScore = Percent(mPlacementScore * 0.35 + mShapeScore * 0.45 + mLookScore * 0.20);

    // The remaining time must be read before the HUD is reset and its seconds are set to 0 a few
    // lines below.
    mSecondsLeft = mLevelHud.mSecondsLeft;
    mSecondsUsed = RoundSeconds() - mSecondsLeft;
    mLevelHud.Reset();
    mLevelHud.mDayNumber = 0;
    mLevelHud.mGoal = mLevelHud.mSuperGoal = mLevelHud.mTotalSeconds = 0;
    mLevelHud.mSecondsLeft = 0;

    mMoney = MoneyForScore(mTotalScore);
    // The level counters book money as a 16-bit amount: the bonus of a very long round stops
    // where the money shown and the money booked would part.
    mTimeBonus = 0;
    // The bonus needs time left and both shape and placement at 100. Each second is worth 5, so 20
    // seconds give 100; with money of 60 the bonus stops at 65475, which makes 65535 together.
    if (mSecondsLeft > 0 && mShapeScore >= 100 && mPlacementScore >= 100)
        mTimeBonus = std::min(mSecondsLeft * 5, kMaxBookedMoney - mMoney);

    if (mTotalScore >= 95 && mPlayerZozu != nullptr && mModel != nullptr &&
        LevelManager::Instance()->mGameMode != kGameModeStandaloneMiniGame)
        AwardPowerUpPoint();
    if (mMoney != 0)
        mMoney += mTimeBonus;
    return mTotalScore;
}

// Picks 1 for break time or 2 for lightning feet, by chance if both have room and otherwise the
// one that has. With both at the maximum it returns and the award stays 0 from ComputeScore.
void CopyZozu::AwardPowerUpPoint()
{
    const int b = mBreakTime.mLevel;
    const int f = mLightningFeet.mLevel;
    const int full = ProgressPoints::kMaxLevel;
    if (b < full && f < full)
        mPowerUpAward = static_cast<uint8_t>(Rand() % 2 + 1);
    else if (b < full)
        mPowerUpAward = 1;
    else if (f < full)
        mPowerUpAward = 2;
    else
        return;
    const bool breakTime = mPowerUpAward == 1;
    if (mExtraObject == nullptr) {
        mExtraObject = PlayPowerUpAnimation();
        if (mExtraObject != nullptr)
            mExtraObject->SetPosition(breakTime ? 94 : 168, 284, true);
    }
    ProgressPoints& indicator = breakTime ? static_cast<ProgressPoints&>(mBreakTime)
                                          : static_cast<ProgressPoints&>(mLightningFeet);
    indicator.StartPulse(1.2f, 250, 1);
    // The chosen indicator was below the maximum level, so adding one point cannot pass it.
    indicator.SetPoints((breakTime ? b : f) + 1, true);
}

// The award animation has played: the indicators show their points, and a power-up the player
// has never had is explained once.
void CopyZozu::CompletePowerUpAward()
{
    mExtraObject.reset();
    mBreakTime.Compose(mBreakTime.mPartsShown);
    mLightningFeet.Compose(mLightningFeet.mPartsShown);
    Player* player = CurrentPlayerOrNull();
    if (player == nullptr || mPowerUpAward == 0)
        return;
    const bool breakTime = mPowerUpAward == 1;
    // This is a reference to the flag in the player, so clearing it below changes the player
    // itself and the save that follows stores it.
    bool& first = breakTime ? player->firstBreakTime : player->firstLightningFeet;
    if (!first)
        return;
    first = false;
    gPlayerManager->Save();
    ShowInfoDialog(false);
    DU3Dialog* info = mInfoDialog.Get();
    if (info == nullptr)
        return;
    const auto icon =
        mNamedObjects.find(breakTime ? "ID_IMAGE_PUP_ICON_TIME" : "ID_IMAGE_PUP_ICON_FEET");
    if (icon != mNamedObjects.end() && info->GetImageCount() > 0) {
        if (auto* single = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(icon->second.get()))
            info->SetImage(0, single->GetFrameImage(0, 0));
    }
    const std::string word = breakTime ? "BREAKTIME" : "LIGHTFEET";
    TextManager* texts = TextManager::Instance();
    SetText(*info, 0, texts->GetText("ID_TEXT__POWERUP_NAME_" + word));
    SetText(*info, 1, texts->GetText("ID_TEXT__POWERUP_NAME_DESC_" + word));
    info->Show();
}

// Books the round's money, and after the last stand-alone sub-level also stores points and the
// high score. It then shows the result or, while a trophy is waiting or on show, marks it as
// pending.
void CopyZozu::FinishGame()
{
    LevelManager* levels = LevelManager::Instance();
    if (mMoney > 0) {
        mLevelHud.Reset();
        mLevelHud.mMoneyEarned = 0;
        mLevelHud.mMoneyLost = 0;
        mLevelHud.AddMoney(static_cast<uint16_t>(mMoney));
        mResultMoney = mLevelHud.GetNetMoney();
        mResultEarned = mLevelHud.mMoneyEarned;
        if (levels->mGameMode == kGameModeStandaloneMiniGame && levels->IsLastSubLevel()) {
            AwardTrophy("MiniGameSucceed", 1);
            if (Player* player = CurrentPlayerOrNull(); player != nullptr) {
                // The points are set from the value taken at load time, not added to the current
                // ones, so a repeat would not count the earnings twice.
                player->points = mPlayerPointsAtLoad + mResultEarned;
                // The score table follows the saved mode name and level, which are written
                // only when the game is stored after the result: name the stand-alone game
                // and this level now.
                player->gameMode = LevelManager::GetModeName(kGameModeStandaloneMiniGame);
                player->SetCurrentLevel(levels->GetCurrentLevelId());
                gPlayerManager->SubmitLocalScore();
                gPlayerManager->Save();
                // A rank of -1 means no place in the table, while 0 is the top place and brings a
                // trophy of its own.
                const int rank = gPlayerManager->IsHighScore();
                if (rank != -1)
                    gPlayerManager->SetShowHighScores(true);
                if (rank == 0)
                    AwardTrophy("HighScore", 2);
            }
        }
    }
    // The awards above may have filled the trophy queue, so this test has to come after them.
    if (!mTrophyQueue.empty() || mTrophyPopup != nullptr)
        mResultPending = true;
    else
        ShowWinDialog();
}

void CopyZozu::ShowWinDialog()
{
    mLevelWon = true;
    if (mWinDialog || mWinTemplate == nullptr)
        return;
    // FinishGame has already booked this money; the counters go back to zero first so that the
    // amount is not counted twice.
    if (mMoney != 0) {
        mLevelHud.mMoneyEarned = 0;
        mLevelHud.mMoneyLost = 0;
        mLevelHud.AddMoney(static_cast<uint16_t>(mMoney));
    }
    auto* dialog = new DU3Dialog(WIN_DIALOG_ID, this, true);
    dialog->BuildFromTemplate(*mWinTemplate);
    mWinDialog = DialogHandle(dialog);
    // All rating pictures start hidden, and just the one that fits the score is turned on below.
    for (int i = 0; i < dialog->GetImageCount(); ++i) {
        if (auto& image = dialog->GetImage(i); image != nullptr) {
            image->mVisible = false;
            image->mCentered = true;
        }
    }
    const int buttons = dialog->GetButtonCount();
    // The loop stops before the last button, which therefore keeps its state from the template. It
    // is the one a score below 50 leaves to the player.
    for (int i = 0; i + 1 < buttons; ++i)
        if (auto& button = dialog->GetButton(i); button != nullptr)
            button->SetVisible(false);
    dialog->DetachControls();

    const Player* player = CurrentPlayerOrNull();
    SetText(*dialog, 0, "");
    SetText(*dialog, 1, FormatString("%d %%", mTotalScore));
    SetText(*dialog, 2, FormatString("%d / %d", mSecondsUsed, RoundSeconds()));
    SetText(*dialog, 3, FormatString("$ %d", mTimeBonus));
    SetText(*dialog, 4, FormatString("$ %d", mMoney));
    SetText(*dialog, 5,
            FormatString("$ %d", player != nullptr ? player->points + mResultEarned : 0));

    // A score of 72 gives rating 2, so the third picture appears and all buttons are shown; 40
    // gives rating 3 and the earlier buttons stay hidden.
    const int rating = mTotalScore >= 95 ? 0 : mTotalScore >= 80 ? 1 : mTotalScore >= 50 ? 2 : 3;
    if (rating < dialog->GetImageCount() && dialog->GetImage(rating) != nullptr)
        dialog->GetImage(rating)->mVisible = true;
    if (rating < 3)
        for (int i = 0; i < buttons; ++i)
            if (auto& button = dialog->GetButton(i); button != nullptr)
                button->SetVisible(true);
    dialog->AttachControls();
    dialog->Show();
    SoundCommand("PLAY,SOUND_WIN_LEVEL");
}

// Button 0 goes on, button 1 opens the save slots, and any other id fades out and returns early,
// leaving mRunning and the start button as they are.
void CopyZozu::AnswerResult(int buttonId)
{
    CloseWinDialog();
    Player* player = CurrentPlayerOrNull();
    LevelManager* levels = LevelManager::Instance();
    if (buttonId == 0) {
        if (player == nullptr) {
            StartFadeOut(6, 16, nullptr);
        } else {
            player->copyZozuWon = true;
            gPlayerManager->Save();
            int next = 16;
            if (levels->mGameMode == kGameModeStandaloneMiniGame) {
                // When there is no further stand-alone sub-level, the fade gets 0 instead of 16 as
                // its target.
                if (!levels->GoToNextSubLevel(kGameModeStandaloneMiniGame))
                    next = 0;
            } else if (player->finishedMiniGames != nullptr) {
                AddUniqueToIntListMap(*player->finishedMiniGames, levels->GetCurrentLevelId(),
                                      levels->GetCurrentSubLevelNumber());
            }
            // The game state is stored before the save is written, so the two calls must keep this
            // order.
            StoreGameState();
            gPlayerManager->SaveCurrentGame();
            StartFadeOut(6, next, nullptr);
        }
    } else if (buttonId == 1) {
        if (player != nullptr) {
            player->copyZozuWon = true;
            gPlayerManager->Save();
        }
        ShowPlayerSaveSlotsDialog(false, false, IsLevelWon());
    } else {
        StartFadeOut(6, 7, nullptr);
        return;
    }
    mRunning = false;
    if (mStartStopButton != nullptr)
        mStartStopButton->SetDisabled(false);
}

} // namespace Kite
