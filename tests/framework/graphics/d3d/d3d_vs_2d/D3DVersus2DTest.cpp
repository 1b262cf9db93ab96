/*
 * Draws the same scenes through the 2D and the 3D path and compares the presented frames. A
 * SceneRun holds a software renderer, an application with a memory display and the images; its
 * Frame method draws the background and a scene, presents them and reads the pixels back. Render
 * does this for one path in a fresh run, and Compare reduces two frames to a few figures that the
 * tests hold to a tolerance. Other tests make a draw fail to follow the fallback to 2D, and read
 * the frame back from the draw surface. Failures are reported through the global gLast3DError,
 * which each run clears at its end.
 */
#include "framework/graphics/Graphics.h"
#include "framework/graphics/KiteMatrix3.h"
#include "framework/graphics/Transform.h"
#include "framework/graphics/d3d/D3DInterface.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "platform/display/Direct3DResults.h"
#include "tests/support/DisplayTestApplication.h"
#include "tests/support/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using namespace Kite;
using TestSupport::DisplayTestApplication;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The images a scene draws, made for the application that draws them.
struct SceneImages
{
    explicit SceneImages(KiteAppBase* app)
        : mBackground(app), mOpaque(app), mAlpha(app), mFrame(app), mSmall(app)
    {
        // An opaque gradient over the whole screen, so that blending has something to mix with.
        Make(mBackground, kWidth, kHeight, [](int x, int y) {
            // Red grows with x and green with y, so a misplaced background changes the colours; at
            // x = 400 red is 400 * 255 / 800 = 127.
            return 0xFF000000u | (static_cast<uint32_t>(x * 255 / kWidth) << 16) |
                   (static_cast<uint32_t>(y * 255 / kHeight) << 8) | 0x40u;
        });
        Make(mOpaque, 100, 70, [](int x, int y) {
            // The channels wrap at 256, which gives hard steps inside the image: red is 252 at x =
            // 36 and 3 at x = 37. A blit that is one pixel off shows clearly there.
            return 0xFF000000u | (static_cast<uint32_t>((x * 7) & 0xFF) << 16) |
                   (static_cast<uint32_t>((y * 5) & 0xFF) << 8) |
                   static_cast<uint32_t>((x + y) & 0xFF);
        });
        // Alpha falling off from the centre, transparent corners.
        Make(mAlpha, 90, 90, [](int x, int y) {
            const double d = std::hypot(x - 45.0, y - 45.0);
            // Alpha is 255 at the centre, 127 at distance 22 and 0 from distance 44 outwards. The
            // colour stays set where alpha is 0, so a path that ignored alpha would show it.
            const int alpha = d >= 44 ? 0 : static_cast<int>(255 * (1 - d / 44));
            return (static_cast<uint32_t>(alpha) << 24) | 0x00FF8020u |
                   (static_cast<uint32_t>(x * 2) & 0xFFu);
        });
        // A nine-grid frame: a darker border around a lighter centre.
        Make(mFrame, 30, 30, [](int x, int y) {
            // The border is 10 pixels wide on each side of a 10 x 10 centre. The border is opaque
            // and the centre has alpha 0xC0, so a nine-grid covers the background at its rim and
            // mixes with it in the middle.
            const bool border = x < 10 || y < 10 || x >= 20 || y >= 20;
            return border ? 0xFF204080u : 0xC0E0E0A0u;
        });
        Make(mSmall, 40, 24, [](int x, int y) {
            // A checkerboard of 4 x 4 squares with a ramp mixed into green. The ramp ends at 39 *
            // 6 = 234, so it stays within its byte and leaves red and alpha alone.
            return ((x / 4 + y / 4) % 2 ? 0xFFFFFFFFu : 0xFF3060C0u) ^
                   (static_cast<uint32_t>(x * 6) << 8);
        });
    }

    template <typename Pixel>
    static void Make(MemoryImage& image, int width, int height, Pixel pixel)
    {
        image.Create(width, height);
        uint32_t* bits = image.GetBits();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bits[y * width + x] = pixel(x, y);
        // The bits were written directly, so the image has to be told of the change, and only
        // after the last pixel.
        image.MarkBitsModified();
    }

    MemoryImage mBackground;
    MemoryImage mOpaque;
    MemoryImage mAlpha;
    MemoryImage mFrame;
    MemoryImage mSmall;
};

using Scene = std::function<void(Graphics&, Image& screen, SceneImages&)>;

// The application on the memory display over SDL's software renderer, 800 x 600.
class SceneRun
{
public:
    explicit SceneRun(bool threeD) : mImages(&mApp)
    {
        // The renderer has to be in place before the first InitDisplay.
        mApp.Layer().mRenderer = mRenderer.Get();
        mApp.InitDisplay(true);
        // The mode is chosen between two set-ups: the first gives a display to set it on, the
        // second makes the display in that mode. Only the second result is kept for the tests to
        // check.
        mApp.DD().Set3D(threeD);
        mInitResult = mApp.InitDisplay(true);
    }
    // The error text is global, so a message left by this run would make the checks of the next
    // one fail.
    ~SceneRun() { gLast3DError.clear(); }

    // Draws the scene on the screen image and presents it; the frame's RGB, row by row.
    std::vector<uint32_t> Frame(const Scene& scene)
    {
        // Fetched for each frame and not kept, because a test may call InitDisplay between two
        // frames.
        Image* screen = mApp.DD().GetScreenImage();
        Graphics g(screen);
        // The opaque background covers the whole screen, so nothing of an earlier frame shows
        // through when a run draws more than once.
        g.DrawImage(&mImages.mBackground, 0, 0);
        scene(g, *screen, mImages);
        // The result is stored and not checked here, since one test expects the presentation to
        // fail.
        mRedrawn = mApp.DD().Redraw(nullptr);
        const Platform::NullPresenter& presenter = mApp.Layer().mPresenter;
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
        // The top byte is masked off so that only the colours of the two paths are compared.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[static_cast<size_t>(y) * kWidth + x] = presenter.PixelAt(x, y) & 0xFFFFFF;
        return pixels;
    }

    // The order of these members matters. They are built from the top, the images needing the
    // application, and destroyed from the bottom, so the renderer outlives the application that
    // holds a pointer to it.
    TestSupport::SoftwareRenderer mRenderer{kWidth, kHeight};
    DisplayTestApplication mApp;
    SceneImages mImages;
    int mInitResult = -1;
    bool mRedrawn = false;
};

struct Difference
{
    // The largest difference found in a single channel of a single pixel.
    int mMaximum = 0;
    double mMeanAbsolute = 0; // per channel
    // The share, from 0 to 1, of pixels whose worst channel is off by 16 or less.
    double mShareWithin16 = 0;
};

Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    // Both frames must have the same size and must not be empty: b is read with the indices of a,
    // and the totals are divided by the size of a.
    Difference difference;
    double sum = 0;
    size_t within = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int worst = 0;
        // Takes blue, green and red in turn. For 0x102030 against 0x122130 the deltas are 0, 1 and
        // 2, which adds 3 to the sum and makes 2 the worst of the pixel.
        for (int shift = 0; shift < 24; shift += 8) {
            const int delta = std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                       static_cast<int>((b[i] >> shift) & 0xFF));
            sum += delta;
            worst = std::max(worst, delta);
        }
        difference.mMaximum = std::max(difference.mMaximum, worst);
        within += worst <= 16 ? 1 : 0;
    }
    difference.mMeanAbsolute = sum / (3.0 * static_cast<double>(a.size()));
    difference.mShareWithin16 = static_cast<double>(within) / static_cast<double>(a.size());
    return difference;
}

std::vector<uint32_t> Render(bool threeD, const Scene& scene)
{
    SceneRun run(threeD);
    // These checks are EXPECT and not ASSERT because googletest's fatal checks return without a
    // value, which this function cannot do.
    EXPECT_EQ(run.mInitResult, DisplayInterface::RESULT_OK) << run.mApp.DD().GetLastError();
    // Without this check a 3D run that had quietly dropped to 2D would be compared with 2D and
    // pass.
    EXPECT_EQ(run.mApp.DD().Is3D(), threeD);
    std::vector<uint32_t> frame = run.Frame(scene);
    EXPECT_TRUE(run.mRedrawn);
    EXPECT_TRUE(gLast3DError.empty()) << gLast3DError;
    return frame;
}

// Opaque, alpha, tinted and additive blits at whole positions, mirrored blits, fills, straight
// lines and a nine-grid: both paths draw these alike.
void SceneA(Graphics& g, Image&, SceneImages& images)
{
    g.DrawImage(&images.mOpaque, 20, 30);
    g.DrawImage(&images.mAlpha, 140, 20);
    g.DrawImage(&images.mOpaque, 250, 40, Rect(10, 5, 60, 50));
    // Colorizing, colour and draw mode are state of the Graphics object and last until changed.
    // Each group therefore switches its state back, or the blits after it would be tinted or
    // additive too.
    g.SetColorizeImages(true);
    g.SetColor(Color(255, 128, 64, 200));
    g.DrawImage(&images.mAlpha, 330, 20);
    g.DrawImage(&images.mOpaque, 440, 30);
    g.SetColor(Color(100, 200, 255, 255));
    g.DrawImage(&images.mSmall, 560, 40);
    g.SetColorizeImages(false);
    g.SetDrawMode(DRAWMODE_ADDITIVE);
    g.DrawImage(&images.mAlpha, 620, 10);
    g.DrawImage(&images.mOpaque, 20, 150);
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.DrawImageMirror(&images.mOpaque, 150, 150, Rect(0, 0, 100, 70));
    g.DrawImageMirror(&images.mAlpha, 270, 140, Rect(0, 0, 90, 90));

    g.SetColor(Color(200, 30, 60, 255));
    g.FillRect(400, 150, 80, 50);
    g.SetColor(Color(30, 230, 90, 120));
    // Overlaps the previous fill from (440, 170) to (480, 200), so the translucent colour mixes
    // with a fill there and with the background elsewhere.
    g.FillRect(440, 170, 120, 60);
    g.SetDrawMode(DRAWMODE_ADDITIVE);
    g.SetColor(Color(90, 60, 200, 160));
    g.FillRect(600, 150, 100, 70);
    g.SetDrawMode(DRAWMODE_NORMAL);

    g.SetColor(Color(255, 255, 0, 255));
    g.DrawLine(20, 300, 300, 300);
    g.DrawLine(40, 260, 40, 420);
    g.SetColor(Color(0, 255, 255, 128));
    g.DrawLine(60, 320, 400, 320);
    // Crosses the line above at (320, 320), where one translucent line is blended over another.
    g.DrawLine(320, 250, 320, 450);

    g.DrawImageNineGrid(Rect(420, 280, 170, 120), &images.mFrame);
    // Without the two 10-pixel borders the width of 61 leaves 41, which is no multiple of the
    // 10-pixel centre; the 170 x 120 frame above leaves an even 150 x 100.
    g.DrawImageNineGrid(Rect(620, 300, 61, 90), &images.mFrame);
}

// Sub-pixel, stretched, rotated and transformed blits, diagonal lines and textured triangles,
// which the two paths sample or rasterise differently.
void SceneB(Graphics& g, Image& screen, SceneImages& images)
{
    g.DrawImageSubpixel(&images.mOpaque, 20.5f, 30.25f);
    g.DrawImageSubpixel(&images.mAlpha, 140.75f, 20.5f);
    g.DrawImage(&images.mOpaque, Rect(260, 20, 170, 110), Rect(0, 0, 100, 70));
    // Shrinks the width from 40 to 30 while stretching the height from 24 to 60, so both kinds of
    // scaling meet in one blit.
    g.DrawImage(&images.mSmall, Rect(450, 30, 30, 60), Rect(0, 0, 40, 24));
    g.DrawImage(&images.mAlpha, Rect(500, 20, 120, 120), Rect(0, 0, 90, 90), true);
    g.DrawImageRotated(&images.mOpaque, 60, 200, std::numbers::pi / 6);
    g.DrawImageRotated(&images.mAlpha, 220, 180, -1.0);
    Transform transform;
    transform.Scale(1.5f, 0.75f);
    transform.RotateDegrees(20);
    g.DrawImageTransform(&images.mOpaque, transform, 450, 250);
    KiteMatrix3 matrix;
    matrix.Scale(1.2f, 1.2f);
    matrix.RotateRadians(0.3f);
    g.DrawImageMatrix(&images.mSmall, matrix, Rect(0, 0, 40, 24), 650, 220);

    g.SetColor(Color(255, 255, 255, 255));
    g.DrawLine(20, 350, 300, 450);
    // Rises to the right, unlike the line above, and the last line is nearly vertical with 10
    // across and 200 down, so different slopes are rasterised.
    g.DrawLine(40, 560, 200, 380);
    g.SetColor(Color(255, 0, 128, 160));
    g.DrawLine(320, 380, 330, 580);

    // Triangles in normal mode: untinted with vertex colours, and tinted with vertex colour 0.
    const Rect clip(0, 0, kWidth, kHeight);
    // Each vertex gives its position, texture position and colour. The two triangles share the
    // edge from (560, 390) to (410, 520) with equal values at both ends, so they join into one
    // surface without a visible seam.
    TriangleVertex coloured[2][3];
    coloured[0][0] = {400, 380, 0, 0, 0xFFFF8080};
    coloured[0][1] = {560, 390, 1, 0, 0xFF80FF80};
    coloured[0][2] = {410, 520, 0, 1, 0xFF8080FF};
    coloured[1][0] = {560, 390, 1, 0, 0xFF80FF80};
    coloured[1][1] = {570, 540, 1, 1, 0xFFFFFFFF};
    coloured[1][2] = {410, 520, 0, 1, 0xFF8080FF};
    screen.DrawTexturedTriangles(&images.mOpaque, coloured, 2, clip, Color::White, DRAWMODE_NORMAL,
                                 0, 0, true);
    TriangleVertex tinted[1][3];
    tinted[0][0] = {600, 400, 0.1f, 0.1f, 0};
    tinted[0][1] = {780, 430, 0.9f, 0.2f, 0};
    tinted[0][2] = {650, 580, 0.5f, 0.9f, 0};
    screen.DrawTexturedTriangles(&images.mBackground, tinted, 1, clip, Color(255, 200, 100, 220),
                                 DRAWMODE_NORMAL, 0, 0, false);
}

TEST(D3DVersus2D, SceneAMatchesWithinFourPerChannel)
{
    const std::vector<uint32_t> soft = Render(false, SceneA);
    const std::vector<uint32_t> hard = Render(true, SceneA);
    const Difference difference = Compare(soft, hard);
    // The limit applies to the worst channel of the whole frame, so one misplaced edge pixel is
    // enough to fail. The mean is printed to tell such a pixel from a general shift in colour.
    EXPECT_LE(difference.mMaximum, 4) << "mean " << difference.mMeanAbsolute;
    // The scene drew something besides the background.
    EXPECT_NE(soft[35 * kWidth + 25], soft[5 * kWidth + 5]);
}

TEST(D3DVersus2D, SceneBIsCloseOnAverage)
{
    const std::vector<uint32_t> soft = Render(false, SceneB);
    const std::vector<uint32_t> hard = Render(true, SceneB);
    const Difference difference = Compare(soft, hard);
    // A pixel on a slanted edge may be covered in one path and not in the other, which can give a
    // large difference, so the maximum is not tested. Up to 1% of the pixels, 4800 of 480000, may
    // be off by more than 16.
    EXPECT_LE(difference.mMeanAbsolute, 2.0);
    EXPECT_GE(difference.mShareWithin16, 0.99);
}

// A draw failing mid-run: the next presentation fails and turns 3D off; the display made again
// draws in 2D, the same picture as the 2D path; the failed call stays in the settings.
TEST(D3DVersus2D, AFailedDrawFallsBackToTwoD)
{
    const std::vector<uint32_t> soft = Render(false, SceneA);

    SceneRun run(true);
    // The failed call is stored in the settings under this key, so it has to be set before the
    // failure happens.
    run.mApp.mRegistryKey = "Test\\D3DVersus2D";
    ASSERT_EQ(run.mInitResult, DisplayInterface::RESULT_OK);
    ASSERT_TRUE(run.mApp.DD().Is3D());
    // Set only after the display is up in 3D, so that the failure hits the drawing of the scene
    // and not the set-up.
    run.mApp.Layer().Fail("DrawPrimitive", Platform::DDERR_SURFACELOST, 3);
    run.Frame(SceneA);
    EXPECT_FALSE(run.mRedrawn);
    EXPECT_FALSE(run.mApp.DD().Is3D());
    char text[256] = {};
    int type = 0;
    // Goes in as the room in the buffer and comes back as the length of the value. The string is
    // built from that length and does not rely on a terminator.
    int length = sizeof text;
    ASSERT_TRUE(run.mApp.ReadRegistryValue("Test3D\\RuntimeError", &type, text, &length));
    EXPECT_EQ(std::string(text, static_cast<size_t>(length)),
              "DrawPrimitive (Tri) 1: DDERR_SURFACELOST");

    gLast3DError.clear();
    // Set3D is not called again, so this also shows that the switch to 2D survives a new set-up.
    ASSERT_EQ(run.mApp.InitDisplay(true), DisplayInterface::RESULT_OK);
    EXPECT_FALSE(run.mApp.DD().Is3D());
    const std::vector<uint32_t> again = run.Frame(SceneA);
    EXPECT_TRUE(run.mRedrawn);
    // Both frames come from the 2D path, so they must be identical, with no tolerance as between
    // 2D and 3D.
    EXPECT_EQ(Compare(soft, again).mMaximum, 0);
}

} // namespace

namespace {

// The frame drawn, read back through the display's draw surface, equals the presented one:
// in 3D the device's render target is written back into the surface first.
TEST(D3DVersus2D, TheDrawnFrameReadsBackAsPresented)
{
    for (bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "3D" : "2D");
        SceneRun run(threeD);
        ASSERT_EQ(run.mInitResult, DisplayInterface::RESULT_OK);
        const std::vector<uint32_t> presented = run.Frame(SceneA);
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;
        ASSERT_TRUE(run.mApp.DD().ReadDrawSurface(width, height, pixels));
        ASSERT_EQ(width, kWidth);
        ASSERT_EQ(height, kHeight);
        // Frame has masked the top byte of the presented pixels, so the same is done here before
        // comparing.
        for (uint32_t& pixel : pixels)
            pixel &= 0xFFFFFF;
        EXPECT_LE(Compare(presented, pixels).mMaximum, 4);
        if (threeD) {
            // The screen image alone has no current picture in 3D: the base says so.
            std::vector<uint32_t> none;
            // The qualified name bypasses the override and calls the base version directly, which
            // has to return false and not hand out an outdated picture.
            EXPECT_FALSE(run.mApp.DD().DisplayInterface::ReadDrawSurface(width, height, none));
        }
    }
}

} // namespace
