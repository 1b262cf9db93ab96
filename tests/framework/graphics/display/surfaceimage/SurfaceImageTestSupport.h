#pragma once

#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/DDInterface.h"
#include "tests/support/DisplayTestApplication.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace SurfaceImageTest {

// A display initialised windowed on the given format, for images made on it.
class SurfaceImageFixture
{
public:
    explicit SurfaceImageFixture(const Platform::DisplayFormat& format) : mApp(format)
    {
        EXPECT_EQ(mApp.InitDisplay(true), Kite::DisplayInterface::RESULT_OK);
    }

    Kite::DDInterface& Display() { return mApp.DD(); }

    // An image of the given pixels on the display.
    std::unique_ptr<Kite::DDImage> Image(const std::vector<uint32_t>& pixels, int width, int height)
    {
        auto image = std::make_unique<Kite::DDImage>(&Display());
        image->SetBits(pixels.data(), width, height, true);
        return image;
    }

    TestSupport::DisplayTestApplication mApp;
};

// The raw surface value of pixel (x, y) of a locked image.
inline uint32_t SurfacePixel(Kite::DDImage& image, int x, int y)
{
    EXPECT_TRUE(image.LockSurface());
    const auto& desc = image.mSurfaceDesc;
    const uint8_t* row =
        static_cast<const uint8_t*>(desc.mPixels) + static_cast<size_t>(y) * desc.mPitch;
    uint32_t value = 0;
    if (desc.mBitsPerPixel == 16) {
        uint16_t narrow = 0;
        std::memcpy(&narrow, row + x * 2, 2);
        value = narrow;
    } else {
        std::memcpy(&value, row + x * 4, 4);
    }
    image.UnlockSurface();
    return value;
}

} // namespace SurfaceImageTest
