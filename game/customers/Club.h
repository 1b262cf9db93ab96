#pragma once

#include "game/customers/AttachedClub.h"

namespace Kite {

class Customer;
class Image;

// The club that one special upgrade swings over a customer: a strip of frames drawn above it
// for a fixed time. When the strike frame first comes up it tells the customer to accept
// whatever it is given, and when the time is over it lets the customer drop it.
class Club : public AttachedClub
{
public:
    explicit Club(Customer* owner);

    // Plays again from the first frame, ready to strike once more.
    virtual void Start();
    // One update of 10 ms. Once the time is over the customer drops the club: nothing of it
    // may be touched after that.
    void Update() override;
    // The frame of the time played so far at (mX, mY); strikes on the first draw that shows
    // the strike frame.
    void Draw(Graphics* graphics) override;
    // Only a positive time is taken.
    virtual void SetDuration(float seconds);

    int mX = 0;
    int mY = 0;
    Image* mImage = nullptr; // not owned
    int mTriggerFrame = 18;
    bool mTriggered = false;
    Customer* mOwner = nullptr; // not owned: the customer holds the club
    bool mPlaying = false;
    float mDuration = 2.0f;
    float mElapsed = 0.0f;
};

} // namespace Kite
