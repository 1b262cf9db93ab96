// The club over a customer: its time, the frame it shows, the strike and the customer letting
// it go.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/support/RecordingImage.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/customers/Club.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// A customer that counts the strikes and lets the club go as a customer does.
class StruckCustomer : public Kite::Customer
{
public:
    StruckCustomer() : Customer(Kite::CustomerTemplate()) {}
    void AcceptAnything() override { ++mStrikes; }
    void ClearClub() override
    {
        ++mCleared;
        Customer::ClearClub();
    }
    bool HoldsClub() const { return club != nullptr; }

    int mStrikes = 0;
    int mCleared = 0;
};

// A strip of `rows` x `columns` cels of 60 x 60 pixels.
std::unique_ptr<TestSupport::RecordingImage> MakeStrip(int rows, int columns)
{
    auto strip = std::make_unique<TestSupport::RecordingImage>(60 * std::max(columns, 1),
                                                               60 * std::max(rows, 1));
    strip->mRows = rows;
    strip->mColumns = columns;
    return strip;
}

class ClubTest : public ::testing::Test
{
protected:
    // A club attached to the customer, as the floor attaches it: the customer holds the only
    // reference, the test watches it.
    Kite::Club* Attach(Kite::Image* strip)
    {
        auto club = std::make_shared<Kite::Club>(&mCustomer);
        club->mImage = strip;
        club->mX = 130;
        club->mY = 50;
        mWatch = club;
        mCustomer.SetClub(club);
        club->Start();
        return club.get();
    }

    // Draws the club and answers the cel drawn as "column,row"; empty when nothing was drawn.
    std::string DrawnCel(Kite::Club& club)
    {
        Kite::Graphics g(&mScreen);
        club.Draw(&g);
        const std::vector<std::string> calls = mScreen.Take();
        if (calls.empty())
            return "";
        int x = 0;
        int y = 0;
        int sx = 0;
        int sy = 0;
        EXPECT_EQ(std::sscanf(calls.back().c_str(), "Blt %d,%d (%d,%d", &x, &y, &sx, &sy), 4)
            << calls.back();
        EXPECT_EQ(x, 130);
        EXPECT_EQ(y, 50);
        return std::to_string(sx / 60) + "," + std::to_string(sy / 60);
    }

    StruckCustomer mCustomer;
    std::weak_ptr<Kite::Club> mWatch;
    TestSupport::RecordingImage mScreen{800, 600};
};

TEST_F(ClubTest, PlaysTwoHundredUpdatesAndIsLetGoOnTheNext)
{
    Kite::Club* club = Attach(nullptr);
    for (int update = 1; update <= 200; ++update)
        club->Update();
    EXPECT_TRUE(club->mPlaying);
    EXPECT_EQ(mCustomer.mCleared, 0);
    // The customer drops its only reference inside this update: under the address sanitizer
    // any touch of the club after that call fails.
    club->Update();
    EXPECT_EQ(mCustomer.mCleared, 1);
    EXPECT_FALSE(mCustomer.HoldsClub());
    EXPECT_TRUE(mWatch.expired());
    EXPECT_EQ(mCustomer.mStrikes, 0) << "no picture, no strike";
}

TEST_F(ClubTest, StrikesOnceOnTheFirstDrawOfTheStrikeFrame)
{
    const auto strip = MakeStrip(20, 1);
    Kite::Club* club = Attach(strip.get());
    std::vector<std::string> cels;
    int struckAt = -1;
    for (int update = 1; update <= 200; ++update) {
        club->Update();
        cels.push_back(DrawnCel(*club));
        if (struckAt < 0 && mCustomer.mStrikes > 0)
            struckAt = update;
    }
    EXPECT_EQ(cels.front(), "0,0");
    // trunc(1.9 / 2.0 x 19) is the first 18.
    EXPECT_EQ(struckAt, 190);
    EXPECT_EQ(cels[188], "0,17");
    EXPECT_EQ(cels[189], "0,18");
    EXPECT_EQ(cels.back(), "0,18") << "the last row is reached only when the time is over";
    EXPECT_EQ(mCustomer.mStrikes, 1) << "frame 18 is drawn ten times, the strike comes once";

    // Started again, it strikes again.
    club->Start();
    for (int update = 1; update <= 190; ++update) {
        club->Update();
        DrawnCel(*club);
    }
    EXPECT_EQ(mCustomer.mStrikes, 2);
}

struct StripCase
{
    const char* name;
    int rows;
    int columns;
    bool strikes;
    const char* strikeCel; // the cel drawn when frame 18 comes up
};

class ClubStripTest : public ClubTest, public ::testing::WithParamInterface<StripCase>
{
};

TEST_P(ClubStripTest, StrikesOnlyWhenFrameEighteenIsShown)
{
    const StripCase& c = GetParam();
    const auto strip = MakeStrip(c.rows, c.columns);
    Kite::Club* club = Attach(strip.get());
    std::string strikeCel;
    for (int update = 1; update <= 201; ++update) {
        const int before = mCustomer.mStrikes;
        club->Update();
        if (mWatch.expired())
            break;
        const std::string cel = DrawnCel(*club);
        if (mCustomer.mStrikes != before)
            strikeCel = cel;
    }
    EXPECT_EQ(mCustomer.mStrikes, c.strikes ? 1 : 0);
    EXPECT_EQ(strikeCel, c.strikeCel);
    EXPECT_TRUE(mWatch.expired());
}

INSTANTIATE_TEST_SUITE_P(
    Strips, ClubStripTest,
    ::testing::Values(StripCase{"EighteenRows", 18, 1, false, ""},
                      StripCase{"NineteenRows", 19, 1, false, ""},
                      StripCase{"TwentyRows", 20, 1, true, "0,18"},
                      StripCase{"FortyRows", 40, 1, true, "0,18"},
                      StripCase{"TwentyRowsInThreeColumns", 20, 3, true, "0,6"},
                      // A grid read as 0 from data counts as one column, never a division
                      // by zero.
                      StripCase{"NoColumns", 20, 0, true, "0,18"}),
    [](const ::testing::TestParamInfo<StripCase>& info) { return std::string(info.param.name); });

TEST_F(ClubTest, TakesOnlyAPositiveDuration)
{
    Kite::Club club(&mCustomer);
    club.SetDuration(0.0f);
    EXPECT_EQ(club.mDuration, 2.0f);
    club.SetDuration(-1.0f);
    EXPECT_EQ(club.mDuration, 2.0f);
    club.SetDuration(0.5f);
    EXPECT_EQ(club.mDuration, 0.5f);
}

TEST_F(ClubTest, ANewClubWaitsUntilStarted)
{
    const auto strip = MakeStrip(20, 1);
    Kite::Club club(&mCustomer);
    EXPECT_EQ(club.mTriggerFrame, 18);
    EXPECT_EQ(club.mDuration, 2.0f);
    club.mImage = strip.get();
    for (int update = 0; update < 300; ++update)
        club.Update();
    EXPECT_EQ(DrawnCel(club), "");
    EXPECT_EQ(mCustomer.mCleared, 0);
}

TEST_F(ClubTest, AZeroDurationDrawsNothing)
{
    const auto strip = MakeStrip(20, 1);
    Kite::Club club(&mCustomer);
    club.mImage = strip.get();
    club.Start();
    club.mDuration = 0.0f;
    EXPECT_EQ(DrawnCel(club), "");
    EXPECT_EQ(mCustomer.mStrikes, 0);
}

TEST_F(ClubTest, WithoutAnOwnerItStillRunsOut)
{
    const auto strip = MakeStrip(20, 1);
    Kite::Club club(nullptr);
    club.mImage = strip.get();
    club.Start();
    for (int update = 0; update < 201; ++update) {
        club.Update();
        Kite::Graphics g(&mScreen);
        club.Draw(&g);
    }
    EXPECT_FALSE(club.mPlaying);
}

// The sample club strip reaches its strike frame: one column of at least 20 rows, among the
// bubble pictures every level screen loads.
using SampleBubbles = ScreenTests::ScreenSwitchTest;

TEST_F(SampleBubbles, TheClubStripShowsTheStrikeFrame)
{
    ASSERT_TRUE(Kite::CustomerManager::Instance()->LoadBubbleResources());
    Kite::MemoryImage* strip = Kite::ImageManager::Instance()->GetImage("CLUB_ANIMATION");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->mColumns, 1);
    EXPECT_GE(strip->mRows, 20);
}

} // namespace
