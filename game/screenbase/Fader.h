#pragma once

#include "framework/widgets/Widget.h"

namespace Kite {

// The veil over the whole window while the game is not the active application: when the
// player switches away it comes to the front and darkens the game to alpha 125 over 0.8 s;
// when the player comes back it clears over the same time and goes behind every widget.
// Its own update watches the application's active flag.
class Fader : public Widget
{
public:
    // `owner` is marked dirty with the veil while it fades (the screen); not owned.
    explicit Fader(Widget* owner);
    ~Fader() override;

    void OnAttachedToManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics* g) override;

    // Takes only a length greater than 0.
    virtual void SetDuration(float seconds);
    virtual float GetDuration() const { return mDuration; }
    // 0 darkens, 1 clears, from the fade reached so far; other modes are ignored.
    virtual void SetMode(int mode);
    virtual void SetHold(bool hold) { mHold = hold; }
    // No veil.
    virtual void Reset();
    virtual bool IsHeld() const { return mHold; }
    virtual bool IsDone() const { return mDone; }
    // In front of every widget, the current screen's pointer effect above it. The container's
    // forms that move a child stay reachable.
    using Widget::BringToFront;
    using Widget::SendToBack;
    virtual void BringToFront();
    virtual void SendToBack();

    int mRed = 0;
    int mGreen = 0;
    int mBlue = 0;
    int mMaxAlpha = 125;
    Widget* mOwner = nullptr;
    // Seconds, in single precision as the fade steps by 0.01f.
    float mElapsed = 0.0f;
    float mDuration = 0.8f;
    bool mHold = false;
    bool mDone = true;
    int mMode = 0;
    bool mLastActive = true;
};

} // namespace Kite
