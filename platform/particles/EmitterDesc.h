#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace PyroParticles {

enum class TextureShape
{
    Dot,
    Star,
    Ring
};

// One emitter of an effect file, as read and checked. Angles are degrees, 0 pointing right
// and 90 down (screen coordinates); times are seconds, lengths pixels.
struct EmitterDesc
{
    std::string mName;
    bool mAdditive = true;
    double mRate = 0;      // births per second
    int mMaxParticles = 1; // alive at once
    double mLife = 1;
    double mLifeVariation = 0;
    double mSpeed = 0;
    double mSpeedVariation = 0;
    double mDirection = 0;
    double mSpread = 0;
    double mGravityX = 0;
    double mGravityY = 0;
    double mSizeBirth = 1;
    double mSizeDeath = 1;
    uint32_t mColorBirth = 0xFFFFFFFF;
    uint32_t mColorDeath = 0x00FFFFFF;
    TextureShape mShape = TextureShape::Dot;
    int mTextureSize = 16;
};

// The contents of one effect file.
struct EffectDesc
{
    std::vector<EmitterDesc> mEmitters;
};

} // namespace PyroParticles
