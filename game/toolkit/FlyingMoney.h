#pragma once

#include "framework/graphics/Color.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <string>

namespace Kite {
class Font;
}

namespace Dulcetta3HelperLib {

// A money text that rises from its position, sways sideways and fades out over its life time;
// its owner removes it once it reports finished.
class FlyingMoney : public ImageObjectSingle
{
public:
    void Draw(Kite::Graphics* graphics) override;
    void Update(const Kite::Rect& viewport) override;

    virtual void SetFont(Kite::Font* font) { mFont = font; }
    virtual void SetColor(const Kite::Color& color) { mColor = color; }
    virtual void SetSwayAmplitude(int pixels) { mSwayAmplitude = pixels; }
    // Only values above 0 are taken.
    virtual void SetLifeTime(float lifeTime);
    // Runs from age 0; nothing without a life time.
    virtual void Start();
    virtual void Finish();
    virtual void SetPaused(bool paused) { mPaused = paused; }
    virtual bool IsPaused() { return mPaused; }
    virtual bool IsFinished() { return mIsFinished; }
    virtual void SetText(const std::string& text) { mText = text; }
    virtual void SetSwayFrequency(float radiansPerAge) { mSwayFrequency = radiansPerAge; }
    virtual void SetRiseSpeed(float pixelsPerAge) { mRiseSpeed = pixelsPerAge; }

    Kite::Font* mFont = nullptr;      // not owned
    Kite::Color mColor{0, 0, 0, 255}; // its alpha is replaced when drawing
    int mSwayAmplitude = 0;
    float mLifeTime = 0; // in age units
    float mAge = 0;      // +0.1 per update while running
    bool mPaused = true;
    bool mIsFinished = true;
    std::string mText;
    float mSwayFrequency = 0;
    float mRiseSpeed = 0;
};

} // namespace Dulcetta3HelperLib
