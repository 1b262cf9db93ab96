#pragma once

#include "game/shopfloor/ProgressBar.h"
#include "game/toolkit/FlyZoomFadeEffect.h"
#include "game/toolkit/TimerCounter.h"

#include <cstdint>
#include <vector>

namespace Dulcetta3HelperLib {
class ImageObjectSingle;
} // namespace Dulcetta3HelperLib

namespace Kite {

// The sugar-rush bar. Every third action of one kind in a row completes a chain and adds
// points to a blue bar, and an action of another kind breaks every chain; a full bar turns
// red, pulses, flies its logo and starts the rush, whose work points drain once a second while
// further chains add to them. The owner reads and clears the started, ended and grow flags.
class SugarRash : public ProgressBar
{
public:
    // The action kinds the heroine reports (the SugarRushAction values): menus given, money
    // taken, ovens, frosters and decorators started.
    static constexpr size_t kActionKinds = 5;

    enum State : uint8_t
    {
        STATE_NEW = 0,
        STATE_COLLECTING = 1,
        STATE_RUSH = 2,
    };

    SugarRash();
    ~SugarRash() override;

    // Takes its bar and logo from the scene's objects (either may be missing; they stay the
    // scene's), counts every action kind, and hides the bar until its first point.
    void Setup(Dulcetta3HelperLib::ImageObjectSingle* bar,
               Dulcetta3HelperLib::ImageObjectSingle* logo);
    void SetActionActive(unsigned kind, bool on);
    void SetActionResets(unsigned kind, bool on);
    // One action of `kind`; kinds beyond the lists are ignored.
    void OnAction(unsigned kind);
    // A completed chain: a point toward the rush, or work points during one; none while the
    // ended flag is set.
    void AddPoint();
    // Starts a rush at once: the bar full and red, two pulses and the logo before the work
    // points drain.
    void StartRush();
    void ClearChains();
    void Step(const Rect& viewport) override;
    // Back to collecting with nothing collected; the flags, the chains and the colour stay,
    // and the bar is not drawn again.
    void Reset() override;
    using ImageObjectStatic::Reset;
    void Draw(Graphics* graphics) override;

    std::vector<std::vector<uint8_t>> mChains;
    std::vector<uint8_t> mActiveFlags;
    std::vector<uint8_t> mResetsFlags;
    uint8_t mState = STATE_NEW;
    bool mRunning = false;
    bool mStarted = false;
    bool mEnded = false;
    int mPoints = 0;
    int mWork = 0;
    Dulcetta3HelperLib::TimerCounter mSecondTimer;
    Dulcetta3HelperLib::ImageObjectSingle* mLogo = nullptr;
    Dulcetta3HelperLib::ImageObjectSingle* mBar = nullptr;
    FlyZoomFadeEffect mLogoEffect;
    int mPointsToStart = 0;
    int mPointsPlus = 0;
    int mPointsMinus = 0;
    int mPointsToWork = 0;
    int mLevel = 0; // chains completed since the last reset
    bool mGrow = false;

private:
    // Shows the bar when it is still invisible.
    void FadeInIfHidden();
};

} // namespace Kite
