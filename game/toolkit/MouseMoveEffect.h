#pragma once

#include "framework/widgets/Widget.h"

#include <memory>

namespace Kite {

class PyroEffects;

// The sparkle that follows the mouse (effect 12), while effects are on; it stops emitting
// while the mouse rests.
class MouseMoveEffect : public Widget
{
public:
    MouseMoveEffect();
    ~MouseMoveEffect() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void MouseMove(int x, int y) override;
    // Makes the effect at (x, y) when there is none; with effects off, drops it.
    virtual void CreateEffect(int x, int y);

    // The sparkle sits this far right of and below the pointer's hot spot.
    static constexpr int kOffsetX = 18;
    static constexpr int kOffsetY = 20;
    static constexpr int kEffectNumber = 12;

    std::unique_ptr<PyroEffects> mEffect;
    int mLastX = -1;
    int mLastY = -1;
    bool mMoved = false;
    bool mWasBurning = false;
};

} // namespace Kite
