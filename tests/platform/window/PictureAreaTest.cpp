#include "platform/window/PictureArea.h"

#include <gtest/gtest.h>

namespace {

using Platform::PictureArea;

// An 800 x 600 picture letterboxed on a 1280 x 1024 screen: 1280 x 960 from row 32.
constexpr PictureArea kLetterboxed{0, 32, 1280, 960, 800, 600};

TEST(PictureArea, PositionsOverAScaledPictureAreThePicturesOwn)
{
    constexpr uint32_t kWindow = 9001;
    Platform::SetPictureArea(kWindow, kLetterboxed);
    const struct
    {
        int mX, mY, mPictureX, mPictureY;
    } cases[] = {
        {0, 32, 0, 0},         // the picture's corner
        {784, 595, 490, 351},  // inside
        {1279, 991, 799, 599}, // the last pixel
        {640, 0, 400, -20},    // in the bar above: outside the picture
        {640, 1023, 400, 619}, // in the bar below
    };
    for (const auto& c : cases) {
        int x = c.mX;
        int y = c.mY;
        Platform::WindowToPicture(kWindow, x, y);
        EXPECT_EQ(x, c.mPictureX) << c.mX << "," << c.mY;
        EXPECT_EQ(y, c.mPictureY) << c.mX << "," << c.mY;
    }

    // Another window, and this one once its picture is shown unscaled again, keep positions.
    int x = 784;
    int y = 595;
    Platform::WindowToPicture(kWindow + 1, x, y);
    EXPECT_EQ(x, 784);
    Platform::SetPictureArea(kWindow, PictureArea{});
    Platform::WindowToPicture(kWindow, x, y);
    EXPECT_EQ(x, 784);
    EXPECT_EQ(y, 595);
}

} // namespace
