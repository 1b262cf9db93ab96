/*
 * Animates a text from its age alone: Update adds to mAge, and Draw works out place and alpha
 * afresh, leaving mX and mY as the starting point. SetLifeTime must come before Start, which
 * otherwise returns without effect.
 */
#include "game/toolkit/FlyingMoney.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

#include <algorithm>
#include <cmath>

namespace Dulcetta3HelperLib {

void FlyingMoney::SetLifeTime(float lifeTime)
{
    if (lifeTime > 0)
        mLifeTime = lifeTime;
}

void FlyingMoney::Start()
{
    if (mLifeTime == 0)
        return;
    mAge = 0;
    mPaused = false;
    mIsFinished = false;
}

void FlyingMoney::Finish()
{
    mAge = 0;
    mPaused = true;
    mIsFinished = true;
}

void FlyingMoney::Update(const Kite::Rect& viewport)
{
    ImageObjectSingle::Update(viewport);
    if (mPaused)
        return;
    mAge += 0.1f;
    if (mLifeTime < mAge)
        Finish();
}

void FlyingMoney::Draw(Kite::Graphics* graphics)
{
    // A finished text with a life time still draws, at age 0, until its owner removes it. A
    // text without a font draws nothing.
    if ((mIsFinished && mLifeTime == 0) || mLifeTime <= 0 || mFont == nullptr ||
        graphics == nullptr)
        return;
    // Half the text's width is taken off, so the text sways around mX as its centre.
    const int x = static_cast<int>(std::sin(mSwayFrequency * mAge) * mSwayAmplitude + mX) -
                  mFont->StringWidth(mText) / 2;
    const int y = static_cast<int>(mY - mRiseSpeed * mAge) - mFont->GetHeight();
    // At age 1 of a life time of 4, alpha is 3 * 255 / 4, cut to 191.
    const int alpha = std::clamp(static_cast<int>((mLifeTime - mAge) * 255 / mLifeTime), 0, 255);
    graphics->SetColor(Kite::Color(mColor.mRed, mColor.mGreen, mColor.mBlue, alpha));
    graphics->SetFont(mFont);
    mFont->DrawString(graphics, x, y, mText, graphics->GetColor(), graphics->mClipRect);
}

} // namespace Dulcetta3HelperLib
