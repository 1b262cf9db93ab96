// The skinned dialog's own drawing and settings, without a screen: the frame and its
// fallback, texts with their shadow, images and the zoom's limits.
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/dialogs/DImage.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/UText.h"
#include "tests/support/SolidImage.h"
#include "tests/support/TestFont.h"
#include "tests/support/WidgetTestApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Opaque and unlike the colours the tests draw with, so a pixel that still has it was not painted.
constexpr uint32_t kBackground = 0xFF102030u;

// The stretch averages: a pure colour may come out a step darker.
bool IsRed(uint32_t pixel)
{
    // Red is in bits 16 to 23, green in 8 to 15 and blue in the lowest eight. Red may fall to 248
    // and the others rise to 7; alpha is not looked at.
    return (pixel >> 16 & 0xFF) >= 0xF8 && (pixel >> 8 & 0xFF) < 8 && (pixel & 0xFF) < 8;
}
bool IsGreen(uint32_t pixel)
{
    return (pixel >> 16 & 0xFF) < 8 && (pixel >> 8 & 0xFF) >= 0xF8 && (pixel & 0xFF) < 8;
}

class DU3DialogDrawTest : public testing::Test
{
protected:
    // The application is initialised before any test makes an image or a dialog with it.
    DU3DialogDrawTest() { mApp.Init(); }

    // The fixture owns the picture and the dialogs get a plain pointer. Growth of the vector moves
    // the owners, not the images, so pointers handed out earlier stay good.
    Kite::MemoryImage* Solid(int width, int height, uint32_t argb)
    {
        mImages.push_back(TestSupport::MakeSolidImage(&mApp, width, height, argb));
        return mImages.back().get();
    }

    // The dialog drawn as it is once open, on a picture of its size.
    std::unique_ptr<Kite::MemoryImage> Render(Kite::DU3Dialog& dialog)
    {
        // The picture is as wide as the dialog, so the tests find pixel (x, y) at y * width + x.
        auto picture =
            TestSupport::MakeSolidImage(&mApp, dialog.mWidth, dialog.mHeight, kBackground);
        Kite::Graphics g(picture.get());
        dialog.DrawForSnapshot(&g);
        return picture;
    }

    // Members are destroyed in reverse order, so the images go before the application they were
    // made with. Keep it declared first.
    TestSupport::WidgetTestApplication mApp;
    TestSupport::TestFont mFont;
    std::vector<std::unique_ptr<Kite::MemoryImage>> mImages;
};

TEST_F(DU3DialogDrawTest, SevenFramePiecesFallBackToTheFrameworkLook)
{
    Kite::DU3Dialog dialog(1, nullptr, false);
    dialog.Resize(0, 0, 60, 40);
    Kite::MemoryImage* piece = Solid(8, 8, 0xFF804060u);
    // The eight pieces are followed by the centre's red, green, blue and alpha: 10, 200, 30 and
    // 255 make 0xFF0AC81E.
    dialog.SetFrame(piece, piece, piece, piece, piece, piece, piece, piece, 10, 200, 30, 255);
    ASSERT_TRUE(dialog.HasFrame());
    auto framed = Render(dialog);
    EXPECT_EQ(framed->GetBits()[0], 0xFF804060u) << "the left top piece";
    // Row 20, column 30: the middle of the 60 by 40 dialog, clear of the 8 pixel pieces at its
    // edges.
    EXPECT_EQ(framed->GetBits()[20 * 60 + 30], 0xFF0AC81Eu) << "the centre colour";

    // A single missing piece gives up the whole frame, its centre colour included, although seven
    // pieces and the colour are set.
    dialog.SetFrame(piece, piece, piece, piece, piece, piece, piece, nullptr, 10, 200, 30, 255);
    EXPECT_FALSE(dialog.HasFrame());
    auto fallback = Render(dialog);
    EXPECT_NE(fallback->GetBits()[20 * 60 + 30], 0xFF0AC81Eu);
    EXPECT_NE(fallback->GetBits()[0], 0xFF804060u);
    // The framework dialog's own fill (its colour 5).
    EXPECT_EQ(fallback->GetBits()[20 * 60 + 30] & 0xFFFFFFu, 0x505050u);
}

TEST_F(DU3DialogDrawTest, ADialogTooSmallForTheFrameworkFrameStillDraws)
{
    // The framework look outlines the dialog 12 pixels in: below 25 pixels that outline has a
    // negative size and must draw nothing outside the picture.
    for (const int width : {0, 1, 24}) {
        Kite::DU3Dialog dialog(1, nullptr, false);
        dialog.Resize(0, 0, width, 30);
        // The caller owns the snapshot, so it goes straight into a unique_ptr.
        std::unique_ptr<Kite::Image> snapshot(dialog.RenderSnapshot());
        ASSERT_NE(snapshot, nullptr);
        EXPECT_EQ(snapshot->mWidth, width);
    }
}

TEST_F(DU3DialogDrawTest, TextsDrawTheirShadowOnePixelRightAndDown)
{
    Kite::DU3Dialog dialog(1, nullptr, false);
    dialog.Resize(0, 0, 100, 60);
    for (const bool wrapped : {false, true}) {
        SCOPED_TRACE(wrapped ? "wrapped" : "one line");
        // Both passes use the same dialog; the first text would otherwise be drawn again and the
        // second pass would see four calls.
        dialog.RemoveAllTexts();
        auto* text = new Kite::UText;
        text->mText = "Hi";
        text->mX = 10;
        text->mY = 10;
        if (wrapped) {
            // A width and a height turn the text into a wrapped one; without them it is drawn as a
            // single line.
            text->mWidth = 80;
            text->mHeight = 40;
        }
        text->mFont = &mFont;
        text->mColor = Kite::Color(255, 255, 255);
        text->mShadow = true;
        text->mShadowColor = Kite::Color(0, 0, 255);
        dialog.AddText(text);
        // The font records each call made to it, so the list is emptied to hold just those of
        // DrawTexts.
        mFont.mCalls.clear();
        auto picture = TestSupport::MakeSolidImage(&mApp, 100, 60, kBackground);
        Kite::Graphics g(picture.get());
        dialog.DrawTexts(&g);
        ASSERT_EQ(mFont.mCalls.size(), 2u);
        // The shadow has to be drawn first, or it would cover the text.
        EXPECT_EQ(mFont.mCalls[0].mColor, Kite::Color(0, 0, 255));
        EXPECT_EQ(mFont.mCalls[1].mColor, Kite::Color(255, 255, 255));
        EXPECT_EQ(mFont.mCalls[0].mX, mFont.mCalls[1].mX + 1);
        EXPECT_EQ(mFont.mCalls[0].mY, mFont.mCalls[1].mY + 1);
        // The text's y is its top while the font draws from the baseline, so one line lands at 10
        // plus the font's height.
        if (!wrapped) {
            EXPECT_EQ(mFont.mCalls[1].mY, 10 + mFont.GetHeight()) << "the baseline";
        }
    }
}

TEST_F(DU3DialogDrawTest, ImagesDrawStretchedOrCentredOnTheirOwnSize)
{
    Kite::DU3Dialog dialog(1, nullptr, false);
    dialog.Resize(0, 0, 60, 60);
    // A height of 0 keeps the image's own, so it covers columns 5 to 24 and rows 5 to 14. The
    // checks take the last pixel inside and the first one outside.
    dialog.AddImage(Solid(10, 10, 0xFFFF0000u), 5, 5, 20, 0, false);
    // Centred, the position is the middle: 40 - 10 / 2 = 35 and 40 - 6 / 2 = 37, so it covers
    // columns 35 to 44 and rows 37 to 42.
    dialog.AddImage(Solid(10, 6, 0xFF00FF00u), 40, 40, 0, 0, true);
    auto picture = TestSupport::MakeSolidImage(&mApp, 60, 60, kBackground);
    Kite::Graphics g(picture.get());
    dialog.DrawImages(&g);
    const uint32_t* bits = picture->GetBits();
    EXPECT_TRUE(IsRed(bits[5 * 60 + 24])) << "stretched to its width";
    EXPECT_EQ(bits[5 * 60 + 25], kBackground);
    EXPECT_TRUE(IsRed(bits[14 * 60 + 5])) << "its own height";
    EXPECT_EQ(bits[15 * 60 + 5], kBackground);
    EXPECT_TRUE(IsGreen(bits[37 * 60 + 35])) << "centred on (40, 40)";
    EXPECT_EQ(bits[36 * 60 + 35], kBackground);
    EXPECT_TRUE(IsGreen(bits[42 * 60 + 44]));
    EXPECT_EQ(bits[43 * 60 + 44], kBackground);

    dialog.GetImage(0)->mVisible = false;
    // The dialog has images 0 and 1, so these three calls name none of them and must change
    // nothing.
    dialog.SetImage(5, nullptr);
    dialog.SetImagePosition(-1, 0, 0);
    dialog.RemoveImage(9);
    // A hidden image still counts and keeps its index.
    EXPECT_EQ(dialog.GetImageCount(), 2);
    EXPECT_EQ(dialog.GetButton(0), nullptr);
    EXPECT_EQ(dialog.GetSlider(-1), nullptr);
}

TEST_F(DU3DialogDrawTest, TheZoomSettingsRefuseValuesOutOfTheirRange)
{
    Kite::DU3Dialog dialog(1, nullptr, false);
    // A refused value leaves the setting as it was, here the defaults 0.3, 0.3 and 25, rather than
    // being moved to the nearest limit.
    dialog.SetZoomInTime(-1);
    dialog.SetZoomOutTime(-0.5f);
    dialog.SetStartScale(150);
    EXPECT_FLOAT_EQ(dialog.GetZoomInTime(), 0.3f);
    EXPECT_FLOAT_EQ(dialog.GetZoomOutTime(), 0.3f);
    EXPECT_FLOAT_EQ(dialog.GetStartScale(), 25.0f);
    // Zero is still in range for both settings, and as neither default is zero, reading it back
    // shows that it was taken.
    dialog.SetStartScale(0);
    dialog.SetZoomInTime(0);
    EXPECT_FLOAT_EQ(dialog.GetStartScale(), 0.0f);
    EXPECT_FLOAT_EQ(dialog.GetZoomInTime(), 0.0f);
}

} // namespace
