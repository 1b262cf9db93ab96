#pragma once

#include "game/screens/Transitions.h"

#include <atomic>

namespace Kite {

// What shows while a screen loads on its worker: the frame drawn last, kept still. It is a
// transition only for that snapshot and the full-window set-up.
class LoadingAnimation : public Transitions
{
public:
    // Main thread: takes the snapshot of the frame drawn last.
    LoadingAnimation();
    ~LoadingAnimation() override;

    // Puts the animation's images into the image cache.
    static void PreloadImages();

    void Update() override;
    void Draw(Graphics* g) override;
    // The end of the loading, told by the worker.
    virtual void Dismiss();

    // Loading is under way; the worker sets it.
    std::atomic<bool> mLoading{false};
};

} // namespace Kite
