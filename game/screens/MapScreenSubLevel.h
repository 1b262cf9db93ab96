#pragma once

namespace Kite {

class Graphics;
class Image;
class MapScreenElement;

// One day of a location in the map's zoomed view: playable (spinning), done, or done with the
// super goal. It fades in when its location's staggered appearance reaches it, the done ones
// spinning in to a stop; a click on the playable one starts that day of the career.
class MapScreenSubLevel
{
public:
    enum State
    {
        kPlayable = 0,
        kDone = 1,
        kDoneSuperGoal = 2,
        // Not reachable yet: drawn as nothing and inert.
        kUnreachable = 3,
    };

    explicit MapScreenSubLevel(MapScreenElement* owner);
    virtual ~MapScreenSubLevel() = default;

    virtual void StartAppear();
    virtual void Draw(Graphics* g);
    virtual void Update();
    // The icon's centre.
    virtual void SetPosition(int x, int y);
    virtual void SetImages(Image* open, Image* done, Image* superGoal);
    // Accepts 0 to 3; any other value is ignored.
    virtual void SetState(int state);
    virtual int GetState() const { return mState; }
    virtual bool IsAppearing() const { return mAppearing; }
    // The hand over the playable day's picture.
    virtual void MouseMove(int x, int y);
    // A click on the playable day's picture starts it.
    virtual void MouseDown(int x, int y);

    MapScreenElement* mOwner = nullptr;
    // Owned by the image cache; any may be null.
    Image* mOpenImage = nullptr;
    Image* mDoneImage = nullptr;
    Image* mSuperGoalImage = nullptr;
    int mState = kUnreachable;
    int mCentreX = 0;
    int mCentreY = 0;
    float mSpinSpeed = 0.2f;
    // How long a done day spins in, 4.1 to 6.0 s.
    float mSpinInTime = 0.0f;
    float mFadeInTime = 0.2f;
    float mAppearTimer = 0.0f;
    bool mAppearing = false;
    int mAlpha = 0;
    float mAngle = 0.0f;

private:
    // Whether (x, y) lies on the playable day's picture, edges included; never without one.
    bool IsOnPlayablePicture(int x, int y) const;
    void Turn(float amount);
};

} // namespace Kite
