/*
 * Compares highlighted objects with stored golden pictures and with single pixels: the grey copy,
 * the outline rings, and the three states of a button given only its normal picture. The look is
 * chosen by setting mHighlightMode, mOutlineAlways or the button's mState before drawing. The grey
 * copy and the rings need CreateGrayImage and CreateOutlineImage to be called beforehand.
 */
#include "framework/graphics/display/DDImage.h"
#include "game/toolkit/ImageObjectButton.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "tests/game/toolkit/image_object_kinds/KindsTestSupport.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

namespace {

using namespace Dulcetta3HelperLib;
using namespace ImageObjectTest;

constexpr uint32_t kBackground = 0xFF283040;

class HighlightLooks : public ToolkitFixture
{
protected:
    // A 32 x 32 shape: an orange disc with a dark blue square in its upper left quarter and a
    // notch cut into its right side.
    Kite::MemoryImage* Shape()
    {
        return Picture(32, 32, [](int x, int y) {
            // Distances run from pixel centres to the middle (16, 16): pixel (2, 16) is 13.5 away
            // across and inside the radius of 14, pixel (1, 16) is 14.5 away and clear.
            const double dx = x + 0.5 - 16.0;
            const double dy = y + 0.5 - 16.0;
            if (dx * dx + dy * dy > 14.0 * 14.0 || (x >= 24 && y >= 14 && y < 18))
                return kClear;
            if (x >= 8 && x < 14 && y >= 8 && y < 14)
                return 0xFF203080u;
            return 0xFFF09020u;
        });
    }
};

TEST_F(HighlightLooks, GreyCopyAndOutlineRingsOfAShape)
{
    ImageObjectSingle object;
    object.AddImage(Shape());
    object.SetPosition(16, 16, false);
    object.CreateGrayImage(0, 0, 0, 255, 0, 0);
    object.CreateOutlineImage(255, 255, 255, 200, 4);
    // Stops the test here, since the next line dereferences the pointer.
    ASSERT_NE(object.mGrayImage, nullptr);
    TestSupport::ExpectMatchesGolden(*object.mGrayImage, "toolkit/gray_copy.png");

    // Drawn onto a picture on the display, as onto the screen, where the stretched rings take
    // their tint. Left: the rings alone (highlight mode 1); right: the rings around the picture.
    auto target = ScreenTarget(128, 64, kBackground);
    Kite::Graphics graphics(target.get());
    object.mHighlightMode = ImageObject::HIGHLIGHT_OUTLINE;
    Tick(object);
    object.Draw(&graphics);
    object.mHighlightMode = ImageObject::HIGHLIGHT_NONE;
    object.mOutlineAlways = true;
    // The second drawing starts at x = 80, the first at 16, so each 32 pixel picture keeps 16
    // pixels free on both sides for its rings.
    object.SetPosition(80, 16, false);
    Tick(object);
    object.Draw(&graphics);
    TestSupport::ExpectMatchesGolden(*target, "toolkit/outline_rings.png");
}

TEST_F(HighlightLooks, GreyLayerReplacesThePicture)
{
    ImageObjectSingle object;
    object.AddImage(Shape());
    object.CreateGrayImage(0, 0, 0, 255, 0, 0);
    object.mHighlightMode = ImageObject::HIGHLIGHT_GRAY;
    // A pixel that is grey already is left unchanged by GrayPixel, so equality shows that the grey
    // layer was drawn. The orange of the plain picture fails the same comparison below, which
    // proves that it can tell the two apart.
    EXPECT_EQ(DrawnAt(object, 16, 16), ImageObject::GrayPixel(DrawnAt(object, 16, 16)));
    object.mHighlightMode = ImageObject::HIGHLIGHT_NONE;
    const uint32_t normal = DrawnAt(object, 16, 16);
    EXPECT_NE(normal, ImageObject::GrayPixel(normal));
}

TEST_F(HighlightLooks, ThreeLooksOfAButtonMadeWithoutOverAndPressedImages)
{
    ImageObjectButton button;
    button.SetImages(Shape(), nullptr, nullptr, 255, 230, 60, 255);
    auto target = ScreenTarget(192, 64, kBackground);
    Kite::Graphics graphics(target.get());
    const int16_t states[] = {ImageObjectButton::STATE_NORMAL, ImageObjectButton::STATE_OVER,
                              ImageObjectButton::STATE_PRESSED};
    for (int i = 0; i < 3; ++i) {
        button.mState = states[i];
        button.SetPosition(64 * i, 0, false);
        Tick(button);
        button.Draw(&graphics);
    }
    TestSupport::ExpectMatchesGolden(*target, "toolkit/button_looks.png");
}

// The rings divide by the drawn size: a picture drawn 0 wide or high gets none.
TEST_F(HighlightLooks, NoRingsForAnEmptyDrawnRectangle)
{
    ImageObjectSingle object;
    object.AddImage(Shape());
    object.CreateOutlineImage(255, 255, 255, 255, 4);
    object.mHighlightMode = ImageObject::HIGHLIGHT_OUTLINE;
    for (const Kite::FloatRect& rect : {Kite::FloatRect(4, 4, 0, 32), Kite::FloatRect(4, 4, 32, 0),
                                        Kite::FloatRect(4, 4, -3, 32)}) {
        auto target = Target(48, 48, kClear);
        Kite::Graphics graphics(target.get());
        object.SetRect(rect);
        object.Draw(&graphics);
        // ASSERT ends the test at the first wrong pixel instead of reporting up to 2304 of them.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                ASSERT_EQ(PixelAt(*target, x, y), kClear) << x << "," << y;
    }
    // The same object with a full rectangle does draw, so the clear targets above come from the
    // empty sizes alone.
    object.SetRect(Kite::FloatRect(4, 4, 32, 32));
    auto target = Target(48, 48, kClear);
    Kite::Graphics graphics(target.get());
    object.Draw(&graphics);
    EXPECT_NE(PixelAt(*target, 20, 20), kClear);
}

} // namespace
