// The map's zoom maths as pure functions against rectangles worked out by hand, and the map
// drawn into a memory image half-way through a zoom.
#include "tests/game/screens/map_screen/MapScreenFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/screens/MapZoom.h"
#include "tests/support/GoldenImage.h"

namespace {

using MapTests::MapScreenTest;

// The sample background (814 by 614) and heroine (120 by 200), zooming by 4.4 towards
// (200, 375).
constexpr int kBackgroundW = 814;
constexpr int kBackgroundH = 614;
constexpr int kHeroineW = 120;
constexpr int kHeroineH = 200;

// Only the percentage differs between the cases. The scale enters the sums as its growth over 1,
// so 4.4 appears in the worked values as 3.4.
Kite::MapZoomView ViewAt(float percent)
{
    Kite::MapZoomView view;
    view.percent = percent;
    view.scale = 4.4f;
    view.zoomX = 200;
    view.zoomY = 375;
    return view;
}

// Visibility is compared first and ends the check for a picture that is not drawn, so the
// rectangle and alpha passed along with visible = false are never compared.
void ExpectPlacement(const Kite::MapPicturePlacement& placement, bool visible, bool stretched,
                     const Kite::Rect& rect, int alpha)
{
    EXPECT_EQ(placement.visible, visible);
    if (!visible)
        return;
    EXPECT_EQ(placement.stretched, stretched);
    EXPECT_EQ(placement.rect, rect);
    EXPECT_EQ(placement.alpha, alpha);
}

TEST(MapZoom, TheBackgroundGrowsByAnEighthOfTheZoomAroundTheZoomPoint)
{
    // The picture is 14 pixels larger than the 800 by 600 screen both ways, so centring it gives
    // -7, -7.
    ExpectPlacement(Kite::MapBackgroundAtRest(kBackgroundW, kBackgroundH), true, false,
                    Kite::Rect(-7, -7, 814, 614), 255);
    // At 0 percent the rectangle equals the one at rest, yet the background already counts as
    // stretched. The heroine at 0 percent does not.
    ExpectPlacement(Kite::MapBackgroundZoomed(ViewAt(0.0f), kBackgroundW, kBackgroundH), true, true,
                    Kite::Rect(-7, -7, 814, 614), 255);
    // p = 0.0625, k = 1.2125, q = 0.9375: x = 400 - 187.5 - 250.9875, y = 300 + 70.3125 -
    // 463.175, 814 k = 986.975, 614 k = 744.475.
    ExpectPlacement(Kite::MapBackgroundZoomed(ViewAt(50.0f), kBackgroundW, kBackgroundH), true,
                    true, Kite::Rect(-38, -92, 986, 744), 255);
    ExpectPlacement(Kite::MapBackgroundZoomed(ViewAt(100.0f), kBackgroundW, kBackgroundH), false,
                    false, Kite::Rect(), 0);
}

TEST(MapZoom, TheHeroineGrowsSlidesToTheCentreAndFades)
{
    // She is centred across, 400 - 60 = 340, but her middle lies at 240 + 100 = 340, which is 40
    // below the screen's middle.
    ExpectPlacement(Kite::MapHeroineAtRest(kHeroineW, kHeroineH), true, false,
                    Kite::Rect(340, 240, 120, 200), 255);
    ExpectPlacement(Kite::MapHeroineZoomed(ViewAt(0.0f), kHeroineW, kHeroineH), true, false,
                    Kite::Rect(340, 240, 120, 200), 255);
    // c = 1 - cos(pi / 4) = 0.29289, k = 1.99584, d = 0.70711 (d squared 0.5):
    // x = 400 - 100 + 140 k, y = 300 + 37.5 - 135 k, 120 k = 239.5, 200 k = 399.17, 255 d.
    ExpectPlacement(Kite::MapHeroineZoomed(ViewAt(50.0f), kHeroineW, kHeroineH), true, true,
                    Kite::Rect(579, 68, 239, 399), 180);
    ExpectPlacement(Kite::MapHeroineZoomed(ViewAt(100.0f), kHeroineW, kHeroineH), false, false,
                    Kite::Rect(), 0);
}

TEST_F(MapScreenTest, HalfWayIntoSweetvilleTheMapDrawsItsZoomedBackgroundAndFadingHeroine)
{
    // The new-game flag selects the plain map, so no zoom starts by itself and the click below
    // alone picks the focus.
    SetProgress({0}, 0);
    SetFlow(Kite::kScreenFlowMainMenu, true, false);
    Kite::MapScreen* map = Open();
    ASSERT_NE(map, nullptr);
    TestSupport::FakeMapIcon* sweetville = Icon(0);
    ASSERT_NE(sweetville, nullptr);
    map->MouseDown(150, 340, 1);
    ASSERT_EQ(map->mZoomFocus, sweetville);
    // The progress is set by hand and no Update follows, so the picture is drawn at exactly half
    // the zoom.
    sweetville->mProgress = 50.0f;

    Kite::MemoryImage target;
    target.Create(800, 600);
    Kite::Graphics graphics(&target);
    map->Draw(&graphics);
    TestSupport::ExpectMatchesGolden(target, "screens/map_zoom50.png");
    EXPECT_EQ(sweetville->Count("Draw"), 1);

    // At exactly 100 percent neither the background nor the heroine is drawn.
    sweetville->mProgress = 100.0f;
    // A second image is needed because the first still holds the pixels of the half-way drawing.
    Kite::MemoryImage empty;
    empty.Create(800, 600);
    Kite::Graphics emptyGraphics(&empty);
    map->Draw(&emptyGraphics);
    // The top byte of a pixel is its alpha, so zero everywhere means that nothing was painted on
    // the new image.
    uint32_t* bits = empty.GetBits();
    for (int i = 0; i < 800 * 600; ++i)
        ASSERT_EQ(bits[i] >> 24, 0u) << "pixel " << i;
}

} // namespace
