// The comics gallery: which comics show, the keys' hit test and highlights, the click that
// plays a comic, the back button, and the floating motion.
#include "tests/game/screens/gallery/GalleryFixture.h"
#include "tests/support/OverlaidDataRoot.h"

#include "framework/app/Random.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/ScreenManager.h"
#include "game/app/Transitions.h"
#include "game/dialogs/DU3Button.h"
#include "game/screens/Position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using GalleryTests::GalleryTest;

// Checks the comics gallery at three levels: the design text as read into locations and keys, the
// mouse handling and drawing of a gallery that is not shown, and the whole screen as the screen
// manager brings it up. Most gallery tests go through ReadGallery, which gives the player a list
// of comics before the design is read, because that list decides which keys are unlocked. Clicks
// are then judged by the pending movie id in the screen manager and by the screen that the
// fade-out leads to. The motion tests step a Position alone, without a gallery.
std::string SampleDesign()
{
    // A file that does not open leaves the text empty, and ReadGallery then reports the failed
    // parse.
    std::ifstream file(Kite::Gallery::kDesignFile);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Two keys of one picture (90 by 70) that overlap from (150, 130) to (190, 170), and a key
// without a picture.
constexpr const char* kOverlapDesign = R"(<Design image="GALLERY_BACKGROUND">
  <Location image="GALLERY_LOCATION_PACK1" x="100" y="100">
    <Key id="first" image="GALLERY_KEY_PACK1_INTRO" x="0" y="0"/>
    <Key id="second" image="GALLERY_KEY_PACK1_INTRO" image_hl="GALLERY_KEY_PACK1_INTRO_hl" x="50" y="30"/>
    <Key id="bare" x="300" y="300"/>
  </Location>
</Design>)";

// The pixels of a square of the gallery's picture.
std::vector<uint32_t> Draw(Kite::Gallery& gallery, int left, int top, int size)
{
    Kite::MemoryImage picture;
    picture.Create(800, 600);
    Kite::Graphics g(&picture);
    gallery.Draw(&g);
    std::vector<uint32_t> pixels;
    const uint32_t* bits = picture.GetBits();
    // Rows are collected top to bottom from a picture 800 pixels wide, so two results can be
    // compared as plain vectors.
    for (int y = top; y < top + size; ++y)
        for (int x = left; x < left + size; ++x)
            pixels.push_back(bits[y * 800 + x]);
    return pixels;
}

int CursorKind()
{
    return Kite::gApplication->mCursorKind;
}

TEST_F(GalleryTest, OnlyTheUnlockedComicsAndTheirLocationsShow)
{
    // An empty string in the shown list is a location that stays hidden because none of its keys
    // is unlocked. Brackets hold the unlocked ids of a location that shows. In the third case one
    // comic falls in each location, so both appear.
    const struct
    {
        std::vector<std::string> comics;
        std::vector<std::string> shown;
    } cases[] = {
        {{}, {"", ""}},
        {{"ID_MOVIE_Pack1_DOOR"}, {"", "[ID_MOVIE_Pack1_DOOR]"}},
        {{"ID_MOVIE_Pack1_OUTRO", "ID_MOVIE_BEGINNING"},
         {"[ID_MOVIE_BEGINNING]", "[ID_MOVIE_Pack1_OUTRO]"}},
        // Names match exactly.
        {{"id_movie_pack1_door", "ID_MOVIE_Pack1_DOOR "}, {"", ""}},
        {{"ID_MOVIE_NOT_IN_THE_GALLERY"}, {"", ""}},
    };
    for (const auto& c : cases) {
        const auto gallery = ReadGallery(SampleDesign(), c.comics);
        EXPECT_EQ(Shown(*gallery), c.shown) << ::testing::PrintToString(c.comics);
    }

    // Without a current player nothing shows.
    Kite::PlayerManager::Instance()->mCurrent = nullptr;
    // The comic is still put in Mia's list, so the empty result comes from the missing current
    // player and not from an empty list.
    const auto gallery = ReadGallery(SampleDesign(), {"ID_MOVIE_BEGINNING"});
    EXPECT_EQ(Shown(*gallery), (std::vector<std::string>{"", ""}));
}

TEST_F(GalleryTest, TheDesignReadsMissingValuesAsZeroOrEmpty)
{
    Kite::Gallery gallery;
    tinyxml2::XMLDocument document;
    // The root element may have any name. The second back button carries an x of 9, which would
    // show up below if it were merged into the first.
    ASSERT_EQ(document.Parse("<Anything><Location><Key/></Location><BackButton width=\"40\"/>"
                             "<BackButton x=\"9\"/></Anything>"),
              tinyxml2::XML_SUCCESS);
    ASSERT_TRUE(gallery.ReadDesign(document));
    EXPECT_EQ(gallery.mBackground, nullptr);
    ASSERT_EQ(gallery.mLocations.size(), 1u);
    const auto& location = *gallery.mLocations[0];
    EXPECT_EQ(location.image, nullptr);
    EXPECT_EQ(location.x, 0);
    ASSERT_EQ(location.keys.size(), 1u);
    EXPECT_EQ(location.keys[0]->id, "");
    EXPECT_EQ(location.keys[0]->image, nullptr);
    // Only the first back button counts.
    EXPECT_EQ(gallery.mBackButtonLayout->width, 40);
    EXPECT_EQ(gallery.mBackButtonLayout->x, 0);
    EXPECT_EQ(gallery.mBackButtonLayout->image, "");

    EXPECT_FALSE(gallery.ReadDesign("Resources/Screens/ComicsGallery/Missing.xml"));
    gallery.LoadResources("Gallery", "");
    EXPECT_TRUE(gallery.IsGalleryLoaded());
    // The sample design has two locations. Finding two, not three, shows that loading replaced the
    // location read earlier instead of adding to it.
    EXPECT_EQ(gallery.mLocations.size(), 2u);
}

TEST_F(GalleryTest, AKeyIsHitUpToBothOfItsEdges)
{
    // The pack's first key: panel (420, 150), key (20, 80), picture 90 by 70.
    const auto gallery = ReadGallery(SampleDesign(), {"ID_MOVIE_Pack1_INTRO"});
    // Location 0 is the one with the beginning comic; the pack's panel is the second in the file.
    const Kite::GalleryLocation& location = *gallery->mLocations[1];
    const GalleryKey& key = *location.keys[0];
    ASSERT_NE(key.image, nullptr);
    ASSERT_EQ(key.image->GetWidth(), 90);
    ASSERT_EQ(key.image->GetHeight(), 70);
    // The key's corner is panel plus key, (440, 230), and adding the picture's size gives (530,
    // 300). Both corners count as hits, so the area is 91 by 71 points, one more each way than the
    // picture. The misses lie one point outside an edge.
    const struct
    {
        int x;
        int y;
        bool hit;
    } cases[] = {
        {440, 230, true},  {530, 300, true},  {485, 265, true},  {439, 230, false},
        {440, 229, false}, {531, 300, false}, {530, 301, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kite::Gallery::HitsKey(location, key, c.x, c.y), c.hit) << c.x << "," << c.y;
    // A key that is not unlocked is never hit.
    EXPECT_FALSE(Kite::Gallery::HitsKey(location, *location.keys[1], 545, 265));
}

TEST_F(GalleryTest, OverlappingKeysHighlightTogetherAndTheFirstPlays)
{
    const auto gallery = ReadGallery(kOverlapDesign, {"first", "second", "bare"});
    // The first key covers (100, 100) to (190, 170) and the second (150, 130) to (240, 200), so
    // this point is in both. The bare key has no picture and so no area to hit.
    gallery->MouseMove(160, 140);
    EXPECT_EQ(Highlights(*gallery), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(CursorKind(), 1);
    // Inside the first key but left of and above the second, so the second loses its highlight
    // while the first keeps it.
    gallery->MouseMove(110, 110);
    EXPECT_EQ(Highlights(*gallery), (std::vector<bool>{true, false, false}));
    gallery->MouseMove(700, 20);
    EXPECT_EQ(Highlights(*gallery), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(CursorKind(), 0);

    // The click plays the first key in file order and tests no further key.
    gallery->MouseMove(160, 140);
    gallery->MouseDown(160, 140, 1);
    EXPECT_EQ(mScreens->GetPendingMovieId(), "first");
    ASSERT_NE(gallery->mFadeOut, nullptr);
    EXPECT_EQ(gallery->mFadeOut->GetNextScreen(), Kite::kScreenTransition);
    // The click took the highlight from the key it played. The second key still has the one from
    // the mouse move, which shows that the search stopped at the first hit.
    EXPECT_EQ(Highlights(*gallery), (std::vector<bool>{false, true, false}));
}

TEST_F(GalleryTest, AKeyWithoutAPictureIsNeitherDrawnNorHit)
{
    const auto gallery = ReadGallery(kOverlapDesign, {"bare"});
    // The key counts as unlocked, so the misses below come from its missing picture and not from a
    // lock.
    EXPECT_EQ(Shown(*gallery), (std::vector<std::string>{"[bare]"}));
    // The key stands at (400, 400).
    gallery->MouseMove(400, 400);
    EXPECT_EQ(Highlights(*gallery), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(CursorKind(), 0);
    gallery->MouseDown(400, 400, 1);
    EXPECT_EQ(gallery->mFadeOut, nullptr);
    EXPECT_EQ(mScreens->GetPendingMovieId(), "");

    // Drawn, the panel shows and the key's place stays as in a gallery without the key.
    const auto empty = ReadGallery(kOverlapDesign, {});
    EXPECT_EQ(Draw(*gallery, 400, 400, 60), Draw(*empty, 400, 400, 60));
    // The panel differs because the empty gallery hides its location. This also shows that the
    // equal squares above are not just the result of nothing being drawn.
    EXPECT_NE(Draw(*gallery, 100, 100, 60), Draw(*empty, 100, 100, 60));
}

TEST_F(GalleryTest, TheBackButtonReturnsToTheMenuAndIsMadeOnce)
{
    mPlayer->comics = {"ID_MOVIE_Pack1_INTRO"};
    // The fixture's factory makes the gallery, and the switch loads and attaches it, which is when
    // the back button is made.
    auto* gallery = dynamic_cast<Kite::Gallery*>(SwitchTo(Kite::kScreenGallery));
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(gallery->IsGalleryLoaded());
    Kite::DU3Button* button = gallery->mBackButton.get();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(gallery->HasWidget(button));
    EXPECT_EQ(button->mX, 20);
    EXPECT_EQ(button->mWidth, 160);
    EXPECT_NE(button->mButtonImage, nullptr);
    EXPECT_NE(button->mOverImage, nullptr);

    // Detached and attached again: the same button, once.
    Kite::WidgetManager* manager = mApp.GetWidgetManager();
    manager->RemoveWidget(gallery);
    EXPECT_FALSE(gallery->HasWidget(button));
    manager->AddWidget(gallery);
    // The gallery keeps the button while detached. Making a new one on each attach would change
    // this pointer, and adding it twice would raise the count below.
    EXPECT_EQ(gallery->mBackButton.get(), button);
    EXPECT_EQ(std::count(gallery->mWidgets.begin(), gallery->mWidgets.end(), button), 1);

    // A real click on it fades to the main menu.
    const int x = gallery->mX + button->mX + button->mWidth / 2;
    const int y = gallery->mY + button->mY + button->mHeight / 2;
    // The point is the button's centre in window coordinates: the gallery's position, plus the
    // button's position, plus half its size. The events enter at the widget manager, so the route
    // from there through the gallery to the button is tested too.
    manager->MouseMove(x, y);
    manager->UpdateFrame();
    manager->MouseDown(x, y, 1);
    manager->MouseUp(x, y, 1);
    ASSERT_NE(gallery->mFadeOut, nullptr);
    EXPECT_EQ(gallery->mFadeOut->GetNextScreen(), Kite::kScreenMainMenu);
}

TEST(GalleryPosition, TheAnglesStayWithinATurn)
{
    // Both directions are run because the wrap has two ends: counting up must go from 360 back to
    // 0, and counting down must go from 0 to just under 360.
    for (float direction : {1.0f, -1.0f}) {
        Kite::Position motion;
        motion.mDirectionA = direction;
        motion.mDirectionB = direction;
        // At 0.2 and 0.3 degrees an update, 20000 updates are about 11 turns of angle A and 16 of
        // angle B, so the seam is crossed many times.
        for (int i = 0; i < 20000; ++i) {
            motion.Step();
            ASSERT_GE(motion.mAngleA, 0.0f) << i;
            ASSERT_LT(motion.mAngleA, 360.0f) << i;
            ASSERT_GE(motion.mAngleB, 0.0f) << i;
            ASSERT_LT(motion.mAngleB, 360.0f) << i;
        }
    }
}

// The difference of two angles, in degrees, across the turn's seam.
float TurnDistance(float a, float b)
{
    // Both angles must lie within one turn. For 359.9 and 0.1 the plain difference is 359.8, and
    // the shorter way round is 0.2.
    const float d = std::fabs(a - b);
    return std::min(d, 360.0f - d);
}

TEST(GalleryPosition, AngleAturnsOnceIn1800UpdatesAndBIn1200)
{
    // The loops share one motion and carry on its count, so the checks fall at 900, 1200 and 1800
    // updates in total. A goes backwards from 17 and B forwards from 359, so both cross the seam
    // on the way.
    Kite::Position motion;
    motion.mDirectionA = -1.0f;
    motion.mDirectionB = 1.0f;
    motion.mAngleA = 17.0f;
    motion.mAngleB = 359.0f;
    for (int i = 0; i < 900; ++i)
        motion.Step();
    // 900 updates of 0.2 degrees are half a turn. The tolerance leaves room for rounding that
    // builds up over the many small additions.
    EXPECT_NEAR(TurnDistance(motion.mAngleA, 17.0f), 180.0f, 0.05f);
    for (int i = 900; i < 1200; ++i)
        motion.Step();
    EXPECT_NEAR(TurnDistance(motion.mAngleB, 359.0f), 0.0f, 0.05f);
    for (int i = 1200; i < 1800; ++i)
        motion.Step();
    EXPECT_NEAR(TurnDistance(motion.mAngleA, 17.0f), 0.0f, 0.05f);
}

TEST(GalleryPosition, ThePointCirclesWithASidewaysSway)
{
    // The expected values are drawn in the order the constructor must use: angle A, angle B,
    // direction A, direction B. Seeding again with the same number makes the constructor see the
    // same sequence, so a changed order or an extra draw there fails the test.
    Kite::SRand(1);
    const int angleA = Kite::Rand() % 360;
    const int angleB = Kite::Rand() % 360;
    const float directionA = Kite::Rand() % 2 == 1 ? 1.0f : -1.0f;
    const float directionB = Kite::Rand() % 2 == 1 ? 1.0f : -1.0f;
    Kite::SRand(1);
    Kite::Position motion;
    EXPECT_EQ(motion.mAngleA, static_cast<float>(angleA));
    EXPECT_EQ(motion.mAngleB, static_cast<float>(angleB));
    EXPECT_EQ(motion.mDirectionA, directionA);
    EXPECT_EQ(motion.mDirectionB, directionB);

    motion.mCentreX = 190.0f;
    motion.mCentreY = -10.0f;
    // Measured from the centre (190, -10), the rows give offsets of (20, 0), (0, 10), (-20, 0) and
    // (0, -10): the point swings twice as far sideways as up and down in these rows.
    const struct
    {
        float a;
        float b;
        float x;
        float y;
    } cases[] = {
        {0.0f, 90.0f, 210.0f, -10.0f},
        {90.0f, 0.0f, 190.0f, 0.0f},
        {180.0f, 270.0f, 170.0f, -10.0f},
        {270.0f, 180.0f, 190.0f, -20.0f},
    };
    for (const auto& c : cases) {
        motion.mAngleA = c.a;
        motion.mAngleB = c.b;
        EXPECT_NEAR(motion.GetX(), c.x, 1e-4f) << c.a << " " << c.b;
        EXPECT_NEAR(motion.GetY(), c.y, 1e-4f) << c.a << " " << c.b;
    }
}

TEST_F(GalleryTest, TheMotionsFloatOverTheirCentresWhileTheWindowIsActive)
{
    Kite::Gallery gallery;
    EXPECT_EQ(gallery.mMotion1->mCentreX, 190.0f);
    EXPECT_EQ(gallery.mMotion1->mCentreY, -10.0f);
    EXPECT_EQ(gallery.mMotion2->mCentreX, 0.0f);
    EXPECT_EQ(gallery.mMotion2->mCentreY, 380.0f);
    // The starting angles are random, so they are noted here and the test compares the change and
    // not fixed values.
    const float a1 = gallery.mMotion1->mAngleA;
    const float b2 = gallery.mMotion2->mAngleB;
    mApp.mActive = false;
    gallery.Update();
    EXPECT_EQ(gallery.mMotion1->mAngleA, a1);
    mApp.mActive = true;
    gallery.Update();
    // One active update is one step: 0.2 degrees for A and 0.3 for B. The distance is taken round
    // the turn because the direction is random and the step may cross the seam.
    EXPECT_NEAR(TurnDistance(gallery.mMotion1->mAngleA, a1), 0.2f, 1e-4f);
    EXPECT_NEAR(TurnDistance(gallery.mMotion2->mAngleB, b2), 0.3f, 1e-4f);
}

// The built root with a gallery design that does not read.
constexpr char kBrokenGallery[] = "screens/broken_gallery";
using BrokenGallery = TestSupport::OnOverlaidDataRoot<GalleryTest, kBrokenGallery>;

TEST_F(BrokenGallery, AGalleryThatDidNotLoadGoesBackToTheMainMenu)
{
    // The switch itself still succeeds with a design that does not read; the gallery leaves by its
    // own first update.
    auto* gallery = dynamic_cast<Kite::Gallery*>(SwitchTo(Kite::kScreenGallery));
    ASSERT_NE(gallery, nullptr);
    EXPECT_FALSE(gallery->IsGalleryLoaded());
    gallery->Update();
    ASSERT_NE(gallery->mFadeOut, nullptr);
    EXPECT_EQ(gallery->mFadeOut->GetNextScreen(), Kite::kScreenMainMenu);
    const Kite::Transitions* fade = gallery->mFadeOut;
    gallery->Update();
    // The same fade object after a second update shows that a running fade-out is not replaced,
    // which would otherwise start it afresh at every update.
    EXPECT_EQ(gallery->mFadeOut, fade);
}

} // namespace
