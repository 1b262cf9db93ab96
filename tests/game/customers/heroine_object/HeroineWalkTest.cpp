// The heroine on her walk graph: which walks she refuses, her speed and frame rate, the update on
// which a walk ends, her idle cycle and where she holds what she carries.
#include "tests/game/customers/heroine_object/HeroineTestSupport.h"

#include "framework/graphics/Graphics.h"
#include "game/customers/Cookie.h"
#include "game/customers/Drink.h"
#include "game/customers/Treat.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/Zozu.h"
#include "game/toolkit/PyroEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using HeroineTest::HeroineFixture;
using Kite::PersonTamsel;

using HeroineWalk = HeroineFixture;

TEST_F(HeroineWalk, RefusedWalksChangeNothing)
{
    const struct
    {
        const char* name;
        int target;
        bool walking;
        bool showcase;
    } cases[] = {
        {"her own node", 0, false, false},   {"a negative node", -1, false, false},
        {"the node count", 3, false, false}, {"while walking", 2, true, false},
        {"in showcase", 2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PersonTamsel heroine;
        Dress(heroine);
        if (c.walking) {
            ASSERT_TRUE(heroine.WalkToNode(1));
        }
        heroine.SetShowcase(c.showcase);
        const size_t queued = heroine.mPath.size();
        const int node = heroine.currentNode;
        EXPECT_FALSE(heroine.WalkToNode(c.target));
        EXPECT_EQ(heroine.mPath.size(), queued);
        EXPECT_EQ(heroine.currentNode, node);
        EXPECT_EQ(heroine.GetCurrentNode(), c.walking ? -1 : 0);
    }
    // WalkToPoint goes the same way: her own node, and nothing at all in showcase.
    PersonTamsel heroine;
    Dress(heroine);
    EXPECT_FALSE(heroine.WalkToPoint(110, 290));
    heroine.SetShowcase(true);
    EXPECT_FALSE(heroine.WalkToPoint(500, 300));
    heroine.SetShowcase(false);
    EXPECT_TRUE(heroine.WalkToPoint(480, 310));
    EXPECT_EQ(heroine.currentNode, 2);
}

TEST_F(HeroineWalk, SpeedLevelsSetTheStepAndTheFrameRate)
{
    const struct
    {
        int level;
        bool lightning;
        int baseRate;
        int step;
        int frameTimeMs;
        int levelAfter;
    } cases[] = {
        {0, false, 12, 4, 1000 / 12, 1},
        {1, false, 12, 4, 1000 / 12, 1},
        {2, false, 12, 7, 1000 / 15, 2},
        {3, false, 12, 10, 1000 / 18, 3},
        {4, false, 12, 13, 1000 / 21, 4},
        {5, false, 12, 16, 1000 / 24, 5},
        {6, false, 12, 16, 1000 / 24, 5},
        {9, false, 12, 16, 1000 / 24, 5},
        // Lightning feet with a bonus of 50 %: (2 x 3 + 4) x 1.5 and (2 x 3 + 12) x 1.5.
        {3, true, 12, 15, 1000 / 27, 3},
        // 103 frames a second is out of range: the animation's own 100 stays.
        {2, false, 100, 7, 1000 / 100, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " lightning " << c.lightning
                                        << " base " << c.baseRate);
        PersonTamsel heroine;
        Dress(heroine);
        heroine.animFrameRates.assign(heroine.animFrameRates.size(),
                                      static_cast<uint8_t>(c.baseRate));
        heroine.SetSpeedLevel(static_cast<uint8_t>(c.level));
        heroine.SetLightningFeet(c.lightning);
        heroine.SetLightningBonus(50);
        const float startX = heroine.mX;
        ASSERT_TRUE(heroine.WalkToNode(2));
        ASSERT_FALSE(heroine.mPath.empty());
        EXPECT_FLOAT_EQ(heroine.mPath.front().mX - startX, static_cast<float>(c.step));
        EXPECT_EQ(heroine.mFrameTimeMs, c.frameTimeMs);
        EXPECT_EQ(heroine.speedLevel, c.levelAfter);
        EXPECT_EQ(heroine.trailEffect != nullptr, c.lightning);
    }
}

TEST_F(HeroineWalk, ALightningBonusAtTheIntLimitsStaysInRange)
{
    // The power-up's configuration may give any int: the products are kept within int, so a
    // rate beyond 100 leaves the frame time alone and a step of 0 or less arrives at once.
    const struct
    {
        int bonus;
        int frameTimeMs;
        size_t points;
    } cases[] = {
        {std::numeric_limits<int>::max(), 1000 / 100, 1},
        {std::numeric_limits<int>::min(), 1000 / 100, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bonus);
        PersonTamsel heroine;
        Dress(heroine);
        heroine.animFrameRates.assign(heroine.animFrameRates.size(), 100);
        heroine.SetSpeedLevel(5);
        heroine.SetLightningFeet(true);
        heroine.SetLightningBonus(c.bonus);
        ASSERT_TRUE(heroine.WalkToNode(1));
        EXPECT_EQ(heroine.mFrameTimeMs, c.frameTimeMs);
        EXPECT_EQ(heroine.mPath.size(), c.points);
    }
}

// The points a walk of that step queues from one top-left corner to the next, as the walk
// counts them: the steps along the straight line and the last one on the target.
int PointsOfLeg(float fromX, float fromY, float toX, float toY, int step)
{
    const float dx = toX - fromX;
    const float dy = toY - fromY;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy + 1.0) / step) + 1;
}

// Along the line from node 0 to node 2: the first step is taken at the first update, every
// later one two updates (20 ms) after it, and the update after the last step reports the
// arrival.
int ArrivalUpdate(int step)
{
    const float w2 = HeroineTest::kCellWidth / 2;
    const float h2 = HeroineTest::kCellHeight / 2;
    const int points = PointsOfLeg(100 - w2, 300 - h2, 300 - w2, 300 - h2, step) +
                       PointsOfLeg(300 - w2, 300 - h2, 500 - w2, 300 - h2, step);
    return 1 + 2 * (points - 1) + 1;
}

TEST_F(HeroineWalk, AWalkAlongTheLineEndsStandingOnItsLastNode)
{
    for (const bool carrying : {false, true}) {
        SCOPED_TRACE(carrying ? "carrying a cookie" : "empty-handed");
        PersonTamsel heroine;
        Dress(heroine);
        if (carrying) {
            ASSERT_TRUE(heroine.PickUpTreat(new Kite::Cookie(0)));
        }
        ASSERT_TRUE(heroine.WalkToNode(2));
        EXPECT_EQ(heroine.mCurrentImage, carrying ? 10 : 0);
        const int arrival = ArrivalUpdate(4);
        for (int update = 1; update <= arrival - 2; ++update)
            heroine.Update(ImageObjectTest::kDesign);
        EXPECT_EQ(heroine.mPath.size(), 1u);
        // The last step, then the arrival at the next update.
        heroine.Update(ImageObjectTest::kDesign);
        EXPECT_TRUE(heroine.mPath.empty());
        EXPECT_EQ(mServices.mArrivals, 0);
        EXPECT_EQ(heroine.mCurrentImage, carrying ? 10 : 0);
        heroine.Update(ImageObjectTest::kDesign);
        EXPECT_EQ(mServices.mArrivals, 1);
        EXPECT_EQ(heroine.mCurrentImage, carrying ? 18 : 8);
        EXPECT_FALSE(heroine.mPlaying);
        EXPECT_TRUE(heroine.idlePending);
        EXPECT_EQ(Centre(heroine), Kite::Point(500, 300));
        EXPECT_EQ(heroine.GetCurrentNode(), 2);
        mServices.mArrivals = 0;
    }
}

TEST_F(HeroineWalk, EveryWalkTakesItsFirstStepAtTheNextUpdate)
{
    // The last step of a walk holds 20 ms; a walk started right after the arrival still steps
    // at once, as her first walk of the day does.
    PersonTamsel heroine;
    Dress(heroine);
    for (const int target : {1, 2, 1}) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(heroine.WalkToNode(target));
        const size_t points = heroine.mPath.size();
        heroine.Update(ImageObjectTest::kDesign);
        EXPECT_EQ(heroine.mPath.size(), points - 1);
        for (int update = 0; update < 1000 && mServices.mArrivals == 0; ++update)
            heroine.Update(ImageObjectTest::kDesign);
        ASSERT_EQ(mServices.mArrivals, 1);
        mServices.mArrivals = 0;
    }
}

TEST_F(HeroineWalk, ANodeWithoutARouteIsNeverTheNearest)
{
    // Node 2 stands apart: no edge joins it. Unreachable, it is taken only when nothing listed
    // can be reached.
    PersonTamsel heroine;
    const std::string folder = Outfit(UsualAnimation(), UsualConfig(), UsualPlates());
    ASSERT_TRUE(heroine.LoadConfig(folder));
    heroine.PlaceAtDefaultPoint(HeroineTest::LinePositions(), {{0, 1, 0}, {1, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(heroine.FindNearestNodeOf(0, {2, 1}), 1);
    EXPECT_EQ(heroine.FindNearestNodeOf(0, {1, 2}), 1);
    EXPECT_EQ(heroine.FindNearestNodeOf(0, {2, 0}), 0);
    EXPECT_EQ(heroine.FindNearestNodeOf(1, {2}), 2);
}

TEST_F(HeroineWalk, ANearestListedNodeIsTheFirstOnTies)
{
    PersonTamsel heroine;
    Dress(heroine);
    EXPECT_EQ(heroine.FindNearestNodeOf(1, {}), 1);
    EXPECT_EQ(heroine.FindNearestNodeOf(0, {2, 1}), 1);
    // Nodes 0 and 2 lie 200 pixels from node 1 either way.
    EXPECT_EQ(heroine.FindNearestNodeOf(1, {2, 0}), 2);
    EXPECT_EQ(heroine.FindNearestNodeOf(1, {0, 2}), 0);
    EXPECT_EQ(PersonTamsel::GetNodePosition(heroine.pathNetwork, 3), Kite::Point(0, 0));
    EXPECT_EQ(PersonTamsel::GetNodePosition(heroine.pathNetwork, -1), Kite::Point(0, 0));
}

TEST_F(HeroineWalk, ADefaultPointBeyondTheNodesStandsHerOnNodeZero)
{
    PersonTamsel heroine;
    Dress(heroine);
    heroine.SetDefaultPoint(7);
    heroine.PlaceAtDefaultPoint(HeroineTest::LinePositions(), HeroineTest::LineAdjacency());
    EXPECT_EQ(heroine.defaultPoint, 0);
    EXPECT_EQ(heroine.GetCurrentNode(), 0);
    EXPECT_EQ(Centre(heroine), Kite::Point(100, 300));
    EXPECT_EQ(heroine.mCurrentImage, 8);
    EXPECT_EQ(heroine.pathNetwork.mSnapRadiusSquared, 62500);
}

TEST_F(HeroineWalk, TheIdleWaitOfNoSecondsLastsOneUpdate)
{
    PersonTamsel heroine;
    Dress(heroine);
    heroine.idleWaitMin = 0;
    heroine.idleWaitRange = 0;
    heroine.idlePending = true;
    heroine.StartIdleWait();
    EXPECT_EQ(heroine.idleTimer.mPeriod, 1);
    EXPECT_FALSE(heroine.idlePending);
    heroine.Update(ImageObjectTest::kDesign);
    EXPECT_TRUE(heroine.mPlaying);
    EXPECT_TRUE(heroine.idlePending);

    // One to three seconds, drawn from the sequence.
    heroine.idleWaitMin = 1;
    heroine.idleWaitRange = 2;
    Kite::SRand(5);
    const int seconds = Kite::Rand() % 3 + 1;
    Kite::SRand(5);
    heroine.StartIdleWait();
    EXPECT_EQ(heroine.idleTimer.mPeriod, seconds * 100);
}

TEST_F(HeroineWalk, TheIdleAnimationIsChosenByTheDrawAndPlayedOnce)
{
    bool seen[2] = {false, false};
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        for (const bool carrying : {false, true}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " carrying " << carrying);
            PersonTamsel heroine;
            Dress(heroine);
            if (carrying) {
                ASSERT_TRUE(heroine.PickUpTreat(new Kite::Cookie(0)));
            }
            Kite::SRand(seed);
            const int pose = Kite::Rand() % 100 >= 50 ? 8 : 9;
            seen[pose - 8] = true;
            Kite::SRand(seed);
            heroine.StartIdleAnimation();
            EXPECT_EQ(heroine.mCurrentImage, pose + (carrying ? 10 : 0));
            EXPECT_TRUE(heroine.mPlaying);
            EXPECT_FALSE(heroine.mLoopRangeActive);
            EXPECT_TRUE(heroine.idlePending);
            // Four frames at six a second, then back on the first frame and the wait re-armed.
            for (int update = 0; update < 80 && heroine.mPlaying; ++update)
                heroine.Update(ImageObjectTest::kDesign);
            EXPECT_FALSE(heroine.mPlaying);
            EXPECT_EQ(heroine.mFrame, 0);
            heroine.Update(ImageObjectTest::kDesign);
            EXPECT_FALSE(heroine.idlePending);
        }
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "the seeds give both idle animations";
}

TEST_F(HeroineWalk, InShowcaseSheNeitherIdlesNorWalks)
{
    PersonTamsel heroine;
    Dress(heroine);
    heroine.ShowEffect(2);
    heroine.SetShowcase(true);
    heroine.idleTimer.mPeriod = 1;
    for (int update = 0; update < 5; ++update)
        heroine.Update(ImageObjectTest::kDesign);
    EXPECT_FALSE(heroine.mPlaying);
    EXPECT_FALSE(heroine.WalkToNode(1));
}

TEST_F(HeroineWalk, ShoeEffectsFollowTheKind)
{
    const struct
    {
        int kind;
        bool effect;
        int level;
    } cases[] = {{1, false, 1}, {2, true, 2},  {3, false, 3}, {4, true, 4},
                 {5, true, 5},  {0, false, 3}, {6, false, 3}};
    PersonTamsel heroine;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        heroine.SetSpeedLevel(3);
        heroine.shoeEffect.reset();
        heroine.trailEffect = std::make_shared<Kite::PyroEffects>(6, 0.0f, 0.0f, 0.0f, 0.0f);
        heroine.ShowEffect(static_cast<uint8_t>(c.kind));
        EXPECT_EQ(heroine.shoeEffect != nullptr, c.effect);
        if (heroine.shoeEffect) {
            EXPECT_TRUE(heroine.shoeEffect->mStopEmitting);
        }
        EXPECT_EQ(heroine.speedLevel, c.level);
        EXPECT_EQ(heroine.trailEffect, nullptr);
    }
}

// ---- Carrying ----

TEST_F(HeroineWalk, SheTakesOnlyATreatAndOnlyOne)
{
    PersonTamsel heroine;
    Dress(heroine);
    Dulcetta3HelperLib::ImageObjectSingle notATreat;
    EXPECT_FALSE(heroine.PickUpTreat(&notATreat));
    EXPECT_FALSE(heroine.PickUpTreat(nullptr));
    EXPECT_EQ(heroine.heldTreat, nullptr);

    auto* first = new Kite::Treat(4);
    ASSERT_TRUE(heroine.PickUpTreat(first));
    EXPECT_EQ(heroine.mCurrentImage, 18);
    Kite::Treat second(3);
    EXPECT_FALSE(heroine.PickUpTreat(&second));
    EXPECT_EQ(heroine.heldTreat.get(), first);

    std::unique_ptr<Kite::Treat> taken = heroine.TakeHeldTreat();
    EXPECT_EQ(taken.get(), first);
    EXPECT_EQ(heroine.heldTreat, nullptr);
    EXPECT_EQ(heroine.mCurrentImage, 8);
    EXPECT_EQ(heroine.TakeHeldTreat(), nullptr);
}

TEST_F(HeroineWalk, OnlyAHeldCakeIsHerCake)
{
    PersonTamsel heroine;
    Dress(heroine);
    EXPECT_EQ(heroine.GetHeldZozu(), nullptr);
    // A treat of the cake kind that is no cake, then a cake.
    ASSERT_TRUE(heroine.PickUpTreat(new Kite::Treat(0)));
    EXPECT_EQ(heroine.GetHeldZozu(), nullptr);
    heroine.DeleteHeldTreat();
    EXPECT_EQ(heroine.mCurrentImage, 8);
    auto* cake = new Kite::Zozu();
    ASSERT_TRUE(heroine.PickUpTreat(cake));
    EXPECT_EQ(heroine.GetHeldZozu(), cake);
    heroine.DeleteHeldTreat();
    EXPECT_EQ(heroine.heldTreat, nullptr);
    ASSERT_TRUE(heroine.PickUpTreat(new Kite::Cookie(0)));
    EXPECT_EQ(heroine.GetHeldZozu(), nullptr);
}

// A treat with a canvas of its own size.
std::unique_ptr<Kite::Treat> SizedTreat(int width, int height)
{
    auto treat = std::make_unique<Kite::Treat>(0);
    treat->CreateCanvas(width, height);
    return treat;
}

TEST_F(HeroineWalk, TheTreatAndThePlateSitByPose)
{
    PersonTamsel heroine;
    Dress(heroine);
    ASSERT_NE(heroine.plate, nullptr);
    ASSERT_TRUE(heroine.PickUpTreat(SizedTreat(12, 10).release()));
    const auto expectAt = [&](int pose, int extraX, int extraY) {
        SCOPED_TRACE(pose);
        const int x = static_cast<int>(heroine.mX) + HeroineTest::kCellWidth / 2;
        const int y = static_cast<int>(heroine.mY) + HeroineTest::kCellHeight / 2 + 20;
        // Pose p sits at (p, -p); the plate 5 pixels lower.
        EXPECT_EQ(heroine.heldTreat->mX, x - 6 + pose + extraX);
        EXPECT_EQ(heroine.heldTreat->mY, y - pose + extraY - 10);
        EXPECT_EQ(heroine.plate->mX, x - 15 + pose);
        EXPECT_EQ(heroine.plate->mY, y - pose + 5 - 6);
    };
    heroine.Update(ImageObjectTest::kDesign);
    expectAt(8, 0, 0);
    ASSERT_TRUE(heroine.WalkToNode(1));
    heroine.Update(ImageObjectTest::kDesign);
    heroine.Update(ImageObjectTest::kDesign);
    ASSERT_FALSE(heroine.mPath.empty());
    expectAt(0, 0, 0);
}

TEST_F(HeroineWalk, CatalogueOffsetsMoveAHeldDrinkButNotAnUnknownCookie)
{
    Kite::gDrinksInfo.entries.resize(1);
    Kite::gDrinksInfo.entries[0].ox = 5;
    Kite::gDrinksInfo.entries[0].oy = -3;
    Kite::gCookiesInfo.entries.resize(1);
    Kite::gCookiesInfo.entries[0].ox = 7;
    Kite::gCookiesInfo.entries[0].oy = 7;
    const struct
    {
        const char* name;
        Kite::Treat* treat;
        int ox;
        int oy;
    } cases[] = {
        {"a drink of the catalogue", new Kite::Drink(0), 5, -3},
        {"a cookie beyond the catalogue", new Kite::Cookie(4), 0, 0},
        {"a cookie of the catalogue", new Kite::Cookie(0), 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PersonTamsel heroine;
        Dress(heroine);
        ASSERT_TRUE(heroine.PickUpTreat(c.treat));
        heroine.Update(ImageObjectTest::kDesign);
        const int x = static_cast<int>(heroine.mX) + HeroineTest::kCellWidth / 2 -
                      c.treat->GetWidth() / 2 + 8;
        const int y = static_cast<int>(heroine.mY) + HeroineTest::kCellHeight / 2 - 8 + 20 -
                      c.treat->GetHeight();
        EXPECT_EQ(heroine.heldTreat->mX, x + c.ox);
        EXPECT_EQ(heroine.heldTreat->mY, y + c.oy);
    }
    Kite::gDrinksInfo.entries.clear();
    Kite::gCookiesInfo.entries.clear();
}

// Within a few levels on every channel: the screen's surface rounds colours.
bool Near(uint32_t pixel, uint32_t expected)
{
    for (const int shift : {0, 8, 16, 24}) {
        const int a = static_cast<int>(pixel >> shift & 0xFF);
        const int b = static_cast<int>(expected >> shift & 0xFF);
        if (a - b > 4 || b - a > 4)
            return false;
    }
    return true;
}

TEST_F(HeroineWalk, TheTreatAndThePlateAreDrawnOnTheSideTheirPoseSays)
{
    const struct
    {
        bool treatInFront;
        bool plateInFront;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "treat in front " << c.treatInFront << ", plate " << c.plateInFront);
        PersonTamsel heroine;
        Dress(heroine);
        // A red treat and a blue plate, both lying over her grey cell at her centre.
        auto treat = SizedTreat(8, 8);
        treat->AddPart(Solid(8, 8, 0xFFFF0000u), 0, 0, 1.0f);
        ASSERT_TRUE(heroine.PickUpTreat(treat.release()));
        heroine.plate->Clear();
        heroine.plate->AddImage(Solid(30, 6, 0xFF0000FFu));
        heroine.treatOffsets[8] = Kite::CarryOffset{0, -20, c.treatInFront};
        heroine.plateOffsets[8] = Kite::CarryOffset{0, -20, c.plateInFront};
        heroine.Update(ImageObjectTest::kDesign);

        auto screen = ImageObjectTest::ScreenTarget(800, 600, 0xFF000000u);
        Kite::Graphics graphics(screen.get());
        heroine.Draw(&graphics);
        const Kite::Point centre = Centre(heroine);
        // The treat spans 8 pixels up from 1 above her centre, the plate 6 pixels and 30 wide:
        // one pixel of the treat above the plate, one of the plate beside the treat, both within
        // her cell.
        const uint32_t treatPixel = ImageObjectTest::PixelAt(*screen, centre.mX, centre.mY - 7);
        const uint32_t platePixel = ImageObjectTest::PixelAt(*screen, centre.mX - 8, centre.mY - 3);
        EXPECT_TRUE(Near(treatPixel, c.treatInFront ? 0xFFFF0000u : 0xFF808080u)) << treatPixel;
        EXPECT_TRUE(Near(platePixel, c.plateInFront ? 0xFF0000FFu : 0xFF808080u)) << platePixel;
    }
}

} // namespace
