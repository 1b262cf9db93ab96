#pragma once

#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/DDInterface.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/toolkit/ImageObject.h"
#include "tests/support/DisplayTestApplication.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ImageObjectTest {

constexpr Kite::Rect kDesign(0, 0, 800, 600);
constexpr uint32_t kClear = 0x00000000;

// The game's objects make their canvases and copies on the application's display: here the
// real display over a scripted surface layer. Pictures made by a test live as long as it.
class ToolkitFixture : public ::testing::Test
{
protected:
    ToolkitFixture() { EXPECT_EQ(mApp.InitDisplay(true), Kite::DisplayInterface::RESULT_OK); }

    // A picture whose pixel (x, y) is pixel(x, y).
    Kite::MemoryImage* Picture(int width, int height,
                               const std::function<uint32_t(int, int)>& pixel)
    {
        std::vector<uint32_t> bits(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bits[static_cast<size_t>(y) * width + x] = pixel(x, y);
        auto image = std::make_unique<Kite::MemoryImage>();
        image->SetBits(bits.data(), width, height, true);
        mPictures.push_back(std::move(image));
        return mPictures.back().get();
    }
    Kite::MemoryImage* Solid(int width, int height, uint32_t argb)
    {
        return Picture(width, height, [argb](int, int) { return argb; });
    }
    // A disc of the given diameter filling its square picture.
    Kite::MemoryImage* Disc(int size, uint32_t argb)
    {
        return Picture(size, size, [size, argb](int x, int y) {
            const double r = size / 2.0;
            const double dx = x + 0.5 - r;
            const double dy = y + 0.5 - r;
            return dx * dx + dy * dy <= r * r ? argb : kClear;
        });
    }

    TestSupport::DisplayTestApplication mApp;
    std::vector<std::unique_ptr<Kite::MemoryImage>> mPictures;
};

// A picture to draw objects into, filled with one colour.
inline std::unique_ptr<Kite::MemoryImage> Target(int width, int height, uint32_t fill)
{
    auto target = std::make_unique<Kite::MemoryImage>();
    std::vector<uint32_t> bits(static_cast<size_t>(width) * height, fill);
    target->SetBits(bits.data(), width, height, true);
    return target;
}

// A picture on the display to draw objects into, as the screen is, filled with an opaque colour.
inline std::unique_ptr<Kite::DDImage> ScreenTarget(int width, int height, uint32_t fill)
{
    auto target = std::make_unique<Kite::DDImage>();
    std::vector<uint32_t> bits(static_cast<size_t>(width) * height, fill);
    target->SetBits(bits.data(), width, height, true);
    return target;
}

inline uint32_t PixelAt(Kite::MemoryImage& image, int x, int y)
{
    return image.GetBits()[static_cast<size_t>(y) * image.mWidth + x];
}

// `count` updates of the object in the design space.
inline void Tick(Dulcetta3HelperLib::ImageObject& object, int count = 1,
                 const Kite::Rect& viewport = kDesign)
{
    for (int i = 0; i < count; ++i)
        object.Update(viewport);
}

} // namespace ImageObjectTest
