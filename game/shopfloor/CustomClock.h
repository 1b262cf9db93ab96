#pragma once

#include "game/toolkit/ImageObjectStatic.h"
#include "game/toolkit/TimerCounter.h"

#include <cstdint>

namespace Kite {

// The clock face of a shop day, whose one hand turns once over the day in steps of a tenth of
// a second. It waits one height above its home, drops into view when started (4 pixels past
// its home and back), counts while shown and slides up out of view on request. Its canvas
// holds two parts: the face, then the hand, which turns about the middle of its bottom edge.
//
// The game screen keeps the clock in step with the day's counters through the public fields:
// ten steps a second left, the hand at the per-step angle times the steps left.
class CustomClock : public Dulcetta3HelperLib::ImageObjectStatic
{
public:
    enum State : uint8_t
    {
        STATE_HIDDEN = 0,
        STATE_SLIDING_IN = 1,
        STATE_SHOWN = 2,
        STATE_SLIDING_OUT = 3,
    };

    // Updates between two steps of the hand.
    static constexpr int kTicksPerStep = 10;

    CustomClock();
    ~CustomClock() override;

    // The home position; the clock is parked one height above it. Ignored until the canvas
    // exists.
    void SetPosition(int x, int y, bool ignored) override;
    void SetPosition(float x, float y, bool ignored) override;
    // A countdown of `seconds` with the slide into view; none for 0 or less.
    void Start(int seconds);
    // Up out of view, only from a running countdown that is shown.
    void SlideOut();
    // Stops the countdown with the hand at 0; the state and the position stay.
    virtual void Reset();
    using ImageObjectStatic::Reset;
    void Update(const Rect& viewport) override;
    void Draw(Graphics* graphics) override;
    // Both draw the face and then the turned hand over what the canvas holds.
    void Compose(int count) override;
    void Recompose() override;

    Dulcetta3HelperLib::TimerCounter mTickTimer;
    float mStepAngle = 0.0f; // degrees
    int mStepsLeft = 0;
    bool mStarted = false;
    float mHandAngle = 0.0f; // degrees, from 0 down towards -360
    uint8_t mState = STATE_HIDDEN;
    int mHomeX = 0;
    int mHomeY = 0;

private:
    void SetHome(int x, int y);
    // One step of the hand in a shown clock.
    void Step();
    // Whether the queued slide has ended; the arrival is taken.
    bool TakeArrival();
};

} // namespace Kite
