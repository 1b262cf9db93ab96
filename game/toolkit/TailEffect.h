#pragma once

#include "framework/graphics/Point.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Dulcetta3HelperLib {

// A fading trail of image pieces laid along a line every `mSpacing` pixels: each piece shows
// when the head, moving at `mSpeed` pixels a second, reaches it, and fades over the fade time.
// The pieces are drawn at half size while the trail's own half-size flag is set.
class TailEffect : public ImageObjectSingle
{
public:
    // A negative speed becomes 10, a negative fade time 0 (every piece invisible).
    TailEffect(Kite::Point start, Kite::Point end, Kite::Image* image, float speed, float fadeTime,
               uint8_t maxAlpha, int red, int green, int blue, void* owner);

    void Draw(Kite::Graphics* graphics) override;
    void Update(const Kite::Rect& viewport) override;

    virtual void SetImage(Kite::Image* image);
    virtual void SetDuration(float seconds);
    virtual float GetDuration() { return mDuration; }
    virtual void ResetDuration();
    virtual float GetFadeTime() { return mFadeTime; }
    virtual void Restart();
    virtual void SetRunning(bool stopped) { mRunning = !stopped; }
    virtual void BuildPieces();
    // The end event once: true the first call after the last piece showed.
    virtual bool TakeEndEvent();
    virtual bool IsFinished() { return mIsFinished; }

    struct Piece
    {
        std::unique_ptr<ImageObjectSingle> mObject;
        float mReachTime = 0;
        bool mShown = false;
    };

    Kite::Point mStart;
    Kite::Point mEnd;
    float mDuration = 0;
    float mFadeTime;
    bool mRunning = false;
    int mSpacing = 20;
    Kite::Image* mImage; // not owned
    int mRed;
    int mGreen;
    int mBlue;
    void* mOwner; // stored only
    float mClock = 0;
    bool mEndEvent = false;
    bool mEndReached = false;
    bool mIsFinished = false;
    std::vector<Piece> mPieces;
    float mSpeed;
    uint8_t mMaxAlpha;

private:
    void Tint(ImageObjectSingle& piece, int alpha) const;
};

} // namespace Dulcetta3HelperLib
