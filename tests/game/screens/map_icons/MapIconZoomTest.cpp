// The level icon's float and zoom over time: the door, the zoom and the zoomed-in end with the
// map told at once or, after Continue, once the notice delay has passed; the zoom-out with the
// pulse running back and the door closing; the straight jumps to either end; and the floating
// motion's periods. Every expected count comes from the same float loop the icon runs.
#include "tests/game/screens/map_icons/MapIconsFixture.h"

#include <algorithm>

namespace {

using Kite::MapScreenElement;
using MapIconTests::kAreaId;
using MapIconTests::MapIconTest;
using MapIconTests::UpdatesUntil;
using Strings = std::vector<std::string>;

// Steps and limits of the icon's timers: an update counts as 0.01 s, so the door takes 0.2 s, the
// pulse 0.5 s and the notice delay 1.5 s, while the zoom gains 1.5 per update up to 100. They are
// counted by adding floats instead of dividing, because rounding can cost an extra update, as it
// does for the notice.
const int kDoorUpdates = UpdatesUntil(0.01f, 0.0f, 0.2f);
const int kZoomUpdates = UpdatesUntil(1.5f, 0.0f, 100.0f);
const int kNoticeUpdates = UpdatesUntil(0.01f, 0.0f, 1.5f);
const int kPulseUpdates = UpdatesUntil(0.01f, 0.0f, 0.5f);

// The updates until the icon's mode changes from `mode`; -1 when it does not within 1000.
int UpdatesWhile(MapScreenElement& icon, int mode)
{
    // The update that changes the mode is counted too, so 87 means the change came on the 87th
    // call. The limit turns an icon stuck in its mode into a failed comparison instead of a hang.
    for (int i = 1; i <= 1000; ++i) {
        icon.Update();
        if (icon.GetMode() != mode)
            return i;
    }
    return -1;
}

TEST_F(MapIconTest, TheDoorOpensThenTheZoomRunsAndTheMapIsToldAtOnce)
{
    // The zoom needs 67 updates, since 66 steps of 1.5 reach only 99; with the 20 of the door that
    // makes 87. Asserting this first keeps the literal 87 in the other tests tied to the counted
    // constants.
    ASSERT_EQ(kDoorUpdates, 20);
    ASSERT_EQ(kDoorUpdates + kZoomUpdates, 87);
    SetProgress({kAreaId}, kAreaId, 1);
    MapScreenElement& icon = MakeIcon();
    // Set before ZoomIn, because the sound, the day icons and the notice to the map all depend on
    // the icon being the selected one.
    icon.mSelected = true;
    icon.ZoomIn();
    EXPECT_EQ(TakeCommands(), (Strings{"PLAY,SOUND_MAP_ZOOM,ITER"}));

    // Door and zoom never share an update: even the 20th, which finishes the door, leaves the
    // progress at 0. That is why the two counts can simply be added.
    for (int i = 1; i <= kDoorUpdates; ++i) {
        icon.Update();
        EXPECT_EQ(icon.GetZoomProgress(), 0.0f) << "update " << i;
    }
    EXPECT_EQ(mHost.mIconAlpha, 0) << "the overlays have faded with the open door";
    // Starting from 1 stops one update short of the end, after 66 zoom steps and at progress 99,
    // so the next single update has to be the one that ends the zoom.
    for (int i = 1; i < kZoomUpdates; ++i)
        icon.Update();
    EXPECT_EQ(icon.GetMode(), MapScreenElement::kZoomingIn);
    EXPECT_TRUE(mHost.Take().empty());

    icon.Update();
    EXPECT_EQ(icon.GetMode(), MapScreenElement::kZoomedIn) << "on update 87";
    // The 67th step would make 100.5; the progress is held at exactly 100.
    EXPECT_EQ(icon.GetZoomProgress(), 100.0f);
    EXPECT_EQ(mHost.Take(), (Strings{"ShowLevelButtons"}));
    // With the career at day 1, the day before it shows state 1, day 1 itself 0 and the day after
    // it 3.
    EXPECT_EQ(States(icon), (std::vector<int>{1, 0, 3}));
    EXPECT_TRUE(icon.mSubLevelIcons[0]->IsAppearing()) << "the zoomed step ran in the same update";
    // 500 updates run well past the 151 of the notice delay, so a second, delayed notice would
    // show up here.
    for (int i = 0; i < 500; ++i)
        icon.Update();
    EXPECT_TRUE(mHost.Take().empty());
}

TEST_F(MapIconTest, AfterContinueTheDayPlaysOnItsOwnOnceTheNoticeDelayHasPassed)
{
    // One more than 1.5 / 0.01 suggests: 150 float steps of 0.01 add up to just under 1.5.
    ASSERT_EQ(kNoticeUpdates, 151);
    SetProgress({kAreaId}, kAreaId, 0);
    // Set before the zoom ends, as this flag decides between showing the level buttons at once and
    // starting the day later.
    mHost.mContinuePressed = true;
    MapScreenElement& icon = MakeIcon();
    icon.mSelected = true;
    icon.ZoomIn();
    ASSERT_EQ(UpdatesWhile(icon, MapScreenElement::kZoomingIn), 87);
    EXPECT_TRUE(mHost.Take().empty()) << "no buttons after Continue";
    // 150 updates after the zoom's end the map must still have heard nothing; the 151st, update
    // 238 counted from ZoomIn, brings the notice.
    for (int i = 1; i < kNoticeUpdates; ++i)
        icon.Update();
    EXPECT_TRUE(mHost.Take().empty());
    icon.Update();
    EXPECT_EQ(mHost.Take(), (Strings{"PlaySelectedLevel"}));
    for (int i = 0; i < 300; ++i)
        icon.Update();
    EXPECT_TRUE(mHost.Take().empty()) << "told once";
}

TEST_F(MapIconTest, AnIconNotSelectedZoomsAlongSilently)
{
    // The location is the current one with a day to play, so the missing days and notice can only
    // come from the icon not being selected.
    SetProgress({kAreaId}, kAreaId, 0);
    MapScreenElement& icon = MakeIcon();
    icon.ZoomIn();
    EXPECT_TRUE(TakeCommands().empty()) << "only the picked location sounds";
    // The timing is the same 87 updates as for a selected icon; selection changes what the icon
    // triggers, not how it moves.
    EXPECT_EQ(UpdatesWhile(icon, MapScreenElement::kZoomingIn), 87);
    EXPECT_TRUE(icon.mSubLevelIcons.empty());
    EXPECT_TRUE(mHost.Take().empty());
}

TEST_F(MapIconTest, WhileTheDoorOpensTheZoomOriginFollowsTheFloatingIcon)
{
    MapScreenElement& icon = MakeIcon();
    icon.ZoomIn();
    // Called after ZoomIn and before the first update, so the offsets below are measured from the
    // position the icon has as its door starts to open.
    icon.SetZoomOrigin(300, 320);
    int x = 0;
    int y = 0;
    icon.GetPosition(&x, &y);
    const int offsetX = 300 - x;
    const int offsetY = 320 - y;
    bool moved = false;
    for (int i = 0; i < kDoorUpdates; ++i) {
        int before = 0;
        int ignored = 0;
        icon.GetPosition(&before, &ignored);
        icon.Update();
        int originX = 0;
        int originY = 0;
        icon.GetZoomOrigin(&originX, &originY);
        icon.GetPosition(&x, &y);
        // Without this check an icon standing still would pass the offset comparisons trivially.
        moved = moved || x != before;
        EXPECT_EQ(originX - x, offsetX) << "update " << i + 1;
        EXPECT_EQ(originY - y, offsetY) << "update " << i + 1;
    }
    EXPECT_TRUE(moved) << "the icon floated while its door opened";
    int originX = 0;
    int originY = 0;
    icon.GetZoomOrigin(&originX, &originY);
    // The door is open by now, so these ten updates belong to the zoom, where the origin must stay
    // fixed although it followed the icon until then.
    for (int i = 0; i < 10; ++i)
        icon.Update();
    int laterX = 0;
    int laterY = 0;
    icon.GetZoomOrigin(&laterX, &laterY);
    EXPECT_EQ(laterX, originX) << "the zoom itself keeps its origin";
    EXPECT_EQ(laterY, originY);
}

TEST_F(MapIconTest, TheZoomOutRunsThePulseBackThenClosesTheDoorAndBringsTheOverlaysBack)
{
    SetProgress({kAreaId}, kAreaId, 1);
    MapScreenElement& icon = ZoomedIcon();
    // The pulse has to have run first, or the zoom-out would have nothing to run back and its
    // first stage would go untested.
    for (int i = 0; i < kPulseUpdates; ++i)
        icon.Update();
    EXPECT_GE(icon.mPulseTimer, icon.mPulseTime) << "the pulse has run";
    // The career is at day 1 and the design's invitation has showAfter 1, so it is already there.
    ASSERT_EQ(icon.mMiniGameIcons.size(), 1u);

    icon.ZoomOut();
    EXPECT_TRUE(icon.mSubLevelIcons.empty());
    EXPECT_EQ(icon.mMiniGameIcons.size(), 1u) << "the invitations stay until rebuilt";
    int pulseBack = 0;
    // Counted down from the icon's real timer, not taken from kPulseUpdates: the timer may have
    // passed the pulse time, and float subtraction need not mirror the additions.
    for (float t = icon.mPulseTimer; t > 0.0f; t -= 0.01f)
        ++pulseBack;
    EXPECT_EQ(UpdatesWhile(icon, MapScreenElement::kZoomingOut), pulseBack + kZoomUpdates);
    EXPECT_EQ(icon.GetZoomProgress(), 0.0f);
    // The map is told and the selection dropped as soon as the zoom reaches 0, while the door
    // still has to close.
    EXPECT_TRUE(icon.mDoorClosing);
    EXPECT_FALSE(icon.mSelected);
    EXPECT_EQ(mHost.Take(), (Strings{"OnZoomedOut"}));

    // The door closes on the map over its time, the overlays fading in with it.
    int alpha = mHost.mIconAlpha;
    int closing = 0;
    // The limit of 100 ends the loop if the door never finishes; the count below then fails.
    while (icon.mDoorClosing && closing < 100) {
        icon.Update();
        EXPECT_GE(mHost.mIconAlpha, alpha) << "update " << closing;
        alpha = mHost.mIconAlpha;
        ++closing;
    }
    EXPECT_EQ(closing, kDoorUpdates + 1) << "the door time, and the update that sees it out";
    EXPECT_EQ(mHost.mIconAlpha, 255);
    EXPECT_TRUE(mHost.Take().empty());
}

TEST_F(MapIconTest, ShowZoomedAtJumpsToTheZoomedEndAndResetToMapBack)
{
    SetProgress({kAreaId}, kAreaId, 2);
    MapScreenElement& icon = MakeIcon();
    icon.mSelected = true;
    // Jumps straight to the zoomed end without ZoomIn or a single update, so everything checked
    // next must be set up by this call alone.
    icon.ShowZoomedAt(320, 290);
    int x = 0;
    int y = 0;
    icon.GetZoomOrigin(&x, &y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 290);
    EXPECT_EQ(icon.GetMode(), MapScreenElement::kZoomedIn);
    EXPECT_EQ(icon.GetZoomProgress(), 100.0f);
    EXPECT_EQ(States(icon), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(icon.mMiniGameIcons.size(), 1u);
    EXPECT_TRUE(icon.mAppearRunning);
    EXPECT_FALSE(icon.mDoorDrawnWhileZoomed);
    // A full timer means an open door, just as if the opening had been played.
    EXPECT_EQ(icon.mDoorTimer, icon.mDoorTime);
    // Twice the notice delay with no call to the map, so the jump starts no delayed notice either.
    for (int i = 0; i < 300; ++i)
        icon.Update();
    EXPECT_TRUE(mHost.Take().empty()) << "no notice to the map";

    icon.ResetToMap();
    EXPECT_EQ(icon.GetMode(), MapScreenElement::kOnMap);
    EXPECT_EQ(icon.GetZoomProgress(), 0.0f);
    EXPECT_TRUE(icon.mSubLevelIcons.empty());
    EXPECT_FALSE(icon.mSelected);
}

TEST_F(MapIconTest, TheFloatCirclesEveryEightSecondsAndBobsEverySixWithPhasesBelow360)
{
    MapScreenElement& icon = MakeIcon();
    // The fixture's fixed seed gives the same starting phases on each run.
    float circle = icon.mCirclePhase;
    float bob = icon.mBobPhase;
    float lowest = 360.0f;
    float highest = 0.0f;
    // 1000 s of motion, enough for many wraps and for float drift to build up. The upper bound is
    // strict because adding 360 to a tiny negative float can round to exactly 360.
    for (int i = 1; i <= 100000; ++i) {
        icon.Update();
        lowest = std::min({lowest, icon.mCirclePhase, icon.mBobPhase});
        highest = std::max({highest, icon.mCirclePhase, icon.mBobPhase});
        // The fixture sets 60 degrees per second for the bob and 45 for the circle: 360 / 60 = 6 s
        // or 600 updates, and 360 / 45 = 8 s or 800.
        if (i == 600) {
            EXPECT_NEAR(icon.mBobPhase, bob, 0.05f) << "a bob in 6 s";
        }
        if (i == 800) {
            EXPECT_NEAR(icon.mCirclePhase, circle, 0.05f) << "a circle in 8 s";
            circle = icon.mCirclePhase;
            bob = icon.mBobPhase;
        }
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LT(highest, 360.0f);
}

TEST_F(MapIconTest, TheConstructorDrawsPhasesThenSignsAndSetDesignPlacesTheIcon)
{
    Kite::SRand(11);
    // These draws must keep the constructor's order, both phases and then both signs, since the
    // same seed is replayed for the icon. Any extra or swapped draw there breaks the match.
    const int circle = Kite::Rand() % 360;
    const int bob = Kite::Rand() % 360;
    const float circleSign = Kite::Rand() % 2 == 0 ? -1.0f : 1.0f;
    const float bobSign = Kite::Rand() % 2 == 0 ? -1.0f : 1.0f;
    Kite::SRand(11);
    MapScreenElement icon(&mHost, &mDesign);
    // SetDesign's float step has moved each phase on by its speed.
    EXPECT_EQ(icon.mCirclePhase, static_cast<float>(circle) + circleSign / 100.0f);
    // A drawn phase of 120 with sign -1 would stand at 119.99 here.
    EXPECT_EQ(icon.mBobPhase, static_cast<float>(bob) + bobSign / 100.0f);
    EXPECT_EQ(icon.mCircleSpeed, circleSign);
    EXPECT_EQ(icon.mBobSpeed, bobSign);
    EXPECT_EQ(icon.mId, kAreaId);
    EXPECT_EQ(icon.mSoundName, "SOUND_MAP_ZOOM");
    EXPECT_EQ(icon.mLevelImage, Picture("AREA"));
    EXPECT_EQ(icon.mMediumImage, Picture("AREA_MEDIUM"));
    EXPECT_EQ(icon.mDoorFrames.size(), 3u);
    int x = 0;
    int y = 0;
    icon.GetPosition(&x, &y);
    EXPECT_NEAR(x, 200, 1);
    EXPECT_NEAR(y, 250, 2);

    // A second design replaces the three frames instead of adding to them, and an unknown picture
    // keeps its place as a null entry, so later frames would not move up.
    mDesign.door.doorImages = {"DOOR_0", "NO_SUCH_DOOR"};
    icon.SetDesign(mDesign);
    EXPECT_EQ(icon.mDoorFrames, (std::vector<Kite::Image*>{Picture("DOOR_0"), nullptr}));
}

TEST_F(MapIconTest, TheZoomScaleTakesOnlyValuesFromOne)
{
    MapScreenElement& icon = MakeIcon();
    // A scale below 1 is ignored and the initial 4.4 stays; 1 itself is the lowest value taken.
    icon.SetZoomScale(0.5f);
    EXPECT_EQ(icon.GetZoomScale(), 4.4f);
    icon.SetZoomScale(1.0f);
    EXPECT_EQ(icon.GetZoomScale(), 1.0f);
}

} // namespace
