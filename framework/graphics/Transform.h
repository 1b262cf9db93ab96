#pragma once

#include "framework/graphics/KiteMatrix3.h"

namespace Kite {

// A 2D transform built from translations, rotations and scales. It stays in a cheap simple
// form (first translation, then one scale or one rotation, then a second translation) as long as
// it can, so that the drawing context can use a plain, stretched or rotated blit; otherwise it
// falls back to the full matrix. The drawing context reads the fields directly.
class Transform
{
public:
    Transform() { Reset(); }

    // Identity in simple form. The matrix is left as it is until it is rebuilt.
    void Reset();
    void Translate(float tx, float ty);
    void RotateDegrees(float degrees);
    void Scale(float sx, float sy);

    // The full matrix, rebuilt from the simple fields when stale.
    const KiteMatrix3& GetMatrix() const;

    mutable KiteMatrix3 mMatrix;
    mutable bool mStale = true;
    bool mComplex = false;
    bool mHasRotation = false;
    bool mHasScale = false;
    float mPreTranslateX = 0;
    float mPreTranslateY = 0;
    float mPostTranslateX = 0;
    float mPostTranslateY = 0;
    float mScaleX = 1;
    float mScaleY = 1;
    float mRotation = 0; // radians

private:
    void MakeComplex();
};

} // namespace Kite
