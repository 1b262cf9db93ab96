#pragma once

namespace Kite {

class Graphics;
class Image;
class MapScreenElement;

// A mini-game invitation in the map's zoomed view: available, or won with a check mark over
// it. It fades in with the day its showAfter names; a click on an available one starts the
// mini-game through its location icon.
class MiniGameIcon
{
public:
    enum State
    {
        kAvailable = 0,
        kWon = 1,
        kHidden = 3,
    };

    MiniGameIcon(MapScreenElement* owner, int miniGameId, int showAfter);
    // Holds nothing to free.
    virtual ~MiniGameIcon() = default;

    virtual void Draw(Graphics* g);
    virtual void Update();
    // The hand over an available invitation's picture.
    virtual void MouseMove(int x, int y);
    // The invite picture is kept, not drawn.
    virtual void SetImages(Image* picture, Image* invite, Image* checkMark);
    virtual void StartAppear();
    virtual int GetShowAfter() const { return mShowAfter; }
    // Negative values are ignored.
    virtual void SetSubLevel(int subLevel);
    virtual int GetSubLevel() const { return mSubLevel; }
    virtual int GetMiniGameId() const { return mMiniGameId; }
    // Accepts 0, 1 and 3; any other value is ignored.
    virtual void SetState(int state);
    // A click on an available invitation's picture starts its mini-game.
    virtual void MouseDown(int x, int y);
    virtual Image* GetImage() const { return mImage; }
    virtual int GetState() const { return mState; }

    // The picture's top-left corner.
    int mX = 0;
    int mY = 0;
    int mState = kHidden;
    MapScreenElement* mOwner = nullptr;
    // 0 Roruz-e-Veda, 1 Zezi Rava, 2 Vuzev-Odado.
    int mMiniGameId = 0;
    // The day whose appearance brings this invitation in.
    int mShowAfter = 0;
    // Owned by the image cache; any may be null.
    Image* mImage = nullptr;
    Image* mInviteImage = nullptr;
    Image* mCheckMark = nullptr;
    bool mAppearing = false;
    float mAppearTimer = 0.0f;
    float mAppearTime = 0.2f;
    int mSubLevel = 0;

private:
    // Whether (x, y) lies on an available invitation's picture, edges included; never
    // without one.
    bool IsOnAvailablePicture(int x, int y) const;
};

} // namespace Kite
