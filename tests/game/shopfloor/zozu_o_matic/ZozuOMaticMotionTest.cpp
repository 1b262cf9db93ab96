// How the robot hovers and blinks: its path around the base position, the lamps' phases and
// alphas, what it draws where, and the pointer over its opaque pixels.
#include "tests/game/shopfloor/zozu_o_matic/ZozuOMaticFixture.h"

#include "framework/app/Random.h"
#include "framework/graphics/Graphics.h"
#include "tests/support/RecordingImage.h"

namespace {

using namespace ZozuOMaticTest;

// Checks hovering, lamp blinking, drawing and hit testing against exact numbers. Robots come from
// the fixture's MakeRobot, have their angles or phases set by hand, and then get one Update or
// none, so an expected value follows from a single step. Drawing is compared as text: Drawn paints
// into a recording image whose lines keep the order of the draw calls. A robot drawn without an
// Update still stands at its base position with its phases untouched.
class ZozuOMaticMotionTest : public ZozuOMaticFixture
{
protected:
    // Takes the lines recorded by this one Draw, in drawing order. Colourising must be off
    // afterwards, since the lamps set it for their alpha and a leftover setting would tint
    // whatever is drawn next with the same Graphics.
    Strings Drawn(Kite::ZozuOMatic& robot)
    {
        Kite::Graphics g(&screen);
        robot.Draw(&g);
        EXPECT_FALSE(g.GetColorizeImages()) << "colourising is switched off again";
        return screen.Take();
    }

    // The same size as kView, so the robot at (100, 200) lies wholly inside the clip and its lines
    // show uncut positions and sizes.
    TestSupport::RecordingImage screen{800, 600, true};
};

TEST_F(ZozuOMaticMotionTest, HoversAroundItsBasePositionWithTruncatedTerms)
{
    struct Case
    {
        float angleBefore; // both angles, one update before
        int dx;
        int dy;
    };
    // After the update the angles are 0.6, 57.3, 90, 120 and 0.3 degrees. With pi taken as
    // 3.1415 the sine at 90 degrees stays below 1 (4 pixels, not 5); each term is truncated
    // toward zero on its own (57.3: 10 + 2, not 13; 120: -9 - 2).
    const Case cases[] = {
        {0.0f, 23, 0}, {56.7f, 12, 4}, {89.4f, 0, 4}, {119.4f, -11, 4}, {359.7f, 23, 0},
    };
    for (const Case& c : cases) {
        // A new robot for each case, so no offset or angle carries over from the case before.
        auto robot = MakeRobot();
        robot->wobbleAngle = c.angleBefore;
        robot->swayAngle = c.angleBefore;
        robot->Update(kView);
        EXPECT_FLOAT_EQ(robot->mX, static_cast<float>(kRobotX + c.dx)) << c.angleBefore;
        EXPECT_FLOAT_EQ(robot->mY, static_cast<float>(kRobotY + c.dy)) << c.angleBefore;
        // Angles wrap instead of growing: one update adds 0.6 degrees, so 359.7 becomes 360.3 and
        // is stored as 0.3.
        EXPECT_LT(robot->wobbleAngle, 360.0f);
    }
}

TEST_F(ZozuOMaticMotionTest, TheBasePositionFollowsEveryPositionSetter)
{
    auto robot = MakeRobot();
    // MakeRobot has already placed the robot with SetPosition; the single-axis setters must move
    // the base as well, or the next update would hover around the old place.
    robot->SetX(300);
    robot->SetY(50);
    EXPECT_EQ(robot->baseX, 300);
    EXPECT_EQ(robot->baseY, 50);
    EXPECT_FLOAT_EQ(robot->mX, 300.0f);
    // One update brings both angles to 90 degrees, where the horizontal terms truncate to 0 and
    // the vertical one to 4: x stays 300 and y becomes 50 + 4 = 54.
    robot->wobbleAngle = robot->swayAngle = 89.4f;
    robot->Update(kView);
    EXPECT_FLOAT_EQ(robot->mX, 300.0f);
    EXPECT_FLOAT_EQ(robot->mY, 54.0f);
}

TEST_F(ZozuOMaticMotionTest, LampAlphaRisesToItsPeakAndFalls)
{
    struct Case
    {
        float phase;
        double peak;
        int alpha;
    };
    const Case cases[] = {
        {0.0f, 0.3, 0},  {0.1f, 0.3, 85},  {0.15f, 0.3, 127}, {0.3f, 0.3, 255}, {0.65f, 0.3, 127},
        {0.99f, 0.3, 3}, {0.2f, 0.2, 255}, {0.6f, 0.2, 127},  {0.1f, 0.2, 127},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kite::ZozuOMatic::LampAlpha(c.phase, c.peak), c.alpha)
            << c.phase << " of " << c.peak;
}

TEST_F(ZozuOMaticMotionTest, PhasesAdvanceAndWrapByWholeUnits)
{
    auto robot = MakeRobot();
    for (float& phase : robot->bigLampPhases) {
        EXPECT_GE(phase, 0.0f);
        EXPECT_LT(phase, 1.0f);
    }
    // A phase this close to 1 shows the wrap: 0.995 + 0.01 is 1.005, and only the whole unit is
    // taken off. Resetting to 0 instead would lose the 0.005 and let this lamp drift against the
    // others.
    robot->smallLampPhases[7] = 0.995f;
    robot->antennaLampPhase = 0.5f;
    robot->Update(kView);
    EXPECT_NEAR(robot->smallLampPhases[0], 0.01f, 1e-6f);
    EXPECT_NEAR(robot->smallLampPhases[7], 0.005f, 1e-6f);
    // The antenna lamp advances by 0.005 an update, half the step of the small lamps, so its blink
    // lasts twice as long.
    EXPECT_NEAR(robot->antennaLampPhase, 0.505f, 1e-6f);
}

TEST_F(ZozuOMaticMotionTest, TheBigLampsStartAtRandomPhases)
{
    // The same seed is used twice: first to work out the four phases here, then to let the robot
    // draw them itself. This holds only while making a robot takes its first four random numbers
    // for the big lamps, in lamp order; another Rand call before them would shift the values.
    Kite::SRand(7);
    float expected[4];
    for (float& phase : expected)
        phase = static_cast<float>(Kite::Rand() % 100) / 100.0f;
    Kite::SRand(7);
    auto robot = MakeRobot();
    for (int n = 0; n < 4; ++n)
        EXPECT_FLOAT_EQ(robot->bigLampPhases[n], expected[n]);
}

TEST_F(ZozuOMaticMotionTest, DrawsItsPictureThenTheLampsOverIt)
{
    auto robot = MakeRobot();
    // Only the big lamps and the antenna lamp are set; the small ones keep their starting phases,
    // a tenth apart.
    robot->bigLampPhases = {0.0f, 0.3f, 0.65f, 0.15f};
    robot->antennaLampPhase = 0.2f;
    const Strings lines = Drawn(*robot);
    // One picture, eight small lamps, four big ones and the antenna lamp make 14 lines; a lamp at
    // alpha 0 is still drawn.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0],
              "StretchBlt (100,200,84,70) (0,0,84,70) clip (0,0,800,600) from ZOZU_O_MATIC "
              "tint #FFFFFFFF");
    // Small lamps at phases 0.0 to 0.7, the big ones and the antenna lamp at peak alpha.
    const Strings lamps(lines.begin() + 1, lines.end());
    // The tint's first two digits are the lamp's alpha. Small and big lamps peak at phase 0.3:
    // phase 0.1 gives 85 (55), 0.4 gives 218 (DA), and 0.65 and 0.15 both give 127 (7F). The
    // antenna lamp peaks at 0.2 already, so its phase of 0.2 gives FF where a small lamp has AA.
    EXPECT_EQ(lamps, (Strings{
                         "Blt 104,256 (0,0,3,3) #00FFFFFF m0 from SMALL_LAMP tint #00FFFFFF",
                         "Blt 108,259 (0,0,3,3) #55FFFFFF m0 from SMALL_LAMP tint #55FFFFFF",
                         "Blt 120,263 (0,0,3,3) #AAFFFFFF m0 from SMALL_LAMP tint #AAFFFFFF",
                         "Blt 125,263 (0,0,3,3) #FFFFFFFF m0 from SMALL_LAMP tint #FFFFFFFF",
                         "Blt 154,263 (0,0,3,3) #DAFFFFFF m0 from SMALL_LAMP tint #DAFFFFFF",
                         "Blt 159,263 (0,0,3,3) #B6FFFFFF m0 from SMALL_LAMP tint #B6FFFFFF",
                         "Blt 171,259 (0,0,3,3) #91FFFFFF m0 from SMALL_LAMP tint #91FFFFFF",
                         "Blt 175,256 (0,0,3,3) #6DFFFFFF m0 from SMALL_LAMP tint #6DFFFFFF",
                         "Blt 119,230 (0,0,6,6) #00FFFFFF m0 from BIG_LAMP tint #00FFFFFF",
                         "Blt 126,231 (0,0,6,6) #FFFFFFFF m0 from BIG_LAMP tint #FFFFFFFF",
                         "Blt 157,230 (0,0,6,6) #7FFFFFFF m0 from BIG_LAMP tint #7FFFFFFF",
                         "Blt 163,229 (0,0,6,6) #7FFFFFFF m0 from BIG_LAMP tint #7FFFFFFF",
                         "Blt 110,200 (0,0,4,4) #FFFFFFFF m0 from ANTENNA_LAMP tint #FFFFFFFF",
                     }));
}

TEST_F(ZozuOMaticMotionTest, LampsWithoutAPictureAreNotDrawn)
{
    auto robot = MakeRobot();
    robot->SetSmallLampImage(nullptr);
    robot->SetAntennaLampImage(nullptr);
    const Strings lines = Drawn(*robot);
    // The robot's picture and the four big lamps remain; a missing picture drops its own lamps and
    // leaves the others alone.
    ASSERT_EQ(lines.size(), 5u);
    for (size_t n = 1; n < lines.size(); ++n)
        EXPECT_NE(lines[n].find("BIG_LAMP"), std::string::npos) << lines[n];
}

TEST_F(ZozuOMaticMotionTest, RaysAreDrawnLast)
{
    auto robot = MakeRobot();
    // With the lamps gone, the recorded lines can come only from the robot's picture and the ray.
    robot->SetSmallLampImage(nullptr);
    robot->SetBigLampImage(nullptr);
    robot->SetAntennaLampImage(nullptr);
    robot->ShootRay(100, 200, 180, 200);
    robot->UpdateRays(kView);
    const Strings lines = Drawn(*robot);
    // Only the first and last lines are checked, so the test does not depend on how many pieces
    // the ray is drawn in.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[0].find("ZOZU_O_MATIC"), std::string::npos);
    EXPECT_NE(lines.back().find("RAY"), std::string::npos) << lines.back();
}

TEST_F(ZozuOMaticMotionTest, OnlyItsOpaquePixelsTakeThePointer)
{
    auto robot = MakeRobot();
    EXPECT_TRUE(robot->OnMouseMove(kRobotX + 40, kRobotY + 40));
    EXPECT_FALSE(robot->OnMouseMove(kRobotX + 2, kRobotY + 2)) << "the transparent corner";
    // One pixel past the right edge, so the robot's rectangle rejects it before any pixel matters.
    EXPECT_FALSE(robot->OnMouseMove(kRobotX + kRobotWidth + 1, kRobotY));

    // A click uses the same pixel test as the pointer: one in the transparent corner is refused
    // and must not use up the robot's single run.
    EXPECT_FALSE(robot->OnClick(kRobotX + 2, kRobotY + 2));
    EXPECT_FALSE(robot->active);
    EXPECT_TRUE(robot->OnClick(kRobotX + 40, kRobotY + 40));
    EXPECT_TRUE(robot->active);
    EXPECT_TRUE(robot->used);
}

} // namespace
