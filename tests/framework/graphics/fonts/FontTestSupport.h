#pragma once

#include "framework/formats/ImageLib.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "tests/support/ImageTestApplication.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace FontTest {

// The index of a character's entry in the per-character tables.
constexpr size_t Code(char c)
{
    return static_cast<unsigned char>(c);
}

// A headless application that keeps the popups it is asked to show.
class PopupApplication : public TestSupport::ImageTestApplication
{
public:
    void Popup(const std::string& text) override
    {
        std::lock_guard<std::mutex> lock(mPopupLock);
        mPopups.push_back(text);
    }
    std::vector<std::string> Popups()
    {
        std::lock_guard<std::mutex> lock(mPopupLock);
        return mPopups;
    }

private:
    std::mutex mPopupLock;
    std::vector<std::string> mPopups;
};

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A strip of width x height pixels, each given by `pixel(x, y)`.
inline void WriteStrip(const std::string& path, int width, int height,
                       const std::function<uint32_t(int, int)>& pixel)
{
    auto bits = std::make_unique<uint32_t[]>(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bits[static_cast<size_t>(y) * width + x] = pixel(x, y);
    ASSERT_TRUE(ImageLib::WritePNGImage(path, ImageLib::Image(width, height, std::move(bits))));
}

// The test strip of the small descriptors: 40 x 10 opaque white pixels.
inline void WriteWhiteStrip(const std::string& path)
{
    WriteStrip(path, 40, 10, [](int, int) { return 0xFFFFFFFFu; });
}

// A one-layer descriptor over "strip.png": A, V and B at widths 5, 5 and 7, ascent 8,
// height 10, default point size 10, followed by `extra`.
inline std::string SmallDescriptor(const std::string& extra)
{
    return "SetDefaultPointSize 10;\n"
           "CreateLayer Main;\n"
           "LayerSetPointSize Main 10;\n"
           "LayerSetImage Main 'strip.png';\n"
           "LayerSetAscent Main 8;\n"
           "LayerSetHeight Main 10;\n"
           "LayerSetImageMap Main ('A', 'V', 'B') ((0, 0, 4, 10), (4, 0, 4, 10), (8, 0, 6, 10));\n"
           "LayerSetCharWidths Main ('A', 'V', 'B') (5, 5, 7);\n" +
           extra;
}

// Writes the white test strip and a descriptor into `folder`; returns the descriptor's path.
inline std::string WriteSmallFont(const TestSupport::TempFolder& folder, const std::string& text)
{
    WriteWhiteStrip(folder.File("strip.png"));
    WriteText(folder.File("font.txt"), text);
    return folder.File("font.txt");
}

// A destination that records the blits the drawing context hands it.
class BlitLog : public Kite::Image
{
public:
    struct Blit
    {
        Kite::Image* mSource;
        int mX;
        int mY;
        Kite::Rect mSourceRect;
        Kite::Color mTint;
        int mDrawMode;
    };

    BlitLog()
    {
        mWidth = 4000;
        mHeight = 400;
    }
    void Blt(Kite::Image* source, int x, int y, const Kite::Rect& sourceRect,
             const Kite::Color& tint, int drawMode) override
    {
        mBlits.push_back({source, x, y, sourceRect, tint, drawMode});
    }

    std::vector<Blit> mBlits;
};

} // namespace FontTest
