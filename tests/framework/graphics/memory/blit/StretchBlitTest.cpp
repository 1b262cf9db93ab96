/*
 * Checks how a stretched blit is clipped and what it draws, first through the clipping functions
 * alone and then through whole draws into small in-memory images. The geometry tests compare the
 * destination left after clipping and the float part of the source that feeds it. The drawing
 * tests compare pixels with a formula worked out in the test, with the unscaled blit, or with the
 * picture before the call. Argument order differs between the two layers: the clipping functions
 * take source before destination, while the image's stretch calls take destination before source.
 * The last argument of a stretch call chooses nearest sampling (true) or smooth averaging (false).
 * Tests share only constants, so they can run in any order.
 */
#include "framework/graphics/BlitGeometry.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "tests/framework/graphics/memory/blit/BlitReference.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace Kite;
using namespace BlitReference;

TEST(StretchGeometry, ClipStretchRects)
{
    // One row holds a stretch and its clip, then the expected answer: whether anything is kept,
    // the destination left, and the source part left for a plain and for a mirrored draw. One
    // `kept` serves both directions, because mirroring changes which source pixels are read but
    // not which destination pixels are covered.
    struct Case
    {
        const char* what;
        Rect source, destination, clip;
        bool kept;
        Rect clipped;
        FloatRect cut, mirroredCut;
    };
    // In "right half" ten source columns from 2 to 12 fill twenty destination columns, half a
    // source pixel each. The clip drops the first ten, so a plain draw skips five source columns
    // and reads 7 to 12, while a mirrored one reads 2 to 7. In "left quarter and top" two
    // destination rows are lost at half a source row each, which moves the source top from 4 to 5
    // in both directions, since mirroring is horizontal only.
    const Case cases[] = {
        {"inside", Rect(0, 0, 10, 10), Rect(0, 0, 20, 20), Rect(0, 0, 100, 100), true,
         Rect(0, 0, 20, 20), FloatRect(0, 0, 10, 10), FloatRect(0, 0, 10, 10)},
        {"right half", Rect(2, 0, 10, 10), Rect(0, 0, 20, 20), Rect(10, 0, 10, 20), true,
         Rect(10, 0, 10, 20), FloatRect(7, 0, 5, 10), FloatRect(2, 0, 5, 10)},
        {"left quarter and top", Rect(0, 4, 8, 4), Rect(-2, -2, 8, 8), Rect(0, 0, 50, 50), true,
         Rect(0, 0, 6, 6), FloatRect(2, 5, 6, 3), FloatRect(0, 5, 6, 3)},
        {"outside", Rect(0, 0, 10, 10), Rect(0, 0, 20, 20), Rect(30, 30, 5, 5), false, Rect(),
         FloatRect(), FloatRect()},
        {"negative size", Rect(0, 0, 10, 10), Rect(5, 5, -4, 6), Rect(0, 0, 50, 50), false, Rect(),
         FloatRect(), FloatRect()},
        {"zero size", Rect(0, 0, 10, 10), Rect(5, 5, 0, 6), Rect(0, 0, 50, 50), false, Rect(),
         FloatRect(), FloatRect()},
        // A destination that only touches the clip's edge keeps no pixel, though its source,
        // cut in floats, keeps a rounding's worth on the right and at the bottom.
        {"touching the right edge", Rect(0, 0, 1, 20), Rect(800, 0, 41, 30), Rect(0, 0, 800, 600),
         false, Rect(), FloatRect(), FloatRect()},
        {"touching the bottom edge", Rect(0, 0, 20, 1), Rect(0, 600, 30, 41), Rect(0, 0, 800, 600),
         false, Rect(), FloatRect(), FloatRect()},
        {"touching the left edge", Rect(0, 0, 1, 20), Rect(-41, 0, 41, 30), Rect(0, 0, 800, 600),
         false, Rect(), FloatRect(), FloatRect()},
        {"touching the top edge", Rect(0, 0, 20, 1), Rect(0, -41, 30, 41), Rect(0, 0, 800, 600),
         false, Rect(), FloatRect(), FloatRect()},
        // Edges at the ends of the int range, whose differences do not fit in an int.
        {"far up and left", Rect(0, 0, 10, 10), Rect(INT_MIN, INT_MIN, 10, 10),
         Rect(0, 0, 100, 100), false, Rect(), FloatRect(), FloatRect()},
        {"far down and right", Rect(0, 0, 10, 10), Rect(INT_MAX - 5, INT_MAX - 5, 5, 5),
         Rect(INT_MIN, INT_MIN, 100, 100), false, Rect(), FloatRect(), FloatRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rect clipped;
        FloatRect cut;
        EXPECT_EQ(ClipStretchRects(c.source, c.destination, c.clip, clipped, cut), c.kept);
        // The outputs are compared only for a kept stretch, so the empty rectangles in the refused
        // rows are fillers and say nothing about what a refusal leaves in them.
        if (c.kept) {
            EXPECT_EQ(clipped, c.clipped);
            EXPECT_EQ(cut, c.cut);
        }
        EXPECT_EQ(ClipStretchRectsMirrored(c.source, c.destination, c.clip, clipped, cut), c.kept);
        if (c.kept) {
            EXPECT_EQ(cut, c.mirroredCut);
        }
    }
}

// Every stretch that touches the clip from outside, of small pictures at many sizes onto
// every edge, is refused; one a pixel further in is kept with a destination and a source of
// positive size.
TEST(StretchGeometry, AStretchTouchingTheClipFromOutsideIsRefused)
{
    const Rect clip(0, 0, 800, 600);
    int refused = 0;
    for (int pictureWidth = 1; pictureWidth <= 5; ++pictureWidth) {
        for (int size = 1; size <= 80; ++size) {
            const Rect source(0, 0, pictureWidth, pictureWidth + 19);
            // Rectangles are half-open: the clip's last column is 799, so a stretch starting at
            // 800 misses it, and one starting at -size ends at 0, just short of the first column.
            const Rect touching[] = {Rect(800, 10, size, size + 1), Rect(-size, 10, size, size + 1),
                                     Rect(10, 600, size + 1, size),
                                     Rect(10, -size, size + 1, size)};
            // The same four edges in the same order as `touching`, moved in by one pixel, so that
            // one index serves both arrays. Each overlaps the clip by a single column or row.
            const Rect inside[] = {
                Rect(799, 10, size, size + 1), Rect(1 - size, 10, size, size + 1),
                Rect(10, 599, size + 1, size), Rect(10, 1 - size, size + 1, size)};
            for (int edge = 0; edge < 4; ++edge) {
                SCOPED_TRACE(::testing::Message() << "picture width " << pictureWidth << ", size "
                                                  << size << ", edge " << edge);
                for (const bool mirrored : {false, true}) {
                    const auto clipStretch = mirrored ? ClipStretchRectsMirrored : ClipStretchRects;
                    Rect clipped;
                    FloatRect cut;
                    EXPECT_FALSE(clipStretch(source, touching[edge], clip, clipped, cut));
                    ++refused;
                    // This one must stop the test on failure, because the size checks below read
                    // outputs that mean something only when the stretch is kept.
                    ASSERT_TRUE(clipStretch(source, inside[edge], clip, clipped, cut));
                    EXPECT_GT(clipped.mWidth, 0);
                    EXPECT_GT(clipped.mHeight, 0);
                    // The kept source part can be far less than a pixel: a picture 1 wide
                    // stretched to 80 leaves 1/80 of a source pixel for the one visible column,
                    // and that must not round to zero.
                    EXPECT_GT(cut.mWidth, 0.0f);
                    EXPECT_GT(cut.mHeight, 0.0f);
                }
            }
        }
    }
    // The counter counts calls, not results, and shows that the loops covered all 3200
    // combinations.
    EXPECT_EQ(refused, 5 * 80 * 4 * 2);
}

// Drawn, such a stretch leaves the picture as it was, fast or smooth, plain or mirrored.
TEST(Stretch, AStretchTouchingTheClipFromOutsideDrawsNothing)
{
    // An opaque white sprite on a dark image, so a single stray pixel would show. The image's last
    // column is 39 and the stretch starts at 40.
    auto sprite = Filled(1, 20, 0xFFFFFFFF);
    auto image = Filled(40, 30, 0xFF102030);
    const std::vector<uint32_t> before = Pixels(*image);
    for (const bool fast : {true, false}) {
        image->StretchBlt(sprite.get(), Rect(40, 0, 41, 30), Rect(0, 0, 1, 20), Rect(0, 0, 40, 30),
                          Color::White, 0, fast);
        image->StretchBltFlipped(sprite.get(), Rect(40, 0, 41, 30), Rect(0, 0, 1, 20),
                                 Rect(0, 0, 40, 30), Color::White, 0, fast);
    }
    EXPECT_EQ(Pixels(*image), before);
}

TEST(StretchGeometry, FloatRectIntersection)
{
    // Across, the overlap runs from 1.5 to the nearer right edge, 4, so 2.5 wide; down, it runs
    // from 2 to 3.
    EXPECT_EQ(FloatRect::Intersection(FloatRect(0, 0, 4, 4), FloatRect(1.5f, 2, 10, 1)),
              FloatRect(1.5f, 2, 2.5f, 1));
    // Rectangles that only touch still give a positioned result with zero width and their shared
    // height. A caller therefore has to test the size, not compare with an empty rectangle.
    EXPECT_EQ(FloatRect::Intersection(FloatRect(0, 0, 4, 4), FloatRect(4, 0, 2, 2)),
              FloatRect(4, 0, 0, 2));
    // With a real gap between them, 4 to 5 across, the result is the default rectangle and not one
    // of negative width.
    EXPECT_EQ(FloatRect::Intersection(FloatRect(0, 0, 4, 4), FloatRect(5, 1, 2, 2)), FloatRect());
}

TEST(Stretch, FastNearestSamples)
{
    const std::vector<uint32_t> source = {0xFF112233, 0x80FFFFFF, 0x00ABCDEF, 0xFF445566};
    auto sprite = MakeImage(2, 2, source);
    // A background that is itself partly transparent makes the blend work on the destination's
    // alpha too.
    const std::vector<uint32_t> background(16, 0xC0102030);
    auto image = MakeImage(4, 4, background);
    // The mode argument is 1, yet the expected pixels below are the ordinary blend, so this also
    // fixes that the mode does not alter a fast unmirrored stretch.
    image->StretchBlt(sprite.get(), Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), Rect(0, 0, 4, 4),
                      Color::White, 1, true);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Each source pixel covers a 2x2 block: at x 3, y 1 the index is 0 * 2 + 1, the
            // half-transparent white.
            const uint32_t s = source[(y / 2) * 2 + x / 2];
            const uint32_t expected =
                C(s, 24) == 0 ? 0xC0102030 : BlitOver(0xC0102030, s, C(s, 24));
            ASSERT_EQ(image->mBits[y * 4 + x], expected) << x << "," << y;
        }
    }
}

// At scale one a tinted stretch, fast or smooth, draws what the tinted blit draws: the tint
// (a fade, say) is applied, not dropped and not ignored.
TEST(Stretch, ATintedStretchAtScaleOneEqualsTheTintedBlit)
{
    const std::vector<uint32_t> source = {0xFF112233, 0x80FFFFFF, 0x00ABCDEF,
                                          0xFF445566, 0xFFFFFFFF, 0xFF808080};
    // A pure fade, a pure colour change, and both at once, so that losing either part of the tint
    // shows.
    const Color tints[] = {Color(255, 255, 255, 128), Color(255, 128, 0, 255),
                           Color(200, 100, 50, 100)};
    for (const bool fast : {true, false}) {
        for (const Color& tint : tints) {
            SCOPED_TRACE(std::string(fast ? "fast " : "smooth ") + std::to_string(tint.mRed) + "," +
                         std::to_string(tint.mGreen) + "," + std::to_string(tint.mBlue) + "," +
                         std::to_string(tint.mAlpha));
            auto sprite = MakeImage(3, 2, source);
            auto stretched = Filled(5, 4, 0xFF204060);
            auto blitted = Filled(5, 4, 0xFF204060);
            // The 3x2 sprite lands at (1, 1) in a 5x4 image, and the whole image is compared, so
            // the untouched border is checked as well.
            stretched->StretchBlt(sprite.get(), Rect(1, 1, 3, 2), Rect(0, 0, 3, 2),
                                  Rect(0, 0, 5, 4), tint, 0, fast);
            blitted->Blt(sprite.get(), 1, 1, Rect(0, 0, 3, 2), tint, 0);
            const std::vector<uint32_t> a = Pixels(*stretched);
            const std::vector<uint32_t> b = Pixels(*blitted);
            ASSERT_EQ(a.size(), b.size());
            // Without this, two draws that both did nothing would compare equal and pass.
            EXPECT_NE(a, Pixels(*Filled(5, 4, 0xFF204060))) << "nothing was drawn";
            // The smooth stretch averages in fixed point: a step of rounding either way.
            for (size_t i = 0; i < a.size(); ++i) {
                // Channels are compared one by one, since a difference of one step in red would be
                // 65536 in the packed value.
                for (int shift = 0; shift < 32; shift += 8)
                    EXPECT_NEAR(C(a[i], shift), C(b[i], shift), fast ? 0 : 2)
                        << "pixel " << i << " shift " << shift;
            }
        }
    }
}

TEST(Stretch, SmoothMagnifyingKeepsAUniformPicture)
{
    auto sprite = Filled(3, 2, 0xFFC86432);
    auto image = Filled(7, 5, 0xFF000000);
    image->StretchBlt(sprite.get(), Rect(0, 0, 7, 5), Rect(0, 0, 3, 2), Rect(0, 0, 7, 5),
                      Color::White, 2, false);
    // Weights of 257 across and 256 down: C = c 65792 >> 16; then (C a >> 8) with a = 255.
    const auto channel = [](uint32_t c) { return (((c * 65792) >> 16) * 255) >> 8; };
    // The fixed-point weights cost one step per channel: 200 stays 200 after the first shift, then
    // 200 * 255 >> 8 gives 199. Likewise 100 becomes 99 and 50 becomes 49.
    EXPECT_EQ(Pixels(*image),
              std::vector<uint32_t>(35, Join(255, channel(0xC8), channel(0x64), channel(0x32))));
}

TEST(Stretch, SmoothHalvingAveragesBlocks)
{
    const std::vector<uint32_t> source = {0xFF000000, 0xFF404040, 0xFF808080, 0xFFFFFFFF,
                                          0xFF101010, 0xFF202020, 0xFF010203, 0xFF0A0B0C};
    auto sprite = MakeImage(4, 2, source);
    auto image = Filled(2, 1, 0xFF000000);
    image->StretchBlt(sprite.get(), Rect(0, 0, 2, 1), Rect(0, 0, 4, 2), Rect(0, 0, 2, 1),
                      Color::White, 0, false);
    for (int k = 0; k < 2; ++k) {
        uint32_t channels[3];
        for (int i = 0; i < 3; ++i) {
            const int shift = 16 - 8 * i;
            // The 2x2 block under destination pixel k: two neighbours in the first row and the two
            // below them, four entries further on. For k 0 the red sum is 0 + 64 + 16 + 32 = 112.
            const uint32_t sum = C(source[2 * k], shift) + C(source[2 * k + 1], shift) +
                                 C(source[4 + 2 * k], shift) + C(source[5 + 2 * k], shift);
            // Both steps round down, and their order matters for an exact match: 112 / 4 = 28,
            // then 28 * 255 >> 8 = 27.
            channels[i] = ((sum / 4) * 255) >> 8;
        }
        EXPECT_EQ(image->mBits[k], Join(255, channels[0], channels[1], channels[2])) << k;
    }
}

// A 4x2 picture mixing opaque, partial and fully transparent pixels. Neither row reads the same
// backwards, so a draw that failed to mirror would be noticed.
const std::vector<uint32_t> kStretchSprite = {0xFF102030, 0x80FF8040, 0x00000000, 0xFFFFFFFF,
                                              0x40204080, 0xFF0000FF, 0xC0123456, 0x00FFFFFF};

TEST(Stretch, MirroredAtScaleOneEqualsTheMirroredBlit)
{
    const Color tints[] = {Color::White, Color(100, 200, 250, 150), Color(60, 60, 60, 255)};
    for (int mode : {0, 1}) {
        for (const Color& tint : tints) {
            for (uint32_t background : {0xFF204060u, 0x80204060u}) {
                auto stretched = Filled(6, 3, background);
                auto blitted = Filled(6, 3, background);
                // Both images get the same flags, because the blit chooses its formula by whether
                // the destination counts as opaque; differing flags would compare two different
                // formulas.
                if (background >> 24 != 255) {
                    stretched->ForceAlphaFlags(true, true);
                    blitted->ForceAlphaFlags(true, true);
                }
                auto sprite = MakeImage(4, 2, kStretchSprite);
                // The smooth setting is asked for here, and the match must still be exact, with
                // none of the tolerance the plain smooth stretch gets above.
                stretched->StretchBltFlipped(sprite.get(), Rect(1, 1, 4, 2), Rect(0, 0, 4, 2),
                                             Rect(0, 0, 6, 3), tint, mode, false);
                blitted->BltFlipped(sprite.get(), 1, 1, Rect(0, 0, 4, 2), tint, mode);
                EXPECT_EQ(Pixels(*stretched), Pixels(*blitted))
                    << "mode " << mode << " background " << std::hex << background;
            }
        }
    }
}

TEST(Stretch, MirroredStretchClipsTheOtherSideOfTheSource)
{
    auto sprite = MakeImage(4, 2, kStretchSprite);
    // The same stretch is drawn twice, once with a clip as large as the image and once with a
    // small one. Clipping may only hide pixels: those that remain must not shift or be sampled
    // anew from the cut rectangle.
    auto whole = Filled(8, 4, 0xFF000000);
    auto clipped = Filled(8, 4, 0xFF000000);
    whole->StretchBltFlipped(sprite.get(), Rect(0, 0, 8, 4), Rect(0, 0, 4, 2), Rect(0, 0, 8, 4),
                             Color::White, 0, true);
    clipped->StretchBltFlipped(sprite.get(), Rect(0, 0, 8, 4), Rect(0, 0, 4, 2), Rect(2, 1, 4, 2),
                               Color::White, 0, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // The clip (2, 1, 4, 2) covers columns 2 to 5 and rows 1 to 2; everything else must
            // keep the black background.
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 3;
            ASSERT_EQ(clipped->mBits[y * 8 + x], inside ? whole->mBits[y * 8 + x] : 0xFF000000u)
                << x << "," << y;
        }
    // The rightmost destination column shows source column 0.
    EXPECT_EQ(whole->mBits[7], 0xFF102030u);
}

TEST(Stretch, NothingForAnEmptyOrNegativeDestination)
{
    auto sprite = MakeImage(4, 2, kStretchSprite);
    auto image = Filled(8, 4, 0xFF000000);
    for (bool fast : {true, false}) {
        // A width of -4 from x 6 is not read as a flipped stretch over columns 2 to 5; it draws
        // nothing, like the zero height below.
        image->StretchBlt(sprite.get(), Rect(6, 0, -4, 4), Rect(0, 0, 4, 2), Rect(0, 0, 8, 4),
                          Color::White, 0, fast);
        image->StretchBlt(sprite.get(), Rect(0, 0, 4, 0), Rect(0, 0, 4, 2), Rect(0, 0, 8, 4),
                          Color::White, 0, fast);
    }
    EXPECT_EQ(Pixels(*image), std::vector<uint32_t>(32, 0xFF000000));
}

} // namespace
