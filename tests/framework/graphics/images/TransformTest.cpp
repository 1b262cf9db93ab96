#include "framework/graphics/Transform.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/KiteMatrix3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Kite;

struct Mapped
{
    float x;
    float y;
};

Mapped Apply(const KiteMatrix3& m, float x, float y)
{
    return {m.m00 * x + m.m01 * y + m.m02, m.m10 * x + m.m11 * y + m.m12};
}

void ExpectMatrix(const KiteMatrix3& m, std::initializer_list<float> rows)
{
    const float actual[9] = {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22};
    int i = 0;
    for (float expected : rows) {
        EXPECT_NEAR(actual[i], expected, 1e-5f) << "element " << i;
        ++i;
    }
}

TEST(Matrix, ElementaryOperationsApplyAfterWhatIsThere)
{
    KiteMatrix3 m;
    m.Translate(4, -2);
    ExpectMatrix(m, {1, 0, 4, 0, 1, -2, 0, 0, 1});

    KiteMatrix3 scaled;
    scaled.Scale(2, 3);
    scaled.Translate(5, 7);
    ExpectMatrix(scaled, {2, 0, 5, 0, 3, 7, 0, 0, 1});

    // Multiply (m, n) is n x m: m first.
    const KiteMatrix3 product = KiteMatrix3::Multiply(KiteMatrix3(2, 0, 0, 0, 2, 0, 0, 0, 1),
                                                      KiteMatrix3(1, 0, 10, 0, 1, 0, 0, 0, 1));
    const Mapped p = Apply(product, 1, 1);
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 2);

    // A positive angle turns the x axis towards the top of the screen.
    KiteMatrix3 rotated;
    rotated.RotateRadians(3.1415927f / 2);
    const Mapped r = Apply(rotated, 1, 0);
    EXPECT_NEAR(r.x, 0, 1e-6f);
    EXPECT_NEAR(r.y, -1, 1e-6f);
}

TEST(Transform, SimpleFormAndTheFallBackToTheMatrix)
{
    Transform t;
    t.Translate(5, 7);
    EXPECT_FALSE(t.mComplex);
    EXPECT_EQ(t.mPreTranslateX, 5);
    EXPECT_EQ(t.mPreTranslateY, 7);
    ExpectMatrix(t.GetMatrix(), {1, 0, 5, 0, 1, 7, 0, 0, 1});

    t.Reset();
    t.RotateDegrees(90);
    t.Translate(10, 0);
    EXPECT_FALSE(t.mComplex);
    EXPECT_TRUE(t.mHasRotation);
    EXPECT_EQ(t.mPostTranslateX, 10);
    EXPECT_FLOAT_EQ(t.mRotation, 90 * 3.1415927f / 180);
    const Mapped p = Apply(t.GetMatrix(), 1, 0);
    EXPECT_NEAR(p.x, 10, 1e-5f);
    EXPECT_NEAR(p.y, -1, 1e-5f);

    // x scale -1 exactly is a mirror and stays simple; a second mirror is not.
    t.Reset();
    t.Scale(-1, 1);
    EXPECT_FALSE(t.mComplex);
    EXPECT_TRUE(t.mHasScale);
    EXPECT_EQ(t.mScaleX, -1);
    t.Scale(-1, 1);
    EXPECT_TRUE(t.mComplex);
    ExpectMatrix(t.GetMatrix(), {1, 0, 0, 0, 1, 0, 0, 0, 1});

    // A rotation after a scale: the rotation applies after the scale.
    t.Reset();
    t.Scale(2, 2);
    t.RotateDegrees(30);
    EXPECT_TRUE(t.mComplex);
    const float c = std::cos(30 * 3.1415927f / 180);
    const float s = std::sin(30 * 3.1415927f / 180);
    ExpectMatrix(t.GetMatrix(), {2 * c, 2 * s, 0, -2 * s, 2 * c, 0, 0, 0, 1});

    // A scale after a first translation, or with a negative y, is complex.
    t.Reset();
    t.Translate(3, 0);
    t.Scale(2, 2);
    EXPECT_TRUE(t.mComplex);
    ExpectMatrix(t.GetMatrix(), {2, 0, 6, 0, 2, 0, 0, 0, 1});
    t.Reset();
    t.Scale(1, -1);
    EXPECT_TRUE(t.mComplex);

    // A complex transform translates its matrix; Reset returns to the simple form.
    t.Translate(0, 4);
    ExpectMatrix(t.GetMatrix(), {1, 0, 0, 0, -1, 4, 0, 0, 1});
    t.Reset();
    EXPECT_FALSE(t.mComplex);
    ExpectMatrix(t.GetMatrix(), {1, 0, 0, 0, 1, 0, 0, 0, 1});
}

TEST(Transform, ScaleThenSecondTranslation)
{
    Transform t;
    t.Scale(2, 3);
    t.Translate(10, 20);
    EXPECT_FALSE(t.mComplex);
    ExpectMatrix(t.GetMatrix(), {2, 0, 10, 0, 3, 20, 0, 0, 1});
}

TEST(Color, WhiteAndInequality)
{
    EXPECT_TRUE(Color::IsWhite(Color(255, 255, 255, 255)));
    EXPECT_FALSE(Color::IsWhite(Color(255, 255, 255, 254)));
    EXPECT_FALSE(Color::IsWhite(Color(255, 254, 255)));
    EXPECT_TRUE(Color(1, 2, 3, 4) != Color(1, 2, 3, 5));
    EXPECT_FALSE(Color(1, 2, 3, 4) != Color(1, 2, 3, 4));
    EXPECT_EQ(Color(0x12, 0x34, 0x56, 0x78).ToARGB(), 0x78123456u);
    EXPECT_EQ(Color::FromARGB(0x78123456u), Color(0x12, 0x34, 0x56, 0x78));
}

} // namespace
