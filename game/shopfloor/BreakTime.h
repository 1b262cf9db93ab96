#pragma once

#include "game/shopfloor/ProgressPoints.h"
#include "game/toolkit/FlyZoomFadeEffect.h"
#include "game/toolkit/TimerCounter.h"

#include <array>

namespace Dulcetta3HelperLib {
class ImageObjectSingle;
} // namespace Dulcetta3HelperLib

namespace Kite {

// A timed power-up of charges (break time; lightning feet is the same with other pictures and
// values). A press on the icon spends a charge, flies the start logo and then counts the work
// time down in seconds, the icon pulsing; the owner reads and clears the started and ended
// flags and applies the power-up in between.
class BreakTime : public ProgressPoints
{
public:
    using Mark = Dulcetta3HelperLib::ImageObjectSingle;

    BreakTime();
    ~BreakTime() override;

    // Takes its pictures from the scene's objects (each may be missing; they stay the
    // scene's): the icon places the indicator and sizes its canvas, the marks sit at their own
    // positions on it, and the grey look is made of the icon alone.
    void Setup(Mark* icon, Mark* logo, Mark* mark1, Mark* mark2, Mark* mark3, Mark* mark4,
               int workTime);
    // A press at the screen point (x, y): true when it hit the icon's opaque pixels with a
    // charge held, and the power-up started.
    bool TryActivate(int x, int y);
    void Step(const Rect& viewport) override;
    // Leaves a running power-up at once, without the ended flag; the flags, the level and the
    // canvas stay.
    void Reset() override;
    using ImageObjectStatic::Reset;
    void Draw(Graphics* graphics) override;

    bool mActive = false;
    int mWorkTime = 0; // seconds
    bool mStarted = false;
    bool mEnded = false;
    int mCountdown = 0; // seconds left
    Dulcetta3HelperLib::TimerCounter mSecondTimer;
    Mark* mLogo = nullptr;
    Mark* mIcon = nullptr;
    std::array<Mark*, 4> mMarks{};
    FlyZoomFadeEffect mLogoEffect;

private:
    void StopPulse();
};

} // namespace Kite
