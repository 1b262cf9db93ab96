// The days and invitations of a zoomed-in area: their staggered appearance, the spin of the
// playable day and the spin-in of the done ones, the hand and the clicks (edges included, only
// state 0), the day click's effects on the screen manager, the flow and the player, and the
// invitations that never come.
#include "tests/game/screens/map_icons/MapIconsFixture.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Graphics.h"
#include "game/app/ScreenFlow.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/RecordingImage.h"

namespace {

using Kite::MapScreenElement;
using Kite::MapScreenSubLevel;
using Kite::MiniGameIcon;
using MapIconTests::kAreaId;
using MapIconTests::MapIconTest;
using MapIconTests::UpdatesUntil;
using Strings = std::vector<std::string>;

// The state the flow is put in before a click; a started day must move it on from here and leave
// this value as the previous state.
constexpr int kMapFlowState = 3;

class MapDayIconTest : public MapIconTest
{
protected:
    // The flow is reached through Instance() rather than made by the test, so its state and both
    // first-time flags are set here instead of being taken from whatever ran before.
    void SetUp() override
    {
        MapIconTest::SetUp();
        Kite::ScreenFlow* flow = Kite::ScreenFlow::Instance();
        flow->mCurrent = kMapFlowState;
        flow->IsFirsTimeAtLocation = false;
        flow->IsItANewGame = false;
        // No area has the id -1, so DayStarted() can read any other value as a day having been
        // requested.
        mScreens->mRequestedLevelId = -1;
    }

    // The cursor kind after the move, from the pointer.
    int CursorAfterMove(MapScreenElement& icon, int x, int y)
    {
        // Cleared first, so that a 1 afterwards can only come from this move and not from an
        // earlier one.
        Kite::gApplication->mCursorKind = 0;
        icon.MouseMove(x, y);
        return Kite::gApplication->mCursorKind;
    }

    // True once a click has reached the screen manager. The request stays set, so a test that
    // clicks several times has to put -1 back before each click.
    bool DayStarted() const { return mScreens->mRequestedLevelId != -1; }
};

// The update of the zoomed-in view on which each day starts to appear: whole steps of the
// appearance time over the days, counted in the icon's float timer.
std::vector<int> StaggerStarts(int days, int* stop)
{
    std::vector<int> starts;
    // For three days a step is 0.5 / 3, about 0.167: the second day starts when the timer passes
    // it at 0.17 (update 17), the third when it passes 0.333 at 0.34 (update 34).
    const float step = 0.5f / static_cast<float>(days);
    float timer = 0.0f;
    for (int update = 1; update < 1000; ++update) {
        timer += 0.01f;
        // Tested before the steps are counted, so the update that ends the appearance starts no
        // day. Fifty float additions of 0.01 stay just under 0.5, which is why three days give a
        // stop of 51 and not 50.
        if (timer >= 0.5f) {
            *stop = update;
            break;
        }
        // Counts the whole steps in the timer by subtraction; the count is the index of the latest
        // day that may have started.
        int index = 0;
        for (float left = timer; left >= step; left -= step)
            ++index;
        // At most one day is recorded per update. This holds while a step is longer than the 0.01
        // tick; with a shorter step the index could jump past the size of the list and no later
        // day would ever match.
        if (index == static_cast<int>(starts.size()))
            starts.push_back(update);
    }
    return starts;
}

TEST_F(MapDayIconTest, TheDaysAppearOneAfterAnotherAndFadeInOverTheirTime)
{
    int stop = 0;
    const std::vector<int> starts = StaggerStarts(3, &stop);
    ASSERT_EQ(starts, (std::vector<int>{1, 17, 34}));
    ASSERT_EQ(stop, 51);
    SetProgress({kAreaId}, kAreaId, 2);
    MapScreenElement& icon = MakeIcon();
    icon.mSelected = true;
    icon.ZoomIn();
    // The zoom itself takes 86 updates here, so the first update of the next loop is update 1 of
    // the zoomed view, the one StaggerStarts() counts from.
    for (int i = 1; i < 87; ++i)
        icon.Update();
    // Sixty updates cover all three starts and the stop at 51, with a few more to see that nothing
    // restarts.
    for (int update = 1; update <= 60; ++update) {
        icon.Update();
        for (int day = 0; day < 3; ++day) {
            const bool started = update >= starts[day];
            // A day is already faintly visible on the very update that starts it, hence the
            // inclusive comparison in started.
            EXPECT_EQ(icon.mSubLevelIcons[day]->mAlpha > 0, started)
                << "day " << day << " on update " << update << " of the zoomed view";
        }
        EXPECT_EQ(icon.mAppearRunning, update < stop) << update;
    }
    const int fade = UpdatesUntil(0.01f, 0.0f, 0.2f);
    ASSERT_EQ(fade, 20);
    // This day is not in the icon's own list, so only the calls made here advance it and its fade
    // can be counted exactly.
    MapScreenSubLevel day(&icon);
    day.SetState(MapScreenSubLevel::kPlayable);
    day.StartAppear();
    // Runs 19 of the 20 updates, so the two checks that follow pin the full alpha to the last one.
    for (int i = 1; i < fade; ++i)
        day.Update();
    EXPECT_LT(day.mAlpha, 255);
    day.Update();
    EXPECT_EQ(day.mAlpha, 255) << "on its 20th appearing update";
}

TEST_F(MapDayIconTest, ThePlayableDaySpinsAndTheDoneOnesSpinInToAStop)
{
    SetProgress({kAreaId}, kAreaId, 1);
    MapScreenElement& icon = MakeIcon();
    // A day draws two random numbers when it is constructed, first the spin-in time and then the
    // angle. The test draws the same two from the same seed and then seeds again, so the order of
    // these lines matters, and the playable day has to be built before the done one.
    Kite::SRand(3);
    // A remainder of 5 gives 6.0 - 0.5 = 5.5 seconds; the longest spin-in is 6.0 for a remainder
    // of 0.
    const float spinIn = 6.0f - static_cast<float>(Kite::Rand() % 20) / 10.0f;
    const float startAngle = static_cast<float>(Kite::Rand() % 180);
    Kite::SRand(3);
    MapScreenSubLevel playable(&icon);
    MapScreenSubLevel done(&icon);
    EXPECT_EQ(playable.mSpinInTime, spinIn);
    EXPECT_EQ(playable.mAngle, startAngle);
    playable.SetState(MapScreenSubLevel::kPlayable);
    done.SetState(MapScreenSubLevel::kDone);
    done.StartAppear();

    // The expected angle is built up by the same ten float additions, since the comparison is
    // exact and one multiplication could round differently.
    float angle = playable.mAngle;
    for (int i = 0; i < 10; ++i) {
        playable.Update();
        angle += 0.2f * 0.01f;
    }
    EXPECT_EQ(playable.mAngle, angle) << "0.002 an update";

    float last = done.mAngle;
    int updates = 0;
    // The limit only keeps a day that never stops from hanging the test; the longest spin-in, 6
    // seconds at 0.01 an update, needs about 600 updates.
    while (done.IsAppearing() && updates < 1000) {
        done.Update();
        ++updates;
        // Equal angles pass, because the spin slows down to a stop; only turning back is an error.
        EXPECT_GE(done.mAngle, last);
        last = done.mAngle;
    }
    EXPECT_EQ(updates, UpdatesUntil(0.01f, 0.0f, done.mSpinInTime));
    for (int i = 0; i < 100; ++i)
        done.Update();
    EXPECT_EQ(done.mAngle, last) << "it keeps its last angle";
    EXPECT_EQ(done.mAlpha, 255);
}

TEST_F(MapDayIconTest, ADayIsDrawnTurnedThroughTheFactorOf180OverPi)
{
    SetProgress({kAreaId}, kAreaId, 0);
    MapScreenElement& icon = MakeIcon();
    MapScreenSubLevel day(&icon);
    // Without a super-goal picture, the state for it has to draw nothing rather than fall back on
    // the done picture.
    day.SetImages(Picture("DAY_OPEN"), Picture("DAY_DONE"), nullptr);
    // The position is the centre of the day: a 40 by 40 picture at (300, 200) is drawn from (280,
    // 180) and turned about its own middle, (20, 20).
    day.SetPosition(300, 200);
    day.mAngle = 0.5f;
    day.mAlpha = 128;
    TestSupport::RecordingImage screen(800, 600, true);
    Kite::Graphics g(&screen);
    const int states[] = {MapScreenSubLevel::kPlayable, MapScreenSubLevel::kDone,
                          MapScreenSubLevel::kDoneSuperGoal, MapScreenSubLevel::kUnreachable};
    Strings drawn;
    for (int state : states) {
        day.SetState(state);
        day.Draw(&g);
        // Take() empties the recorder, so each state adds only the lines it drew itself.
        for (const std::string& line : screen.Take())
            drawn.push_back(line);
    }
    // The angle is kept in radians and drawn in degrees: 0.5 becomes about 28.65. It is computed
    // in float and widened only for printing, so that the text matches to the last digit shown.
    const std::string angle = Kite::FormatString(" a%g c20,20", double(0.5f * 180.0f / 3.1415927f));
    EXPECT_EQ(drawn, (Strings{"BltWithRotation 280,180 (0,0,40,40) clip (0,0,800,600)" + angle +
                                  " from day_open.png tint #80FFFFFF",
                              "BltWithRotation 280,180 (0,0,40,40) clip (0,0,800,600)" + angle +
                                  " from day_done.png tint #80FFFFFF"}))
        << "no super-goal picture, and nothing for an unreachable day";
    EXPECT_FALSE(g.GetColorizeImages());
}

TEST_F(MapDayIconTest, AClickOnThePlayableDayStartsItThroughTheScreenManagerAndTheFlow)
{
    // The area is the player's current one but not yet in the list of opened areas, so the click
    // has to add it.
    SetProgress({0}, kAreaId, 1);
    MapScreenElement& icon = MakeIcon();
    ASSERT_EQ(icon.GetStatus(), 2);
    icon.mSelected = true;
    // Goes straight to the zoomed view, so the days can be clicked without running the zoom.
    icon.ShowZoomedAt(0, 0);
    TestSupport::CapturedLog log;
    icon.MouseDown(350, 420);

    EXPECT_EQ(mScreens->mRequestedLevelId, kAreaId);
    EXPECT_EQ(mScreens->mRequestedSubLevel, 1);
    // The list held only area 0 before the click, so its length, 1, is also the index the new area
    // gets.
    EXPECT_EQ(mScreens->mRequestedLayer, 1) << "the area is new: the list's length";
    EXPECT_EQ(mPlayer->levelHistory, (std::vector<int>{0, kAreaId})) << "the player opened it";
    Kite::ScreenFlow* flow = Kite::ScreenFlow::Instance();
    EXPECT_NE(flow->mCurrent, kMapFlowState);
    EXPECT_EQ(flow->mPrevious, kMapFlowState);
    // The manager's pending screen has to agree with the state the flow moved to, whichever that
    // is.
    EXPECT_EQ(mScreens->mPendingKind, Kite::ScreenFlow::GetScreenKind(flow->mCurrent));
    EXPECT_NE(log.Text().find("Map: day 1 of level 2 chosen, layer 1\n"), std::string::npos)
        << log.Text();
    EXPECT_TRUE(mHost.Take().empty());
}

TEST_F(MapDayIconTest, OnlyThePlayableDayReactsAndItsEdgesCount)
{
    SetProgress({kAreaId}, kAreaId, 1);
    MapScreenElement& icon = MakeIcon();
    icon.mSelected = true;
    icon.ShowZoomedAt(0, 0);
    // Day 1 (playable) is 40 by 40 about (350, 420); day 0 is done, day 2 not reachable.
    struct Point
    {
        int x;
        int y;
        bool inside;
    };
    // The rectangle runs from 330 to 370 and from 400 to 440 with both ends included; the next
    // four false points each lie one pixel beyond one side.
    const Point points[] = {
        {330, 400, true},  {370, 440, true},  {370, 400, true},  {350, 420, true},
        {329, 420, false}, {371, 420, false}, {350, 399, false}, {350, 441, false},
        {200, 420, false}, {500, 420, false},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(CursorAfterMove(icon, p.x, p.y), p.inside ? 1 : 0);
        // A hit moves the flow on and leaves a request behind, so both are put back before each
        // click; otherwise a later miss would look like a started day.
        Kite::ScreenFlow::Instance()->mCurrent = kMapFlowState;
        mScreens->mRequestedLevelId = -1;
        icon.MouseDown(p.x, p.y);
        EXPECT_EQ(DayStarted(), p.inside);
    }
}

TEST_F(MapDayIconTest, TheStateSettersIgnoreValuesTheyDoNotKnow)
{
    MapScreenElement& icon = MakeIcon();
    MapScreenSubLevel day(&icon);
    // Starts from a valid state other than 0, then tries the values just above and just below the
    // known range of 0 to 3.
    day.SetState(1);
    day.SetState(4);
    day.SetState(-1);
    EXPECT_EQ(day.GetState(), 1);
    MiniGameIcon invitation(&icon, 0, 0);
    invitation.SetState(0);
    invitation.SetState(2);
    EXPECT_EQ(invitation.GetState(), 0) << "2 is never taken";
    invitation.SetSubLevel(3);
    invitation.SetSubLevel(-2);
    EXPECT_EQ(invitation.GetSubLevel(), 3);
}

TEST_F(MapDayIconTest, AnAvailableInvitationStartsItsMiniGameAndAWonOneShowsItsCheckMark)
{
    MapScreenElement& icon = MakeIcon();
    // The arguments are the mini-game's id and the day it comes after; the id returns as the first
    // number of the host call, the sub-level as the second.
    MiniGameIcon invitation(&icon, 2, 0);
    invitation.SetImages(Picture("MINIGAME"), Picture("MINIGAME_INVITE"),
                         Picture("ICON_MG_CHECKMARK"));
    invitation.mX = 600;
    invitation.mY = 120;
    invitation.SetSubLevel(4);
    invitation.SetState(MiniGameIcon::kAvailable);
    // The 48 by 48 picture, its right and bottom edges included.
    EXPECT_EQ(CursorAfterMove(icon, 648, 168), 0) << "the icon's own hand only";
    // This invitation is not in the icon's list, so it gets the move directly. The cursor is still
    // 0 from the check before, so the 1 is its own doing.
    invitation.MouseMove(648, 168);
    EXPECT_EQ(Kite::gApplication->mCursorKind, 1);
    // One pixel right of the picture, then one pixel above it: neither may reach the host.
    invitation.MouseDown(649, 168);
    invitation.MouseDown(648, 119);
    EXPECT_TRUE(mHost.Take().empty());
    invitation.MouseDown(648, 168);
    EXPECT_EQ(mHost.Take(), (Strings{"PlayMiniGame 2 4"}));

    invitation.StartAppear();
    // Thirty updates make 0.3 seconds, more than the invitation's 0.2, so the timer must have been
    // stopped at its end.
    for (int i = 0; i < 30; ++i)
        invitation.Update();
    EXPECT_EQ(invitation.mAppearTimer, invitation.mAppearTime) << "held at its end";
    TestSupport::RecordingImage screen(800, 600, true);
    Kite::Graphics g(&screen);
    invitation.SetState(MiniGameIcon::kWon);
    invitation.Draw(&g);
    // The 24 by 24 check mark is centred on the 48 by 48 picture: 600 + (48 - 24) / 2 = 612, and
    // 120 + 12 = 132.
    EXPECT_EQ(screen.Take(),
              (Strings{"Blt 600,120 (0,0,48,48) #FFFFFFFF m0 from minigame.png tint #FFFFFFFF",
                       "Blt 612,132 (0,0,24,24) #FFFFFFFF m0 from checkmark.png tint #FFFFFFFF"}));
    invitation.MouseDown(620, 140);
    EXPECT_TRUE(mHost.Take().empty()) << "a won invitation is inert";
    invitation.SetState(MiniGameIcon::kHidden);
    invitation.Draw(&g);
    EXPECT_TRUE(screen.Take().empty());
}

// A day or an invitation in state 0 without its picture has no place to be hit: it draws
// nothing, shows no hand and starts nothing.
TEST_F(MapDayIconTest, APlayableIconWithoutItsPictureIsInert)
{
    MapScreenElement& icon = MakeIcon();
    MapScreenSubLevel day(&icon);
    // The other two pictures are present, so a playable day that borrowed one of them would be
    // caught.
    day.SetImages(nullptr, Picture("DAY_DONE"), Picture("DAY_SUPER"));
    day.SetPosition(300, 200);
    day.SetState(MapScreenSubLevel::kPlayable);
    MiniGameIcon invitation(&icon, 1, 0);
    invitation.SetImages(nullptr, Picture("MINIGAME_INVITE"), nullptr);
    invitation.SetState(MiniGameIcon::kAvailable);
    // The invitation has begun to appear, so it is the lacking picture and not a timer still at
    // zero that keeps it from being drawn.
    invitation.StartAppear();
    invitation.Update();

    Kite::gApplication->mCursorKind = 0;
    day.MouseMove(300, 200);
    invitation.MouseMove(0, 0);
    EXPECT_EQ(Kite::gApplication->mCursorKind, 0);
    day.MouseDown(300, 200);
    invitation.MouseDown(0, 0);
    EXPECT_FALSE(DayStarted());
    EXPECT_TRUE(mHost.Take().empty());
    TestSupport::RecordingImage screen(800, 600);
    Kite::Graphics g(&screen);
    day.Draw(&g);
    invitation.Draw(&g);
    EXPECT_TRUE(screen.Take().empty());
}

// Without any day the stagger has no step to count: an invitation of day 0 still fades in.
TEST_F(MapDayIconTest, WithoutDaysAnInvitationOfDayZeroStillAppears)
{
    mDesign.progress.subLevels.clear();
    mDesign.progress.miniGames[0].showAfter = 0;
    // The area is in the list but is not the current one, which makes it done; its invitation is
    // therefore available without any day being reached.
    SetProgress({0, kAreaId}, 0, 0);
    MapScreenElement& icon = ZoomedIcon();
    ASSERT_TRUE(icon.mSubLevelIcons.empty());
    ASSERT_EQ(icon.mMiniGameIcons.size(), 1u);
    ASSERT_EQ(icon.mMiniGameIcons[0]->GetState(), MiniGameIcon::kAvailable);
    for (int i = 0; i < 100; ++i)
        icon.Update();
    EXPECT_FALSE(icon.mAppearRunning);
    // Exactly the appearance time, not a sum of hundredths, because the timer is set to its end
    // when it passes it.
    EXPECT_EQ(icon.mMiniGameIcons[0]->mAppearTimer, 0.2f);
}

TEST_F(MapDayIconTest, AnInvitationForNoDayOfTheAreaNeverAppears)
{
    // The values just outside the area's days 0 to 2. The stagger starts invitations by day index,
    // and it never arrives at either of these.
    for (int showAfter : {-1, 3}) {
        SCOPED_TRACE(showAfter);
        mDesign.progress.miniGames[0].showAfter = showAfter;
        // A done area: its invitations are available whatever their day.
        SetProgress({kAreaId, 0}, 0, 0);
        MapScreenElement& icon = ZoomedIcon();
        ASSERT_EQ(icon.mMiniGameIcons[0]->GetState(), MiniGameIcon::kAvailable);
        // Far beyond the 51 updates the stagger takes, so a late start would show as well.
        for (int i = 0; i < 200; ++i)
            icon.Update();
        EXPECT_FALSE(icon.mMiniGameIcons[0]->mAppearing);
        EXPECT_EQ(icon.mMiniGameIcons[0]->mAppearTimer, 0.0f) << "invisible";
    }
}

TEST_F(MapDayIconTest, ALockedAreaNeverShowsTheHand)
{
    SetProgress({0}, 0, 0);
    MapScreenElement& locked = MakeIcon();
    ASSERT_EQ(locked.GetStatus(), 1);
    int x = 0;
    int y = 0;
    locked.GetPosition(&x, &y);
    // The point does hit the picture, so the missing hand below is due to the locked status and
    // not to a miss.
    ASSERT_TRUE(locked.HitTest(x + 50, y + 40));
    EXPECT_EQ(CursorAfterMove(locked, x + 50, y + 40), 0);

    // The same point on the same design, now as the current area, does show the hand.
    SetProgress({kAreaId}, kAreaId, 0);
    MapScreenElement& open = MakeIcon();
    open.GetPosition(&x, &y);
    EXPECT_EQ(CursorAfterMove(open, x + 50, y + 40), 1);
    EXPECT_FALSE(open.HitTest(x, y)) << "the picture's transparent corner";
    EXPECT_TRUE(open.HitTest(x + 50, y + 100)) << "the mini picture below it";
    mHost.mFocusTest = true;
    mDesign.id = 5;
    MapScreenElement& hidden = MakeIcon();
    hidden.GetPosition(&x, &y);
    // This is the offset that hit the other two icons, so only the focus-test rule can make it
    // miss.
    EXPECT_FALSE(hidden.HitTest(x + 50, y + 40)) << "location 5 is hidden in focus-test mode";
}

} // namespace
