// The owner's snapshot of a dialog on the 3D screen, whose surface cannot be locked: it is read
// back from the drawn frame and must equal the dialog drawn over the same background.
#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DDInterface.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/dialogs/DU3Dialog.h"
#include "tests/support/DisplayTestApplication.h"
#include "tests/support/SoftwareRenderer.h"
#include "tests/support/TestScreen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DialogSnapshot3DTest, TheSnapshotIsReadBackFromTheDrawnFrameAndOpaque)
{
    TestSupport::SoftwareRenderer renderer{800, 600};
    TestSupport::DisplayTestApplication app;
    app.Layer().mRenderer = renderer.Get();
    app.InitDisplay(true);
    app.DD().Set3D(true);
    ASSERT_EQ(app.InitDisplay(true), 0);
    Kite::Image* screenImage = app.DD().GetScreenImage();
    ASSERT_TRUE(Kite::IsThreeDScreen(screenImage));

    Kite::MemoryImage background(&app);
    background.Create(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            background.GetBits()[y * 800 + x] = 0xFF000000u | static_cast<uint32_t>(x % 256) << 16 |
                                                static_cast<uint32_t>(y % 256) << 8 | 0x30u;
    background.MarkBitsModified();
    background.RecomputeAlphaFlags();
    Kite::MemoryImage piece(&app);
    piece.Create(8, 8);
    std::fill(piece.GetBits(), piece.GetBits() + 64, 0xFF804060u);
    piece.MarkBitsModified();
    piece.RecomputeAlphaFlags();

    TestSupport::TestScreen screen;
    screen.Resize(0, 0, 800, 600);
    Kite::DU3Dialog dialog(5, &screen, false);
    dialog.Resize(100, 100, 160, 100);
    dialog.SetFrame(&piece, &piece, &piece, &piece, &piece, &piece, &piece, &piece, 240, 220, 200,
                    255);

    Kite::Graphics g(screenImage);
    g.DrawImage(&background, 0, 0);
    dialog.Draw(&g);
    ASSERT_EQ(screen.mSnapshotQueue.size(), 1u);
    screen.RenderQueuedImages(&g);
    ASSERT_TRUE(dialog.mSnapshotReady);
    auto* snapshot = dynamic_cast<Kite::MemoryImage*>(dialog.GetSnapshot());
    ASSERT_NE(snapshot, nullptr);
    ASSERT_EQ(snapshot->mWidth, 160);
    ASSERT_EQ(snapshot->mHeight, 100);

    // The same drawing once more on the screen, read back, is what the snapshot holds.
    g.DrawImage(&background, 0, 0);
    dialog.DrawForSnapshot(&g);
    int width = 0;
    int height = 0;
    std::vector<uint32_t> frame;
    ASSERT_TRUE(app.DD().ReadDrawSurface(width, height, frame));
    ASSERT_EQ(width, 800);
    int differing = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 160; ++x) {
            const uint32_t got = snapshot->GetBits()[y * 160 + x];
            ASSERT_EQ(got >> 24, 0xFFu) << x << "," << y;
            differing += (got & 0xFFFFFFu) != (frame[static_cast<size_t>(y) * 800 + x] & 0xFFFFFFu);
        }
    }
    EXPECT_EQ(differing, 0);
    // Not the bare background: the frame's centre colour is in it.
    EXPECT_EQ(snapshot->GetBits()[50 * 160 + 80] & 0xFFFFFFu, 0xF0DCC8u);
}
} // namespace
