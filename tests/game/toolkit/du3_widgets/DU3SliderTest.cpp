/*
 * Checks what a slider reports to its listener, and in which order, when its thumb is pressed,
 * dragged and released. The recorder turns each callback into one line of a shared log, so
 * comparing one vector checks values, coordinates, order and count together.
 */
#include "game/toolkit/DU3Slider.h"
#include "game/toolkit/DU3SliderListener.h"
#include "tests/game/toolkit/du3_widgets/Du3Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingSliderListener : public Kite::DU3SliderListener
{
public:
    void OnSliderValueChanged(int id, double value) override
    {
        // std::to_string prints a double with six decimals, so 0.5 is logged as "0.500000".
        mLog.push_back("value " + std::to_string(id) + " " + std::to_string(value));
    }
    void SliderReleased(int id, int x, int y) override
    {
        mLog.push_back("released " + std::to_string(id) + " " + std::to_string(x) + "," +
                       std::to_string(y));
    }
    std::vector<std::string> mLog;
};

using SliderDU3Fixture = Du3WidgetTests::Du3WidgetFixture;

TEST_F(SliderDU3Fixture, AReleaseReportsTheValueThenTheReleaseEvenWithoutAChange)
{
    RecordingSliderListener listener;
    Kite::DU3Slider slider(Solid(30, 10, 0xFF808080), Solid(10, 10, 0xFFFFFFFF), 4, &listener);
    slider.Resize(0, 0, 110, 10);
    slider.SetValue(0.5);
    EXPECT_TRUE(slider.ReportsRelease());

    // The thumb spans x 50 .. 59 at 0.5; a press on it starts a drag, the release ends it.
    slider.MouseDown(55, 5, 1);
    ASSERT_TRUE(slider.mDragging);
    EXPECT_EQ(mApp.mCursorKind, 2);
    slider.MouseUp(55, 5, 1);
    EXPECT_FALSE(slider.mDragging);
    EXPECT_EQ(mApp.mCursorKind, 0);
    // The single value line comes from the release: neither SetValue nor the press added one.
    EXPECT_EQ(listener.mLog, (std::vector<std::string>{"value 4 0.500000", "released 4 55,5"}));

    listener.mLog.clear();
    slider.MouseDown(55, 5, 1);
    // The thumb was grabbed 5 pixels from its left edge, so x 85 puts that edge at 80; over 110 -
    // 10 = 100 pixels of travel that is 0.8.
    slider.MouseDrag(85, 5);
    slider.MouseUp(85, 5, 1);
    EXPECT_EQ(listener.mLog, (std::vector<std::string>{"value 4 0.800000", "value 4 0.800000",
                                                       "released 4 85,5"}));
}

} // namespace
