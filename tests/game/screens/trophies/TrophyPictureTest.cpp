// The picture of a screen with a trophy popup in its showing state and two floating amounts.
#include "tests/game/screens/trophies/TrophyFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "tests/support/GoldenImage.h"

namespace TrophyTests {
namespace {

TEST_F(TrophyTest, APopupAndTwoAmountsOverTheScreen)
{
    ASSERT_NE(Kite::FONT_ECLATLCG20, nullptr);
    ASSERT_NE(Kite::FONT_DIALOG16, nullptr);
    TrophyScreen screen;
    screen.Resize(0, 0, 800, 600);
    screen.AwardTrophyById(2);
    // The start, 81 growth steps and the update that sees the full scale.
    ASSERT_EQ(StepUntil(screen, Kite::Screen::TROPHY_SHOWING, 1000), 83);
    screen.ShowNextTrophyPopup();

    screen.SpawnFlyingMoney(150, 560, "+25", Dulcetta3HelperLib::LayeredDrawList::kOverlayLayer,
                            true);
    screen.SpawnFlyingMoney(650, 560, "-10", Dulcetta3HelperLib::LayeredDrawList::kOverlayLayer,
                            true);
    screen.Update();
    for (int update = 0; update < 20; ++update)
        screen.mDrawList.UpdateAll(screen.mViewRect);

    Kite::MemoryImage target;
    target.Create(800, 600);
    Kite::Graphics graphics(&target);
    screen.Draw(&graphics);
    TestSupport::ExpectMatchesGolden(target, "screens/trophy_popup.png");
}

} // namespace
} // namespace TrophyTests
