// What the indicators look like: the sugar bar empty, half full and full, and the break-time
// icon without charges (grey) and with three.
#include "tests/game/shopfloor/powerup_indicators/IndicatorFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

using namespace IndicatorTest;

using IndicatorPicture = IndicatorFixture;

TEST_F(IndicatorPicture, BarsAndChargesLookRight)
{
    auto picture = ImageObjectTest::Target(280, 130, 0xFFFFFFFF);
    Kite::Graphics g(picture.get());

    const struct
    {
        float fill;
        Kite::Color color;
    } bars[] = {{0.0f, {0, 0, 255, 255}}, {0.5f, {0, 0, 255, 255}}, {1.0f, {255, 0, 0, 255}}};
    int y = 6;
    for (const auto& bar : bars) {
        Kite::SugarRash rush;
        SetUpRush(rush);
        rush.SetAlpha(255);
        rush.SetColor(bar.color.mRed, bar.color.mGreen, bar.color.mBlue, bar.color.mAlpha);
        rush.SetFill(bar.fill);
        rush.SetPosition(6, y, true);
        rush.Draw(&g);
        y += 26;
    }

    int x = 6;
    for (const int level : {0, 3}) {
        Kite::BreakTime indicator;
        SetUpBreakTime(indicator, 10, level);
        indicator.SetPosition(x, y, true);
        indicator.Draw(&g);
        x += 50;
    }
    TestSupport::ExpectMatchesGolden(*picture, "shopday/indicators.png");
}

} // namespace
