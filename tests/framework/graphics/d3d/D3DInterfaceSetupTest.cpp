/*
 * Exercises the set-up of a D3DInterface on a fake device that supplies the caps, pixel formats
 * and failures and records the calls made to it. Set-up turns the caps into gTextureLimits and the
 * enumerated formats into gTextureFormats, then sets the viewport and clears the target. Because
 * those results are globals, the fixture puts them into a known state before each test, and each
 * test makes its own D3DInterface.
 */
#include "framework/graphics/d3d/D3DInterface.h"
#include "framework/graphics/d3d/D3DTextureFormat.h"
#include "framework/graphics/d3d/DirectXErrorString.h"
#include "tests/support/FakeDirect3DDevice.h"

#include <gtest/gtest.h>

namespace {

using namespace Kite;
using TestSupport::FakeDirect3DDevice;

class D3DInterfaceSetup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts as a non-empty text so that a successful set-up can be seen to clear it.
        gLast3DError = "stale";
        gTextureFormats = 0;
        gTextureLimits = TextureLimits{};
        mDevice.mCaps.mMinTextureWidth = 1;
        mDevice.mCaps.mMinTextureHeight = 1;
        mDevice.mCaps.mMaxTextureWidth = 1024;
        mDevice.mCaps.mMaxTextureHeight = 1024;
        mDevice.mFormats = {TextureFormatPixelFormat(kTextureFormatA8R8G8B8),
                            TextureFormatPixelFormat(kTextureFormatA4R4G4B4)};
    }
    void TearDown() override { gLast3DError.clear(); }

    // Lives in the fixture, so it outlives the D3DInterface objects local to the tests, which give
    // their reference back when destroyed.
    FakeDirect3DDevice mDevice;
};

TEST_F(D3DInterfaceSetup, TakesLimitsFromTheCaps)
{
    // A minimum of 0 becomes 1, a maximum of 4096 is cut to 1024 and a ratio of 0 becomes 65536.
    // Width and height get the same caps, so one row checks both.
    const struct
    {
        uint32_t minimum, maximum, ratio;
        int expectedMinimum, expectedMaximum, expectedRatio;
    } cases[] = {
        {1, 1024, 0, 1, 1024, 65536},
        {0, 4096, 8, 1, 1024, 8},
        {4, 256, 1, 4, 256, 1},
        {8, 0, 4, 64, 64, 1}, // no maximum stated: 64 x 64 pieces
    };
    for (const auto& c : cases) {
        mDevice.mCaps.mMinTextureWidth = mDevice.mCaps.mMinTextureHeight = c.minimum;
        mDevice.mCaps.mMaxTextureWidth = mDevice.mCaps.mMaxTextureHeight = c.maximum;
        mDevice.mCaps.mMaxTextureAspectRatio = c.ratio;
        D3DInterface d3d;
        ASSERT_TRUE(d3d.InitWithDevice(&mDevice, 800, 600)) << c.maximum;
        EXPECT_EQ(gTextureLimits.mMinWidth, c.expectedMinimum) << c.maximum;
        EXPECT_EQ(gTextureLimits.mMinHeight, c.expectedMinimum) << c.maximum;
        EXPECT_EQ(gTextureLimits.mMaxWidth, c.expectedMaximum) << c.maximum;
        EXPECT_EQ(gTextureLimits.mMaxHeight, c.expectedMaximum) << c.maximum;
        EXPECT_EQ(gTextureLimits.mMaxAspectRatio, c.expectedRatio) << c.maximum;
    }
}

TEST_F(D3DInterfaceSetup, TakesFormatsFromTheEnumeration)
{
    // Matches none of the known formats, so it must add no bit: next to format 4 the set is 4
    // alone.
    Platform::DDPixelFormat unknown;
    unknown.mFlags = Platform::DDPF_RGB;
    unknown.mRGBBitCount = 24;
    const struct
    {
        std::vector<Platform::DDPixelFormat> formats;
        uint32_t textureCaps;
        // The bits of the usable formats joined together. Format 8 counts only with the alpha
        // palette cap: 1 and 8 give 1 without it and 9 with it.
        int expected;
    } cases[] = {
        {{TextureFormatPixelFormat(1), TextureFormatPixelFormat(2)}, 0, 3},
        {{unknown, TextureFormatPixelFormat(4)}, 0, 4},
        {{TextureFormatPixelFormat(1), TextureFormatPixelFormat(8)}, 0, 1},
        {{TextureFormatPixelFormat(1), TextureFormatPixelFormat(8)},
         Platform::D3DPTEXTURECAPS_ALPHAPALETTE,
         9},
        {{}, 0, 0},
    };
    for (const auto& c : cases) {
        mDevice.mFormats = c.formats;
        mDevice.mCaps.mTriangleTextureCaps = c.textureCaps;
        // Begins with every bit set, so a set-up that only added bits, or skipped an empty list,
        // would fail.
        gTextureFormats = 15;
        D3DInterface d3d;
        ASSERT_TRUE(d3d.InitWithDevice(&mDevice, 640, 480));
        EXPECT_EQ(gTextureFormats, c.expected);
    }
}

TEST_F(D3DInterfaceSetup, SetsTheViewportAndClearsToBlack)
{
    // Set beforehand so that the reset done by the set-up is visible.
    gLinearFilterSet = true;
    D3DInterface d3d;
    ASSERT_TRUE(d3d.InitWithDevice(&mDevice, 800, 600));
    EXPECT_TRUE(gLast3DError.empty());
    EXPECT_FALSE(gLinearFilterSet);
    EXPECT_EQ(d3d.mWidth, 800);
    EXPECT_EQ(d3d.mHeight, 600);
    EXPECT_EQ(mDevice.mViewport.mX, 0u);
    EXPECT_EQ(mDevice.mViewport.mY, 0u);
    EXPECT_EQ(mDevice.mViewport.mWidth, 800u);
    EXPECT_EQ(mDevice.mViewport.mHeight, 600u);
    EXPECT_FLOAT_EQ(mDevice.mViewport.mMinZ, 0.0f);
    EXPECT_FLOAT_EQ(mDevice.mViewport.mMaxZ, 1.0f);
    ASSERT_EQ(mDevice.CountCalls("Clear"), 1);
    // The clear has to come last, after the viewport is in place, and its flags name the render
    // target alone.
    EXPECT_EQ(mDevice.mCalls.back().mName, "Clear");
    EXPECT_EQ(mDevice.mCalls.back().mFirst, Platform::D3DCLEAR_TARGET);
    EXPECT_EQ(mDevice.mClearColor, 0xFF000000u);
}

TEST_F(D3DInterfaceSetup, FailedCapsStopTheSetUp)
{
    mDevice.mFailures["GetCaps"] = Platform::D3DERR_INVALID_DEVICE;
    D3DInterface d3d;
    EXPECT_FALSE(d3d.InitWithDevice(&mDevice, 800, 600));
    // The new message replaces the stale text from SetUp instead of being added to it.
    EXPECT_EQ(gLast3DError, ": " + GetDirectXErrorString(Platform::D3DERR_INVALID_DEVICE));
    EXPECT_EQ(mDevice.CountCalls("EnumTextureFormats"), 0);
    EXPECT_EQ(mDevice.CountCalls("Clear"), 0);
    EXPECT_FALSE(d3d.InitWithDevice(nullptr, 800, 600));
}

TEST_F(D3DInterfaceSetup, KeepsTheDeviceUntilCleanup)
{
    {
        D3DInterface d3d;
        ASSERT_TRUE(d3d.InitWithDevice(&mDevice, 800, 600));
        // One reference belongs to the fake itself and one to the interface.
        EXPECT_EQ(mDevice.mReferences, 2);
        // Setting up again drops the previous reference first.
        ASSERT_TRUE(d3d.InitWithDevice(&mDevice, 640, 480));
        EXPECT_EQ(mDevice.mReferences, 2);
        d3d.Cleanup();
        EXPECT_EQ(mDevice.mReferences, 1);
        // Takes a reference again after Cleanup, so the end of the block tests that the destructor
        // releases it.
        ASSERT_TRUE(d3d.InitWithDevice(&mDevice, 640, 480));
    }
    EXPECT_EQ(mDevice.mReferences, 1);
}

} // namespace
