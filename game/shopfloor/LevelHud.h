#pragma once

#include <cstdint>
#include <string>

namespace Kite {

// The counters of one shop day: the clock of 100 updates a second, the money earned and lost,
// the day's goal and super goal with whether each was reached, and the texts the head-up
// display draws of them. Money amounts are 16-bit; net money is worked out wider.
class LevelHud
{
public:
    static constexpr int kTicksPerSecond = 100;

    LevelHud();
    ~LevelHud();

    // Stops the clock and zeroes the counters and flags; the texts stay as they are.
    void Reset();
    // A fresh day of `seconds` (0: a clock that never runs) with its goals; the net text is
    // left for the first payment or loss.
    void Start(uint8_t dayNumber, uint16_t goal, uint16_t superGoal, uint16_t seconds);
    // One update of the clock: a second goes every 100th, and time is up at 0.
    void TickClock();
    // A payment: the super goal is checked before the goal, both on net money and only in the
    // career and the expansion packs; a reached goal stays reached.
    void AddMoney(uint16_t amount);
    void SubtractMoney(uint16_t amount);
    bool IsClockRunning() const;
    // Money earned less money lost, or 0 when more was lost.
    int GetNetMoney() const;

    std::string mClockText;
    std::string mEarnedText;
    std::string mLostText;
    std::string mGoalText;
    std::string mSuperGoalText;
    std::string mNetText;
    bool mClockRunning = false;
    bool mTimeUp = false;
    uint16_t mTickCounter = 0;
    uint8_t mDayNumber = 0;
    uint16_t mGoal = 0;
    uint16_t mSuperGoal = 0;
    uint16_t mTotalSeconds = 0;
    uint16_t mSecondsLeft = 0;
    uint16_t mMoneyEarned = 0;
    uint16_t mMoneyLost = 0;
    bool mSuperGoalReached = false;
    bool mGoalReached = false;

private:
    // Earned less lost, signed.
    int Balance() const;
    void FormatClock();
    void FormatNet();
    // Whether the current game mode counts goals: the career and the expansion packs.
    static bool GoalsCount();
    // The super goal of the current day, for the current player.
    static void RecordSuperGoal();
};

} // namespace Kite
