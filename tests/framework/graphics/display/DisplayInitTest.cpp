/*
 * Checks the small pieces that the display's initialisation relies on, then one plain windowed
 * initialisation. The aspect ratio arithmetic and the two translations from codes to text are
 * tested directly through their functions. The last test starts the display on the default format
 * and reads back its fields together with the log lines that describe the sizes and ratios chosen.
 */
#include "framework/graphics/d3d/DirectXErrorString.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/DDInterface.h"
#include "framework/graphics/display/DisplayRatio.h"
#include "platform/display/Direct3DResults.h"
#include "platform/log/Log.h"
#include "tests/support/DisplayTestApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Kite;
using TestSupport::DisplayTestApplication;
using TestSupport::FakeSurfaceLayer;

// Set reduces by the greatest common divisor: 1680 x 1050 share 210, which gives 8:5. A zero
// height reduces to 1:0, and 0 x 0, where no divisor exists, becomes 1:1.
TEST(AspectRatio, ReducesAndCompares)
{
    struct Case
    {
        int mWidth, mHeight, mNumerator, mDenominator;
    };
    const Case cases[] = {
        {800, 600, 4, 3},    {1280, 800, 8, 5}, {1680, 1050, 8, 5},
        {1920, 1080, 16, 9}, {640, 0, 1, 0},    {0, 0, 1, 1}, // a desktop that reports nothing
    };
    for (const Case& c : cases) {
        AspectRatio ratio;
        ratio.Set(c.mWidth, c.mHeight);
        EXPECT_EQ(ratio.mNumerator, c.mNumerator) << c.mWidth << "x" << c.mHeight;
        EXPECT_EQ(ratio.mDenominator, c.mDenominator) << c.mWidth << "x" << c.mHeight;
    }
    AspectRatio wide;
    wide.Set(1280, 800);
    AspectRatio normal;
    normal.Set(800, 600);
    AspectRatio none;
    none.Set(640, 0);
    // Compared by cross products, 8 * 3 = 24 exceeds 4 * 5 = 20, so 8:5 is wider than 4:3. Equal
    // ratios are not wider than one another.
    EXPECT_TRUE(wide.IsWiderThan(normal));
    EXPECT_FALSE(normal.IsWiderThan(wide));
    EXPECT_FALSE(normal.IsWiderThan(normal));
    // A 1:0 ratio compares without dividing by zero.
    EXPECT_TRUE(none.IsWiderThan(normal));
    EXPECT_FALSE(normal.IsWiderThan(none));
}

// Several DirectX names share one numeric value, and a single name has to win for each; these
// lines fix which one. A code without a name comes back as lower-case hex with no prefix and no
// padding, so 255 gives "ff".
TEST(DirectXErrorString, NamesSharedCodesAndHex)
{
    EXPECT_EQ(GetDirectXErrorString(Platform::DDERR_SURFACELOST), "DDERR_SURFACELOST");
    EXPECT_EQ(GetDirectXErrorString(Platform::D3DERR_INVALID_DEVICE), "D3DERR_INVALID_DEVICE");
    EXPECT_EQ(GetDirectXErrorString(static_cast<int32_t>(0x80004001u)), "DDERR_UNSUPPORTED");
    EXPECT_EQ(GetDirectXErrorString(static_cast<int32_t>(0x80004002u)), "DSERR_NOINTERFACE");
    EXPECT_EQ(GetDirectXErrorString(static_cast<int32_t>(0x80004005u)), "DSERR_GENERIC");
    EXPECT_EQ(GetDirectXErrorString(static_cast<int32_t>(0x80040110u)), "DSERR_NOAGGREGATION");
    EXPECT_EQ(GetDirectXErrorString(static_cast<int32_t>(0x800401F0u)), "DDERR_NOTINITIALIZED");
    EXPECT_EQ(GetDirectXErrorString(static_cast<int32_t>(0x8007000Eu)), "E_OUTOFMEMORY");
    EXPECT_EQ(GetDirectXErrorString(static_cast<int32_t>(0x80070057u)), "DDERR_INVALIDPARAMS");
    EXPECT_EQ(GetDirectXErrorString(255), "ff");
    EXPECT_EQ(GetDirectXErrorString(0), "0");
    EXPECT_EQ(GetDirectXErrorString(static_cast<int32_t>(0x8123ABCDu)), "8123abcd");
}

TEST(DirectXErrorString, EveryNameHasItsOwnCode)
{
    // The 193 names: codes that map to a name, counted by name family.
    std::vector<std::string> names;
    // The three ranges are swept code by code. Codes without a name come back as hex digits, which
    // cannot contain "ERR_", so the filter drops them.
    for (uint32_t base : {0x88770100u, 0x88770400u, 0x88770700u}) {
        for (uint32_t i = 1; i < 0x100; ++i) {
            const std::string name = GetDirectXErrorString(static_cast<int32_t>(base + i));
            if (name.find("ERR_") != std::string::npos)
                names.push_back(name);
        }
    }
    // These twelve codes lie outside the swept ranges and are added unfiltered, because
    // E_OUTOFMEMORY does not contain "ERR_" either.
    for (uint32_t code :
         {0x80004001u, 0x80004002u, 0x80004005u, 0x80040110u, 0x800401F0u, 0x8007000Eu, 0x80070057u,
          0x8878000Au, 0x88780032u, 0x887800AAu, 0x88780078u, 0x88780064u})
        names.push_back(GetDirectXErrorString(static_cast<int32_t>(code)));
    // Sorting puts equal names side by side, which std::unique needs; it returns the end when
    // there is no duplicate.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
    EXPECT_EQ(names.size(), 193u);
    const auto count = [&](const std::string& prefix) {
        return std::count_if(names.begin(), names.end(),
                             [&](const std::string& n) { return n.rfind(prefix, 0) == 0; });
    };
    // 109 + 70 + 13 = 192, and E_OUTOFMEMORY, which has none of these prefixes, makes 193.
    EXPECT_EQ(count("DDERR_"), 109);
    EXPECT_EQ(count("D3DERR_"), 70);
    EXPECT_EQ(count("DSERR_"), 13);
}

TEST(DisplayResult, Names)
{
    EXPECT_EQ(DDInterface::ResultToString(0), "RESULT_OK");
    EXPECT_EQ(DDInterface::ResultToString(1), "RESULT_FAIL");
    EXPECT_EQ(DDInterface::ResultToString(3), "RESULT_SURFACE_FAIL");
    EXPECT_EQ(DDInterface::ResultToString(6), "RESULT_INVALID_COLORDEPTH");
    // Codes past the last named one and negative codes must give a text as well, not an access
    // outside a table.
    EXPECT_EQ(DDInterface::ResultToString(7), "RESULT_UNKNOWN");
    EXPECT_EQ(DDInterface::ResultToString(-1), "RESULT_UNKNOWN");
}

TEST(DisplayInit, WindowedOnTheDefaultFormat)
{
    std::vector<std::string> log;
    // The sink goes in before the application is constructed, so the log holds its lines from the
    // very start and the indices below count from there.
    Platform::SetLogSink([&](const std::string& line) { log.push_back(line); });
    DisplayTestApplication app;
    ASSERT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_OK);
    // The sink writes into the local vector by reference, so it is taken off before that vector
    // goes away.
    Platform::SetLogSink(nullptr);
    DDInterface& display = app.DD();
    EXPECT_EQ(display.mRGBBitCount, 32);
    EXPECT_EQ(display.mRedMask, 0xFF0000);
    EXPECT_TRUE(gStandardRGBOrder);
    EXPECT_EQ(display.GetPresentationRect(), Rect(0, 0, 800, 600));
    EXPECT_FALSE(display.mIsWidescreen);
    ASSERT_NE(display.GetScreenImage(), nullptr);
    EXPECT_EQ(display.GetScreenImage()->GetWidth(), 800);
    EXPECT_EQ(display.mInitCount, 1);
    // Stops the test before the indexing below if fewer lines were logged.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "Application requests  800 x  600 [ 4: 3]\n");
    EXPECT_EQ(log[1], "Hack aspect is                   [ 4: 3]\n");
    EXPECT_EQ(log[2], "Window is             800 x  600 [ 4: 3]\n");
    EXPECT_EQ(log[3], "Draw buffer is        800 x  600 [ 4: 3]\n");
}

} // namespace
