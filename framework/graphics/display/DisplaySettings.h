#pragma once

namespace Kite {

// What the application asks of its display, read when the display starts and when it
// presents. The defaults are the application's.
struct DisplaySettings
{
    // The design size the game draws in, and the colour depth of full screen.
    int mWidth = 640;
    int mHeight = 480;
    int mFullScreenDepth = 16;
    // A window of a forced aspect wider than the design size: the picture is centred in it, or
    // (widescreen) the draw buffer grows to fill it; in full screen, widescreen fills a wider
    // desktop.
    bool mForceAspect = false;
    int mForcedAspectNumerator = 4;
    int mForcedAspectDenominator = 3;
    bool mWidescreen = false;
    // The 3D capability test: run it, and let its verdict switch 3D on; the video memory it
    // requires and the amount below which it warns, in megabytes.
    bool mAutoDetect3D = false;
    bool mRun3DTest = false;
    int mMinVideoMemoryMB = 6;
    int mRecVideoMemoryMB = 14;
    // Full screen may present by flipping; a popup shows over the picture (no flipping then).
    bool mFlipAllowed = true;
    bool mPopupShowing = false;
};

} // namespace Kite
