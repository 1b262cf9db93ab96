#pragma once

#include "framework/graphics/Point.h"

#include <vector>

namespace Dulcetta3HelperLib {

// A control point or a sample of a spline; for control points, mDistance is the length of
// the control polygon from the first point to this one.
struct SplinePoint
{
    float mX = 0;
    float mY = 0;
    float mDistance = 0;
};

// A smooth curve through control points: a cubic Hermite spline with tension, continuity and
// bias (all 0: a Catmull-Rom-like curve), sampled into a polyline and evaluated by arc length,
// so that a rising parameter moves evenly along it.
class SplineInterpolator
{
public:
    SplineInterpolator() = default;
    virtual ~SplineInterpolator() = default;

    // Forgets the points and samples and sets tension, continuity and bias back to 0.
    void Clear();
    // Appends a control point and measures the control polygon again.
    void AddPoint(int x, int y);
    // Each control point's distance along the control polygon; the total (0 without points).
    float ComputeControlLengths();
    // Samples every segment at samplesPerSegment parameters step, 2 step, ... 1 (each segment
    // gives its end and not its start). Needs at least 2 control points.
    void Build(int samplesPerSegment);
    // The point at the fraction t of the sampled polyline's length: the first sample below
    // 0.001, beyond 1 along the last segment's direction; (0, 0) without samples.
    SplinePoint GetPoint(float t) const;
    // GetPoint with each coordinate truncated toward zero.
    Kite::Point GetPointInt(float t) const;
    // The curve at the fraction t of the control polygon's length (truncated toward zero).
    Kite::Point GetControlPathPoint(float t);
    // The curve between control points i and j = i + 1 at t in 0 .. 1; (0, 0) for indexes
    // that are not such a pair.
    SplinePoint EvaluateSegment(int i, int j, float t) const;

    float mSampledLength = 0;
    std::vector<SplinePoint> mControlPoints;
    std::vector<SplinePoint> mSamples;
    float mControlLength = 0;
    float mTension = 0;
    float mContinuity = 0;
    float mBias = 0;
    int mSamplesPerSegment = 0;

private:
    // The length of each sampled segment, and the length walked at each one's end.
    std::vector<float> mSegmentLengths;
    std::vector<float> mReached;

    // The tangent at control point k: leaving it toward k + 1, or arriving at it from k - 1.
    // 0 at the first and the last point.
    SplinePoint Tangent(int k, bool leaving) const;
};

} // namespace Dulcetta3HelperLib
