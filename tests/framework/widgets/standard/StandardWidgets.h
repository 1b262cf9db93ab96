#pragma once

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/ImageTestApplication.h"
#include "tests/support/TestFont.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace StandardWidgetTests {

using Log = std::vector<std::string>;

// A headless application with an 800 x 600 widget manager, a test font, and memory images to
// draw widgets into and to give them as state pictures.
class WidgetFixture
{
public:
    WidgetFixture()
    {
        mManager.SetMouseRects(Kite::Rect(0, 0, 800, 600), Kite::Rect(0, 0, 800, 600));
    }

    // A picture of one colour.
    Kite::MemoryImage* Solid(int width, int height, uint32_t argb)
    {
        mImages.push_back(std::make_unique<Kite::MemoryImage>(&mApp));
        Kite::MemoryImage* image = mImages.back().get();
        image->Create(width, height);
        uint32_t* bits = image->GetBits();
        for (int i = 0; i < width * height; ++i)
            bits[i] = argb;
        image->MarkBitsModified();
        image->RecomputeAlphaFlags();
        return image;
    }

    // Draws the widget into a fresh screen of its size filled with `background`.
    Kite::MemoryImage* Render(Kite::Widget& widget, uint32_t background = 0xFF00FF00)
    {
        mScreen = Solid(widget.mWidth, widget.mHeight, background);
        Kite::Graphics g(mScreen);
        widget.Draw(&g);
        return mScreen;
    }

    // After changing a picture's pixels by hand.
    static void Commit(Kite::MemoryImage* image)
    {
        image->MarkBitsModified();
        image->RecomputeAlphaFlags();
    }

    uint32_t Pixel(int x, int y) { return mScreen->GetBits()[y * mScreen->mWidth + x]; }

    TestSupport::ImageTestApplication mApp;
    Kite::WidgetManager mManager{&mApp};
    TestSupport::TestFont mFont;
    std::vector<std::unique_ptr<Kite::MemoryImage>> mImages;
    Kite::MemoryImage* mScreen = nullptr;
};

// One expected pixel of a drawing.
struct PixelCase
{
    int mX;
    int mY;
    uint32_t mArgb;
};

// Whether every channel of the two colours differs by at most `tolerance`.
inline bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int difference =
            static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (difference > tolerance || difference < -tolerance)
            return false;
    }
    return true;
}

} // namespace StandardWidgetTests
