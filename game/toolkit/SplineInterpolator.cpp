/*
 * Evaluates a cubic Hermite spline through control points in two ways. Build samples the curve
 * into a polyline with running lengths, in which GetPoint looks up a fraction of the total;
 * GetControlPathPoint uses no samples and picks its segment by control polygon length. Both rest
 * on EvaluateSegment, which gets its end tangents from Tangent. The samples are a snapshot: after
 * a change to the points, tension, continuity or bias, GetPoint follows only once Build has run
 * again.
 */
#include "game/toolkit/SplineInterpolator.h"

#include <algorithm>
#include <cmath>

namespace Dulcetta3HelperLib {
namespace {

float Length(const SplinePoint& a, const SplinePoint& b)
{
    const float dx = b.mX - a.mX;
    const float dy = b.mY - a.mY;
    return std::sqrt(dx * dx + dy * dy);
}

// a + (b - a) * fraction.
SplinePoint Along(const SplinePoint& a, const SplinePoint& b, float fraction)
{
    SplinePoint point;
    point.mX = a.mX + (b.mX - a.mX) * fraction;
    point.mY = a.mY + (b.mY - a.mY) * fraction;
    return point;
}

Kite::Point Truncated(const SplinePoint& point)
{
    return Kite::Point(static_cast<int>(point.mX), static_cast<int>(point.mY));
}

} // namespace

void SplineInterpolator::Clear()
{
    // mSampledLength keeps its old value until the next Build; GetPoint does not read it while
    // there are no samples.
    mTension = 0;
    mContinuity = 0;
    mBias = 0;
    mControlLength = 0;
    mControlPoints.clear();
    mSamples.clear();
    mSegmentLengths.clear();
    mReached.clear();
}

void SplineInterpolator::AddPoint(int x, int y)
{
    SplinePoint point;
    point.mX = static_cast<float>(x);
    point.mY = static_cast<float>(y);
    mControlPoints.push_back(point);
    ComputeControlLengths();
}

float SplineInterpolator::ComputeControlLengths()
{
    float total = 0;
    for (size_t i = 0; i < mControlPoints.size(); ++i) {
        if (i > 0)
            total += Length(mControlPoints[i - 1], mControlPoints[i]);
        mControlPoints[i].mDistance = total;
    }
    mControlLength = total;
    return total;
}

void SplineInterpolator::Build(int samplesPerSegment)
{
    // Returning here leaves the samples of an earlier build in place.
    if (mControlPoints.size() < 2)
        return;
    mSamplesPerSegment = samplesPerSegment;
    mSamples.clear();
    // A count of 0 or less is not divided by and yields no samples, so GetPoint then answers (0,
    // 0).
    const float step = samplesPerSegment > 0 ? 1.0f / static_cast<float>(samplesPerSegment) : 0;
    const int segments = static_cast<int>(mControlPoints.size()) - 1;
    // Three control points at 10 samples per segment give 20 samples and 19 lengths between them;
    // the first control point itself is not among the samples.
    for (int i = 0; i < segments; ++i) {
        float t = 0;
        for (int s = 0; s < samplesPerSegment; ++s) {
            t += step; // accumulated, so with 10 samples a segment ends at t = 1.00000012
            mSamples.push_back(EvaluateSegment(i, i + 1, t));
        }
    }
    // Every point asked for walks the samples to its length: the lengths are summed once here,
    // in the order and with the same float additions a walk would make, so that a look-up
    // finds its segment by halving and answers exactly as the walk did.
    mSegmentLengths.clear();
    mReached.clear();
    mSampledLength = 0;
    for (size_t k = 1; k < mSamples.size(); ++k) {
        const float segment = Length(mSamples[k - 1], mSamples[k]);
        // Entry k of both vectors belongs to the segment from sample k to sample k + 1, so each is
        // one shorter than mSamples.
        mSegmentLengths.push_back(segment);
        mReached.push_back(mSampledLength + segment);
        mSampledLength += segment;
    }
}

SplinePoint SplineInterpolator::GetPoint(float t) const
{
    if (mSamples.empty())
        return SplinePoint();
    // A single sample has no segment, and back() on the empty length list below would be
    // undefined.
    if (t < 0.001f || mSamples.size() == 1)
        return mSamples.front();
    const float target = t * mSampledLength;
    // The first segment whose end reaches the target (none for a target beyond the end or one
    // that is not a number).
    const auto reached = std::partition_point(mReached.begin(), mReached.end(),
                                              [target](float end) { return !(end >= target); });
    if (reached != mReached.end()) {
        const size_t k = static_cast<size_t>(reached - mReached.begin());
        const float segment = mSegmentLengths[k];
        const float walked = k == 0 ? 0.0f : mReached[k - 1];
        // A repeated control point gives segments of length 0: their start is the answer.
        if (segment <= 0)
            return mSamples[k];
        // With segment lengths 3, 4 and 5 the ends are 3, 7 and 12: t = 0.5 gives target 6, which
        // lies in the second segment at (6 - 3) / 4 = 0.75.
        return Along(mSamples[k], mSamples[k + 1], (target - walked) / segment);
    }
    // Beyond the end: onward in the last segment's direction.
    const float segment = mSegmentLengths.back();
    const SplinePoint& start = mSamples[mSamples.size() - 2];
    // A last segment without length has no direction to follow, so the answer stays at the last
    // sample.
    if (segment <= 0)
        return mSamples.back();
    // With the lengths 3, 4 and 5, t = 1.5 gives target 18 and the fraction (18 - (12 - 5)) / 5 =
    // 2.2, which is 1.2 segment lengths past the last sample.
    return Along(start, mSamples.back(), (target - (mSampledLength - segment)) / segment);
}

Kite::Point SplineInterpolator::GetPointInt(float t) const
{
    return Truncated(GetPoint(t));
}

Kite::Point SplineInterpolator::GetControlPathPoint(float t)
{
    // Measured again so that points changed directly in the public vector count too.
    ComputeControlLengths();
    if (mControlPoints.size() < 2)
        return Kite::Point();
    if (t <= 0)
        return Truncated(mControlPoints.front());
    if (t >= 1)
        return Truncated(mControlPoints.back());
    const float target = t * mControlLength;
    for (size_t i = 0; i + 1 < mControlPoints.size(); ++i) {
        const float start = mControlPoints[i].mDistance;
        const float end = mControlPoints[i + 1].mDistance;
        if (target == start)
            return Truncated(mControlPoints[i]);
        // Both comparisons are strict, so a segment of length 0 is not chosen and end - start
        // cannot be 0 in the division.
        if (start < target && target < end) {
            const int segment = static_cast<int>(i);
            return Truncated(
                EvaluateSegment(segment, segment + 1, (target - start) / (end - start)));
        }
    }
    // A t that is not a number fails the comparisons above and ends here.
    return Truncated(mControlPoints.back());
}

SplinePoint SplineInterpolator::Tangent(int k, bool leaving) const
{
    SplinePoint tangent;
    // Besides giving the end points a zero tangent, this ensures that k - 1 and k + 1 exist below.
    if (k <= 0 || k >= static_cast<int>(mControlPoints.size()) - 1)
        return tangent;
    const SplinePoint& before = mControlPoints[k - 1];
    const SplinePoint& here = mControlPoints[k];
    const SplinePoint& after = mControlPoints[k + 1];
    // Bias acts in opposite directions on the two sides: 0.5 gives the factor 1.5 for leaving and
    // 0.5 for arriving, so the two tangents at a point can differ.
    const float biasFactor = leaving ? 1 + mBias : 1 - mBias;
    const auto coordinate = [&](float p0, float p1, float p2) {
        const float a = (1 + mTension) * (p1 - p0);
        const float b = (1 - mTension) * (p2 - p1);
        // With all three settings at 0 this is half the way from p0 to p2: the coordinates 0, 10
        // and 40 give 10 + (30 - 10) / 2 = 20.
        return (1 - mContinuity) * (a + biasFactor * (b - a) / 2);
    };
    tangent.mX = coordinate(before.mX, here.mX, after.mX);
    tangent.mY = coordinate(before.mY, here.mY, after.mY);
    return tangent;
}

SplinePoint SplineInterpolator::EvaluateSegment(int i, int j, float t) const
{
    if (i < 0 || j != i + 1 || j >= static_cast<int>(mControlPoints.size()))
        return SplinePoint();
    const float t2 = t * t;
    const float t3 = t2 * t;
    // h1 and h2 weigh the end points, h3 and h4 the tangents. At t = 0 only h1 is non-zero and at
    // t = 1 only h2, so the curve passes through the control points; t = 0.5 gives 0.5, 0.5, 0.125
    // and -0.125.
    const float h1 = 2 * t3 - 3 * t2 + 1;
    const float h2 = 3 * t2 - 2 * t3;
    const float h3 = t3 - 2 * t2 + t;
    const float h4 = t3 - t2;
    const SplinePoint& start = mControlPoints[i];
    const SplinePoint& end = mControlPoints[j];
    const SplinePoint leaving = Tangent(i, true);
    const SplinePoint arriving = Tangent(j, false);
    SplinePoint point;
    point.mX = h1 * start.mX + h2 * end.mX + h3 * leaving.mX + h4 * arriving.mX;
    point.mY = h1 * start.mY + h2 * end.mY + h3 * leaving.mY + h4 * arriving.mY;
    return point;
}

} // namespace Dulcetta3HelperLib
