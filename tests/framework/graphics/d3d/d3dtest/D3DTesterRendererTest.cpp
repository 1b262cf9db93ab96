// The capability test on SDL's software renderer, the renderer of CI and of machines without a
// graphics driver: its five render tests must pass there, each uniform.
#include "framework/graphics/d3d/D3DTester.h"
#include "tests/support/FakeSurfaceLayer.h"
#include "tests/support/SoftwareRenderer.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

namespace {

using Kite::D3DTester;

class TesterOnSoftware : public testing::Test
{
protected:
    TesterOnSoftware()
    {
        mLayer.mRenderer = mSoftware.Get();
        mApp.mRegistryKey = "Maker\\Game";
        mTester.mApp = &mApp;
    }

    TestSupport::SoftwareRenderer mSoftware{128, 128};
    TestSupport::FakeSurfaceLayer mLayer;
    TestSupport::TestApplication mApp;
    D3DTester mTester;
};

TEST_F(TesterOnSoftware, PassesEveryRenderTest)
{
    ASSERT_NE(mSoftware.Get(), nullptr) << SDL_GetError();
    mTester.RunTest(nullptr, 1);
    EXPECT_EQ(mTester.GetFailureReason(), "");
    EXPECT_EQ(mTester.GetWarning(), "");
    EXPECT_TRUE(mTester.IsNewVerdict());
    EXPECT_EQ(mTester.mDescription.rfind("SDL ", 0), 0u) << mTester.mDescription;
    EXPECT_TRUE(Kite::gTestUseA8R8G8B8);
    // The clip test's picture is what was read back last: the stripes, in place.
    EXPECT_EQ(mTester.mTestImage.CountStripeErrors(), 0);
    EXPECT_EQ(mTester.mTestImage.GetBits()[0] & 0xFFFFFF, 0u);
    EXPECT_EQ(mTester.mTestImage.GetBits()[1] & 0xFFFFFF, 0xFFFFFFu);

    // A second start takes the verdict from the settings.
    D3DTester again;
    again.mApp = &mApp;
    again.RunTest(nullptr, 1);
    EXPECT_FALSE(again.IsNewVerdict());
    EXPECT_EQ(again.GetWarning(), "");
}

// Each blend on its own, so that a failure shows the colour the renderer produced.
TEST_F(TesterOnSoftware, EachBlendComesOutUniform)
{
    ASSERT_NE(mSoftware.Get(), nullptr) << SDL_GetError();
    struct Case
    {
        const char* mName;
        bool (D3DTester::*mTest)();
        uint32_t mExpected;
    };
    const Case cases[] = {
        {"alpha", &D3DTester::TestAlphaBlend, 0x7F007F},
        {"additive", &D3DTester::TestAdditiveBlend, 0x808080},
        {"alpha-add", &D3DTester::TestAlphaAddBlend, 0x808080},
        {"alpha-modulated", &D3DTester::TestAlphaModulate, 0x7F007F},
    };
    ASSERT_TRUE(mTester.Init(nullptr, 1)) << mTester.GetFailureReason();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_TRUE((mTester.*c.mTest)()) << mTester.GetFailureReason();
        bool uniform = false;
        EXPECT_TRUE(mTester.mTestImage.CheckColor(c.mExpected, uniform))
            << std::hex << mTester.mTestImage.GetBits()[0];
        EXPECT_TRUE(uniform);
        EXPECT_EQ(mTester.GetWarning(), "");
    }
    mTester.Cleanup();
}

// Without a renderer the device cannot be made: the verdict names the call and its result.
TEST(TesterWithoutRenderer, FailsAtCreateDevice)
{
    TestSupport::FakeSurfaceLayer layer;
    TestSupport::TestApplication app;
    D3DTester tester;
    tester.mApp = &app;
    tester.RunTest(nullptr, 1);
    EXPECT_EQ(tester.GetFailureReason(), "DXError - CreateDevice: DDERR_NO3D");
    EXPECT_TRUE(tester.IsNewVerdict());
}

} // namespace
