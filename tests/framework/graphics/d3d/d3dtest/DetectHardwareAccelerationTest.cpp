#include "framework/graphics/display/DDInterface.h"
#include "platform/display/Direct3DResults.h"
#include "tests/framework/graphics/d3d/d3dtest/TesterMachine.h"
#include "tests/support/DisplayTestApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using TestSupport::DisplayTestApplication;

const std::string kTestKey = "SOFTWARE\\Maker\\Game\\Test3D";

// The application's display over the memory layer, whose 3D runtime is the drawing fake of
// the capability test.
class Detection : public testing::Test
{
protected:
    Detection()
    {
        mApp.mRegistryKey = "Maker\\Game";
        mApp.Layer().mDirect3D = &mMachine.mDirect3D;
    }

    // A fresh display object, initialised in a window.
    int StartDisplay()
    {
        mDisplay = std::make_unique<Kite::DDInterface>(&mApp);
        return mDisplay->Init(mApp.mMainWindow, true);
    }
    // The capability tests run so far (each on a device over a 100-pixel-wide target).
    int Tests() const
    {
        const std::vector<int>& widths = mMachine.mDirect3D.mTargetWidths;
        return static_cast<int>(std::count(widths.begin(), widths.end(), 100));
    }

    TesterTest::FakeDirectDraw mMachine; // only its 3D runtime and device are used
    DisplayTestApplication mApp;
    std::unique_ptr<Kite::DDInterface> mDisplay;
};

TEST_F(Detection, RunsOnlyWhenAskedAndOncePerDisplay)
{
    ASSERT_EQ(StartDisplay(), Kite::DisplayInterface::RESULT_OK);
    EXPECT_FALSE(mDisplay->Has3DTester());
    EXPECT_EQ(Tests(), 0);

    mApp.mRun3DTest = true;
    ASSERT_EQ(StartDisplay(), Kite::DisplayInterface::RESULT_OK);
    EXPECT_TRUE(mDisplay->Has3DTester());
    EXPECT_EQ(Tests(), 1);
    EXPECT_EQ(mMachine.mDevice.CountCalls("BeginScene"), 5);
    // A test alone does not switch 3D on.
    EXPECT_FALSE(mDisplay->Is3D());
    mDisplay->Init(mApp.mMainWindow, true);
    EXPECT_EQ(Tests(), 1);
}

TEST_F(Detection, VerdictTurnsThreeDOnOrOff)
{
    struct Case
    {
        const char* mName;
        bool mCached;         // a valid cache of this machine exists
        const char* mWarning; // of the cache, or made by the device
        bool mWas3D;
        bool mIs3D;
    };
    const Case cases[] = {
        {"NewPass", false, "", false, true},
        {"CachedPass", true, "", false, true},
        {"NewWarning", false, "Alpha blend test not uniform.", true, false},
        // A warning from the cache leaves the choice as it was.
        {"CachedWarningKeepsOn", true, "Clip problem detected.", true, true},
        {"CachedWarningKeepsOff", true, "Clip problem detected.", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mApp.mSettings.DeleteKey(kTestKey);
        mMachine.mDevice.mSpeckleScene = 0;
        if (c.mCached) {
            // A passing first run stores the memory layer's identity; the warning is edited in.
            mApp.mAutoDetect3D = false;
            mApp.mRun3DTest = true;
            StartDisplay();
            mApp.mSettings.SetString(kTestKey, "Warning", c.mWarning);
        } else if (*c.mWarning != '\0') {
            mMachine.mDevice.mSpeckleScene = mMachine.mDevice.mScenes + 1;
        }
        mApp.mAutoDetect3D = true;
        mApp.mRun3DTest = false;
        mDisplay = std::make_unique<Kite::DDInterface>(&mApp);
        mDisplay->Set3D(c.mWas3D);
        const int testsBefore = Tests();
        mDisplay->Init(mApp.mMainWindow, true);
        EXPECT_EQ(mDisplay->Get3DWarning(), c.mWarning);
        EXPECT_EQ(mDisplay->Get3DFailureReason(), "");
        EXPECT_EQ(mDisplay->Is3DVerdictNew(), !c.mCached);
        EXPECT_EQ(Tests() - testsBefore, c.mCached ? 0 : 1);
        EXPECT_EQ(mDisplay->Is3D(), c.mIs3D);
    }
}

TEST_F(Detection, FailingDeviceKeepsTheDisplayIn2D)
{
    mMachine.mDirect3D.mCreateDeviceResult = Platform::D3DERR_INVALID_DEVICE;
    mApp.mAutoDetect3D = true;
    EXPECT_EQ(StartDisplay(), Kite::DisplayInterface::RESULT_OK);
    EXPECT_EQ(mDisplay->Get3DFailureReason(), "DXError - CreateDevice: D3DERR_INVALID_DEVICE");
    EXPECT_TRUE(mDisplay->Is3DVerdictNew());
    EXPECT_FALSE(mDisplay->Is3D());
    std::string stored;
    EXPECT_TRUE(mApp.mSettings.GetString(kTestKey, "FailureReason", stored));
    EXPECT_EQ(stored, "DXError - CreateDevice: D3DERR_INVALID_DEVICE");
}

} // namespace
