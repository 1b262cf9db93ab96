/*
 * Exercises the cursor that the display draws straight onto its primary surface, comparing whole
 * frames pixel by pixel. The fixture presents a patterned frame, keeps a copy of it as the
 * background and then installs a half-transparent cursor. The tests move the cursor, redraw or
 * present, and compare the primary with a frame composed in plain memory from the background and
 * the cursor pixels. The background has to be captured before the cursor is installed, because it
 * stands for the picture that must reappear wherever the cursor has left.
 */
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/DDInterface.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "tests/support/DisplayTestApplication.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace Kite;
using TestSupport::DisplayTestApplication;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Copies a locked surface into a tightly packed vector of 32-bit pixels. The four bytes per pixel
// are fixed here, so it suits only 32-bit formats.
std::vector<uint32_t> ReadSurface(Platform::IDirectDrawSurface* surface)
{
    Platform::SurfaceDescription locked;
    EXPECT_EQ(surface->Lock(nullptr, &locked, Platform::DDLOCK_WAIT), Platform::DD_OK);
    std::vector<uint32_t> pixels(static_cast<size_t>(locked.mWidth) * locked.mHeight);
    // Rows are copied one at a time because the pitch may exceed width * 4; a single copy would
    // then pull padding into the picture and shift later rows.
    for (int y = 0; y < locked.mHeight; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * locked.mWidth,
                    static_cast<uint8_t*>(locked.mPixels) + static_cast<size_t>(y) * locked.mPitch,
                    static_cast<size_t>(locked.mWidth) * 4);
    surface->Unlock(nullptr);
    return pixels;
}

// A display with a patterned frame on its primary surface and a 32 x 32 cursor of opaque and
// transparent pixels.
class DisplayCursor : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(mApp.InitDisplay(true), DisplayInterface::RESULT_OK);
        auto* screen = static_cast<DDImage*>(mApp.DD().GetScreenImage());
        // Neighbouring tiles differ in colour (one step right adds at least 2 to red, one step
        // down at least 3 to green), so background restored at the wrong place shows up as wrong
        // pixels.
        for (int y = 0; y < kHeight; y += 8)
            for (int x = 0; x < kWidth; x += 8)
                screen->SurfaceFillRect(Rect(x, y, 8, 8),
                                        Color(x * 255 / kWidth, y * 255 / kHeight, (x + y) & 255));
        ASSERT_TRUE(mApp.DD().Redraw(nullptr));
        mBackground = ReadSurface(mApp.DD().mDrawSurface);

        // Every third diagonal is transparent, and the left and right halves have different
        // colours, so a shifted or mirrored cursor cannot match by chance.
        std::vector<uint32_t> pixels(32 * 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                pixels[y * 32 + x] = (x + y) % 3 == 0 ? 0x00000000u
                                     : x < 16         ? 0xFFFF00FFu
                                                      : 0xFF00FFFFu;
        mCursor = std::make_unique<MemoryImage>(&mApp);
        mCursor->SetBits(pixels.data(), 32, 32, true);
        mCursorPixels = pixels;
        // The first call reports a change; setting the same image again reports none.
        EXPECT_TRUE(mApp.DD().SetCursorImage(mCursor.get()));
        EXPECT_FALSE(mApp.DD().SetCursorImage(mCursor.get()));
    }

    // The background with the cursor drawn at (x, y), cut at the window's edges.
    std::vector<uint32_t> Expected(int x, int y) const
    {
        std::vector<uint32_t> frame = mBackground;
        for (int j = 0; j < 32; ++j) {
            for (int i = 0; i < 32; ++i) {
                // The position names the cursor's centre, 16 pixels in from its left and top. At x
                // = 790 it spans columns 774 to 805, of which the 26 up to 799 remain.
                const int px = x - 16 + i;
                const int py = y - 16 + j;
                const uint32_t pixel = mCursorPixels[j * 32 + i];
                if (px < 0 || py < 0 || px >= kWidth || py >= kHeight || (pixel >> 24) == 0)
                    continue;
                // Opaque cursor pixels are copied whole, alpha byte included.
                frame[static_cast<size_t>(py) * kWidth + px] = pixel;
            }
        }
        return frame;
    }

    void ExpectPrimaryShowsCursorAt(int x, int y)
    {
        const std::vector<uint32_t> primary = ReadSurface(mApp.DD().mPrimarySurface);
        const std::vector<uint32_t> expected = Expected(x, y);
        ASSERT_EQ(primary.size(), expected.size());
        // Mismatches are counted, so a failure prints one number instead of two vectors of 480000
        // pixels.
        size_t wrong = 0;
        for (size_t i = 0; i < primary.size(); ++i)
            wrong += primary[i] != expected[i];
        EXPECT_EQ(wrong, 0u) << "cursor at " << x << "," << y;
    }

    // Declared first and therefore destroyed last: the cursor image was constructed with a pointer
    // to it.
    DisplayTestApplication mApp;
    std::vector<uint32_t> mBackground;
    std::vector<uint32_t> mCursorPixels;
    std::unique_ptr<MemoryImage> mCursor;
};

// The steps cover different overlaps of old and new cursor: one pixel apart, 70 pixels apart (no
// overlap of the 32-pixel squares), then back by 11 and down by 10, partly over itself.
TEST_F(DisplayCursor, MovesOnThePrimaryWithoutATrail)
{
    mApp.DD().SetCursorPos(400, 300);
    EXPECT_EQ(mApp.DD().GetDrawnCursorPos(), Point(400, 300));
    ExpectPrimaryShowsCursorAt(400, 300);
    mApp.DD().SetCursorPos(401, 300);
    ExpectPrimaryShowsCursorAt(401, 300);
    mApp.DD().SetCursorPos(471, 300);
    ExpectPrimaryShowsCursorAt(471, 300);
    mApp.DD().SetCursorPos(460, 310);
    ExpectPrimaryShowsCursorAt(460, 310);
}

// At 790 and 791 part of the cursor lies beyond column 799, so saving, drawing and restoring must
// all be cut alike. The move to 720 then proves that the clipped area was restored.
TEST_F(DisplayCursor, IsClippedAtTheRightEdge)
{
    mApp.DD().SetCursorPos(790, 300);
    ExpectPrimaryShowsCursorAt(790, 300);
    mApp.DD().SetCursorPos(791, 301);
    ExpectPrimaryShowsCursorAt(791, 301);
    mApp.DD().SetCursorPos(720, 300);
    ExpectPrimaryShowsCursorAt(720, 300);
    // Without a cursor image the next frame shows none.
    mApp.DD().SetCursorImage(nullptr);
    EXPECT_TRUE(mApp.DD().Redraw(nullptr));
    EXPECT_EQ(ReadSurface(mApp.DD().mPrimarySurface), mBackground);
}

// The draw surface must stay free of the cursor; otherwise the next frame would carry the old
// cursor along as part of the picture.
TEST_F(DisplayCursor, APresentationDrawsItAndLeavesTheDrawSurfaceClean)
{
    mApp.DD().SetCursorPos(720, 300);
    EXPECT_TRUE(mApp.DD().Redraw(nullptr));
    ExpectPrimaryShowsCursorAt(720, 300);
    EXPECT_EQ(ReadSurface(mApp.DD().mDrawSurface), mBackground);
    // Moving after the frame still erases it exactly.
    mApp.DD().SetCursorPos(650, 290);
    ExpectPrimaryShowsCursorAt(650, 290);
}

TEST_F(DisplayCursor, APositionSetDuringAPresentationIsOnlyRecorded)
{
    mApp.DD().SetCursorPos(400, 300);
    // Setting the flag by hand puts the display in the state it has in the middle of a redraw. The
    // wanted position then changes while the drawn one, and the primary's pixels, stay at (400,
    // 300).
    mApp.DD().mInRedraw = true;
    mApp.DD().SetCursorPos(100, 120);
    mApp.DD().mInRedraw = false;
    EXPECT_EQ(mApp.DD().GetDrawnCursorPos(), Point(400, 300));
    ExpectPrimaryShowsCursorAt(400, 300);
    // The next presentation draws it where it was wanted.
    EXPECT_TRUE(mApp.DD().Redraw(nullptr));
    EXPECT_EQ(mApp.DD().GetDrawnCursorPos(), Point(100, 120));
    ExpectPrimaryShowsCursorAt(100, 120);
}

// PresentChangedPrimary presents when the primary has changed since the last presentation, and
// otherwise does nothing. The three calls cover no change, one cursor move, and no further change.
TEST_F(DisplayCursor, TheMainLoopShowsWhatTheCursorChanged)
{
    const int before = mApp.Layer().mPresenter.mPresentCount;
    mApp.DD().PresentChangedPrimary();
    EXPECT_EQ(mApp.Layer().mPresenter.mPresentCount, before);
    mApp.DD().SetCursorPos(300, 200);
    mApp.DD().PresentChangedPrimary();
    EXPECT_EQ(mApp.Layer().mPresenter.mPresentCount, before + 1);
    // This is cursor pixel (1, 0): 1 % 3 is not 0, so it is opaque, and it lies in the left half,
    // hence 0xFFFF00FF.
    EXPECT_EQ(mApp.Layer().mPresenter.PixelAt(300 - 16 + 1, 200 - 16), 0xFFFF00FFu);
    mApp.DD().PresentChangedPrimary();
    EXPECT_EQ(mApp.Layer().mPresenter.mPresentCount, before + 1);
}

} // namespace
