/*
 * Checks the curve that SplineInterpolator lays through its control points against the same
 * formulas in double, and the two ways of walking along it. AddPoint collects points and keeps the
 * control length up to date, and EvaluateSegment computes the curve between two of them from the
 * current tension, continuity and bias. Build turns the curve into mSamples, which GetPoint walks
 * by arc length, so GetPoint needs a Build after the last point. GetControlPathPoint works without
 * Build and finds its segment by the distances between control points.
 */
#include "game/toolkit/SplineInterpolator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Dulcetta3HelperLib::SplineInterpolator;
using Dulcetta3HelperLib::SplinePoint;

struct Xy
{
    double mX;
    double mY;
};

// The curve between control points i and i + 1, evaluated in double from the formulas:
// tangents only at inner points, a and b from the neighbouring differences, bias weighting
// the leaving and the arriving tangent the opposite way.
Xy Reference(const std::vector<Xy>& p, int i, double t, double tension, double continuity,
             double bias)
{
    const int count = static_cast<int>(p.size());
    // The two end points have tangent 0, so the curve eases out of the first and into the last. At
    // the middle point of kThree, with all settings 0, a is (100, 50) and b is (100, -50), which
    // gives the tangent (100, 0).
    const auto tangent = [&](int k, bool leaving, bool xAxis) {
        if (k <= 0 || k >= count - 1)
            return 0.0;
        const auto at = [&](int n) { return xAxis ? p[n].mX : p[n].mY; };
        const double a = (1 + tension) * (at(k) - at(k - 1));
        const double b = (1 - tension) * (at(k + 1) - at(k));
        const double weight = leaving ? 1 + bias : 1 - bias;
        return (1 - continuity) * (a + weight * (b - a) / 2);
    };
    // The Hermite weights: h1 and h2 blend the two end points and add up to 1, h3 and h4 scale the
    // two tangents. At t = 0 just h1 is left and at t = 1 just h2, so the curve meets its control
    // points.
    const double h1 = 2 * t * t * t - 3 * t * t + 1;
    const double h2 = 3 * t * t - 2 * t * t * t;
    const double h3 = t * t * t - 2 * t * t + t;
    const double h4 = t * t * t - t * t;
    return {h1 * p[i].mX + h2 * p[i + 1].mX + h3 * tangent(i, true, true) +
                h4 * tangent(i + 1, false, true),
            h1 * p[i].mY + h2 * p[i + 1].mY + h3 * tangent(i, true, false) +
                h4 * tangent(i + 1, false, false)};
}

const std::vector<Xy> kThree = {{0, 0}, {100, 50}, {200, 0}};

// AddPoint takes whole numbers, so fractions in the points would be cut off here while Reference
// kept them.
SplineInterpolator Make(const std::vector<Xy>& points)
{
    SplineInterpolator spline;
    for (const Xy& p : points)
        spline.AddPoint(static_cast<int>(p.mX), static_cast<int>(p.mY));
    return spline;
}

TEST(SplineInterpolator, BuildSamplesEachSegmentWithoutItsStart)
{
    SplineInterpolator spline = Make(kThree);
    spline.Build(10);
    // Two segments of ten samples. Leaving out each segment's start keeps the shared control point
    // from being stored twice.
    ASSERT_EQ(spline.mSamples.size(), 20u);
    EXPECT_EQ(spline.mSamplesPerSegment, 10);

    // The first sample is the curve at 0.1 of segment 0, not the first control point.
    const Xy first = Reference(kThree, 0, 0.1, 0, 0, 0);
    // In numbers: h2 is 0.028 and h4 is -0.009, so x is 2.8 - 0.9 = 1.9 and y is 0.028 * 50 = 1.4.
    const SplinePoint atZero = spline.GetPoint(0);
    EXPECT_NEAR(atZero.mX, first.mX, 1e-3);
    EXPECT_NEAR(atZero.mY, first.mY, 1e-3);
    EXPECT_NE(atZero.mX, 0.0f);
    EXPECT_EQ(spline.GetPoint(-0.5f).mX, atZero.mX);
    // A tiny t gives exactly the first sample, without any interpolation towards the second.
    EXPECT_EQ(spline.GetPoint(0.0009f).mX, atZero.mX);

    // The step is accumulated in float: ten steps of 0.1f overshoot 1 a little.
    float t = 0;
    for (int i = 0; i < 10; ++i)
        t += 1.0f / 10;
    EXPECT_GT(t, 1.0f);
    // The last sample is taken at this overshot t, so it can miss the control point by a hair.
    // That is why the exact comparison is with this value and the one with (200, 0) has a
    // tolerance.
    const SplinePoint end = spline.EvaluateSegment(1, 2, t);
    EXPECT_EQ(spline.mSamples.back().mX, end.mX);
    EXPECT_EQ(spline.mSamples.back().mY, end.mY);

    const SplinePoint atOne = spline.GetPoint(1);
    EXPECT_NEAR(atOne.mX, 200.0, 1e-3);
    EXPECT_NEAR(atOne.mY, 0.0, 1e-3);

    // The length is the sum of the chords between samples. It starts at the first sample, so the
    // stretch from the first control point to it is not counted.
    float length = 0;
    for (size_t k = 1; k < spline.mSamples.size(); ++k)
        length += std::hypot(spline.mSamples[k].mX - spline.mSamples[k - 1].mX,
                             spline.mSamples[k].mY - spline.mSamples[k - 1].mY);
    EXPECT_NEAR(spline.mSampledLength, length, 1e-3);
}

TEST(SplineInterpolator, TwoPointsAreAStraightEasedSegmentWalkedEvenly)
{
    SplineInterpolator spline = Make({{0, 0}, {100, 200}});
    const SplinePoint quarter = spline.EvaluateSegment(0, 1, 0.25f);
    // With both tangents 0 the share of the second point is 3 / 16 - 2 / 64 = 0.15625, so a
    // quarter of the parameter covers less than a sixth of the way.
    EXPECT_NEAR(quarter.mX, 15.625, 1e-4);
    EXPECT_NEAR(quarter.mY, 31.25, 1e-4);
    const SplinePoint half = spline.EvaluateSegment(0, 1, 0.5f);
    EXPECT_NEAR(half.mX, 50.0, 1e-4);
    EXPECT_NEAR(half.mY, 100.0, 1e-4);

    // By arc length the samples' polyline is walked at an even pace.
    spline.Build(10);
    const SplinePoint start = spline.GetPoint(0);
    const SplinePoint end = spline.GetPoint(1);
    // The samples crowd together near the ends because of the easing, yet equal steps of t must
    // give equal distances. The walk runs from the first sample, not from (0, 0).
    for (const float t : {0.25f, 0.5f, 0.75f}) {
        const SplinePoint p = spline.GetPoint(t);
        EXPECT_NEAR(p.mX, start.mX + (end.mX - start.mX) * t, 1e-3) << t;
        EXPECT_NEAR(p.mY, start.mY + (end.mY - start.mY) * t, 1e-3) << t;
    }
    const Kite::Point rounded = spline.GetPointInt(0.5f);
    const SplinePoint exact = spline.GetPoint(0.5f);
    // The conversion cuts the fraction off and does not round to the nearest.
    EXPECT_EQ(rounded.mX, static_cast<int>(exact.mX));
    EXPECT_EQ(rounded.mY, static_cast<int>(exact.mY));
}

TEST(SplineInterpolator, BeyondOneContinuesAlongTheLastSegment)
{
    SplineInterpolator spline = Make({{0, 0}, {100, 0}});
    spline.Build(4);
    const SplinePoint end = spline.GetPoint(1);
    const SplinePoint beyond = spline.GetPoint(1.5f);
    EXPECT_NEAR(beyond.mY, 0.0, 1e-4);
    // The first sample is at 15.625 and the last at 100, so the sampled length is 84.375 and t =
    // 1.5 goes half of that further, to about 142.19.
    EXPECT_NEAR(beyond.mX, end.mX + 0.5 * spline.mSampledLength, 1e-3);
    EXPECT_GT(beyond.mX, 100.0f);
}

TEST(SplineInterpolator, TensionContinuityAndBiasFollowTheFormulas)
{
    // Four points give a middle segment with two inner tangents and outer segments with one, so
    // both the leaving and the arriving form are used.
    const std::vector<Xy> points = {{0, 0}, {100, 80}, {180, -40}, {300, 20}};
    const float values[] = {-1, 0, 1};
    for (const float tension : values) {
        for (const float continuity : values) {
            for (const float bias : values) {
                SplineInterpolator spline = Make(points);
                // EvaluateSegment reads the settings when it is called, so they may be set after
                // the points and no Build is needed.
                spline.mTension = tension;
                spline.mContinuity = continuity;
                spline.mBias = bias;
                for (int i = 0; i < 3; ++i) {
                    for (const float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
                        const SplinePoint p = spline.EvaluateSegment(i, i + 1, t);
                        const Xy expected = Reference(points, i, t, tension, continuity, bias);
                        EXPECT_NEAR(p.mX, expected.mX, 1e-3)
                            << tension << " " << continuity << " " << bias << " " << i << " " << t;
                        EXPECT_NEAR(p.mY, expected.mY, 1e-3)
                            << tension << " " << continuity << " " << bias << " " << i << " " << t;
                    }
                }
            }
        }
    }
}

TEST(SplineInterpolator, ControlPathPointAtTheControlDistances)
{
    // Lengths 64, 64 and 128: the control distances are exact fractions of the total.
    SplineInterpolator spline = Make({{0, 0}, {0, 64}, {64, 64}, {64, 192}});
    // Sums of powers of two are exact in float, which allows exact comparison here and puts t =
    // 0.25 and 0.5 right on control points.
    EXPECT_EQ(spline.mControlLength, 256.0f);
    EXPECT_EQ(spline.mControlPoints[1].mDistance, 64.0f);
    EXPECT_EQ(spline.mControlPoints[2].mDistance, 128.0f);
    struct Case
    {
        float mT;
        Kite::Point mPoint;
    };
    // Values of t outside 0 to 1 are held at the end points, whereas GetPoint runs on past 1.
    const Case cases[] = {
        {-1.0f, {0, 0}},  {0.0f, {0, 0}},    {0.25f, {0, 64}},
        {0.5f, {64, 64}}, {1.0f, {64, 192}}, {2.0f, {64, 192}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spline.GetControlPathPoint(c.mT), c.mPoint) << c.mT;

    // Between two control points: the segment's curve at the fraction of its length.
    const SplinePoint inside = spline.EvaluateSegment(2, 3, 0.5f);
    EXPECT_EQ(spline.GetControlPathPoint(0.75f),
              Kite::Point(static_cast<int>(inside.mX), static_cast<int>(inside.mY)));
}

TEST(SplineInterpolator, RepeatedControlPointsGiveFiniteAnswers)
{
    // The first two segments have length 0, so a fraction of their length would be 0 / 0 without
    // special care.
    SplineInterpolator spline = Make({{10, 10}, {10, 10}, {10, 10}, {50, 10}});
    spline.Build(5);
    for (const float t : {0.0f, 0.1f, 0.3f, 0.5f, 0.9f, 1.0f, 1.5f}) {
        const SplinePoint p = spline.GetPoint(t);
        EXPECT_TRUE(std::isfinite(p.mX) && std::isfinite(p.mY)) << t;
        const Kite::Point c = spline.GetControlPathPoint(t);
        // This answer is in whole numbers and cannot be tested for being finite, so it is held
        // against the smallest x of the points instead.
        EXPECT_GE(c.mX, 10) << t;
    }
    EXPECT_NEAR(spline.GetPoint(1).mX, 50.0, 1e-3);

    // Every control point at one place: a polyline of length 0.
    SplineInterpolator still = Make({{7, 7}, {7, 7}});
    still.Build(3);
    EXPECT_EQ(still.mSampledLength, 0.0f);
    // With a total length of 0 there is no distance to go, so even t = 2 stays on the point.
    for (const float t : {0.0f, 0.5f, 1.0f, 2.0f}) {
        EXPECT_EQ(still.GetPoint(t).mX, 7.0f) << t;
        EXPECT_EQ(still.GetControlPathPoint(t), Kite::Point(7, 7)) << t;
    }
}

TEST(SplineInterpolator, TooFewPointsAndClear)
{
    SplineInterpolator spline;
    EXPECT_EQ(spline.ComputeControlLengths(), 0.0f);
    EXPECT_EQ(spline.GetPointInt(0.5f), Kite::Point(0, 0));
    spline.AddPoint(5, 6);
    // One point makes no segment, so Build leaves no samples, and the queries answer with zeros.
    spline.Build(10);
    EXPECT_TRUE(spline.mSamples.empty());
    EXPECT_EQ(spline.GetControlPathPoint(0.5f), Kite::Point(0, 0));
    EXPECT_EQ(spline.EvaluateSegment(0, 1, 0.5f).mX, 0.0f); // no second point

    spline.AddPoint(15, 6);
    spline.mTension = 0.5f;
    spline.Build(2);
    EXPECT_EQ(spline.mSamples.size(), 2u);
    // Clear resets the tension along with the points, samples and length, so it has to be set
    // again before the spline is reused.
    spline.Clear();
    EXPECT_TRUE(spline.mControlPoints.empty());
    EXPECT_TRUE(spline.mSamples.empty());
    EXPECT_EQ(spline.mTension, 0.0f);
    EXPECT_EQ(spline.mControlLength, 0.0f);
    EXPECT_EQ(spline.GetPoint(0.5f).mX, 0.0f);
}

} // namespace
