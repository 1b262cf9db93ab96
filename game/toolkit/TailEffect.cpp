/*
 * Lays pieces of a picture along a straight line and lets each appear and fade as time passes its
 * position. BuildPieces places them and sets their reach times; each Update advances the clock by
 * 0.01, then tints, updates or erases the pieces, and Draw draws those that remain. The end is
 * signalled through mEndEvent, normally when the last piece first shows, and TakeEndEvent reads
 * and clears it.
 */
#include "game/toolkit/TailEffect.h"

#include <algorithm>
#include <cmath>

namespace Dulcetta3HelperLib {

// A negative speed becomes 10, while 0 is kept and makes BuildPieces finish at once. A negative
// fade time becomes 0, and colours keep their low 8 bits, so 256 turns into 0.
TailEffect::TailEffect(Kite::Point start, Kite::Point end, Kite::Image* image, float speed,
                       float fadeTime, uint8_t maxAlpha, int red, int green, int blue, void* owner)
    : mStart(start), mEnd(end), mFadeTime(std::max(fadeTime, 0.0f)), mImage(image),
      mRed(red & 0xFF), mGreen(green & 0xFF), mBlue(blue & 0xFF), mOwner(owner),
      mSpeed(speed < 0 ? 10.0f : speed), mMaxAlpha(maxAlpha)
{
    BuildPieces();
}

void TailEffect::Tint(ImageObjectSingle& piece, int alpha) const
{
    piece.SetAlpha(static_cast<uint8_t>(alpha));
    piece.mRed = mRed;
    piece.mGreen = mGreen;
    piece.mBlue = mBlue;
}

void TailEffect::BuildPieces()
{
    mPieces.clear();
    if (mSpacing <= 0 || mSpeed == 0 || (mStart.mX == mEnd.mX && mStart.mY == mEnd.mY)) {
        mIsFinished = true;
        mEndReached = true;
        mEndEvent = true;
        return;
    }
    const float dx = static_cast<float>(mEnd.mX - mStart.mX);
    const float dy = static_cast<float>(mEnd.mY - mStart.mY);
    const float distance = std::sqrt(dx * dx + dy * dy);
    mDuration = distance / mSpeed;
    float t = 0;
    do {
        // The loop tests t after making a piece: distance 100 and spacing 30 give pieces at 0.3,
        // 0.6, 0.9 and 1.2, so the last lies beyond the end and is reached after mDuration.
        t += static_cast<float>(mSpacing) / distance;
        Piece piece;
        piece.mObject = std::make_unique<ImageObjectSingle>();
        if (mImage != nullptr)
            piece.mObject->AddImage(mImage);
        piece.mObject->SetPosition(static_cast<int>(mStart.mX + t * dx),
                                   static_cast<int>(mStart.mY + t * dy), true);
        Tint(*piece.mObject, 0);
        piece.mReachTime = mDuration * t;
        mPieces.push_back(std::move(piece));
    } while (t <= 1.0f);
}

void TailEffect::Update(const Kite::Rect& viewport)
{
    mClock += 0.01f;
    if (mPieces.empty()) {
        // The end is told once: by the build or by the update that finds no piece left.
        if (!mIsFinished)
            mEndEvent = true;
        mIsFinished = true;
        return;
    }
    // The index moves on only past a piece that stays; an erase brings the next piece to the same
    // index.
    for (size_t i = 0; i < mPieces.size();) {
        Piece& piece = mPieces[i];
        const float e = mClock - piece.mReachTime;
        if (e <= 0) {
            ++i;
            continue;
        }
        // A piece stays for mDuration + mFadeTime after it is reached but is invisible once
        // mFadeTime has passed: with maximum alpha 200 and fade time 0.5, an age of 0.1 gives
        // about 160, and 0.5 or more gives 0.
        if (e < mDuration + mFadeTime) {
            // Without a fade time every piece stays invisible.
            const int alpha =
                mFadeTime > 0 ? std::clamp(static_cast<int>(mMaxAlpha - e * mMaxAlpha / mFadeTime),
                                           0, static_cast<int>(mMaxAlpha))
                              : 0;
            Tint(*piece.mObject, alpha);
            piece.mObject->mHalfSize = mHalfSize;
            piece.mObject->Update(viewport);
            if (i + 1 == mPieces.size() && !piece.mShown) {
                mEndReached = true;
                mEndEvent = true;
            }
            piece.mShown = true;
            ++i;
            continue;
        }
        mPieces.erase(mPieces.begin() + static_cast<std::ptrdiff_t>(i));
        if (mPieces.empty()) {
            mIsFinished = true;
            // Covers a last piece erased without having been shown, which can happen when
            // mDuration + mFadeTime is shorter than one clock step.
            if (!mEndReached) {
                mEndReached = true;
                mEndEvent = true;
            }
        }
    }
}

void TailEffect::Draw(Kite::Graphics* graphics)
{
    for (Piece& piece : mPieces)
        piece.mObject->Draw(graphics);
}

void TailEffect::SetImage(Kite::Image* image)
{
    mImage = image;
    for (Piece& piece : mPieces) {
        piece.mObject->Clear();
        if (image != nullptr)
            piece.mObject->AddImage(image);
        // The pieces stay invisible until an Update sets their alpha from their age.
        Tint(*piece.mObject, 0);
    }
}

void TailEffect::SetDuration(float seconds)
{
    // Affects how long pieces remain once reached; the reach times set by BuildPieces do not
    // change.
    mDuration = std::max(seconds, 0.0f);
}

void TailEffect::ResetDuration()
{
    mDuration = std::max(mFadeTime, 0.0f);
}

void TailEffect::Restart()
{
    mClock = 0;
    mRunning = true;
    mEndEvent = false;
    mEndReached = false;
    mIsFinished = false;
}

bool TailEffect::TakeEndEvent()
{
    const bool event = mEndEvent;
    mEndEvent = false;
    return event;
}

} // namespace Dulcetta3HelperLib
