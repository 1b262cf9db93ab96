/*
 * Checks a button that shows a different look for its normal, over and pressed states. SetImages
 * builds the looks on a common canvas and, where the over and pressed looks are absent, adds
 * padding and makes grey and outline copies of the normal look. Mouse calls then move the button
 * between states, and drawing picks the look from the current state. Hits depend on the opaque
 * pixels and on the alpha, so the clear border of the canvas does not count as the button.
 */
#include "framework/graphics/display/DDImage.h"
#include "game/toolkit/ImageObjectButton.h"
#include "tests/game/toolkit/image_object_kinds/KindsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Dulcetta3HelperLib;
using namespace ImageObjectTest;
using State = ImageObjectButton::State;

class Button : public ToolkitFixture
{
protected:
    // A button of a 32 x 32 opaque square without over and pressed looks, laid out at
    // (100, 100): its canvases are 64 x 64 with the square at (16, 16).
    void Made(ImageObjectButton& button)
    {
        // Without the two looks the canvas gets 16 pixels of padding on each side: 16 + 32 + 16 =
        // 64. The last four numbers are the outline colour.
        button.SetImages(Solid(32, 32, 0xFF3070C0), nullptr, nullptr, 255, 255, 0, 255);
        button.SetPosition(100, 100, false);
        Tick(button);
    }
};

// Screen coordinates. With the canvas at 100 the square covers 116 to 147 on both axes.
constexpr int kOnX = 120, kOnY = 120;   // on the square
// Inside the canvas, which covers 100 to 163, but outside the square.
constexpr int kOffX = 101, kOffY = 101; // on the clear border

TEST_F(Button, MissingLooksAreMadeOfTheNormalLookOnAPaddedCanvas)
{
    ImageObjectButton button;
    EXPECT_EQ(button.mState, ImageObjectButton::STATE_NONE);
    // Without a normal look the call leaves the button unset, even though an over look is given.
    button.SetImages(nullptr, Solid(4, 4, 0xFFFFFFFF), nullptr, 0, 0, 0, 255);
    EXPECT_EQ(button.mState, ImageObjectButton::STATE_NONE);
    EXPECT_EQ(button.mNormalImage, nullptr);

    Made(button);
    EXPECT_EQ(button.mState, ImageObjectButton::STATE_NORMAL);
    // The shown state still reads none after the layout; in the mouse test below it follows once
    // the state first changes.
    EXPECT_EQ(button.mShownState, ImageObjectButton::STATE_NONE);
    ASSERT_NE(button.mNormalImage, nullptr);
    EXPECT_EQ(button.GetWidth(), 64);
    EXPECT_EQ(button.GetHeight(), 64);
    EXPECT_EQ(button.mOverImage, nullptr);
    EXPECT_EQ(button.mPressedImage, nullptr);
    EXPECT_EQ(PixelAt(*button.mNormalImage, 15, 15), kClear);
    EXPECT_TRUE(Near(PixelAt(*button.mNormalImage, 16, 16), 0xFF3070C0u));
    // The copies show the normal look, drawn as in the normal state.
    ASSERT_NE(button.mGrayImage, nullptr);
    ASSERT_NE(button.mOutlineImage, nullptr);
    EXPECT_NE(PixelAt(*button.mGrayImage, 30, 30) >> 24, 0u);
    EXPECT_EQ(PixelAt(*button.mOutlineImage, 30, 30), 0xFFFFFFFFu);
    // This colour and the thickness of 6 are set by the button itself, while the outline colour
    // comes from the SetImages call.
    EXPECT_EQ(button.mGrayColor, Kite::Color(200, 200, 200, 200));
    EXPECT_EQ(button.mOutlineColor, Kite::Color(255, 255, 0, 255));
    EXPECT_EQ(button.mOutlineThickness, 6);
    // The square starts after the 16 pixels of padding and ends at 16 + 32 - 1 = 47, inclusive.
    EXPECT_EQ(button.mOpaqueBounds.mLeft, 16);
    EXPECT_EQ(button.mOpaqueBounds.mRight, 47);
    EXPECT_EQ(button.mX, 100.0f);
    EXPECT_EQ(button.GetFrameCount(), 0);
    EXPECT_EQ(button.GetAnimationCount(), 1);
}

TEST_F(Button, GivenLooksNeedNoPaddingAndNoCopies)
{
    ImageObjectButton button;
    button.SetImages(Solid(20, 10, 0xFF0000FF), Solid(20, 10, 0xFF00FF00), Solid(8, 8, 0xFFFF0000),
                     0, 0, 0, 255);
    EXPECT_EQ(button.GetWidth(), 20);
    ASSERT_NE(button.mOverImage, nullptr);
    ASSERT_NE(button.mPressedImage, nullptr);
    // The 8 x 8 look is put on a canvas as wide as the normal look, so that changing state does
    // not change the button's size. Pixel (9, 9) lies outside the small square.
    EXPECT_EQ(button.mPressedImage->mWidth, 20);
    EXPECT_EQ(PixelAt(*button.mPressedImage, 9, 9), kClear);
    EXPECT_EQ(button.mGrayImage, nullptr);
    EXPECT_EQ(button.mOutlineImage, nullptr);
}

TEST_F(Button, EachStateShowsItsLook)
{
    ImageObjectButton button;
    button.SetImages(Solid(20, 10, 0xFF0000FF), Solid(20, 10, 0xFF00FF00),
                     Solid(20, 10, 0xFFFF0000), 0, 0, 0, 255);
    const std::pair<int16_t, uint32_t> looks[] = {{ImageObjectButton::STATE_NORMAL, 0xFF0000FF},
                                                  {ImageObjectButton::STATE_OVER, 0xFF00FF00},
                                                  {ImageObjectButton::STATE_PRESSED, 0xFFFF0000},
                                                  {ImageObjectButton::STATE_NONE, kClear}};
    for (const auto& [state, look] : looks) {
        // The state is written directly, without mouse calls, so the look must follow from this
        // field alone. The none state draws nothing.
        button.mState = state;
        const uint32_t drawn = DrawnAt(button, 10, 5);
        EXPECT_TRUE(Near(drawn, look)) << state << std::hex << " " << drawn;
    }
}

TEST_F(Button, StatesFollowTheMouse)
{
    ImageObjectButton button;
    Made(button);
    struct Step
    {
        const char* mName;
        std::function<bool(ImageObjectButton&)> mAction;
        bool mAnswer;
        int16_t mState;
        int16_t mShown;
    };
    // The coordinates are captured by value because the returned function sits in the table and
    // runs after this call has ended.
    const auto move = [](int x, int y) {
        return [x, y](ImageObjectButton& b) { return b.OnMouseMove(x, y); };
    };
    const auto down = [](int x, int y, int code) {
        return [x, y, code](ImageObjectButton& b) { return b.OnMouseDown(x, y, code); };
    };
    const auto up = [](int x, int y) {
        return [x, y](ImageObjectButton& b) {
            // The result of the release is not checked. The fixed true only lets it share the
            // table's signature.
            b.OnMouseUp(x, y);
            return true;
        };
    };
    // The rows run on one button, so their order matters: each starts in the state the previous
    // one left. Moving off the square ends the over state, but a pressed button stays pressed
    // until the release, and the release point then decides between over and normal. Click codes 2
    // and -1 press the button too, unlike a plain image object, which accepts only 1. The shown
    // state remains none through the first two moves because the state does not change.
    const Step steps[] = {
        {"move off", move(kOffX, kOffY), true, State::STATE_NORMAL, State::STATE_NONE},
        {"move far away", move(5, 5), true, State::STATE_NORMAL, State::STATE_NONE},
        {"move on", move(kOnX, kOnY), true, State::STATE_OVER, State::STATE_OVER},
        {"move on again", move(kOnX + 1, kOnY), true, State::STATE_OVER, State::STATE_OVER},
        {"move off over", move(kOffX, kOffY), true, State::STATE_NORMAL, State::STATE_NORMAL},
        {"down off", down(kOffX, kOffY, 1), false, State::STATE_NORMAL, State::STATE_NORMAL},
        {"down on, any click", down(kOnX, kOnY, 2), true, State::STATE_PRESSED,
         State::STATE_PRESSED},
        {"move off pressed", move(kOffX, kOffY), true, State::STATE_PRESSED, State::STATE_PRESSED},
        {"up on", up(kOnX, kOnY), true, State::STATE_OVER, State::STATE_OVER},
        {"down on", down(kOnX, kOnY, -1), true, State::STATE_PRESSED, State::STATE_PRESSED},
        {"up off", up(kOffX, kOffY), true, State::STATE_NORMAL, State::STATE_NORMAL},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.mAction(button), step.mAnswer) << step.mName;
        EXPECT_EQ(button.mState, step.mState) << step.mName;
        EXPECT_EQ(button.mShownState, step.mShown) << step.mName;
    }
}

TEST_F(Button, ATransparentButtonNeitherDrawsNorHits)
{
    ImageObjectButton button;
    Made(button);
    EXPECT_TRUE(button.HitTest(kOnX, kOnY));
    // 256 is 0x100, whose low byte is 0, so the button counts as fully transparent.
    button.mAlpha = 256; // the low byte counts
    EXPECT_FALSE(button.HitTest(kOnX, kOnY));
    // The point is counted within the canvas here, unlike the screen point given to HitTest: 30
    // lies on the square, which covers 16 to 47, and 5 lies in the border.
    EXPECT_EQ(DrawnAt(button, 30, 30), kClear);
    button.mAlpha = 255;
    EXPECT_NE(DrawnAt(button, 30, 30) >> 24, 0u);
    EXPECT_EQ(DrawnAt(button, 5, 5), kClear);
}

} // namespace
