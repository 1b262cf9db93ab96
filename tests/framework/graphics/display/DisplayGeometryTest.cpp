/*
 * Runs the display's initialisation and redraw against a scripted surface layer. The application
 * object holds the wishes (window or full screen, aspect, 3D), the layer supplies the desktop,
 * format, refresh rate and failures, and the tests read back the resulting geometry, colour
 * tables, result codes and error texts. Redraw tests fill the screen image and then look at what
 * the layer's presenter was shown. Settings on the application or layer have to be made before the
 * InitDisplay call that is to see them.
 */
#include "framework/graphics/d3d/D3DInterface.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/DDInterface.h"
#include "platform/display/Direct3DResults.h"
#include "tests/support/DisplayTestApplication.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Kite;
using TestSupport::DisplayTestApplication;
using TestSupport::FakeSurfaceLayer;

// The surface's size as a rectangle at the origin, so that it compares directly with the display's
// other rectangles.
Rect SurfaceSize(Platform::IDirectDrawSurface* surface)
{
    Platform::SurfaceDescription description;
    EXPECT_EQ(surface->GetSurfaceDesc(&description), Platform::DD_OK);
    return Rect(0, 0, description.mWidth, description.mHeight);
}

// The expected desktop is 1280 x 800. A 4:3 picture 800 high is 1066 wide, and (1280 - 1066) / 2 =
// 107 centres it. With widescreen allowed, the draw buffer widens instead to 600 * 1280 / 800 =
// 960 and fills the desktop.
TEST(DisplayGeometry, FullScreenThreeDOnAWideDesktopTakesTheDesktopMode)
{
    struct Case
    {
        bool mWidescreen;
        int mDrawWidth;
        Rect mPresentation;
    };
    const Case cases[] = {
        {false, 800, Rect(107, 0, 1066, 800)},
        {true, 960, Rect(0, 0, 1280, 800)},
    };
    for (const Case& c : cases) {
        DisplayTestApplication app;
        app.mWidescreen = c.mWidescreen;
        app.InitDisplay(true);
        // 3D is switched on between two initialisations, so that the second, full-screen one runs
        // with it.
        app.DD().Set3D(true);
        // The 3D device cannot be set up without a renderer: the geometry is made first.
        EXPECT_EQ(app.InitDisplay(false), DisplayInterface::RESULT_3D_FAIL);
        DDInterface& display = app.DD();
        EXPECT_TRUE(display.mIsWidescreen);
        EXPECT_EQ(display.mDisplayWidth, 1280);
        EXPECT_EQ(display.mDisplayHeight, 800);
        EXPECT_EQ(SurfaceSize(display.mPrimarySurface), Rect(0, 0, 1280, 800));
        EXPECT_EQ(display.GetDrawWidth(), c.mDrawWidth);
        EXPECT_EQ(display.GetDrawHeight(), 600);
        EXPECT_EQ(display.GetPresentationRect(), c.mPresentation);
        EXPECT_EQ(display.GetLastError(),
                  "3D init error: CreateDevice IID_IDirect3DHALDevice: DDERR_NO3D");
    }
}

// Without 3D the primary takes the application's 800 x 600 rather than the desktop's size, so the
// picture needs neither bars nor scaling.
TEST(DisplayGeometry, FullScreenWithoutThreeDKeepsTheApplicationSize)
{
    DisplayTestApplication app;
    ASSERT_EQ(app.InitDisplay(false), DisplayInterface::RESULT_OK);
    DDInterface& display = app.DD();
    EXPECT_FALSE(display.mIsWidescreen);
    EXPECT_EQ(SurfaceSize(display.mPrimarySurface), Rect(0, 0, 800, 600));
    EXPECT_EQ(display.GetPresentationRect(), Rect(0, 0, 800, 600));
    EXPECT_NE(display.mSecondarySurface, nullptr);
    EXPECT_TRUE(display.Redraw(nullptr));
    EXPECT_TRUE(app.Layer().mPresenter.mFullScreen);
}

// Forcing the aspect without changing its numerator and denominator must give the same 800 x 600
// geometry as not forcing it.
TEST(DisplayGeometry, WindowedWithTheDefaultForcedAspectChangesNothing)
{
    DisplayTestApplication app;
    app.mForceAspect = true;
    ASSERT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_OK);
    EXPECT_FALSE(app.DD().mIsWidescreen);
    EXPECT_EQ(app.DD().GetPresentationRect(), Rect(0, 0, 800, 600));
    EXPECT_EQ(app.mScreenRect, Rect(0, 0, 800, 600));
    EXPECT_TRUE(app.DD().Redraw(nullptr));
    EXPECT_FALSE(app.Layer().mPresenter.mFullScreen);
}

// At 16:9 a height of 600 gives a width of 1066. The draw buffer stays 800 wide, so its left edge
// is at (1066 - 800) / 2 = 133.
TEST(DisplayGeometry, WindowedWiderForcedAspectCentresTheDrawBuffer)
{
    DisplayTestApplication app;
    app.mForceAspect = true;
    app.mForcedAspectNumerator = 16;
    app.mForcedAspectDenominator = 9;
    app.Layer().mClientWidth = 1066;
    ASSERT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_OK);
    EXPECT_TRUE(app.DD().mIsWidescreen);
    EXPECT_EQ(app.DD().mDisplayWidth, 1066);
    EXPECT_EQ(app.DD().GetPresentationRect(), Rect(133, 0, 800, 600));
}

// Rates from 60 to 100 are used as reported. A reported 0 or a failed query falls back to 60, and
// 120 is brought down to 100; these cases also mark the rate as unreliable. Milliseconds per frame
// are whole numbers rounded down: 1000 / 60 gives 16 and 1000 / 75 gives 13.
TEST(DisplayRefresh, RatesOutsideSixtyToAHundredAreNotTrusted)
{
    struct Case
    {
        int mReported;
        bool mQueryFails;
        int mRate;
        int mMilliseconds;
        bool mUnreliable;
    };
    const Case cases[] = {
        {0, false, 60, 16, true},   {60, true, 60, 16, true},     {120, false, 100, 10, true},
        {75, false, 75, 13, false}, {100, false, 100, 10, false},
    };
    for (const Case& c : cases) {
        DisplayTestApplication app;
        app.Layer().mRefreshRate = c.mReported;
        // The rate of 60 in this case would be acceptable by itself, so the unreliable mark can
        // come only from the failed query.
        if (c.mQueryFails)
            app.Layer().Fail("GetMonitorFrequency", Platform::DDERR_UNSUPPORTED);
        ASSERT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_OK);
        EXPECT_EQ(app.DD().GetRefreshRate(), c.mRate) << c.mReported;
        EXPECT_EQ(app.DD().GetMillisecondsPerFrame(), c.mMilliseconds) << c.mReported;
        EXPECT_EQ(app.mRefreshUnreliable, c.mUnreliable) << c.mReported;
    }
}

// Each channel has a shift and bit count derived from its mask, an add table for summing two
// channel values, and a conversion table from 8 bits to the channel's place in the pixel.
TEST(DisplayFormat, FiveSixFiveTables)
{
    DisplayTestApplication app(FakeSurfaceLayer::R5G6B5());
    ASSERT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_OK);
    const DDInterface& display = app.DD();
    EXPECT_EQ(display.mRGBBitCount, 16);
    EXPECT_EQ(display.mRedMask, 0xF800);
    EXPECT_EQ(display.mGreenMask, 0x07E0);
    EXPECT_EQ(display.mBlueMask, 0x001F);
    EXPECT_EQ(display.mRedShift, 11);
    EXPECT_EQ(display.mGreenShift, 5);
    EXPECT_EQ(display.mBlueShift, 0);
    EXPECT_EQ(display.mRedBits, 5);
    EXPECT_EQ(display.mGreenBits, 6);
    EXPECT_EQ(display.mBlueBits, 5);
    // An add table is indexed by the sum of two channel values. Five bits reach 31 + 31 = 62,
    // hence 63 entries; six bits reach 63 + 63 = 126, hence 127.
    EXPECT_EQ(display.mRedAddTable.size(), 63u);
    EXPECT_EQ(display.mGreenAddTable.size(), 127u);
    EXPECT_EQ(display.mBlueAddTable.size(), 63u);
    // Sums up to the channel's maximum pass unchanged, and larger ones stay at the maximum: 20
    // gives 20, 62 gives 31.
    EXPECT_EQ(display.mRedAddTable[20], 20u);
    EXPECT_EQ(display.mRedAddTable[62], 31u);
    EXPECT_EQ(display.mGreenAddTable[126], 63u);
    EXPECT_EQ(display.mRedConvTable[255], 0xF800u);
    // The conversion scales by 31 / 255 and rounds down, which is not the same as dropping three
    // bits. 128 * 31 / 255 gives 15, and 15 << 11 is 0x7800, where a plain shift would give 16.
    // Likewise 8 gives 0 and not 1.
    EXPECT_EQ(display.mRedConvTable[128], 0x7800u);
    EXPECT_EQ(display.mRedConvTable[8], 0u);
    EXPECT_EQ(display.mGreenConvTable[255], 0x07E0u);
    EXPECT_TRUE(gStandardRGBOrder);
}

// gStandardRGBOrder is a global that follows the format of the latest initialisation. Here red
// sits in the lowest bits, so its shift is 0 and the flag turns false.
TEST(DisplayFormat, BlueFirstFormatsAreNotStandardOrder)
{
    DisplayTestApplication app(FakeSurfaceLayer::X8B8G8R8());
    ASSERT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_OK);
    EXPECT_FALSE(gStandardRGBOrder);
    EXPECT_EQ(app.DD().mRedShift, 0);
}

// The refusal arises while the windowed primary is created, yet it must come back as the colour
// depth result and not as the general surface failure, since the application reacts differently to
// the two.
TEST(DisplayFormat, ATwentyFourBitDesktopIsTheWrongColourDepth)
{
    DisplayTestApplication app(FakeSurfaceLayer::R8G8B8());
    EXPECT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_INVALID_COLORDEPTH);
    EXPECT_EQ(DDInterface::ResultToString(app.DD().mInitialized ? 0 : 6),
              "RESULT_INVALID_COLORDEPTH");
    EXPECT_EQ(app.DD().GetLastError(), "CreateSurface Windowed Primary: DDERR_INVALIDPIXELFORMAT");
}

// One scripted failure with its expected outcome. mOccurrence counts calls of the same name from
// 1, mResult is the numeric result code, and an empty mError means that the display carries on
// without recording an error.
struct FailurePoint
{
    bool mWindowed;
    std::string mCall;
    int mOccurrence;
    int mResult;
    std::string mError;
};

TEST(DisplayInit, EveryFailurePointGivesItsResultAndText)
{
    const Platform::HRESULT failure = Platform::DDERR_OUTOFVIDEOMEMORY;
    const std::string name = ": DDERR_OUTOFVIDEOMEMORY";
    // Occurrences depend on the order in which the display makes its calls. In a window the
    // surfaces come as primary, draw surface, old cursor area, new cursor area; another surface
    // created among them would shift the numbers that follow.
    const FailurePoint points[] = {
        {true, "DirectDrawCreateEx", 1, 2, "DirectDrawCreateEx" + name},
        {true, "QueryInterface", 1, 2, "QueryrInterface IID_IDirectDraw" + name},
        {true, "CreateSurface", 1, 3, "CreateSurface Windowed Primary" + name},
        {true, "CreateSurface", 2, 3, "CreateSurface Windowed DrawSurface" + name},
        {true, "CreateClipper", 1, 1, "CreateClipper Windowed" + name},
        {true, "CreateSurface", 3, 3, "CreateSurface OldCursorArea" + name},
        {true, "CreateSurface", 4, 3, "CreateSurface NewCursorArea" + name},
        {false, "SetCooperativeLevel", 1, 4, "SetCooperativeLevel FullScreen" + name},
        {false, "SetDisplayMode", 1, 5, "SetDisplayMode FullScreen" + name},
        {false, "CreateSurface", 1, 3, "CreateSurface FullScreen Primary" + name},
        {false, "GetAttachedSurface", 1, 3, "GetAttachedSurface" + name},
        {false, "CreateSurface", 2, 3, "CreateSurface FullScreen DrawSurface" + name},
        {false, "CreateClipper", 1, 1, "CreateClipper FullScreen" + name},
        // Failures the display ignores.
        {true, "SetCooperativeLevel", 1, 0, ""},
        {true, "SetHWnd", 1, 0, ""},
        {true, "SetClipper", 1, 0, ""},
        {false, "FlipToGDISurface", 1, 0, ""},
    };
    for (const FailurePoint& point : points) {
        DisplayTestApplication app;
        // Flipping is off for all cases. The second full-screen CreateSurface in the table is then
        // the one for the draw surface.
        app.mFlipAllowed = false;
        app.Layer().Fail(point.mCall, failure, point.mOccurrence);
        const int result = app.InitDisplay(point.mWindowed);
        EXPECT_EQ(result, point.mResult) << point.mCall << " " << point.mOccurrence;
        EXPECT_EQ(app.DD().GetLastError(), point.mError) << point.mCall << " " << point.mOccurrence;
        // The display counts as initialised exactly when the result is 0, which includes the
        // failures it ignores.
        EXPECT_EQ(app.DD().mInitialized, point.mResult == 0);
    }
}

TEST(DisplayInit, TheOlderEntryPointAlone)
{
    DisplayTestApplication app;
    app.Layer().mMissingEntryPoints.insert("DirectDrawCreateEx");
    // The display object is made anew after the entry point has been taken away, so it never works
    // with DirectDrawCreateEx. It then has no mDD7 and goes through DirectDrawCreate once.
    app.mDisplayInterface = std::make_unique<DDInterface>(&app);
    ASSERT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_OK);
    EXPECT_EQ(app.DD().mDD7, nullptr);
    EXPECT_EQ(app.Layer().Calls("DirectDrawCreate"), 1);

    // With the older entry point in use, its own failure must be named in the error text.
    app.Layer().Fail("DirectDrawCreate", Platform::DDERR_NODIRECTDRAWHW);
    EXPECT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_DD_CREATE_FAIL);
    EXPECT_EQ(app.DD().GetLastError(), "DirectDrawCreate: DDERR_NODIRECTDRAWHW");

    // Neither entry point: a clean failure, not a call through a null pointer.
    app.Layer().mMissingEntryPoints.insert("DirectDrawCreate");
    app.mDisplayInterface = std::make_unique<DDInterface>(&app);
    EXPECT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_DD_CREATE_FAIL);
    // The text carries the code for absent support, not the hardware code scripted above, which
    // tells the two causes apart.
    EXPECT_EQ(app.DD().GetLastError(), "DirectDrawCreate: DDERR_NODIRECTDRAWSUPPORT");
}

TEST(DisplayInit, RepeatedInitialisationKeepsImagesAndLeaksNothing)
{
    DisplayTestApplication app;
    DDImage* image = nullptr;
    ASSERT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_OK);
    // Declared after the application, so the image is destroyed while the display it belongs to
    // still exists.
    auto owned = std::make_unique<DDImage>(&app.DD());
    image = owned.get();
    const uint32_t pixel = 0xFF336699;
    image->SetBits(&pixel, 1, 1, true);
    ASSERT_TRUE(image->CreateSurface());
    Platform::IDirectDrawSurface* surface = image->mSurface;
    for (int i = 0; i < 12; ++i) {
        // Windowed alternates with period 2 and 3D with period 3, so the twelve rounds meet all
        // four combinations. Rounds 0, 3, 6 and 9 ask for 3D and fail; the other eight succeed.
        const bool windowed = i % 2 == 0;
        app.DD().Set3D(i % 3 == 0);
        const int expected =
            i % 3 == 0 ? DisplayInterface::RESULT_3D_FAIL : DisplayInterface::RESULT_OK;
        EXPECT_EQ(app.InitDisplay(windowed), expected) << i;
        app.DD().Cleanup();
    }
    // The image's own reference kept its surface through every re-initialisation.
    EXPECT_EQ(image->mSurface, surface);
    EXPECT_EQ(image->GetBits()[0], pixel);
    app.DD().Set3D(false);
    EXPECT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_OK);
    // The counter rises with successful initialisations alone: one before the loop, eight in it
    // and one after. The four 3D failures add nothing.
    EXPECT_EQ(app.DD().mInitCount, 1 + 8 + 1);
}

// With detection on, initialisation succeeds in 2D and leaves a tester holding a new verdict. The
// refusal has a reason but no warning, and storing the verdict is not part of the test itself.
TEST(DisplayInit, ThreeDTestRefusesThreeDWithANewVerdict)
{
    DisplayTestApplication app;
    app.mAutoDetect3D = true;
    ASSERT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_OK);
    EXPECT_TRUE(app.DD().Has3DTester());
    EXPECT_TRUE(app.DD().Is3DVerdictNew());
    EXPECT_FALSE(app.DD().Is3D());
    EXPECT_FALSE(app.DD().Get3DFailureReason().empty());
    EXPECT_TRUE(app.DD().Get3DWarning().empty());
    EXPECT_EQ(app.mSettings.mPersistCount, 0); // the test writes nothing
}

TEST(DisplayRedraw, PresentsOnceAndReportsALostPrimary)
{
    DisplayTestApplication app;
    // A new display object guarantees the uninitialised state that the next line needs.
    app.mDisplayInterface = std::make_unique<DDInterface>(&app);
    EXPECT_FALSE(app.DD().Redraw(nullptr)); // not initialised
    ASSERT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_OK);
    const int before = app.Layer().mPresenter.mPresentCount;
    EXPECT_TRUE(app.DD().Redraw(nullptr));
    EXPECT_EQ(app.Layer().mPresenter.mPresentCount, before + 1);
    EXPECT_TRUE(app.DD().HasPresentedFrame());
    // Nothing changed since: the main loop's call presents nothing.
    app.DD().PresentChangedPrimary();
    EXPECT_EQ(app.Layer().mPresenter.mPresentCount, before + 1);

    // A failed presentation loses the primary: the next frame fails, and a new
    // initialisation recovers.
    app.Layer().mPresenter.mFail = true;
    // The redraw during which the presentation fails still reports success. The loss is noticed by
    // the following redraw, so a caller learns of it one frame later.
    EXPECT_TRUE(app.DD().Redraw(nullptr));
    EXPECT_FALSE(app.DD().Redraw(nullptr));
    EXPECT_EQ(app.DD().GetLastError(), "Redraw Windowed: DDERR_SURFACELOST");
    app.Layer().mPresenter.mFail = false;
    ASSERT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_OK);
    EXPECT_TRUE(app.DD().Redraw(nullptr));
}

TEST(DisplayRedraw, APendingThreeDErrorTurnsThreeDOff)
{
    DisplayTestApplication app;
    ASSERT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_OK);
    app.DD().Set3D(true);
    // gLast3DError is a global through which a 3D error reaches the next redraw. With 3D on, a
    // text in it makes Redraw fail and switch 3D off.
    gLast3DError = "DrawPrimitive: D3DERR_INVALIDCALL";
    EXPECT_FALSE(app.DD().Redraw(nullptr));
    EXPECT_FALSE(app.DD().Is3D());
    // Being global, the text would otherwise still be there for later tests in the same process.
    gLast3DError.clear();
}

TEST(DisplayRedraw, AWindowedAreaPresentsThatAreaAndKeepsTheRestAsShownBefore)
{
    DisplayTestApplication app;
    ASSERT_EQ(app.InitDisplay(true), DisplayInterface::RESULT_OK);
    auto* screen = static_cast<DDImage*>(app.DD().GetScreenImage());
    screen->SurfaceFillRect(Rect(0, 0, 800, 600), Color(0, 0, 255));
    ASSERT_TRUE(app.DD().Redraw(nullptr));
    // Everything changes on the draw surface, but only the area is presented.
    screen->SurfaceFillRect(Rect(0, 0, 800, 600), Color(255, 0, 0));
    // The area covers columns 100 to 119 and rows 50 to 59. The probes below take its first and
    // last pixels, then the first column and the first row beyond it.
    const Rect area(100, 50, 20, 10);
    ASSERT_TRUE(app.DD().Redraw(&area));
    const Platform::NullPresenter& shown = app.Layer().mPresenter;
    // Filled pixels are expected with a zero top byte, hence 0xFF0000 for red.
    EXPECT_EQ(shown.PixelAt(100, 50), 0xFF0000u);
    EXPECT_EQ(shown.PixelAt(119, 59), 0xFF0000u);
    EXPECT_EQ(shown.PixelAt(120, 59), 0x0000FFu);
    EXPECT_EQ(shown.PixelAt(100, 60), 0x0000FFu);
    EXPECT_EQ(shown.PixelAt(600, 400), 0x0000FFu);
    // A whole redraw shows everything again.
    ASSERT_TRUE(app.DD().Redraw(nullptr));
    EXPECT_EQ(shown.PixelAt(600, 400), 0xFF0000u);
}

// Three colours, one per redraw, tell the presentations apart: blue by a flip, red by a blit,
// green by a flip again. A colour left over from an earlier step cannot pass for the new one.
TEST(DisplayRedraw, FullScreenFlipsTheBackBuffer)
{
    DisplayTestApplication app;
    ASSERT_EQ(app.InitDisplay(false), DisplayInterface::RESULT_OK);
    auto* screen = static_cast<DDImage*>(app.DD().GetScreenImage());
    screen->SurfaceFillRect(Rect(0, 0, 800, 600), Color(0, 0, 255));
    EXPECT_TRUE(app.DD().Redraw(nullptr));
    EXPECT_EQ(app.Layer().mPresenter.PixelAt(10, 10), 0x0000FFu);
    // Blitted, not flipped, while a message box is up.
    app.mPopupShowing = true;
    screen->SurfaceFillRect(Rect(0, 0, 800, 600), Color(255, 0, 0));
    EXPECT_TRUE(app.DD().Redraw(nullptr));
    EXPECT_EQ(app.Layer().mPresenter.PixelAt(10, 10), 0xFF0000u);
    // A flip shows the back buffer whole, even when only an area was asked for.
    app.mPopupShowing = false;
    screen->SurfaceFillRect(Rect(0, 0, 800, 600), Color(0, 255, 0));
    const Rect area(0, 0, 5, 5);
    EXPECT_TRUE(app.DD().Redraw(&area));
    // This point lies far outside the 5 x 5 area, so green here can come only from the whole
    // buffer being shown.
    EXPECT_EQ(app.Layer().mPresenter.PixelAt(400, 300), 0x00FF00u);
}

} // namespace
