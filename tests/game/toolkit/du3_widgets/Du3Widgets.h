#pragma once

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/TestFont.h"
#include "tests/support/WidgetTestApplication.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Du3WidgetTests {

// A started headless application with a real widget manager, the fixed-metric test font and
// memory images to draw the skinned widgets into or to give them as pictures.
class Du3WidgetFixture : public testing::Test
{
protected:
    Du3WidgetFixture() { mApp.Init(); }

    Kite::WidgetManager& Manager() { return *mApp.GetWidgetManager(); }

    // A picture of one colour.
    Kite::MemoryImage* Solid(int width, int height, uint32_t argb)
    {
        mImages.push_back(std::make_unique<Kite::MemoryImage>(&mApp));
        Kite::MemoryImage* image = mImages.back().get();
        image->Create(width, height);
        std::fill(image->GetBits(), image->GetBits() + width * height, argb);
        image->MarkBitsModified();
        image->RecomputeAlphaFlags();
        return image;
    }

    // Draws the widget into a fresh picture of its size filled with `background`.
    Kite::MemoryImage* Render(Kite::Widget& widget, uint32_t background)
    {
        Kite::MemoryImage* screen = Solid(widget.mWidth, widget.mHeight, background);
        Kite::Graphics g(screen);
        widget.Draw(&g);
        return screen;
    }

    static uint32_t Pixel(Kite::MemoryImage* image, int x, int y)
    {
        return image->GetBits()[y * image->mWidth + x];
    }

    TestSupport::WidgetTestApplication mApp;
    TestSupport::TestFont mFont;
    std::vector<std::unique_ptr<Kite::MemoryImage>> mImages;
};

} // namespace Du3WidgetTests
