// The surface image's dispatchers at their edges: the line shortcut, the stretches, masked
// spans, the sub-pixel blit and the hardware shortcut on the 3D screen, the hand-over to the
// triangle rasterizer, and the pictures that must survive a path that did not draw on the
// surface.
#include "tests/framework/graphics/display/dispatch/DispatchFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Span.h"
#include "framework/graphics/memory/RasterizerEntry.h"

namespace {

using namespace DispatchTest;
using Kite::Color;
using Kite::DDImage;
using Kite::Rect;

// The source here is a plain MemoryImage rather than a DDImage. Tests that need a source with a
// surface of its own take it from f.Image and call CreateSurface on it.
std::unique_ptr<Kite::MemoryImage> MemorySource(DisplayFixture& f, int w, int h, uint32_t pixel)
{
    auto image = std::make_unique<Kite::MemoryImage>(&f.mApp);
    // One factor is widened to size_t before the product, so the count is not computed in int.
    const std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, pixel);
    image->SetBits(pixels.data(), w, h, true);
    return image;
}

// An opaque black image with its picture in its surface only.
std::unique_ptr<DDImage> OnSurface(DisplayFixture& f, int w, int h, uint32_t pixel = 0xFF000000)
{
    auto image = f.Image(w, h, pixel);
    // ASSERT_TRUE would need a void function, so a failure here is only recorded and the helper
    // still returns the image.
    EXPECT_TRUE(image->CreateSurface());
    // This comes after CreateSurface because it drops the other copies of the picture. From here
    // on mBits is null, so a test that still finds it null after drawing knows that the operation
    // left no memory pixels behind.
    image->FreeAllButSurface();
    return image;
}

// Both end points belong to the line and its direction does not matter: from x = 10 back to x = 3
// makes 10 - 3 + 1 = 8 pixels, the rectangle (3, 5, 8, 1).
TEST(DispatchEdgeCases, TheLineFromTenFiveToThreeFiveFillsThreeFiveEightOne)
{
    DisplayFixture f;
    auto image = OnSurface(f, 16, 8);
    image->DrawLine(10.0, 5.0, 3.0, 5.0, Color::White, 0);
    // Rows 4 and 6 are read as well, so a line that is one row off or thicker than one pixel
    // fails. The mask drops the top byte, which carries no colour in the default X8R8G8B8 format.
    for (int y = 4; y <= 6; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(SurfacePixel(*image, x, y) & 0xFFFFFF,
                      y == 5 && x >= 3 && x <= 10 ? 0xFFFFFFu : 0u)
                << x << "," << y;
    // And a vertical one, from (2.9, 6.5) up to (2.9, 1.2): rows 1 to 6 of column 2.
    image->DrawLine(2.9, 6.5, 2.9, 1.2, Color(0, 0, 255, 255), 0);
    // The ends are cut down, not rounded: 2.9 becomes column 2, 6.5 row 6 and 1.2 row 1. Column 2
    // lies just left of the white line drawn before, so its row 5 was still black.
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(SurfacePixel(*image, 2, y) & 0xFF, y >= 1 && y <= 6 ? 0xFFu : 0u) << y;
}

// Two routes give a similar picture, so the test tells them apart by the number of Blt calls the
// surface layer receives, and only then looks at pixels.
TEST(DispatchEdgeCases, AFastStretchOfAnOpaqueUntintedSurfaceImageIsTheSurfaceLayers)
{
    DisplayFixture f;
    auto destination = OnSurface(f, 16, 16);
    auto source = f.Image(4, 4, 0xFFFF0000);
    ASSERT_TRUE(source->CreateSurface());
    // Taken after both surfaces exist, so that layer calls made while setting up do not count
    // towards the stretch.
    const int blits = f.Layer().Calls("Blt");
    destination->StretchBlt(source.get(), Rect(2, 2, 8, 8), Rect(0, 0, 4, 4), Rect(0, 0, 16, 16),
                            Color::White, 0, true);
    // Exactly one layer call for the whole stretch. The destination covers 2 to 9 in both
    // directions, so (5, 5) is inside and (10, 10) is the first pixel past its corner.
    EXPECT_EQ(f.Layer().Calls("Blt"), blits + 1);
    EXPECT_EQ(SurfacePixel(*destination, 5, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(SurfacePixel(*destination, 10, 10) & 0xFFFFFF, 0u);
    // Tinted, it is the nearest-neighbour loop: (0xFF0000 x f) >> 8 with f = 128, over black
    // weighed by 256 - 128.
    auto tinted = OnSurface(f, 16, 16);
    // Half alpha in the tint is what rules out the layer's copy. The count below therefore stays
    // at blits + 1, the one call from the untinted stretch.
    tinted->StretchBlt(source.get(), Rect(2, 2, 8, 8), Rect(0, 0, 4, 4), Rect(0, 0, 16, 16),
                       Color(255, 255, 255, 128), 0, true);
    EXPECT_EQ(f.Layer().Calls("Blt"), blits + 1);
    // Red is 255 x 128 = 32640, and 32640 >> 8 = 127 = 0x7F. The black underneath adds nothing.
    EXPECT_EQ(SurfacePixel(*tinted, 5, 5) & 0xFFFFFF, 0x7F0000u);
    EXPECT_EQ(SurfacePixel(*tinted, 10, 10) & 0xFFFFFF, 0u);
}

// The destination starts with memory pixels and no surface, and the stretch itself has to create
// one before it can draw there.
TEST(DispatchEdgeCases, AFastStretchOntoAnImageWithoutASurfaceMakesOne)
{
    DisplayFixture f;
    auto destination = f.Image(8, 8, 0xFF000000); // memory only so far
    auto source = f.Image(2, 2, 0xFF00FF00);
    ASSERT_TRUE(source->CreateSurface());
    destination->StretchBlt(source.get(), Rect(0, 0, 8, 8), Rect(0, 0, 2, 2), Rect(0, 0, 8, 8),
                            Color::White, 0, true);
    // An assertion rather than an expectation, because the pixel read that follows needs the
    // surface. Pixel (7, 7) is the last one of the stretched area, so the 2 x 2 source must have
    // been spread over all 8 columns and rows.
    ASSERT_NE(destination->mSurface, nullptr);
    EXPECT_EQ(SurfacePixel(*destination, 7, 7) & 0xFFFFFF, 0x00FF00u);
}

// A stretch wholly outside the clip, or one that only touches the clip's right edge (which
// keeps no destination pixel, though the float cut of its one-pixel source keeps a rounding's
// worth), is refused on every path: it neither divides by the empty width nor draws or frees
// anything.
TEST(DispatchEdgeCases, AStretchOutsideOrOnlyTouchingTheClipDrawsAndFreesNothing)
{
    // One stretch that must be refused, with the text that names it in a failure message.
    struct Case
    {
        const char* what;
        Rect destination, sourceRect, clip;
    };
    // In the first case the clip ends at 8 and the destination starts at 10. In the second the
    // destination starts at 16, exactly the clip's exclusive right edge, so the overlap is 16 - 16
    // = 0 columns wide although the rectangles touch.
    const Case cases[] = {
        {"wholly outside", Rect(10, 10, 4, 4), Rect(0, 0, 4, 4), Rect(0, 0, 8, 8)},
        {"touching the right edge", Rect(16, 0, 41, 30), Rect(0, 0, 1, 20), Rect(0, 0, 16, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DisplayFixture f;
        auto destination = f.Image(16, 16, 0xFF000000);
        // The destination holds its picture twice, in memory and in a surface. Drawing in memory
        // would drop the surface and drawing on the surface would free the memory pixels, so both
        // must still be there at the end.
        ASSERT_TRUE(destination->CreateSurface());
        auto source = MemorySource(f, c.sourceRect.mWidth, c.sourceRect.mHeight, 0xFFFFFFFF);
        // Fast or smooth, untinted or half transparent, plain or mirrored: eight calls per case,
        // which between them select the different stretch loops. All run on the same destination,
        // so damage from any one of them shows in the checks after the loops.
        for (bool fast : {false, true}) {
            for (const Color& tint : {Color::White, Color(255, 255, 255, 128)}) {
                destination->StretchBlt(source.get(), c.destination, c.sourceRect, c.clip, tint, 0,
                                        fast);
                destination->StretchBltFlipped(source.get(), c.destination, c.sourceRect, c.clip,
                                               tint, 0, fast);
            }
        }
        EXPECT_NE(destination->mBits, nullptr);
        EXPECT_NE(destination->mSurface, nullptr);
        // Pixel (11, 11) lies within the first case's destination, which covers 10 to 13. Pixel
        // (15, 0) is the last column before the second case's left edge at 16.
        EXPECT_EQ(SurfacePixel(*destination, 11, 11) & 0xFFFFFF, 0u);
        EXPECT_EQ(SurfacePixel(*destination, 15, 0) & 0xFFFFFF, 0u);
    }
}

// The smooth stretch builds its result in a temporary memory image and then copies that onto the
// surface. The destination itself must not fall back to memory pixels on the way.
TEST(DispatchEdgeCases, TheSmoothStretchIsMadeInMemoryAndBlitted)
{
    DisplayFixture f;
    auto destination = OnSurface(f, 16, 16);
    auto source = MemorySource(f, 4, 4, 0xFFFF0000);
    destination->StretchBlt(source.get(), Rect(2, 2, 8, 8), Rect(0, 0, 4, 4), Rect(0, 0, 16, 16),
                            Color::White, 0, false);
    // The stretched picture is opaque, its red (255 x 255) >> 8 = 254 as the smooth stretch
    // lays a pixel onto the new image; then a plain copy of its native values, alpha included.
    EXPECT_EQ(SurfacePixel(*destination, 5, 5), 0xFFFE0000u);
    EXPECT_EQ(SurfacePixel(*destination, 11, 11) & 0xFFFFFF, 0u);
    // Still null after OnSurface freed it: the stretch worked in memory, but not in the
    // destination's own pixels.
    EXPECT_EQ(destination->mBits, nullptr);
}

// The source is doubled in width and mirrored, so destination column x shows source column 3 - x /
// 2. Column 5, for example, shows column 3 - 2 = 1, whose value is 2.
TEST(DispatchEdgeCases, TheMirroredStretchWritesFromTheRightEdgeLeftwards)
{
    DisplayFixture f;
    auto destination = OnSurface(f, 8, 1);
    // Four different values in the blue byte let each destination column be traced back to the
    // source column it came from.
    std::vector<uint32_t> pixels = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
    auto source = f.Image(pixels, 4, 1);
    // The last argument asks for the smooth variant, yet the expected values are plain copies with
    // no blending between neighbours.
    destination->StretchBltFlipped(source.get(), Rect(0, 0, 8, 1), Rect(0, 0, 4, 1),
                                   Rect(0, 0, 8, 1), Color::White, 0, false);
    const uint32_t expected[8] = {4, 4, 3, 3, 2, 2, 1, 1};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(SurfacePixel(*destination, x, 0) & 0xFFFFFF, expected[x]) << x;
}

// A Span is given as row, first column and width, so {2, 1, 4} is row 2, columns 1 to 4. The
// weights used below fit alpha x (coverage + 1) >> 8: 255 x 256 >> 8 = 255, 255 x 129 >> 8 = 128
// and 255 x 1 >> 8 = 0.
TEST(DispatchEdgeCases, MaskedSpansWeighByCoveragePlusOne)
{
    DisplayFixture f;
    auto image = OnSurface(f, 8, 4);
    const Kite::Span spans[1] = {{2, 1, 4}};
    // Coverage rows start at (0, 1): the span's bytes are at row 1, columns 1 to 4.
    uint8_t coverage[32] = {};
    // The coverage table is 8 bytes wide and its origin is (0, 1), so the byte for pixel (x, y) is
    // at (y - 1) * 8 + x. Pixel (1, 2) therefore reads index 8 + 1 = 9.
    coverage[8 + 1] = 255;
    coverage[8 + 2] = 0;
    coverage[8 + 3] = 128;
    coverage[8 + 4] = 255;
    // Draw mode 1 over black, so the values read back are the weighed colour alone.
    image->FillSpansMasked(spans, 1, Color::White, 1, coverage, 0, 1, 8, 4);
    // Opaque white: colour value 254, weight 255: (254 x 255) >> 8 = 253; weight 128 gives 127.
    EXPECT_EQ(SurfacePixel(*image, 1, 2) & 0xFFFFFF, 0xFDFDFDu);
    // Inside the span but with coverage 0, so the pixel must stay black.
    EXPECT_EQ(SurfacePixel(*image, 2, 2) & 0xFFFFFF, 0u);
    EXPECT_EQ(SurfacePixel(*image, 3, 2) & 0xFFFFFF, 0x7F7F7Fu);
    EXPECT_EQ(SurfacePixel(*image, 4, 2) & 0xFFFFFF, 0xFDFDFDu);
    // The first column past the span, 1 + 4 = 5.
    EXPECT_EQ(SurfacePixel(*image, 5, 2) & 0xFFFFFF, 0u);
    EXPECT_EQ(image->mBits, nullptr);
}

// The 3D layer has no call for masked spans. The screen image draws them into a temporary image
// the size of their bounding box and hands that over as one ordinary blit.
TEST(DispatchEdgeCases, MaskedSpansOnTheThreeDScreenGoThroughATemporaryImage)
{
    DisplayFixture f;
    f.Display().mIs3D = true;
    // The second span starts further left than the first, so the box cannot simply be taken from
    // the first span: x runs from min(10, 8) = 8 to the end max(13, 10) = 13, which gives a width
    // of 5.
    const Kite::Span spans[2] = {{5, 10, 3}, {7, 8, 2}};
    // A copy made before the call, to show that shifting the spans into the temporary image's
    // coordinates leaves the caller's array unchanged.
    const Kite::Span copy[2] = {spans[0], spans[1]};
    uint8_t coverage[16 * 16];
    std::fill(std::begin(coverage), std::end(coverage), uint8_t{255});
    f.Screen().FillSpansMasked(spans, 2, Color(255, 0, 0, 255), 1, coverage, 0, 0, 16, 16);
    // The box is x 8 to 12, y 5 to 7; the caller's spans are as they were.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(spans[i].mX, copy[i].mX);
        EXPECT_EQ(spans[i].mY, copy[i].mY);
        EXPECT_EQ(spans[i].mWidth, copy[i].mWidth);
    }
    // Everything after this reads entry 0, so the test must stop here if nothing was recorded.
    ASSERT_EQ(f.Spy().mCalls.size(), 1u);
    const D3DCall& call = f.Spy().mCalls[0];
    EXPECT_EQ(call.mName, "Blt");
    EXPECT_EQ(call.mX, 8.0f);
    EXPECT_EQ(call.mY, 5.0f);
    EXPECT_EQ(call.mRect, Rect(0, 0, 5, 3));
    // The blit is untinted although the spans were asked for in red, while the caller's draw mode
    // is passed on as it is.
    EXPECT_EQ(call.mColor, Color::White);
    EXPECT_EQ(call.mMode, 1);
    // 5 x 3 pixels, checked before they are indexed. They come from the spy's own copy, since the
    // temporary image need not outlive the blit and call.mImage must not be followed here.
    ASSERT_EQ(call.mPixels.size(), 15u);
    // Row 0 holds the first span at columns 2 to 4, row 2 the second at columns 0 and 1.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool covered = (y == 0 && x >= 2) || (y == 2 && x <= 1);
            EXPECT_EQ(call.mPixels[y * 5 + x] >> 24, covered ? 255u : 0u) << x << "," << y;
        }
    }
    // Back to the 2D state in which the fixture set the display up, before the fixture is
    // destroyed.
    f.Display().mIs3D = false;
}

// The clip decides between three outcomes: no call when it is empty, a plain filtered blit when it
// holds the whole picture, and the clipped call when it cuts the picture.
TEST(DispatchEdgeCases, TheSubPixelBlitOnTheThreeDScreenByItsClip)
{
    DisplayFixture f;
    f.Display().mIs3D = true;
    auto source = MemorySource(f, 4, 4, 0xFFFFFFFF);
    const Rect r(0, 0, 4, 4);
    // This clip has a width of 0, so nothing may reach the 3D layer.
    f.Screen().BltSubpixel(source.get(), 2.5f, 2.5f, r, Rect(2, 2, 0, 10), Color::White, 0);
    EXPECT_TRUE(f.Spy().mCalls.empty());
    // The picture spans 2.5 to 6.5 in both directions and lies wholly within 20 x 20, so no
    // clipping is needed. The fractional position must arrive unrounded, with the linear filter
    // on.
    f.Screen().BltSubpixel(source.get(), 2.5f, 2.5f, r, Rect(0, 0, 20, 20), Color::White, 1);
    ASSERT_EQ(f.Spy().mCalls.size(), 1u);
    EXPECT_EQ(f.Spy().mCalls[0].mName, "Blt");
    EXPECT_TRUE(f.Spy().mCalls[0].mFlag); // linear filter on
    EXPECT_EQ(f.Spy().mCalls[0].mX, 2.5f);
    // The picture's right edge at 6.5 is past this clip's edge at 4, so the clip has to travel
    // with the call.
    f.Screen().BltSubpixel(source.get(), 2.5f, 2.5f, r, Rect(0, 0, 4, 20), Color::White, 0);
    ASSERT_EQ(f.Spy().mCalls.size(), 2u);
    EXPECT_EQ(f.Spy().mCalls[1].mName, "BltFloatClipped");
    EXPECT_EQ(f.Spy().mCalls[1].mClip, Rect(0, 0, 4, 20));
    f.Display().mIs3D = false;
}

// An untinted blit from a source with a surface is a copy between surfaces, even on the 3D screen.
// The screen is locked at that moment, so the lock has to be released for the copy and taken again
// afterwards, and the caller must not notice.
TEST(DispatchEdgeCases, TheThreeDScreensHardwareShortcutUnlocksAndRelocksAroundTheCopy)
{
    DisplayFixture f;
    // Taken before the 3D flag is set and held until the last line of the test.
    ASSERT_TRUE(f.Screen().LockSurface()); // the frame's outer lock, taken in 2D
    f.Display().mIs3D = true;
    auto source = f.Image(4, 4, 0xFF00FF00);
    ASSERT_TRUE(source->CreateSurface());
    // The counts are read after the source's surface exists, so only the blit's own unlock and
    // lock are measured.
    const int unlocks = f.Layer().Calls("Unlock");
    const int locks = f.Layer().Calls("Lock");
    f.Screen().Blt(source.get(), 3, 3, Rect(0, 0, 4, 4), Color::White, 0);
    EXPECT_TRUE(f.Spy().mCalls.empty());
    EXPECT_EQ(f.Layer().Calls("Unlock"), unlocks + 1);
    EXPECT_EQ(f.Layer().Calls("Lock"), locks + 1);
    // The outer lock is held again exactly once, so the caller's own UnlockSurface still matches
    // it.
    EXPECT_EQ(f.Screen().mLockCount, 1);
    // A tinted blit goes to the 3D layer.
    f.Screen().Blt(source.get(), 3, 3, Rect(0, 0, 4, 4), Color(1, 2, 3, 4), 0);
    ASSERT_EQ(f.Spy().mCalls.size(), 1u);
    EXPECT_EQ(f.Spy().mCalls[0].mName, "Blt");
    EXPECT_FALSE(f.Spy().mCalls[0].mFlag);
    f.Display().mIs3D = false;
    // The screen is still locked, so its pixels can be read straight through the surface
    // description. The pitch is in bytes, which is why the row is found on a byte pointer before
    // the cast to pixels. Row 4, column 4 lies within the blit, which covers 3 to 6.
    const auto* row = static_cast<const uint8_t*>(f.Screen().mSurfaceDesc.mPixels) +
                      4 * static_cast<size_t>(f.Screen().mSurfaceDesc.mPitch);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(row)[4] & 0xFFFFFF, 0x00FF00u);
    // Releases the lock from the start of the test; the row pointer must not be used after this.
    EXPECT_TRUE(f.Screen().UnlockSurface());
}

// A Graphics reports 3D only when the display is in 3D mode and its target is the screen image.
// The off-screen image shows that the display's flag alone is not enough.
TEST(DispatchEdgeCases, TheDrawingContextSeesTheThreeDScreen)
{
    DisplayFixture f;
    auto other = f.Image(4, 4, 0xFF000000);
    EXPECT_FALSE(Kite::Graphics(&f.Screen()).Is3D());
    f.Display().mIs3D = true;
    EXPECT_TRUE(Kite::Graphics(&f.Screen()).Is3D());
    EXPECT_FALSE(Kite::Graphics(other.get()).Is3D());
    f.Display().mIs3D = false;
}

// The raster hand-over: what reaches the triangle rasterizer.
struct RasterCall
{
    Rect mClip;
    Color mTint;
    // Kept for comparison only. The surface is unlocked after the drawing call, so the pointer
    // must not be read through later.
    void* mBits;
    int mPitch;
    // The pixel layout as a code whose hexadecimal digits are the channel widths: 0x565 means 5
    // bits of red, 6 of green and 5 of blue.
    int mFormat;
    bool mLinear;
};
// Global because the rasterizer entry is a plain function pointer and has no object to record
// into. It has to be emptied before each use.
std::vector<RasterCall> gRasterCalls;

// Takes the rasterizer's place and draws nothing. The triangles, their count, the source image and
// the last flag are left unnamed and are not recorded.
void RecordRaster(const Rect& clip, const Color& tint, const Kite::TriangleVertex*, int,
                  Kite::MemoryImage*, void* bits, int pitch, int format, bool linear, bool)
{
    gRasterCalls.push_back({clip, tint, bits, pitch, format, linear});
}

// Redirects the rasterizer entry for the length of one test. The entry is shared by the whole
// process, so it has to be put back for tests that expect real drawing.
class RasterHandOver : public testing::Test
{
protected:
    void SetUp() override
    {
        gRasterCalls.clear();
        mPrevious = Kite::SetRasterizerEntryForTesting(RecordRaster);
    }
    void TearDown() override { Kite::SetRasterizerEntryForTesting(mPrevious); }
    // What the setter returned when the recorder went in; TearDown hands it back.
    Kite::RasterizerEntry mPrevious = nullptr;
};

// Runs over four display formats, since the format code is derived from the display's colour
// masks. For the known formats both triangle operations must pass on the locked surface's address,
// pitch and code.
TEST_F(RasterHandOver, TheLockedSurfaceGoesWithItsPitchAndFormatCode)
{
    // Each vertex starts with its position, followed by its texture coordinates: the corner at (9,
    // 1) maps to (1, 0) and the one at (1, 9) to (0, 1).
    const Kite::TriangleVertex triangle[1][3] = {
        {{1, 1, 0, 0, 0}, {9, 1, 1, 0, 0}, {1, 9, 0, 1, 0}}};
    struct Case
    {
        Platform::DisplayFormat mFormat;
        // The code the rasterizer should receive, or 0 for a layout it has no code for. The last
        // case is such a layout, 16 bits with 4 bits for each colour.
        int mCode;
    };
    const Case cases[] = {{TestSupport::FakeSurfaceLayer::X8R8G8B8(), 0x888},
                          {TestSupport::FakeSurfaceLayer::R5G6B5(), 0x565},
                          {TestSupport::FakeSurfaceLayer::X1R5G5B5(), 0x555},
                          {{16, 0xF00, 0xF0, 0xF}, 0}};
    for (const Case& c : cases) {
        gRasterCalls.clear();
        DisplayFixture f(c.mFormat);
        auto image = f.Image(12, 12, 0xFF000000);
        auto source = MemorySource(f, 4, 4, 0xFFFFFFFF);
        ASSERT_TRUE(image->CreateSurface());
        // A short lock of the test's own, to learn the address and pitch that the drawing should
        // later hand over. It is released before drawing so that the operations take their own
        // lock.
        ASSERT_TRUE(image->LockSurface());
        void* pixels = image->mSurfaceDesc.mPixels;
        const int pitch = image->mSurfaceDesc.mPitch;
        image->UnlockSurface();
        const Color tint(10, 20, 30, 40);
        // The clip reaches past the 12-pixel image: its right edge 1 + 30 = 31 is cut to 12, so
        // the recorded width is 12 - 1 = 11. Its bottom, 2 + 5 = 7, already fits and stays.
        image->BltTransformed(source.get(), 6, 6, Kite::KiteMatrix3(), Rect(1, 2, 30, 5), tint, 1,
                              Rect(0, 0, 4, 4), true);
        image->DrawTexturedTriangles(source.get(), triangle, 1, Rect(0, 0, 12, 12), tint, 0, 0, 0,
                                     false);
        if (c.mCode == 0) {
            // A 16-bit format the rasterizer does not know: nothing drawn, nothing dropped.
            EXPECT_TRUE(gRasterCalls.empty());
            EXPECT_NE(image->mBits, nullptr);
            // There are no recorded calls to look at for this format, and the checks below would
            // index an empty list.
            continue;
        }
        ASSERT_EQ(gRasterCalls.size(), 2u);
        EXPECT_EQ(gRasterCalls[0].mBits, pixels);
        EXPECT_EQ(gRasterCalls[0].mPitch, pitch);
        EXPECT_EQ(gRasterCalls[0].mFormat, c.mCode);
        EXPECT_EQ(gRasterCalls[0].mClip, Rect(1, 2, 11, 5));
        EXPECT_EQ(gRasterCalls[0].mTint, tint);
        EXPECT_TRUE(gRasterCalls[0].mLinear);
        EXPECT_EQ(gRasterCalls[1].mFormat, c.mCode);
        EXPECT_FALSE(gRasterCalls[1].mLinear);
        // The picture now counts as drawn on the surface, so the memory copy made by f.Image must
        // be gone.
        EXPECT_EQ(image->mBits, nullptr);
    }
}

// Not part of the RasterHandOver fixture, so the real rasterizer runs and the result is judged by
// pixels alone.
TEST(DispatchEdgeCases, AMatrixBlitOntoASixteenBitSurfaceEndToEnd)
{
    DisplayFixture f(TestSupport::FakeSurfaceLayer::R5G6B5());
    auto image = OnSurface(f, 16, 16);
    auto source = MemorySource(f, 4, 4, 0xFFFF0000);
    // The 4 x 4 source is centred on (8, 8) and the default matrix does not move it, so it covers
    // 8 - 2 = 6 up to 9 in both directions.
    image->BltTransformed(source.get(), 8, 8, Kite::KiteMatrix3(), Rect(0, 0, 16, 16), Color::White,
                          0, Rect(0, 0, 4, 4), false);
    int red = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Compared without a mask, as the surface's native 16-bit value: full red is 31 in the
            // top five bits, 31 << 11 = 0xF800.
            const uint32_t p = SurfacePixel(*image, x, y);
            const bool inside = x >= 6 && x < 10 && y >= 6 && y < 10;
            if (inside)
                EXPECT_EQ(p, 0xF800u) << x << "," << y;
            else
                EXPECT_EQ(p, 0u) << x << "," << y;
            red += p == 0xF800;
        }
    }
    EXPECT_EQ(red, 16);
}

// A destination with partial alpha cannot hold a surface: every operation draws on its memory
// pixels, and its picture survives.
TEST(DispatchMends, APartialAlphaPictureSurvivesEveryOperation)
{
    DisplayFixture f;
    std::vector<uint32_t> pixels(64, 0x80102030);
    auto source = MemorySource(f, 2, 2, 0xFFFFFFFF);
    const Kite::Span spans[1] = {{1, 1, 2}};
    uint8_t coverage[64];
    std::fill(std::begin(coverage), std::end(coverage), uint8_t{255});
    const Rect clip(0, 0, 8, 8);
    // Every pass draws on a fresh image, so the checks judge one operation each.
    for (int op = 0; op < 4; ++op) {
        auto image = f.Image(pixels, 8, 8);
        if (op == 0)
            image->BltFlipped(source.get(), 1, 1, Rect(0, 0, 2, 2), Color::White, 0);
        if (op == 1)
            image->StretchBlt(source.get(), Rect(1, 1, 2, 2), Rect(0, 0, 2, 2), clip, Color::White,
                              0, true);
        if (op == 2)
            image->BltTransformed(source.get(), 2, 2, Kite::KiteMatrix3(), clip, Color::White, 0,
                                  Rect(0, 0, 2, 2), false);
        if (op == 3)
            image->FillSpansMasked(spans, 1, Color::White, 0, coverage, 0, 0, 8, 8);
        ASSERT_NE(image->mBits, nullptr) << op;
        EXPECT_EQ(image->mSurface, nullptr) << op;
        // Index 63 is pixel (7, 7), which none of the four operations reaches. Index 9 is row 1,
        // column 1, where all four begin; the matrix blit gets there as 2 - 2 / 2 = 1.
        EXPECT_EQ(image->mBits[63], 0x80102030u) << op; // untouched
        EXPECT_NE(image->mBits[9], 0x80102030u) << op;  // drawn in memory
    }
}

// The source is a bare Image, not a MemoryImage. The rotated blit then does not draw on the
// destination's surface, so it must not free the memory pixels as if it had.
TEST(DispatchMends, ARotatedBlitOfASourceOfAnotherKindKeepsTheMemoryCopies)
{
    DisplayFixture f;
    auto image = f.Image(8, 8, 0xFF000000);
    ASSERT_TRUE(image->CreateSurface());
    Kite::Image other;
    // Set by hand, since this image has no pixels to take a size from; it matches the source
    // rectangle below.
    other.mWidth = 4;
    other.mHeight = 4;
    image->BltWithRotation(&other, 2, 2, Rect(0, 0, 4, 4), Rect(0, 0, 8, 8), Color::White, 0, 0.3,
                           2, 2);
    EXPECT_TRUE(other.mDrawn);
    EXPECT_NE(image->mBits, nullptr);
}

TEST(DispatchMends, AMemoryPathWithoutPixelsDrawsNothing)
{
    DisplayFixture f;
    // The screen image in video memory, kept in memory: it cannot be read back.
    DDImage& screen = f.Screen();
    // The two flags work together: mDrawToBits steers the operations to the memory pixels, and
    // mNoLock keeps those pixels from being fetched out of the surface.
    screen.mNoLock = true;
    screen.mDrawToBits = true;
    auto source = MemorySource(f, 2, 2, 0xFFFFFFFF);
    // The premise of the test. With readable pixels the operations below would simply draw, and
    // the checks would prove nothing.
    ASSERT_EQ(screen.GetBits(), nullptr);
    // A fill, a blit, a smooth stretch and a slanted line, each of which has to cope with the
    // missing pixels.
    screen.FillRect(Rect(0, 0, 4, 4), Color::White, 0);
    screen.Blt(source.get(), 0, 0, Rect(0, 0, 2, 2), Color::White, 0);
    screen.StretchBlt(source.get(), Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), Rect(0, 0, 8, 8),
                      Color::White, 0, false);
    screen.DrawLine(0, 0, 5, 3, Color::White, 0);
    EXPECT_EQ(screen.mBits, nullptr);
    // The surface holds the only picture here. Dropping it, as a successful memory operation does,
    // would lose the screen.
    EXPECT_NE(screen.mSurface, nullptr);
    screen.mNoLock = false;
    screen.mDrawToBits = false;
}

} // namespace
