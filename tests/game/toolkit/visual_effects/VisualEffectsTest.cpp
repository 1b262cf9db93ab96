/*
 * Drives the toolkit's visual effects update by update, without a window, and checks their timing,
 * opacity, position and redraw requests. An update stands for 10 ms, so times in milliseconds are
 * checked as counts of updates. Where an effect adds up a float step, the test repeats the sum in
 * float, because exact arithmetic would give another count. Loops that wait for an effect to end
 * carry an upper bound, so an effect that never ends fails the test instead of hanging it. The
 * particle effects run against a fake host and a fake trail owner, which the tests switch on and
 * off.
 */
#include "framework/app/Random.h"
#include "framework/graphics/Graphics.h"
#include "game/toolkit/FlyZoomFadeEffect.h"
#include "game/toolkit/FlyingMoney.h"
#include "game/toolkit/MouseMoveEffect.h"
#include "game/toolkit/ParticalEffect.h"
#include "game/toolkit/Particle.h"
#include "game/toolkit/ParticleTrailOwner.h"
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

// Fixture with a 200 by 200 image in memory for the tests that need a Graphics to draw on.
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
    // A negative life time is stored as 0, and Start then leaves the text finished.
    money.SetLifeTime(-1);
    EXPECT_EQ(money.mLifeTime, 0);
    money.Start();
    EXPECT_TRUE(money.IsFinished()); // no life time: nothing starts
    money.SetLifeTime(30);
    money.Start();
    ASSERT_FALSE(money.IsFinished());

    // The model: age grows by 0.1 in float until it passes the life time.
    int expected = 0;
    // In exact arithmetic the ages 0, 0.1 and so on up to 30.0 would give 301 rounds. The float
    // sum is already just above 30 after 300 additions, so the loop ends at 300.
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
        // The update that finishes the text is left out, since its age is then back at 0 and its
        // alpha back at 255, which would break the falling order. Before that, an age of 15 gives
        // (30 - 15) * 255 / 30, cut to 127.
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
    // At age 0 the text has not risen, so it is drawn one font height above the 150 given to
    // SetPosition.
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
        // The step is added before the test, so the piece that passes 1.0 still counts. Length 100
        // steps by 0.2 and ends at 1.2 with 6 pieces; length 50 steps by 0.4 and ends at 1.2 with
        // 3.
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
    // The last piece sits at t = 1.2, so 1.2 * 100 = 120, one spacing of 20 past the end point.
    EXPECT_EQ(static_cast<int>(hundred.mPieces.back().mObject->mX), 120);
    EXPECT_FLOAT_EQ(hundred.GetDuration(), 1.0f);
    TailEffect fifty({0, 0}, {50, 0}, dot, 100, 0.3f, 200, 255, 0, 0, nullptr);
    EXPECT_EQ(PieceCount(50), 3);
    ASSERT_EQ(fifty.mPieces.size(), 3u);
    EXPECT_EQ(static_cast<int>(fifty.mPieces.back().mObject->mX), 60);
    // A speed of -5 ends up as 10 and a fade time of -1 as 0.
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
        // Taking the event once per update and summing shows that it is reported a single time
        // over the whole run.
        endEvents += tail.TakeEndEvent() ? 1 : 0;
        for (const auto& piece : tail.mPieces) {
            if (piece.mShown) {
                EXPECT_LE(piece.mObject->mAlpha, 200);
                // Only a value strictly between 0 and the full 200 proves a gradual fade rather
                // than a jump.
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
    // The trail is finished as soon as it is built, so the event may be waiting before the first
    // update and has to be counted here too.
    int endEvents = still.TakeEndEvent() ? 1 : 0;
    for (int update = 0; update < 10; ++update) {
        still.Update(kViewport);
        endEvents += still.TakeEndEvent() ? 1 : 0;
    }
    EXPECT_EQ(endEvents, 1);

    // The negative fade time becomes 0, and the pieces then keep alpha 0 throughout.
    TailEffect invisible({0, 0}, {100, 0}, dot, 100, -2, 255, 0, 0, 0, nullptr);
    for (int update = 0; update < 100; ++update) {
        invisible.Update(kViewport);
        for (const auto& piece : invisible.mPieces)
            ASSERT_EQ(piece.mObject->mAlpha, 0);
    }
}

// The effects the host knows, up to the mouse sparkle's number.
void AddEffectsUpToTheSparkle(FakePyroHost& host)
{
    // The bound is inclusive because kEffectNumber is used as an index: the host needs one effect
    // more than that number.
    for (int n = 0; n <= Kite::MouseMoveEffect::kEffectNumber; ++n)
        host.AddEffect(TestSupport::PyroEffectText(50, 0.5));
}

TEST_F(Effects, MouseMoveEffectFollowsThePointerWhileEffectsAreOn)
{
    FakePyroHost host;
    AddEffectsUpToTheSparkle(host);
    Kite::MouseMoveEffect sparkle;
    sparkle.MouseMove(100, 100);
    EXPECT_EQ(sparkle.mEffect, nullptr); // the first move only stores the position
    sparkle.MouseMove(110, 120);
    ASSERT_NE(sparkle.mEffect, nullptr);
    EXPECT_TRUE(sparkle.mEffect->IsActive());
    // The sparkle is placed 18 right of the pointer and 20 below it: 110 + 18 = 128 and 120 + 20 =
    // 140.
    EXPECT_EQ(sparkle.mEffect->mX, 128);
    EXPECT_EQ(sparkle.mEffect->mY, 140);
    sparkle.MouseMove(110, 120);
    EXPECT_TRUE(sparkle.mEffect->mStopEmitting); // a repeated position
    sparkle.MouseMove(150, 160);
    EXPECT_FALSE(sparkle.mEffect->mStopEmitting);
    EXPECT_EQ(sparkle.mEffect->mX, 168);
    // The first update after a move keeps the sparkle emitting; only a second one with no move in
    // between stops it.
    sparkle.Update();
    EXPECT_FALSE(sparkle.mEffect->mStopEmitting);
    sparkle.Update(); // no move since the last update
    EXPECT_TRUE(sparkle.mEffect->mStopEmitting);

    // With effects off, Update drops the running sparkle, and neither MouseMove nor CreateEffect
    // makes a new one.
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
    // CreateEffect takes the position as it is; the offset of 18 is added on the MouseMove path.
    EXPECT_EQ(sparkle.mEffect->mX, 1);
}

// A still screen is not redrawn for the sparkle: it asks to be drawn at every update while
// it burns, the update that burns it out included (its last particles go), and then no more.
TEST_F(Effects, MouseMoveEffectAsksForARedrawOnlyWhileItBurns)
{
    FakePyroHost host;
    AddEffectsUpToTheSparkle(host);
    Kite::MouseMoveEffect sparkle;
    sparkle.MouseMove(100, 100);
    sparkle.MouseMove(110, 120);
    ASSERT_NE(sparkle.mEffect, nullptr);
    // Clears the flag first, so the result tells whether this one update asked for a redraw.
    const auto updateMarks = [&] {
        sparkle.mDirty = false;
        sparkle.Update();
        return sparkle.mDirty;
    };
    int burning = 0;
    // IsActive is read before the update, so the update that burns the sparkle out is also
    // required to ask for a redraw.
    while (sparkle.mEffect->IsActive() && burning < 1000) {
        ASSERT_TRUE(updateMarks()) << "update " << burning;
        ++burning;
    }
    ASSERT_FALSE(sparkle.mEffect->IsActive()) << "the sparkle burns out once the mouse rests";
    EXPECT_GT(burning, 10);
    for (int update = 0; update < 10; ++update)
        EXPECT_FALSE(updateMarks()) << update;
}

// The updates a FlyZoomFadeEffect spends in each state from Start(holdMs) until inactive.
struct Timeline
{
    int mFlying = 0;
    int mHolding = 0;
    int mFading = 0;
};

Timeline RunEffect(Kite::FlyZoomFadeEffect& effect, int holdMs)
{
    effect.Start(holdMs);
    Timeline timeline;
    for (int update = 0; update < 1000 && effect.IsActive(); ++update) {
        // Read before the update, so an update that changes the state is counted for the state it
        // began in.
        const uint8_t state = effect.mState;
        effect.UpdateEffect(kViewport);
        (state == 0 ? timeline.mFlying : state == 1 ? timeline.mHolding : timeline.mFading)++;
    }
    EXPECT_FALSE(effect.IsActive());
    return timeline;
}

TEST_F(Effects, FlyZoomFadeEffectFliesHoldsAndFades)
{
    // 0.02 added in float reaches 1.0 only on the 51st step; a step every second update.
    int steps = 0;
    for (float progress = 0; progress < 1.0f; progress = std::min(progress + 0.02f, 1.0f))
        ++steps;
    EXPECT_EQ(steps, 51);

    Kite::FlyZoomFadeEffect effect;
    effect.SetImage(Solid(20, 10, 0xFFFF0000), 0, 0);
    EXPECT_EQ(effect.mWidth, 20);
    effect.SetDefaultPath();
    const Timeline quick = RunEffect(effect, 0);
    // 51 steps at one step every second update make 102 updates.
    EXPECT_EQ(quick.mFlying, 2 * steps);
    EXPECT_EQ(quick.mHolding, 1); // 10 ms
    const Timeline held = RunEffect(effect, 500);
    EXPECT_EQ(held.mFlying, 2 * steps);
    // 500 ms of holding at 10 ms an update.
    EXPECT_EQ(held.mHolding, 50);
    // 400 ms of fading (five steps of 51 every 80 ms), and the update that finds it ended.
    EXPECT_EQ(held.mFading, 41);
    EXPECT_EQ(quick.mFading, 41);
    // The last point of the default path, shifted by half the size: the picture's centre.
    effect.Start(0);
    // Stops right after the last flying update, when the state has just turned to holding and the
    // fade has not begun.
    for (int update = 0; update < 2 * steps; ++update)
        effect.UpdateEffect(kViewport);
    EXPECT_EQ(effect.mState, 1);
    EXPECT_NEAR(effect.mX, 400 - 10, 1);
    EXPECT_NEAR(effect.mY, 350 - 5, 1);
    EXPECT_EQ(effect.mAlpha, 255);
}

TEST_F(Effects, FlyZoomFadeEffectTakesAtLeastOneHundredTwentyEightForAnEmptyImage)
{
    Kite::FlyZoomFadeEffect effect;
    effect.SetImage(nullptr, 0, 0);
    EXPECT_EQ(effect.mWidth, 0);
    effect.SetImage(Solid(0, 0, 0), 0, 0);
    EXPECT_EQ(effect.mWidth, 128);
    EXPECT_EQ(effect.mHeight, 128);
    // Each side takes the larger of the requested and the picture's size: 30 wins over 10, while 5
    // loses to 10.
    effect.SetImage(Solid(10, 10, 0xFFFFFFFF), 30, 5);
    EXPECT_EQ(effect.mWidth, 30);
    EXPECT_EQ(effect.mHeight, 10);
    EXPECT_FALSE(effect.IsActive());
}

// The heroine as far as her trail sees her.
class FakeTrailOwner : public Kite::ParticleTrailOwner
{
public:
    bool IsTrailOn() override { return mOn; }
    ImageObjectCell* GetTrailSource() override { return mSource; }
    bool mOn = true;
    ImageObjectCell* mSource = nullptr;
};

TEST_F(Effects, TheHeroinesTrailEmitsTwoPerUpdateThatShowFadeAndGo)
{
    // A fixed seed makes the random part of the particles repeat from run to run.
    Kite::SRand(7);
    ImageObjectCell heroine;
    heroine.AddImage(Solid(40, 60, 0xFF808080), nullptr);
    heroine.SetRect(100, 200, 40, 60);
    heroine.mCurrentImage = 0;
    FakeTrailOwner owner;
    owner.mSource = &heroine;
    Kite::ParticalEffect trail(&owner);
    trail.Update();
    EXPECT_TRUE(trail.mParticles.empty()); // no image yet
    trail.SetImage(Solid(10, 10, 0xFFFFFFFF));
    for (int update = 1; update <= 3; ++update) {
        trail.Update();
        ASSERT_EQ(trail.mParticles.size(), 2u * update);
    }
    const Kite::Particle& first = *trail.mParticles[0];
    EXPECT_EQ(first.mFadeTimer.mPeriod, 2); // 20 ms
    EXPECT_EQ(first.mRotation, 0);
    const Kite::Rect placed = first.GetRect();
    // The 10 by 10 particle is centred on the heroine, give or take 8: 100 + (40 - 10) / 2 = 115,
    // and 200 + (60 - 10) / 2 = 225 downwards.
    EXPECT_LE(std::abs(placed.mX - 115), 8);
    EXPECT_LE(std::abs(placed.mY - 225), 8);

    trail.mSlowFade = true;
    // Image index 2 turns new particles by 90 degrees, where index 0 left them at 0.
    heroine.mCurrentImage = 2;
    trail.Update();
    EXPECT_EQ(trail.mParticles.back()->mFadeTimer.mPeriod, 10); // 100 ms
    EXPECT_EQ(trail.mParticles.back()->mRotation, 90);
    trail.ClearSlowFade();
    EXPECT_FALSE(trail.mSlowFade);

    Kite::Particle* some = trail.mParticles[1].get();
    trail.RemoveParticle(some);
    // Four updates with an image emitted 8 particles, and one was removed.
    EXPECT_EQ(trail.mParticles.size(), 7u);
    // An owner that is off stops new particles, while Update goes on fading out and removing the
    // old ones.
    owner.mOn = false;
    for (int update = 0; update < 200 && !trail.mParticles.empty(); ++update)
        trail.Update();
    EXPECT_TRUE(trail.mParticles.empty());
}

TEST_F(Effects, ATrailParticleStaysInvisibleForFiveUpdates)
{
    Kite::Particle particle(nullptr);
    particle.AddImage(Solid(4, 4, 0xFFFFFFFF), nullptr);
    particle.SetRect(0, 0, 4, 4);
    int invisible = 0;
    // Counts the updates until the age reaches the delay.
    while (particle.mAge < particle.mDelay && invisible < 100) {
        particle.Update(kViewport);
        ++invisible;
    }
    EXPECT_EQ(invisible, 5);
}

} // namespace
