/*
 * Collects 2D transform steps as separate translation, rotation and scale fields for as long as
 * they fit that form, and in the matrix alone afterwards. In the simple form a step changes fields
 * and marks the matrix stale, and GetMatrix rebuilds it when asked. Once MakeComplex has run,
 * steps go straight into the matrix and the fields stand still until Reset.
 */
#include "framework/graphics/Transform.h"

namespace Kite {

namespace {
constexpr float kPi = 3.1415927f;
}

void Transform::Reset()
{
    mStale = true;
    mComplex = false;
    mHasRotation = false;
    mHasScale = false;
    mPreTranslateX = mPreTranslateY = 0;
    mPostTranslateX = mPostTranslateY = 0;
    mScaleX = mScaleY = 1;
    mRotation = 0;
}

void Transform::Translate(float tx, float ty)
{
    if (mComplex) {
        mMatrix.Translate(tx, ty);
        return;
    }
    mStale = true;
    if (!mHasRotation && !mHasScale) {
        mPreTranslateX += tx;
        mPreTranslateY += ty;
    } else {
        mPostTranslateX += tx;
        mPostTranslateY += ty;
    }
}

void Transform::RotateDegrees(float degrees)
{
    const float angle = degrees * kPi / 180.0f;
    if (!mComplex && !mHasScale) {
        mStale = true;
        mHasRotation = true;
        mRotation += angle;
        return;
    }
    MakeComplex();
    mMatrix.RotateRadians(angle);
}

void Transform::Scale(float sx, float sy)
{
    const bool mirrorOnly = mScaleX * sx == -1.0f;
    const bool staysSimple = !mComplex && !mHasRotation && mPreTranslateX == 0 &&
                             mPreTranslateY == 0 && sy >= 0 && (sx >= 0 || mirrorOnly);
    if (staysSimple) {
        mStale = true;
        mHasScale = true;
        mScaleX *= sx;
        mScaleY *= sy;
        return;
    }
    MakeComplex();
    mMatrix.Scale(sx, sy);
}

void Transform::MakeComplex()
{
    if (mComplex)
        return;
    // The matrix must be current before the flag is set, since later steps build on it and no
    // longer mark it stale.
    GetMatrix();
    mComplex = true;
}

const KiteMatrix3& Transform::GetMatrix() const
{
    if (!mStale)
        return mMatrix;
    mStale = false;
    mMatrix = KiteMatrix3();
    mMatrix.Translate(mPreTranslateX, mPreTranslateY);
    if (mHasScale) {
        // Overwriting the diagonal is enough: a scale stays simple only while the first
        // translation is zero.
        mMatrix.m00 = mScaleX;
        mMatrix.m11 = mScaleY;
    } else if (mHasRotation) {
        mMatrix.RotateRadians(mRotation);
    }
    if (mPostTranslateX != 0 || mPostTranslateY != 0)
        mMatrix.Translate(mPostTranslateX, mPostTranslateY);
    return mMatrix;
}

} // namespace Kite
