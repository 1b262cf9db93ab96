#include "framework/graphics/Graphics.h"
#include "game/toolkit/FlyingMoney.h"
#include "game/toolkit/MouseMoveEffect.h"
#include "game/toolkit/PyroEffects.h"
#include "game/toolkit/TailEffect.h"
#include "tests/game/toolkit/ImageObjectTestSupport.h"
#include "tests/support/FakePyroHost.h"
#include "tests/support/TestFont.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Dulcetta3HelperLib;
using ImageObjectTest::ToolkitFixture;
using TestSupport::FakePyroHost;
using TestSupport::TestFont;

constexpr Kite::Rect kViewport(0, 0, 800, 600);

class Effects : public ToolkitFixture
{
protected:
    Effects() : mTarget(&mApp) { mTarget.Create(200, 200); }
    Kite::MemoryImage mTarget;
};

TEST_F(Effects, FlyingMoneyFinishesAfterItsLifeTimeAndFadesLinearly)
{
    TestFont font;
    FlyingMoney money;
    money.SetFont(&font);
    money.SetText("$10");
    money.SetColor(Kite::Color(10, 200, 30, 255));
    money.SetRiseSpeed(5);
    money.SetPosition(100.0f, 150.0f, true);
    money.SetLifeTime(-1);
    EXPECT_EQ(money.mLifeTime, 0);
    money.Start();
    EXPECT_TRUE(money.IsFinished()); // no life time: nothing starts
    money.SetLifeTime(30);
    money.Start();
    ASSERT_FALSE(money.IsFinished());

    // The model: age grows by 0.1 in float until it passes the life time.
    int expected = 0;
    for (float age = 0; !(30.0f < age); age += 0.1f)
        ++expected;
    EXPECT_EQ(expected, 300);
    Kite::Graphics g(&mTarget);
    int updates = 0;
    int lastAlpha = 256;
    while (!money.IsFinished() && updates < 1000) {
        money.Update(kViewport);
        ++updates;
        font.mCalls.clear();
        money.Draw(&g);
        ASSERT_EQ(font.mCalls.size(), 1u);
        const int alpha = font.mCalls[0].mColor.mAlpha;
        if (!money.IsFinished()) {
            EXPECT_EQ(alpha, static_cast<int>((30 - money.mAge) * 255 / 30));
            EXPECT_LE(alpha, lastAlpha);
            lastAlpha = alpha;
        }
    }
    EXPECT_EQ(updates, expected);
    // Finished with a life time: drawn at age 0 until its owner removes it.
    font.mCalls.clear();
    money.Draw(&g);
    ASSERT_EQ(font.mCalls.size(), 1u);
    EXPECT_EQ(font.mCalls[0].mColor.mAlpha, 255);
    EXPECT_EQ(font.mCalls[0].mY, 150 - font.GetHeight());
}

TEST_F(Effects, FlyingMoneyWithoutAFontDrawsNothing)
{
    FlyingMoney money;
    money.SetText("$5");
    money.SetLifeTime(10);
    money.Start();
    money.Update(kViewport);
    Kite::Graphics g(&mTarget);
    money.Draw(&g); // no crash, nothing drawn
    EXPECT_EQ(g.GetFont(), nullptr);
}

// The number of pieces a trail of `length` pixels gets at spacing 20, in float arithmetic.
int PieceCount(float length)
{
    int pieces = 0;
    float t = 0;
    do {
        t += 20.0f / length;
        ++pieces;
    } while (t <= 1.0f);
    return pieces;
}

TEST_F(Effects, TailEffectLaysPiecesUpToOneSpacingBeyondTheEnd)
{
    Kite::Image* dot = Solid(4, 4, 0xFFFFFFFF);
    TailEffect hundred({0, 50}, {100, 50}, dot, 100, 0.3f, 200, 255, 0, 0, nullptr);
    EXPECT_EQ(PieceCount(100), 6);
    ASSERT_EQ(hundred.mPieces.size(), 6u);
    EXPECT_EQ(static_cast<int>(hundred.mPieces.back().mObject->mX), 120);
    EXPECT_FLOAT_EQ(hundred.GetDuration(), 1.0f);
    TailEffect fifty({0, 0}, {50, 0}, dot, 100, 0.3f, 200, 255, 0, 0, nullptr);
    EXPECT_EQ(PieceCount(50), 3);
    ASSERT_EQ(fifty.mPieces.size(), 3u);
    EXPECT_EQ(static_cast<int>(fifty.mPieces.back().mObject->mX), 60);
    TailEffect backwards({0, 0}, {50, 0}, dot, -5, -1, 200, 255, 0, 0, nullptr);
    EXPECT_EQ(backwards.mSpeed, 10.0f);
    EXPECT_EQ(backwards.GetFadeTime(), 0.0f);
}

TEST_F(Effects, TailEffectShowsFadesAndRemovesItsPieces)
{
    Kite::Image* dot = Solid(4, 4, 0xFFFFFFFF);
    TailEffect tail({0, 0}, {100, 0}, dot, 100, 0.5f, 200, 10, 20, 30, nullptr);
    int endEvents = 0;
    int updates = 0;
    bool sawFading = false;
    while (!tail.IsFinished() && updates < 1000) {
        tail.Update(kViewport);
        ++updates;
        endEvents += tail.TakeEndEvent() ? 1 : 0;
        for (const auto& piece : tail.mPieces) {
            if (piece.mShown) {
                EXPECT_LE(piece.mObject->mAlpha, 200);
                sawFading |= piece.mObject->mAlpha > 0 && piece.mObject->mAlpha < 200;
                EXPECT_EQ(piece.mObject->mRed, 10);
            }
        }
    }
    EXPECT_TRUE(tail.IsFinished());
    EXPECT_TRUE(tail.mPieces.empty());
    EXPECT_TRUE(sawFading);
    EXPECT_EQ(endEvents, 1);
    // Last piece at t = 1.2: shown after 1.2 s and gone duration + fade later.
    EXPECT_NEAR(updates, 120 + 150, 2);
}

TEST_F(Effects, TailEffectFromAPointToItselfEndsOnceAndAZeroFadeShowsNothing)
{
    Kite::Image* dot = Solid(4, 4, 0xFFFFFFFF);
    TailEffect still({5, 5}, {5, 5}, dot, 100, 0.5f, 200, 0, 0, 0, nullptr);
    EXPECT_TRUE(still.IsFinished());
    EXPECT_TRUE(still.mPieces.empty());
    int endEvents = still.TakeEndEvent() ? 1 : 0;
    for (int update = 0; update < 10; ++update) {
        still.Update(kViewport);
        endEvents += still.TakeEndEvent() ? 1 : 0;
    }
    EXPECT_EQ(endEvents, 1);

    TailEffect invisible({0, 0}, {100, 0}, dot, 100, -2, 255, 0, 0, 0, nullptr);
    for (int update = 0; update < 100; ++update) {
        invisible.Update(kViewport);
        for (const auto& piece : invisible.mPieces)
            ASSERT_EQ(piece.mObject->mAlpha, 0);
    }
}

TEST_F(Effects, MouseMoveEffectFollowsThePointerWhileEffectsAreOn)
{
    FakePyroHost host;
    for (int n = 0; n <= 12; ++n)
        host.AddEffect(TestSupport::PyroEffectText(50, 0.5));
    Kite::MouseMoveEffect sparkle;
    sparkle.MouseMove(100, 100);
    EXPECT_EQ(sparkle.mEffect, nullptr); // the first move only stores the position
    sparkle.MouseMove(110, 120);
    ASSERT_NE(sparkle.mEffect, nullptr);
    EXPECT_TRUE(sparkle.mEffect->IsActive());
    EXPECT_EQ(sparkle.mEffect->mX, 128);
    EXPECT_EQ(sparkle.mEffect->mY, 140);
    sparkle.MouseMove(110, 120);
    EXPECT_TRUE(sparkle.mEffect->mStopEmitting); // a repeated position
    sparkle.MouseMove(150, 160);
    EXPECT_FALSE(sparkle.mEffect->mStopEmitting);
    EXPECT_EQ(sparkle.mEffect->mX, 168);
    sparkle.Update();
    EXPECT_FALSE(sparkle.mEffect->mStopEmitting);
    sparkle.Update(); // no move since the last update
    EXPECT_TRUE(sparkle.mEffect->mStopEmitting);

    host.mEffectsOn = false;
    sparkle.Update();
    EXPECT_EQ(sparkle.mEffect, nullptr);
    sparkle.MouseMove(10, 10);
    EXPECT_EQ(sparkle.mEffect, nullptr);
    sparkle.CreateEffect(1, 1);
    EXPECT_EQ(sparkle.mEffect, nullptr);
    host.mEffectsOn = true;
    sparkle.CreateEffect(1, 1);
    ASSERT_NE(sparkle.mEffect, nullptr);
    EXPECT_EQ(sparkle.mEffect->mX, 1);
}

} // namespace
