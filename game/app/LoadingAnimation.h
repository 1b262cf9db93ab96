#pragma once

#include "framework/graphics/Rect.h"
#include "game/app/Transitions.h"
#include "game/toolkit/TimerCounter.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Dulcetta3HelperLib {
class ImageObjectCompound;
} // namespace Dulcetta3HelperLib

namespace Kite {

// What shows while a screen loads on its worker: the frame drawn last, kept still, and, when
// the loading lasts over half a second, the animated loading picture with the word for
// loading and a growing row of dots fading in over it. It is a transition only for the
// snapshot and the full-window set-up; it steps and draws itself.
class LoadingAnimation : public Transitions
{
public:
    // Main thread: loads the animation and takes the snapshot of the frame drawn last.
    LoadingAnimation();
    ~LoadingAnimation() override;

    // Loads the animation's images into the image cache (the start-up loading thread).
    static void PreloadImages();

    void Update() override;
    void Draw(Graphics* g) override;
    // Starts the animation's fade-in.
    virtual void Reveal();
    // The end of the loading, told by the worker: before the reveal nothing will show;
    // after it the next update starts the fade-out.
    virtual void Dismiss();

    // Loading is under way; the worker sets it. Nothing happens while it is false.
    std::atomic<bool> mLoading{false};
    std::atomic<bool> mRevealed{false};

    Rect mArea{0, 0, 800, 600};
    // The text is centred on it: the animation's first element, else the area.
    Rect mTextArea{0, 0, 800, 600};
    std::unique_ptr<Dulcetta3HelperLib::ImageObjectCompound> mAnimation;
    Dulcetta3HelperLib::TimerCounter mRevealDelay;
    std::string mText;
    std::string mShownText;
    uint8_t mDots = 0;

private:
    // Set by Dismiss on the worker, applied by the next update on the main thread.
    std::atomic<bool> mFadeOutRequested{false};
};

} // namespace Kite
