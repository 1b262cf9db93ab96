// Which path each drawing operation of a surface image takes: the 3D layer on the 3D screen,
// the surface for an image that can hold its picture there, the memory pixels otherwise, over
// the destination's flags, the display's 3D flag and the screen and cursor-area images.
#include "tests/framework/graphics/display/dispatch/DispatchFixture.h"

#include "framework/graphics/Span.h"

#include <functional>

namespace {

using namespace DispatchTest;
using Kite::Color;
using Kite::DDImage;
using Kite::Rect;

// How the destination is set up.
enum class Kind
{
    kOpaque,          // surface-eligible, picture in the surface and in memory
    kKeepInMemory,    // opaque, with the keep-in-memory flag
    kPartialAlpha,    // some pixels translucent: never in a surface
    kTransparent,     // some pixels transparent, keyed by a chosen colour
    kFirstPixelKeyed, // some pixels transparent, keyed on the first pixel
};

// Names the destination kind in failure messages, where a loop would otherwise not tell which one
// failed.
const char* KindName(Kind s)
{
    switch (s) {
    case Kind::kOpaque:
        return "opaque";
    case Kind::kKeepInMemory:
        return "keep-in-memory";
    case Kind::kPartialAlpha:
        return "partial alpha";
    case Kind::kTransparent:
        return "transparent";
    case Kind::kFirstPixelKeyed:
        return "first-pixel key";
    }
    return "?";
}

// Makes a 16 x 16 destination of the given kind. The kinds differ in a few pixels and two flags,
// and all but the partial-alpha one leave here with the picture both in memory and in a surface.
// RunOperation relies on the memory copy being there.
std::unique_ptr<DDImage> MakeDestination(DisplayFixture& f, Kind setup)
{
    // 256 = 16 x 16 opaque pixels. Index 17 is pixel (1, 1), so one pixel of 256 is enough to make
    // the image partly translucent.
    std::vector<uint32_t> pixels(256, 0xFF204060);
    if (setup == Kind::kPartialAlpha)
        pixels[17] = 0x80204060;
    // Both keyed kinds get the same pixels, including a transparent first one. Only
    // mFirstPixelTrans, set below, tells them apart.
    if (setup == Kind::kTransparent || setup == Kind::kFirstPixelKeyed)
        pixels[0] = pixels[17] = 0x00000000;
    auto image = f.Image(pixels, 16, 16);
    image->mFirstPixelTrans = setup == Kind::kFirstPixelKeyed;
    image->mDrawToBits = setup == Kind::kKeepInMemory;
    // Run once the pixels and flags are in place and before CreateSurface, which depends on what
    // kind of transparency the image has.
    image->RecomputeAlphaFlags();
    // A partial-alpha picture cannot go into a surface. The keep-in-memory kind does get one, so
    // that drawing in memory has a surface to drop.
    if (setup != Kind::kPartialAlpha) {
        EXPECT_TRUE(image->CreateSurface());
    }
    return image;
}

// One drawing call with fixed arguments, under the name that the tests use in messages and to pick
// out exceptions.
struct Operation
{
    const char* mName;
    // Takes the destination first and the source second; fills and lines ignore the source.
    std::function<void(DDImage&, Kite::MemoryImage&)> mRun;
};

// Row, first column and width: row 3 from column 2 to 7, and row 4 from column 3 to 7.
const Kite::Span kSpans[2] = {{3, 2, 6}, {4, 3, 5}};
// One byte for each pixel of the 16 x 16 destination. Zero coverage is enough here, since the
// tests look at the path taken and not at the pixels.
const uint8_t kCoverage[256] = {};

const Kite::TriangleVertex kTriangle[1][3] = {
    {{2, 2, 0, 0, 0}, {12, 2, 1, 0, 0}, {2, 12, 0, 1, 0}}};

// The order and the names are both relied on: the 3D screen test pairs the list by index with its
// expected calls, and the 2D test picks out the lines and the smooth stretch by name.
std::vector<Operation> Operations()
{
    // The lambdas that need the clip capture it by value, because they are called after this
    // function has returned.
    const Rect clip(0, 0, 16, 16);
    return {
        {"FillRect", [](DDImage& d, auto&) { d.FillRect(Rect(2, 2, 4, 4), Color::White, 0); }},
        {"DrawLine", [](DDImage& d, auto&) { d.DrawLine(1, 1, 10, 7, Color::White, 0); }},
        {"DrawLine horizontal", [](DDImage& d, auto&) { d.DrawLine(2, 5, 9, 5, Color::White, 0); }},
        {"DrawLineAntialiased",
         [](DDImage& d, auto&) { d.DrawLineAntialiased(1, 1, 10, 7, Color::White, 0); }},
        {"FillSpansMasked",
         [](DDImage& d, auto&) {
             d.FillSpansMasked(kSpans, 2, Color::White, 0, kCoverage, 0, 0, 16, 16);
         }},
        {"Blt", [](DDImage& d, auto& s) { d.Blt(&s, 2, 2, Rect(0, 0, 4, 4), Color::White, 0); }},
        {"Blt additive",
         [](DDImage& d, auto& s) { d.Blt(&s, 2, 2, Rect(0, 0, 4, 4), Color::White, 1); }},
        {"BltFlipped",
         [](DDImage& d, auto& s) { d.BltFlipped(&s, 2, 2, Rect(0, 0, 4, 4), Color::White, 0); }},
        {"BltSubpixel",
         [=](DDImage& d, auto& s) {
             d.BltSubpixel(&s, 2.5f, 2.5f, Rect(0, 0, 4, 4), clip, Color::White, 0);
         }},
        {"BltWithRotation",
         [=](DDImage& d, auto& s) {
             d.BltWithRotation(&s, 4, 4, Rect(0, 0, 4, 4), clip, Color::White, 0, 0.5, 2, 2);
         }},
        {"StretchBlt smooth",
         [=](DDImage& d, auto& s) {
             d.StretchBlt(&s, Rect(1, 1, 9, 9), Rect(0, 0, 4, 4), clip, Color::White, 0, false);
         }},
        {"StretchBlt fast",
         [=](DDImage& d, auto& s) {
             d.StretchBlt(&s, Rect(1, 1, 9, 9), Rect(0, 0, 4, 4), clip, Color::White, 0, true);
         }},
        {"StretchBltFlipped",
         [=](DDImage& d, auto& s) {
             d.StretchBltFlipped(&s, Rect(1, 1, 9, 9), Rect(0, 0, 4, 4), clip, Color::White, 0,
                                 true);
         }},
        {"BltTransformed",
         [=](DDImage& d, auto& s) {
             d.BltTransformed(&s, 8, 8, Kite::KiteMatrix3(), clip, Color::White, 0,
                              Rect(0, 0, 4, 4), false);
         }},
        {"DrawTexturedTriangles",
         [=](DDImage& d, auto& s) {
             d.DrawTexturedTriangles(&s, kTriangle, 1, clip, Color::White, 0, 0, 0, false);
         }},
    };
}

// Runs one operation with a red 4 x 4 source and deduces the path from what it left behind. The
// destination must have memory pixels beforehand: if mBits were already null, an operation that
// did nothing would be reported as drawing on the surface.
Path RunOperation(DisplayFixture& f, DDImage& destination, const Operation& op)
{
    // This source is gone on return, so the image pointers that the spy recorded must not be
    // followed afterwards.
    Kite::MemoryImage source(&f.mApp);
    const std::vector<uint32_t> red(16, 0xFFFF0000);
    source.SetBits(red.data(), 4, 4, true);
    // Both counters are read just before the operation, since the spy's list and the image's
    // change count carry over from earlier work.
    const int changes = destination.mChangeCount;
    const size_t calls = f.Spy().mCalls.size();
    op.mRun(destination, source);
    // Tested first, so an operation that reached the 3D layer counts as such whatever else it
    // changed.
    if (f.Spy().mCalls.size() != calls)
        return Path::kDirect3D;
    // Drawing in memory raises the image's change count, while drawing on the surface leaves it as
    // it was.
    if (destination.mChangeCount != changes)
        return Path::kMemory;
    // Drawing on the surface frees the memory copy. If both copies are still there, the operation
    // drew nowhere.
    if (destination.mSurface && !destination.mBits)
        return Path::kSurface;
    return Path::kNowhere;
}

// Off the 3D display: the surface for an eligible image, except slanted lines on a keyed one
// and the smooth stretch onto any image with transparency; the memory pixels otherwise.
TEST(DispatchRouting, OffTheThreeDDisplayByTheDestinationsFlags)
{
    DisplayFixture f;
    const Kind setups[] = {Kind::kOpaque, Kind::kKeepInMemory, Kind::kPartialAlpha,
                           Kind::kTransparent, Kind::kFirstPixelKeyed};
    for (const Operation& op : Operations()) {
        for (Kind setup : setups) {
            // A new destination for each pair of operation and kind, because every run may drop
            // one of the two copies.
            auto destination = MakeDestination(f, setup);
            const std::string name = op.mName;
            // Holds for the keep-in-memory, partial-alpha and chosen-colour kinds; the other two
            // are set below.
            Path expected = Path::kMemory;
            if (setup == Kind::kOpaque)
                expected = Path::kSurface;
            // Lines accept no transparency, but a horizontal one is the image's own fill.
            if (setup == Kind::kFirstPixelKeyed)
                expected = (name.starts_with("DrawLine") && name != "DrawLine horizontal") ||
                                   name == "StretchBlt smooth"
                               ? Path::kMemory
                               : Path::kSurface;
            // The prefix test above also takes in DrawLineAntialiased. On a first-pixel-keyed
            // image that leaves three operations in memory: the two slanted lines and the smooth
            // stretch.
            EXPECT_STREQ(PathName(RunOperation(f, *destination, op)), PathName(expected))
                << op.mName << " on " << KindName(setup);
        }
    }
}

// The return value tells the caller whether the polygon was drawn. False means that the drawing
// context has to fill it by other means, and nothing may have reached the 3D layer.
TEST(DispatchRouting, FillPolygonIsLeftToTheDrawingContextOffTheThreeDScreen)
{
    DisplayFixture f;
    auto destination = MakeDestination(f, Kind::kOpaque);
    const Kite::Point points[3] = {{1, 1}, {9, 1}, {1, 9}};
    EXPECT_FALSE(destination->FillPolygon(points, 3, Rect(0, 0, 16, 16), Color::White, 0, 0, 0));
    EXPECT_TRUE(f.Spy().mCalls.empty());
}

// In 3D mode an off-screen image draws in memory (a blit onto the cursor areas still uses
// their surfaces), and the screen image through the 3D layer.
TEST(DispatchRouting, InThreeDModeOffScreenImagesDrawInMemory)
{
    DisplayFixture f;
    for (const Operation& op : Operations()) {
        auto destination = MakeDestination(f, Kind::kOpaque);
        // Switched on only after the destination has been made, so that its surface is created in
        // 2D, and off again at the end of the pass for the next one.
        f.Display().mIs3D = true;
        EXPECT_STREQ(PathName(RunOperation(f, *destination, op)), PathName(Path::kMemory))
            << op.mName;
        f.Display().mIs3D = false;
    }
}

// The exception to the rule above: for the two cursor-area images a blit in 3D mode still ends on
// the surface, with the memory pixels freed and no call to the 3D layer.
TEST(DispatchRouting, InThreeDModeTheCursorAreasKeepTheirSurfacesForBlits)
{
    DisplayFixture f;
    f.Display().mIs3D = true;
    for (DDImage* area :
         {f.Display().mOldCursorAreaImage.get(), f.Display().mNewCursorAreaImage.get()}) {
        ASSERT_NE(area, nullptr);
        Kite::MemoryImage source(&f.mApp);
        const std::vector<uint32_t> red(16, 0xFFFF0000);
        source.SetBits(red.data(), 4, 4, true);
        area->Blt(&source, 1, 1, Rect(0, 0, 4, 4), Color::White, 0);
        EXPECT_NE(area->mSurface, nullptr);
        EXPECT_EQ(area->mBits, nullptr);
        // The 4 x 4 source lands on 1 to 4 in both directions, so (2, 2) is inside it.
        EXPECT_EQ(SurfacePixel(*area, 2, 2) & 0xFFFFFF, 0xFF0000u);
        EXPECT_TRUE(f.Spy().mCalls.empty());
    }
    f.Display().mIs3D = false;
}

TEST(DispatchRouting, OnTheThreeDScreenEveryOperationGoesToTheThreeDLayer)
{
    DisplayFixture f;
    f.Display().mIs3D = true;
    // Without this the operations would take the off-screen route and every check below would fail
    // for the wrong reason.
    ASSERT_TRUE(f.Screen().Is3DScreen());
    // One entry for each operation, in the order of Operations(). Some names differ from the
    // operation's: all three lines arrive as DrawLine, and the masked spans arrive as a Blt of a
    // temporary image. The sub-pixel blit is a plain Blt too, because its picture from 2.5 to 6.5
    // lies within the 16 x 16 clip.
    const char* expected[] = {"FillRect",
                              "DrawLine",
                              "DrawLine",
                              "DrawLine",
                              "Blt",
                              "Blt",
                              "Blt",
                              "BltMirrored",
                              "Blt",
                              "BltRotated",
                              "StretchBlt",
                              "StretchBlt",
                              "StretchBlt",
                              "BltTransformed",
                              "DrawTrianglesTextured"};
    const std::vector<Operation> ops = Operations();
    // Keeps the two lists in step: an operation added without its expected call stops the test
    // here instead of reading past the array.
    ASSERT_EQ(ops.size(), std::size(expected));
    for (size_t i = 0; i < ops.size(); ++i) {
        EXPECT_EQ(RunOperation(f, f.Screen(), ops[i]), Path::kDirect3D) << ops[i].mName;
        ASSERT_FALSE(f.Spy().mCalls.empty());
        // Looks at the newest entry only, as the list keeps growing over the loop.
        EXPECT_EQ(f.Spy().mCalls.back().mName, expected[i]) << ops[i].mName;
    }
    const Kite::Point points[3] = {{1, 1}, {9, 1}, {1, 9}};
    // Here the same call returns true, in contrast to its result in 2D. The three points, mode 1
    // and the offset (3, 4) are then read from where the spy puts them: the rectangle's width,
    // mMode, mX and mY.
    EXPECT_TRUE(f.Screen().FillPolygon(points, 3, Rect(0, 0, 16, 16), Color::White, 1, 3, 4));
    const D3DCall& polygon = f.Spy().mCalls.back();
    EXPECT_EQ(polygon.mName, "FillPolygon");
    EXPECT_EQ(polygon.mRect.mWidth, 3);
    EXPECT_EQ(polygon.mClip, Rect(0, 0, 16, 16));
    EXPECT_EQ(polygon.mMode, 1);
    EXPECT_EQ(polygon.mX, 3);
    EXPECT_EQ(polygon.mY, 4);
    f.Display().mIs3D = false;
}

} // namespace
