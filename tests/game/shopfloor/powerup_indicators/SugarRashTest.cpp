// The sugar-rush bar: chains of actions, points toward the rush, the rush's start, its
// draining work points and its end, the fill it draws, and configurations of 0.
#include "tests/game/shopfloor/powerup_indicators/IndicatorFixture.h"

#include <cmath>
#include <functional>

namespace {

using namespace IndicatorTest;
using Kite::SugarRash;

// Feeds actions to a sugar-rush bar and reads its public members back after counted updates. An
// action joins the chain of its kind, and the third of one kind in a row empties the chain and
// adds points. Enough points switch the bar from collecting to the rush, where work points drain,
// one per 100 updates, until the bar is back to collecting. The bar raises mStarted and mEnded,
// and its reader clears them; the tests do that themselves, since points stay blocked while mEnded
// is set. The expected counts depend on the exact number of updates, so an added step shifts those
// after it.
std::vector<size_t> ChainLengths(const SugarRash& rush)
{
    std::vector<size_t> lengths;
    for (const std::vector<uint8_t>& chain : rush.mChains)
        lengths.push_back(chain.size());
    return lengths;
}

struct ChainCase
{
    const char* name;
    // An empty function skips the set-up as well, so a case that needs the set-up but no changed
    // flags passes a lambda that does nothing.
    std::function<void(SugarRash&)> flags; // applied after the set-up
    std::vector<unsigned> actions;
    // Lengths left over after the last action, indexed by kind. A finished chain counts as 0,
    // because its third action empties it.
    std::vector<size_t> chains;
    // Also serves as the expected level. The level counts finished chains rather than points, and
    // the two agree here because a chain is worth 1 point.
    int points;
};

using SugarRashBar = IndicatorFixture;

TEST_F(SugarRashBar, ChainsOfThreeActionsOfOneKindAddPoints)
{
    const auto all = [](SugarRash&) {};
    const std::vector<ChainCase> cases = {
        {"menu, menu, money: the money breaks the menus' chain",
         all,
         {kMenu, kMenu, kMoney},
         {0, 1, 0, 0, 0},
         0},
        {"four menus: a chain and the start of the next",
         all,
         {kMenu, kMenu, kMenu, kMenu},
         {1, 0, 0, 0, 0},
         1},
        {"a kind that does not reset is ignored, even active",
         [](SugarRash& r) { r.SetActionResets(kMoney, false); },
         {kMenu, kMenu, kMoney, kMenu},
         {0, 0, 0, 0, 0},
         1},
        {"so is a kind that is not active",
         [](SugarRash& r) { r.SetActionActive(kOven, false); },
         {kMenu, kOven, kMenu, kMenu},
         {0, 0, 0, 0, 0},
         1},
        {"kinds beyond the lists are ignored",
         [](SugarRash& r) {
             // The flag lists hold five kinds, 0 to 4, so 5 is the first index outside them. The
             // setters have to ignore it just as OnAction does.
             r.SetActionActive(5, false); // ignored too
             r.SetActionResets(9, false);
         },
         {kMenu, kMenu, 5, 9, kMenu},
         {0, 0, 0, 0, 0},
         1},
        {"before the set-up nothing counts", nullptr, {kMenu, kMenu, kMenu}, {0, 0, 0, 0, 0}, 0},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        SugarRash rush;
        // Set by hand before the set-up, so the case that skips it still has a rule worth 1 point
        // a chain. Its 0 points then come from the missing set-up and not from a rule of 0.
        rush.mPointsToStart = 10;
        rush.mPointsPlus = 1;
        // A std::function made from nullptr tests as false.
        if (c.flags) {
            SetUpRush(rush);
            c.flags(rush);
        }
        for (const unsigned kind : c.actions)
            rush.OnAction(kind);
        EXPECT_EQ(ChainLengths(rush), c.chains);
        EXPECT_EQ(rush.mPoints, c.points);
        EXPECT_EQ(rush.mLevel, c.points);
        EXPECT_EQ(rush.mGrow, c.points > 0);
    }
}

TEST_F(SugarRashBar, TheBarStartsInvisibleAndFadesInAtItsFirstPoint)
{
    SugarRash rush;
    SetUpRush(rush);
    EXPECT_EQ(rush.mAlpha, 0);
    EXPECT_EQ(rush.mActiveFlags, std::vector<uint8_t>(5, 1));
    EXPECT_EQ(rush.mResetsFlags, std::vector<uint8_t>(5, 1));
    EXPECT_EQ(rush.mState, SugarRash::STATE_COLLECTING);
    EXPECT_EQ(rush.mX, 20.0f);
    EXPECT_EQ(rush.mY, 565.0f);
    // Time alone does not start the fade: without a point the bar stays invisible.
    Steps(rush, 20);
    EXPECT_EQ(rush.mAlpha, 0);

    Chains(rush, 1);
    EXPECT_EQ(rush.mFill, 0.1f);
    EXPECT_EQ(rush.mBarColor, Kite::Color(0, 0, 255, 255));
    EXPECT_TRUE(rush.mPulseActive) << "a point beats once";
    // The fade adds 51 on every fifth update. Four updates show nothing, the fifth gives 51, and
    // 20 more give 5 * 51 = 255, which is fully opaque.
    Steps(rush, 4);
    EXPECT_EQ(rush.mAlpha, 0);
    Steps(rush, 1);
    EXPECT_EQ(rush.mAlpha, 51);
    Steps(rush, 20);
    EXPECT_EQ(rush.mAlpha, 255);
    // One beat of four steps of 8 updates.
    SugarRash beat;
    SetUpRush(beat);
    Chains(beat, 1);
    // 4 * 8 = 32 updates, so the beat is still on after 31 and off after one more. A fresh bar is
    // used because the first has already run part of its beat.
    Steps(beat, 31);
    EXPECT_TRUE(beat.mPulseActive);
    Steps(beat, 1);
    EXPECT_FALSE(beat.mPulseActive);
}

TEST_F(SugarRashBar, PointsAreCappedAtTheStartOfTheRush)
{
    SugarRash rush;
    SetUpRush(rush, 10, 3);
    // Three chains of 3 points give 9 of 10. The fourth would give 12, but the rush starts and the
    // points go to 0, so the surplus of 2 is not carried over.
    Chains(rush, 3);
    EXPECT_EQ(rush.mPoints, 9);
    EXPECT_EQ(rush.mFill, 0.9f);
    EXPECT_EQ(rush.mState, SugarRash::STATE_COLLECTING);
    Chains(rush, 1);
    EXPECT_EQ(rush.mState, SugarRash::STATE_RUSH);
    EXPECT_EQ(rush.mPoints, 0);
    EXPECT_EQ(rush.mWork, 20);
    EXPECT_EQ(rush.mFill, 1.0f);
    // The level counts the four chains, not their 12 points, and the start of the rush leaves it
    // alone.
    EXPECT_EQ(rush.mLevel, 4);
}

TEST_F(SugarRashBar, ARushWaitsForItsPulsesAndLogoThenDrainsASecondAPoint)
{
    SugarRash rush;
    SetUpRush(rush);
    Chains(rush, 10);
    ASSERT_EQ(rush.mState, SugarRash::STATE_RUSH);
    EXPECT_EQ(rush.mBarColor, Kite::Color(255, 0, 0, 255));
    EXPECT_TRUE(rush.mLogoEffect.IsActive());

    // Two pulses of four steps of 12 updates, and the logo's flight, hold and fade.
    const int logo = LogoUpdates(mRushLogo);
    // Both waits run side by side, so the longer one decides when the draining starts.
    const int start = std::max(96, logo);
    int updates = 0;
    // Stops one update short of the start, so that the next single step can be seen to raise
    // mStarted.
    for (; updates < start - 1; ++updates) {
        rush.Step(ImageObjectTest::kDesign);
        ASSERT_FALSE(rush.mStarted) << updates;
        // The pulses' 96th update ends them.
        if (updates == 94 || updates == 95) {
            // The counter starts at 0: index 94 is the 95th update, still pulsing, and index 95 is
            // the 96th, which ends the pulses.
            EXPECT_EQ(rush.mPulseActive, updates == 94) << updates;
        }
    }
    // Needs a logo that outlasts the 96 updates of the pulses. Were the pulses the longer wait,
    // just 95 updates would have run by now and the pulse would still be on.
    EXPECT_FALSE(rush.mPulseActive);
    rush.Step(ImageObjectTest::kDesign);
    ++updates;
    EXPECT_TRUE(rush.mStarted);
    EXPECT_TRUE(rush.mRunning);
    rush.mStarted = false; // as the game screen takes it

    // A chain in the rush adds a work point up to the cap, without drawing the bar.
    Chains(rush, 1);
    EXPECT_EQ(rush.mWork, 20);
    // 499 updates and the one already counted make 500 ticks, which take 5 of the 20 points. The
    // fill becomes 15 / 20 = 0.75.
    Steps(rush, 5 * 100 - 1); // the start's update counted the first tick
    EXPECT_EQ(rush.mWork, 15);
    EXPECT_FLOAT_EQ(rush.mFill, 0.75f);
    Chains(rush, 1);
    EXPECT_EQ(rush.mWork, 16);
    EXPECT_FLOAT_EQ(rush.mFill, 0.75f);
    // Ten chains before the rush and two during it. The one that met the cap of 20 added no work
    // but still raised the level.
    EXPECT_EQ(rush.mLevel, 12);

    // The 16 points need 1600 updates. After 1599 the last point is still there, and the next
    // update removes it and ends the rush.
    Steps(rush, 16 * 100 - 1);
    EXPECT_FALSE(rush.mEnded);
    EXPECT_EQ(rush.mWork, 1);
    Steps(rush, 1);
    EXPECT_TRUE(rush.mEnded);
    EXPECT_EQ(rush.mState, SugarRash::STATE_COLLECTING);
    EXPECT_EQ(rush.mWork, 0);
    EXPECT_EQ(rush.mLevel, 0);
    EXPECT_EQ(rush.mFill, 0.0f);
    EXPECT_EQ(rush.mBarColor, Kite::Color(0, 0, 255, 255));

    // While ended is set no point counts.
    Chains(rush, 1);
    EXPECT_EQ(rush.mPoints, 0);
    rush.mEnded = false;
    Chains(rush, 1);
    EXPECT_EQ(rush.mPoints, 1);
}

TEST_F(SugarRashBar, ARushWithoutFurtherChainsRunsTwentySeconds)
{
    SugarRash rush;
    SetUpRush(rush);
    Chains(rush, 10);
    int updates = 0;
    // The limit of 1000 updates turns a rush that fails to start into a failed assertion instead
    // of an endless loop.
    while (!rush.mStarted && updates++ < 1000)
        rush.Step(ImageObjectTest::kDesign);
    ASSERT_TRUE(rush.mStarted);
    // The update that starts the draining counts its first tick.
    Steps(rush, 20 * 100 - 2);
    EXPECT_FALSE(rush.mEnded);
    EXPECT_EQ(rush.mWork, 1);
    Steps(rush, 1);
    EXPECT_TRUE(rush.mEnded);
}

TEST_F(SugarRashBar, ARushCanBeStartedAtOnce)
{
    SugarRash rush;
    SetUpRush(rush);
    // Leaves a chain of one, so the empty chains checked below show that StartRush cleared it.
    rush.OnAction(kMenu);
    rush.StartRush();
    EXPECT_EQ(rush.mState, SugarRash::STATE_RUSH);
    EXPECT_EQ(rush.mWork, 20);
    EXPECT_EQ(rush.mFill, 1.0f);
    EXPECT_EQ(ChainLengths(rush), std::vector<size_t>(5, 0));
    EXPECT_TRUE(rush.mFadingIn) << "an invisible bar shows";
    EXPECT_TRUE(rush.mPulseActive);
    // The rush pulses with 12 updates a step, where the beat of a single point takes 8.
    EXPECT_EQ(rush.mPulsePeak, 1.3f);
    EXPECT_EQ(rush.mPulseTimer.mPeriod, 12);
    EXPECT_TRUE(rush.mLogoEffect.IsActive());
}

TEST_F(SugarRashBar, ResetKeepsTheFlagsChainsAndColour)
{
    SugarRash rush;
    SetUpRush(rush);
    rush.SetActionActive(kOven, false);
    Chains(rush, 2);
    // Starts a chain that Reset has to leave as it is, while the two points, the level and the
    // fill go back to 0.
    rush.OnAction(kMoney);
    rush.mEnded = true;
    rush.Reset();
    EXPECT_EQ(rush.mPoints, 0);
    EXPECT_EQ(rush.mLevel, 0);
    EXPECT_EQ(rush.mFill, 0.0f);
    EXPECT_TRUE(rush.mEnded);
    EXPECT_EQ(rush.mActiveFlags[kOven], 0);
    // The parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(ChainLengths(rush), (std::vector<size_t>{0, 1, 0, 0, 0}));
    EXPECT_EQ(rush.mBarColor, Kite::Color(0, 0, 255, 255));
}

// A bar of 0 points to start or to work still fills, in full, and never divides by them.
TEST_F(SugarRashBar, RulesOfZeroPointsFillTheBarWhole)
{
    SugarRash noStart;
    SetUpRush(noStart, 0);
    Chains(noStart, 1);
    EXPECT_EQ(noStart.mState, SugarRash::STATE_RUSH);
    EXPECT_EQ(noStart.mFill, 1.0f);
    // 2000 updates drain the 20 work points, and the other 400 leave room for the pulses and the
    // logo before the draining starts.
    Steps(noStart, 2000 + 400);
    EXPECT_TRUE(noStart.mEnded);
    // This column is covered at a fill of 1 but not at 0.99, so it tells a full bar from a nearly
    // full one.
    EXPECT_EQ(ImageObjectTest::PixelAt(*noStart.mCanvas, 264, 15), 0xFFFF0000u)
        << "the bar is left full";

    SugarRash noWork;
    // Start at 10, 5 points a chain and 0 work points: one chain fills 5 / 10 and the second
    // starts the rush.
    SetUpRush(noWork, 10, 5, 1, 0);
    Chains(noWork, 1);
    EXPECT_EQ(noWork.mFill, 0.5f);
    Chains(noWork, 1);
    EXPECT_EQ(noWork.mState, SugarRash::STATE_RUSH);
    EXPECT_EQ(noWork.mFill, 1.0f);
    Steps(noWork, 600);
    EXPECT_TRUE(noWork.mRunning);
    EXPECT_EQ(noWork.mWork, 0);
    // A plain 0 / 0 in floating point would give NaN here.
    EXPECT_FALSE(std::isnan(noWork.mFill));

    SugarRash negative;
    SetUpRush(negative, -2, 1, 1, -3);
    Chains(negative, 1);
    EXPECT_EQ(negative.mFill, 1.0f);
}

struct FillCase
{
    float fill;
    // Canvas points and whether the fill colour covers them.
    std::vector<std::pair<Kite::Point, bool>> points;
};

// The straight part starts at column 12 and is 253 columns wide, with fractions cut off. Half is
// 126.5, so 126 columns end at 137; 0.99 gives 250, ending at 261; a full bar ends at 264. The
// rounded left end in columns 10 and 11 appears with a partial fill but not with 0, and the right
// end in 265 and 266 needs the full bar.
TEST_F(SugarRashBar, TheFillIsDrawnIntoTheBarWithRoundedEnds)
{
    const std::vector<FillCase> cases = {
        {0.0f, {{{12, 11}, false}, {{11, 12}, false}}},
        {0.5f,
         {{{12, 11}, true},
          {{137, 19}, true},
          {{138, 15}, false},
          {{12, 10}, false},
          {{12, 20}, false},
          {{11, 12}, true},
          {{11, 11}, false},
          {{11, 19}, false},
          {{10, 13}, true},
          {{10, 12}, false},
          {{265, 12}, false}}},
        {0.99f, {{{261, 15}, true}, {{262, 15}, false}, {{265, 12}, false}}},
        {1.0f,
         {{{264, 15}, true},
          {{265, 12}, true},
          {{265, 11}, false},
          {{266, 13}, true},
          {{266, 12}, false},
          {{266, 18}, false}}},
    };
    const uint32_t blue = 0xFF0000FF;
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.fill);
        SugarRash bar;
        SetUpRush(bar);
        bar.SetColor(0, 0, 255, 255);
        bar.SetFill(c.fill);
        // An uncovered point is merely required not to be blue, so the bar's own picture may show
        // any other colour there.
        for (const auto& [point, filled] : c.points)
            EXPECT_EQ(ImageObjectTest::PixelAt(*bar.mCanvas, point.mX, point.mY) == blue, filled)
                << point.mX << ", " << point.mY;
        // Drawing the fill must put the canvas colour back to white, or whatever is drawn next
        // would be tinted.
        EXPECT_EQ(bar.mCanvasGraphics->GetColor(), Kite::Color::White);
    }
}

TEST_F(SugarRashBar, WithoutPicturesItCountsButDrawsNothing)
{
    SugarRash rush;
    rush.mPointsToStart = 10;
    rush.mPointsPlus = 1;
    rush.mPointsToWork = 20;
    rush.Setup(nullptr, nullptr);
    EXPECT_EQ(rush.mCanvas, nullptr);
    Chains(rush, 10);
    EXPECT_EQ(rush.mState, SugarRash::STATE_RUSH);
    // The sum of both waits is at least the longer of them, so the start has surely come by then.
    Steps(rush, LogoUpdates(nullptr) + 96);
    EXPECT_TRUE(rush.mStarted) << "the logo's wait ends without a picture";
    auto target = ImageObjectTest::Target(800, 600, 0xFF000000);
    Kite::Graphics g(target.get());
    rush.Draw(&g);
    EXPECT_EQ(ImageObjectTest::PixelAt(*target, 400, 300), 0xFF000000u);
}

} // namespace
