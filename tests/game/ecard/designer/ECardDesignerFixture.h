#pragma once

// The card designer on the game's test application: the image manager answers flat-coloured
// pictures by path through the counting loader, FONT_DEFAULT is a recording test font, and
// layouts are fixture files or written to a temporary folder.
#include "tests/support/CapturedLog.h"
#include "tests/support/CountingImageLoader.h"
#include "tests/support/GameTestApplication.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFont.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/GameResources.h"
#include "game/ecard/ECardDesigner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace ECardTests {

inline std::string Fixture(const std::string& name)
{
    return std::string(DULCETTA3_TEST_FIXTURES) + "/ecard/" + name;
}

// A picture whose every pixel tells where it lies: green is x, blue is y (both below 256).
inline std::unique_ptr<Kite::MemoryImage> MakeCoordinateImage(Kite::KiteAppBase* app, int width,
                                                              int height)
{
    auto image = std::make_unique<Kite::MemoryImage>(app);
    image->Create(width, height);
    uint32_t* bits = image->GetBits();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bits[y * width + x] =
                0xFF000000u | (static_cast<uint32_t>(x) << 8) | static_cast<uint32_t>(y);
    image->MarkBitsModified();
    image->RecomputeAlphaFlags();
    return image;
}

inline uint32_t PixelAt(Kite::Image* image, int x, int y)
{
    auto* memory = static_cast<Kite::MemoryImage*>(image);
    return memory->GetBits()[y * memory->mWidth + x];
}

// The first picture drawn on a card is composited onto transparent black, which may leave a
// channel one below the picture's own: flat colours are compared within that.
inline bool NearlyEqual(uint32_t actual, uint32_t expected)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (a < e - 1 || a > e + 1)
            return false;
    }
    return true;
}

class ECardDesignerTest : public ::testing::Test
{
protected:
    struct Picture
    {
        const char* path; // the image cache's form: lower case
        int width;
        int height;
        uint32_t argb;
    };

    void SetUp() override
    {
        mApp.Init();
        ASSERT_FALSE(mApp.mResourceError);
        mLoader.emplace();
        mSavedFont = Kite::FONT_DEFAULT;
        Kite::FONT_DEFAULT = &mFont;
    }

    void TearDown() override
    {
        Kite::FONT_DEFAULT = mSavedFont;
        mLoader.reset();
    }

    void Pictures(std::initializer_list<Picture> pictures)
    {
        for (const Picture& p : pictures)
            mLoader->SetPicture(p.path, p.width, p.height, p.argb);
    }

    // A layout of the given size holding `body`, written to the temporary folder.
    std::string Layout(const std::string& body, int width = 200, int height = 100)
    {
        const std::string path = mFolder.File("layout" + std::to_string(mLayouts++) + ".xml");
        std::ofstream(path) << "<Card width=\"" << width << "\" height=\"" << height << "\">"
                            << body << "</Card>";
        return path;
    }

    // Loads the layout and renders it with the cake picture.
    Kite::Image* LoadAndRender(const std::string& path)
    {
        EXPECT_TRUE(mDesigner.Load(path)) << path;
        mDesigner.SetZozuImage(mCake.get());
        return mDesigner.Render();
    }

    TestSupport::GameTestApplication mApp{DULCETTA3_BUILT_DATA_ROOT};
    // Every other path loads as a blank picture.
    std::optional<TestSupport::CountingImageLoader> mLoader;
    TestSupport::TestFont mFont;
    Kite::Font* mSavedFont = nullptr;
    TestSupport::TempFolder mFolder;
    int mLayouts = 0;
    std::unique_ptr<Kite::MemoryImage> mCake = MakeCoordinateImage(&mApp, 250, 250);
    Kite::ECardDesigner mDesigner;
};

} // namespace ECardTests
