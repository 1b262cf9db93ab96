// The snapshot on the real display drawing through the 3D layer (SDL's software renderer):
// the frame drawn last, read back from the device.
#include "tests/support/DisplayTestApplication.h"
#include "tests/support/SoftwareRenderer.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DDInterface.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/Transitions.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(SnapshotIn3D, HoldsTheFrameDrawnLast)
{
    // Declared before the application, so the renderer is destroyed after the layer that is given
    // its pointer.
    TestSupport::SoftwareRenderer renderer{800, 600};
    TestSupport::DisplayTestApplication app;
    app.Layer().mRenderer = renderer.Get();
    app.InitDisplay(true);
    app.DD().Set3D(true);
    // The display is initialised again after the switch to 3D. The check of Is3D that follows
    // keeps the test from passing on the 2D path.
    ASSERT_EQ(app.InitDisplay(true), Kite::DisplayInterface::RESULT_OK);
    ASSERT_TRUE(app.DD().Is3D());

    Kite::Image* screen = app.DD().GetScreenImage();
    {
        Kite::Graphics g(screen);
        g.SetColor(Kite::Color(40, 80, 200, 255));
        // Two halves of different colours, so that a mirrored picture or swapped colour channels
        // would fail the checks below.
        g.FillRect(0, 0, 400, 600);
        g.SetColor(Kite::Color(220, 120, 30, 255));
        g.FillRect(400, 0, 400, 600);
    }
    // The frame has to be presented before the transition is built, since the snapshot is taken
    // from the frame drawn last.
    ASSERT_TRUE(app.DD().Redraw(nullptr));

    Kite::Transitions transition(nullptr, 4, 18, nullptr);
    Kite::MemoryImage* snapshot = transition.GetSnapshot();
    ASSERT_NE(snapshot, nullptr);
    ASSERT_EQ(snapshot->mWidth, 800);
    const uint32_t* bits = snapshot->GetBits();
    // Allows 4 per colour channel for the way through the device: a red of 40 passes from 36 to
    // 44. The alpha must be exactly 255.
    const auto near = [](uint32_t pixel, uint32_t rgb) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                         static_cast<int>((rgb >> shift) & 0xFF)) > 4)
                return false;
        return (pixel >> 24) == 0xFF;
    };
    // Row 300, column 100 lies in the left half, where 0x2850C8 is the colour 40, 80, 200. Column
    // 700 on the next line lies in the right half.
    EXPECT_TRUE(near(bits[300 * 800 + 100], 0x2850C8u)) << std::hex << bits[300 * 800 + 100];
    EXPECT_TRUE(near(bits[300 * 800 + 700], 0xDC781Eu)) << std::hex << bits[300 * 800 + 700];
}

} // namespace
