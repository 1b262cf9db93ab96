/*
 * Keeps a day's clock and money totals, and rewrites the texts drawn from them as they change.
 * Start sets up a day, TickClock counts it down one update at a time, and AddMoney and
 * SubtractMoney move the two totals behind the signed balance. Goals are tested in AddMoney alone,
 * so a loss neither grants a goal nor takes one back.
 */
#include "game/shopfloor/LevelHud.h"

#include "framework/util/StringUtils.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"

namespace Kite {

LevelHud::LevelHud()
{
    Reset();
}

LevelHud::~LevelHud()
{
    Reset();
}

void LevelHud::Reset()
{
    mClockRunning = false;
    mTimeUp = false;
    mSuperGoalReached = false;
    mGoalReached = false;
    mTickCounter = 0;
    mDayNumber = 0;
    mGoal = 0;
    mSuperGoal = 0;
    mTotalSeconds = 0;
    mSecondsLeft = 0;
    mMoneyEarned = 0;
    mMoneyLost = 0;
}

void LevelHud::Start(uint8_t dayNumber, uint16_t goal, uint16_t superGoal, uint16_t seconds)
{
    // Clears mTimeUp and the part of a second left in mTickCounter, which would shorten the new
    // day's first second.
    Reset();
    mDayNumber = dayNumber;
    mGoal = goal;
    mSuperGoal = superGoal;
    mTotalSeconds = seconds;
    mSecondsLeft = seconds;
    FormatClock();
    // The day starts at nothing earned: "Cash:" shows that before the first payment.
    FormatNet();
    mEarnedText = FormatString("%d", mMoneyEarned);
    mLostText = FormatString("%d", mMoneyLost);
    mGoalText = FormatString("%d", mGoal);
    mSuperGoalText = FormatString("%d", mSuperGoal);
    mSuperGoalReached = false;
    mGoalReached = false;
    mClockRunning = seconds != 0;
}

void LevelHud::TickClock()
{
    if (!IsClockRunning())
        return;
    // The 100th call brings the counter from 99 to 100 and lets a second pass.
    if (++mTickCounter < kTicksPerSecond)
        return;
    --mSecondsLeft;
    mTickCounter = 0;
    FormatClock();
    if (mSecondsLeft == 0) {
        mClockRunning = false;
        mTimeUp = true;
    }
}

void LevelHud::AddMoney(uint16_t amount)
{
    mMoneyEarned = static_cast<uint16_t>(mMoneyEarned + amount);
    FormatNet();
    const int net = Balance();
    // The flag is tested first, so RecordSuperGoal runs once a day.
    if (!mSuperGoalReached && net >= mSuperGoal && GoalsCount()) {
        mSuperGoalReached = true;
        RecordSuperGoal();
    }
    if (!mGoalReached && net >= mGoal && GoalsCount())
        mGoalReached = true;
    mEarnedText = FormatString("%d", mMoneyEarned);
}

void LevelHud::SubtractMoney(uint16_t amount)
{
    mMoneyLost = static_cast<uint16_t>(mMoneyLost + amount);
    mLostText = FormatString("%d", mMoneyLost);
    FormatNet();
}

bool LevelHud::IsClockRunning() const
{
    return mClockRunning && mSecondsLeft != 0;
}

int LevelHud::GetNetMoney() const
{
    return mMoneyEarned >= mMoneyLost ? Balance() : 0;
}

int LevelHud::Balance() const
{
    // Worked out in int: 50 earned and 80 lost give -30.
    return int{mMoneyEarned} - int{mMoneyLost};
}

void LevelHud::FormatClock()
{
    // 125 seconds show as 02:05.
    mClockText = FormatString("%02d:%02d", mSecondsLeft / 60, mSecondsLeft % 60);
}

void LevelHud::FormatNet()
{
    mNetText = FormatString("%d", Balance());
}

bool LevelHud::GoalsCount()
{
    // RecordSuperGoal relies on this test: it uses gLevelManager unchecked, and AddMoney calls it
    // only after this method returned true.
    if (gLevelManager == nullptr)
        return false;
    const GameMode mode = gLevelManager->mGameMode;
    return mode == kGameModeCareer || mode == kGameModeExpPack;
}

void LevelHud::RecordSuperGoal()
{
    Player* player = gPlayerManager != nullptr ? gPlayerManager->GetCurrentPlayer() : nullptr;
    if (player != nullptr)
        player->AddSuperGoal(gLevelManager->GetCurrentLevelId(),
                             gLevelManager->GetCurrentSubLevelNumber());
}

} // namespace Kite
