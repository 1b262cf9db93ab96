// What the level icon draws: the zoomed pictures' rectangles along the zoom, selected or not,
// in the career and in an expansion pack; its place on the map with the door and status
// picture; and one area zoomed in, with its days and a won invitation, against its golden.
#include "tests/game/screens/map_icons/MapIconsFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/StringUtils.h"
#include "game/app/GameResources.h"
#include "game/app/LevelManager.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/RecordingImage.h"

#include <limits>

namespace {

using Kite::MapScreenElement;
using MapIconTests::kAreaId;
using MapIconTests::MapIconTest;
using Lines = std::vector<std::string>;

class MapIconDrawTest : public MapIconTest
{
protected:
    void TearDown() override
    {
        // The expansion-pack test changes the mode of a shared manager. Putting it back here works
        // even when that test stops at a failed assertion.
        Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeCareer;
        MapIconTest::TearDown();
    }

    // The icon at (200, 250) zooming about (300, 320), at `progress`, its door open.
    MapScreenElement& ZoomingIcon(float progress, bool selected)
    {
        MapScreenElement& icon = MakeIcon();
        // The fields are set by hand instead of running updates, so each test looks at one exact
        // frame of the zoom.
        icon.mMode = MapScreenElement::kZoomingIn;
        icon.mZoomProgress = progress;
        icon.mFloatX = 200.0f;
        icon.mFloatY = 250.0f;
        icon.SetZoomOrigin(300, 320);
        // A door timer that has run out selects the door's last frame, as far as the icon is
        // selected.
        icon.mDoorTimer = icon.mDoorTime;
        icon.mSelected = selected;
        return icon;
    }

    // Draws one frame and returns its recorded calls in drawing order, which is also the order of
    // the layers from back to front.
    Lines Drawn(MapScreenElement& icon)
    {
        Kite::Graphics g(&mScreen);
        icon.DrawZoomed(&g);
        EXPECT_FALSE(g.GetColorizeImages()) << "the colorize flag is cleared";
        return mScreen.Take();
    }

    TestSupport::RecordingImage mScreen{800, 600, true};
};

// Builds the text the recorder gives for a stretched picture, with the clip of the whole screen.
std::string Stretched(const char* rect, const char* source, const char* name, const char* tint)
{
    return std::string("StretchBlt ") + rect + " " + source + " clip (0,0,800,600) from " + name +
           " tint " + tint;
}

TEST_F(MapIconDrawTest, AtTheStartTheZoomedIconLiesWhereItFloated)
{
    SetProgress({}, 0, 0);
    MapScreenElement& icon = ZoomingIcon(0.0f, true);
    // At zero progress everything keeps its own size. The mini picture lies 20 right and 85 down
    // from the level picture, the door 35 right and 20 down.
    EXPECT_EQ(Drawn(icon),
              (Lines{Stretched("(220,335,60,30)", "(0,0,60,30)", "mini.png", "#FFFFFFFF"),
                     Stretched("(160,222,181,136)", "(0,0,800,600)", "big.png", "#00FFFFFF"),
                     Stretched("(200,250,100,80)", "(0,0,100,80)", "level.png", "#FFFFFFFF"),
                     Stretched("(235,270,30,40)", "(0,0,30,40)", "door_2.png", "#FFFFFFFF")}))
        << "the big picture still transparent; the open door's last frame";
}

TEST_F(MapIconDrawTest, HalfwayTheSelectedIconFadesIntoTheBigPicture)
{
    SetProgress({}, 0, 0);
    MapScreenElement& selected = ZoomingIcon(50.0f, true);
    // The scale is just under 2 and sizes are cut to whole pixels, so 100 by 80 becomes 199 by
    // 159. The mini picture fades out while the big one fades in: 180 (B4) and 74 (4A) out of 255.
    EXPECT_EQ(Drawn(selected),
              (Lines{Stretched("(189,339,119,59)", "(0,0,60,30)", "mini.png", "#B4FFFFFF"),
                     Stretched("(70,114,362,272)", "(0,0,800,600)", "big.png", "#4AFFFFFF"),
                     Stretched("(150,170,199,159)", "(0,0,100,80)", "level.png", "#FFFFFFFF"),
                     Stretched("(219,209,59,79)", "(0,0,30,40)", "door_2.png", "#FFFFFFFF")}));

    // Its door timer has run out as well, so it is the missing selection alone that keeps the door
    // at its first frame.
    MapScreenElement& other = ZoomingIcon(50.0f, false);
    EXPECT_EQ(Drawn(other),
              (Lines{Stretched("(189,339,119,59)", "(0,0,60,30)", "mini.png", "#B4FFFFFF"),
                     Stretched("(150,170,199,159)", "(0,0,100,80)", "level.png", "#FFFFFFFF"),
                     Stretched("(219,209,59,79)", "(0,0,30,40)", "door_0.png", "#FFFFFFFF")}))
        << "no big picture; the closed door's first frame";
}

TEST_F(MapIconDrawTest, AtTheEndOnlyTheSelectedIconDrawsOverItsBigPicture)
{
    SetProgress({}, 0, 0);
    MapScreenElement& selected = ZoomingIcon(100.0f, true);
    // The zoom origin (300, 320) has moved to the middle of the screen and the scale is 4.4, so
    // the level picture starts at 400 - 4.4 x 100 = -40 and 300 - 4.4 x 70 = -8. The big picture
    // now fits the screen and is drawn unscaled, and the mini picture is gone.
    EXPECT_EQ(Drawn(selected),
              (Lines{"Blt 0,0 (0,0,800,600) #FFFFFFFF m0 from big.png tint #FFFFFFFF",
                     Stretched("(-40,-8,440,352)", "(0,0,100,80)", "level.png", "#FFFFFFFF"),
                     Stretched("(114,80,132,176)", "(0,0,30,40)", "door_2.png", "#FFFFFFFF")}));
    MapScreenElement& other = ZoomingIcon(100.0f, false);
    EXPECT_TRUE(Drawn(other).empty());
}

TEST_F(MapIconDrawTest, InAnExpansionPackNothingOfTheLevelPictureLiesOverTheBigPicture)
{
    SetProgress({}, 0, 0);
    // Set before any icon is drawn; TearDown() returns it to the career.
    Kite::LevelManager::Instance()->mGameMode = Kite::kGameModeExpPack;
    MapScreenElement& end = ZoomingIcon(100.0f, true);
    EXPECT_EQ(Drawn(end),
              (Lines{"Blt 0,0 (0,0,800,600) #FFFFFFFF m0 from big.png tint #FFFFFFFF"}));
    MapScreenElement& halfway = ZoomingIcon(50.0f, true);
    EXPECT_EQ(Drawn(halfway),
              (Lines{Stretched("(189,339,119,59)", "(0,0,60,30)", "mini.png", "#B4FFFFFF"),
                     Stretched("(70,114,362,272)", "(0,0,800,600)", "big.png", "#4AFFFFFF")}));
    MapScreenElement& other = ZoomingIcon(50.0f, false);
    // The three are the mini picture, the level picture and the door.
    EXPECT_EQ(Drawn(other).size(), 3u) << "an icon not selected draws as in the career";
}

TEST_F(MapIconDrawTest, ThePulseGrowsAndFadesTheLevelPicture)
{
    SetProgress({}, 0, 0);
    MapScreenElement& icon = ZoomingIcon(100.0f, true);
    icon.mPulseTimer = 0.125f;
    // z' = 4.4 + 8 x 0.125 / 0.5 = 6.4, alpha (0.5 - 0.125) x 255 / 0.5 = 191.
    const Lines lines = Drawn(icon);
    ASSERT_EQ(lines.size(), 3u);
    // The picture grows about the zoom origin, which lies (100, 70) into it. The scale rises by
    // 2.0, so the corner moves from (-40, -8) by 200 and 140 to (-240, -148).
    EXPECT_EQ(lines[1], Stretched("(-240,-148,640,512)", "(0,0,100,80)", "level.png", "#BFFFFFFF"));
    // The door follows at the same scale: -240 + 35 x 6.4 = -16 and -148 + 20 x 6.4 = -20.
    EXPECT_EQ(lines[2], Stretched("(-16,-20,192,256)", "(0,0,30,40)", "door_2.png", "#BFFFFFFF"));

    // The pulse's last step passes its time: the picture has faded out.
    icon.mPulseTimer = 0.51f;
    const Lines faded = Drawn(icon);
    ASSERT_EQ(faded.size(), 3u);
    EXPECT_NE(faded[1].find("level.png tint #00FFFFFF"), std::string::npos) << faded[1];
}

TEST_F(MapIconDrawTest, OnTheMapTheIconFloatsWithItsMiniPictureDoorAndStatus)
{
    SetProgress({0}, 0, 0);
    MapScreenElement& icon = MakeIcon();
    ASSERT_EQ(icon.GetStatus(), 1);
    // A value other than 255, to show that the map's alpha reaches the status picture and none of
    // the others.
    mHost.mIconAlpha = 128;
    Kite::Graphics g(&mScreen);
    icon.Draw(&g);
    // The icon drifts, so the expected places are taken from its own position and only the offsets
    // between the pictures are fixed.
    const float x = icon.mFloatX;
    const float y = icon.mFloatY;
    auto at = [](float px, float py, const char* source, const char* name, const char* tint) {
        return Kite::FormatString("BltSubpixel %g,%g ", px, py) + source + " from " + name +
               " tint " + tint;
    };
    EXPECT_EQ(mScreen.Take(),
              (Lines{at(x + 20.0f, y + 85.0f, "(0,0,60,30)", "mini.png", "#FFFFFFFF"),
                     at(x, y, "(0,0,100,80)", "level.png", "#FFFFFFFF"),
                     at(x + 35.0f, y + 20.0f, "(0,0,30,40)", "door_0.png", "#FFFFFFFF"),
                     at(x + 10.0f, y - 20.0f, "(0,0,24,24)", "lock.png", "#80FFFFFF")}))
        << "the closed door; the lock in the map's overlay alpha";
    EXPECT_NE(x, static_cast<float>(static_cast<int>(x))) << "drawn where it floats, untruncated";
}

// One area zoomed in as a player finds it on the third day: the first day done with its super
// goal, the second done, the third playable, the invitation won; the pulse has run.
TEST_F(MapIconDrawTest, TheZoomedAreaWithItsDaysAndAWonInvitationMatchesItsGolden)
{
    SetProgress({0, kAreaId}, kAreaId, 2);
    mPlayer->AddSuperGoal(kAreaId, 0);
    // The area is second in the list, so its invitation has sub-level 5, and the win has to be
    // recorded for exactly that one.
    Kite::AddUniqueToIntListMap(*mPlayer->finishedMiniGames, 1, 5);
    MapScreenElement& icon = ZoomedIcon();
    // The third day starts on update 34 of the zoomed view and fades in over 20, so after 60
    // updates all three days are fully visible.
    for (int i = 0; i < 60; ++i)
        icon.Update();
    ASSERT_EQ(States(icon), (std::vector<int>{2, 1, 0}));
    ASSERT_EQ(icon.mMiniGameIcons.size(), 1u);
    ASSERT_EQ(icon.mMiniGameIcons[0]->GetState(), Kite::MiniGameIcon::kWon);

    auto picture = std::make_unique<Kite::MemoryImage>();
    // One opaque colour fills the picture first, so soft edges and faded parts blend with a known
    // background.
    std::vector<uint32_t> bits(800 * 600, 0xFF202040u);
    picture->SetBits(bits.data(), 800, 600, true);
    Kite::Graphics g(picture.get());
    icon.Draw(&g);
    TestSupport::ExpectMatchesGolden(*picture, "screens/map_icons_zoomed.png");
}

// A design far off the screen (values at the ends of the int range) is clamped to a million
// pixels either way: the icon floats, zooms, draws and hit-tests without an overflow.
TEST_F(MapIconDrawTest, ADesignAtTheEndsOfTheIntRangeOverflowsNothing)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // The place on the map is the sum of this and the offset below. Both are at the same end of
    // the range, so adding them as they stand would overflow, which is undefined for a signed int.
    mDesign.x = kMax;
    mDesign.door.unlockedDX = kMax;
    mDesign.y = kMin;
    mDesign.door.unlockedDY = kMin;
    mDesign.progress.miniDX = kMax;
    mDesign.door.doorDX = kMin;
    mDesign.xTarget = kMax;
    mDesign.statusStarX = kMax;
    mDesign.progress.subLevels[1].x = kMin;
    mDesign.progress.subLevels[1].y = kMax;
    mDesign.progress.miniGames[0].x = kMax;
    mDesign.progress.miniGames[0].y = kMin;
    // The area is done, so every day and the invitation are built and their extreme positions are
    // used too.
    SetProgress({kAreaId, 0}, 0, 1);
    MapScreenElement& icon = MakeIcon();
    int x = 0;
    int y = 0;
    icon.GetPosition(&x, &y);
    // The clamp is 2 to the power of 20, which a float still holds exactly.
    EXPECT_EQ(x, 1048576);
    EXPECT_EQ(y, -1048576);
    Kite::Graphics g(&mScreen);
    icon.Draw(&g);
    EXPECT_FALSE(icon.HitTest(0, 0));
    icon.mSelected = true;
    icon.ZoomIn();
    // The origin comes from the caller and not from the design, so it has to be bounded
    // separately.
    icon.SetZoomOrigin(kMax, kMin);
    // The zoom takes 86 updates, so the loop covers all of it and then the appearance of the days,
    // with drawing and the pointer exercised at every step.
    for (int i = 0; i < 200; ++i) {
        icon.Update();
        icon.Draw(&g);
        icon.MouseMove(kMax, kMin);
        icon.MouseDown(kMin, kMax);
    }
    EXPECT_EQ(icon.GetMode(), MapScreenElement::kZoomedIn);
    EXPECT_EQ(icon.mSubLevelIcons.size(), 3u);
    // The clicks at the ends of the range must not start a mini-game either, so the host may have
    // received one call at the most.
    EXPECT_TRUE(mHost.Take().size() <= 1u) << "at most the zoomed view's buttons";
}

} // namespace
