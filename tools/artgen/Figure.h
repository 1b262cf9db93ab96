// A standing person drawn in a box of 64 x 128 units, feet at the bottom: the heroine and every
// customer are this figure in their own looks and poses.
#pragma once

#include "tools/artgen/Canvas.h"

namespace ArtGen {

enum class Facing
{
    Front,
    FrontSide, // three quarters, towards the viewer and to the right
    Side,      // to the right
    BackSide,  // three quarters, away from the viewer and to the right
    Back
};

enum class HairStyle
{
    Ponytail,
    Pigtails,
    Short,
    Bun,
    Curly,
    Cap
};

enum class Mood
{
    Calm,
    Happy,
    Upset,
    Chewing,
    Sipping,
    Reading
};

enum class Hands
{
    Down,
    Carrying, // both forward, holding what she carries
    Raised,   // both up, cheering
    Holding,  // one raised to the mouth
    Reading,  // both before the chest, holding a card
    Fists
};

struct FigureLook
{
    Rgba mSkin;
    Rgba mHair;
    Rgba mClothes;
    Rgba mTrim;
    Rgba mLegs;
    HairStyle mStyle = HairStyle::Short;
    bool mDress = false;
    bool mGlasses = false;
    bool mMoustache = false;
    bool mBow = false;
    bool mFeet = true; // shoes of her own; the heroine's come from their own strips
};

struct FigurePose
{
    Facing mFacing = Facing::Front;
    bool mMirrored = false; // to the left instead of the right
    double mStep = 0;       // walking phase 0..1; below 0: standing
    double mBob = 0;        // units the whole figure rises
    double mSway = 0;       // units the upper body leans sideways
    Mood mMood = Mood::Calm;
    Hands mHands = Hands::Down;
    double mMouthOpen = 0; // 0..1
    bool mBlink = false;
};

// The heroine's look in an outfit: the dress in `dress`.
FigureLook HeroineLook(const Rgba& dress);

// Draws the figure into the rectangle (x, y, w, h), scaled to fit and standing on its bottom.
void DrawFigure(cairo_t* cr, const FigureLook& look, const FigurePose& pose, double x, double y,
                double w, double h);

} // namespace ArtGen
