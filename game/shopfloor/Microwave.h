#pragma once

#include "game/shopfloor/Equipment.h"

namespace Kite {

// The cookie oven: it bakes one cookie into every place at once, starts by itself a second
// after the day begins and again as soon as its last cookie is taken, and takes nothing from
// the heroine.
class Microwave : public Equipment
{
public:
    static constexpr int kAutomaticCookie = 0;

    Microwave(int upgradeStep, int bindPoint);

    // The door lies under the cookies; the work animation shows idle too; there is no fire.
    void Draw(Graphics* g) override;
    // The base update, then a scheduled start once its delay has run.
    void Update(const Rect& viewport) override;
    void AdvanceWork(float seconds) override;
    // Taking the last cookie starts the next batch at once.
    Treat* GetTreat(int place) override;
    bool StartWork(int value) override;
    void RequestWork(int value) override;
    // Starts the first batch after the start delay. The timer is never reset, so a later
    // schedule starts on the next update.
    virtual void ScheduleStart();

    bool startPending = false;
    float startDelay = 1.0f;
    float startTimer = 0.0f;

private:
    void FinishBatch();
};

} // namespace Kite
