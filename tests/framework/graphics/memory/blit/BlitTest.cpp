/*
 * Draws small memory images onto each other and compares every resulting pixel with the formulas
 * in BlitReference, or with a second draw that must give the same picture. Mode 0 composites and
 * mode 1 adds. An untinted mode 0 draw onto an opaque destination takes a fast path, while a tint
 * or a destination with alpha leads to the general composite. These paths round differently, so an
 * expected value has to come from the formula for the path that is really taken. The later tests
 * cover clipping to the picture, mirroring and palettized sources.
 */
#include "framework/graphics/memory/MemoryImage.h"
#include "tests/framework/graphics/memory/blit/BlitReference.h"

#include <gtest/gtest.h>

namespace {

using namespace Kite;
using namespace BlitReference;

// A sprite row with every alpha class: opaque runs, transparent runs and partial pixels.
const std::vector<uint32_t> kSprite = {
    0xFF102030, 0xFF405060, 0x00000000, 0x00FFFFFF, 0x80FF8040, 0x40204080, 0xFFFFFFFF, 0x01010101,
    0xFE808080, 0x00000000, 0xFF0000FF, 0xC0123456, 0x00000000, 0xFFABCDEF, 0x7F7F7F7F, 0xFF000000,
};
// Width times height must equal the 16 entries of the pixel tables, because MakeImage hands over
// only a pointer and the two sizes.
constexpr int kSpriteWidth = 8;
constexpr int kSpriteHeight = 2;

// Destination pixels of every kind of alpha.
const std::vector<uint32_t> kMixedDestination = {
    0xFF336699, 0x00000000, 0x80112233, 0xFFFFFFFF, 0x40FF0000, 0xFF000000, 0x01ABCDEF, 0xC0808080,
    0x00FFFFFF, 0xFF123456, 0x7F000000, 0xFF00FF00, 0x20202020, 0xFFFFFF00, 0x80808080, 0xFF0000FF,
};

TEST(Blit, FastPathOverAnOpaqueDestination)
{
    auto destination = Filled(kSpriteWidth, kSpriteHeight, 0xFF336699);
    // The fast path depends on this. On a destination that is not opaque, fully opaque source
    // pixels would lose a step instead of being copied.
    ASSERT_TRUE(destination->IsOpaque());
    auto sprite = MakeImage(kSpriteWidth, kSpriteHeight, kSprite);
    destination->Blt(sprite.get(), 0, 0, Rect(0, 0, kSpriteWidth, kSpriteHeight), Color::White, 0);
    std::vector<uint32_t> expected;
    // For example 0x80FF8040 over 0xFF336699 has weight 128: red is (51 * 128 >> 8) + (255 * 128
    // >> 8) = 25 + 127 = 152, and the whole pixel is 0xFF98736C.
    for (uint32_t s : kSprite)
        expected.push_back(FastOver(0xFF336699, s));
    EXPECT_EQ(Pixels(*destination), expected);
    EXPECT_TRUE(sprite->mDrawn);
    // Opaque pixels are copied exactly, alpha 128 gives alpha 255.
    EXPECT_EQ(expected[0], 0xFF102030u);
    EXPECT_EQ(expected[4] >> 24, 255u);
}

TEST(Blit, TheRectangleMayStartAndEndInsideRuns)
{
    auto destination = Filled(6, 1, 0xFF000000);
    // Runs 4 opaque, 3 partial, 3 transparent.
    auto sprite = MakeImage(10, 1,
                            {0xFF111111, 0xFF222222, 0xFF333333, 0xFF444444, 0x80FFFFFF, 0x80FFFFFF,
                             0x80FFFFFF, 0, 0, 0});
    // Source columns 2 to 5 go to destination columns 1 to 4. The draw skips two pixels of the
    // opaque run and stops after two of the three partial ones, so columns 0 and 5 stay black.
    // Each half transparent white pixel gives 255 * 128 >> 8 = 127 per channel.
    destination->Blt(sprite.get(), 1, 0, Rect(2, 0, 4, 1), Color::White, 0);
    EXPECT_EQ(
        Pixels(*destination),
        (std::vector<uint32_t>{0xFF000000, 0xFF333333, 0xFF444444, FastOver(0xFF000000, 0x80FFFFFF),
                               FastOver(0xFF000000, 0x80FFFFFF), 0xFF000000}));
}

TEST(Blit, GeneralCompositeUntintedAndTinted)
{
    struct Case
    {
        const char* what;
        Color tint;
    };
    // A grey tint rounds in another order than a coloured one, so it has its own cases. White with
    // alpha 128 does not count as white and goes the grey way. There 0xFE808080 over 0x00FFFFFF
    // has alpha 254 * 128 / 255 = 127 and weight 255, giving red and blue 126 but green 127:
    // 0x7F7E7F7E.
    const Case cases[] = {
        {"untinted", Color::White},
        {"tinted", Color(200, 100, 50, 180)},
        {"grey tint", Color(128, 128, 128, 255)},
        {"grey tint with alpha", Color(90, 90, 90, 77)},
        {"white but translucent", Color(255, 255, 255, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto destination = MakeImage(kSpriteWidth, kSpriteHeight, kMixedDestination);
        auto sprite = MakeImage(kSpriteWidth, kSpriteHeight, kSprite);
        destination->Blt(sprite.get(), 0, 0, Rect(0, 0, kSpriteWidth, kSpriteHeight), c.tint, 0);
        std::vector<uint32_t> expected;
        for (size_t i = 0; i < kSprite.size(); ++i) {
            const uint32_t s = kSprite[i];
            const uint32_t d = kMixedDestination[i];
            // Alpha 0 must be sorted out before BlitOver: over a destination alpha of 0 its weight
            // would divide by 0. TintedOver makes that check itself. As a worked case, 0x80FF8040
            // over 0x40FF0000 has out alpha 191 * 128 / 255 + 64 = 159 and weight 128 * 255 / 159
            // = 205, which gives 0x9FFE6633.
            if (Color::IsWhite(c.tint))
                expected.push_back(C(s, 24) == 0 ? d : BlitOver(d, s, C(s, 24)));
            else
                expected.push_back(TintedOver(d, s, c.tint));
        }
        EXPECT_EQ(Pixels(*destination), expected);
    }
}

TEST(Blit, TintedBlitsIntoOpaqueDestinationsComposite)
{
    auto destination = Filled(kSpriteWidth, kSpriteHeight, 0xFF808080);
    auto sprite = MakeImage(kSpriteWidth, kSpriteHeight, kSprite);
    const Color tint(255, 0, 0, 255);
    destination->Blt(sprite.get(), 0, 0, Rect(0, 0, kSpriteWidth, kSpriteHeight), tint, 0);
    // A tint rules out the fast path even here, so opaque pixels are rounded too: white under this
    // tint has red 255 * 255 >> 8 = 254, then 254 * 255 >> 8 = 253, and ends as 0xFFFD0000.
    for (size_t i = 0; i < kSprite.size(); ++i)
        EXPECT_EQ(destination->mBits[i], TintedOver(0xFF808080, kSprite[i], tint)) << i;
    // Alpha 128 composited over opaque also gives alpha 255.
    EXPECT_EQ(destination->mBits[4] >> 24, 255u);
}

TEST(Blit, Additive)
{
    const std::vector<uint32_t> binary = {0xFF102030, 0x00405060, 0xFFFFFFFF, 0x00000000};
    const std::vector<uint32_t> partial = {0xFF102030, 0x80405060, 0x40FFFFFF, 0x00000000};
    const std::vector<uint32_t> destination = {0x80FFFFFF, 0xFF101010, 0x00F0F0F0, 0xFF808080};
    struct Case
    {
        const char* what;
        const std::vector<uint32_t>* source;
        // Tells only the reference whether to multiply by the source alpha; the image works that
        // out from its pixels. It must be true exactly when the source has alphas other than 0 and
        // 255.
        bool hasAlpha;
        Color tint;
    };
    const Case cases[] = {
        // Without partial alpha even the transparent pixels add their colour.
        {"opaque and transparent", &binary, false, Color::White},
        {"partial alpha", &partial, true, Color::White},
        {"tinted", &binary, false, Color(255, 128, 0, 200)},
        {"tinted with partial alpha", &partial, true, Color(10, 200, 90, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = MakeImage(4, 1, destination);
        auto source = MakeImage(4, 1, *c.source);
        image->Blt(source.get(), 0, 0, Rect(0, 0, 4, 1), c.tint, 1);
        std::vector<uint32_t> expected;
        for (size_t i = 0; i < 4; ++i)
            expected.push_back(AddOver(destination[i], (*c.source)[i], c.hasAlpha, c.tint));
        EXPECT_EQ(Pixels(*image), expected);
    }
    // White on white stays white and keeps the destination alpha.
    auto white = Filled(2, 1, 0x7FFFFFFF);
    auto source = Filled(2, 1, 0xFFFFFFFF);
    // 255 + 255 is capped at 255 in each channel, and alpha 0x7F is not touched.
    white->Blt(source.get(), 0, 0, Rect(0, 0, 2, 1), Color::White, 1);
    EXPECT_EQ(Pixels(*white), (std::vector<uint32_t>{0x7FFFFFFF, 0x7FFFFFFF}));
}

TEST(Blit, EdgeCases)
{
    // A transparent source changes nothing, on either path.
    for (const auto& dest : {kMixedDestination, std::vector<uint32_t>(16, 0xFF445566)}) {
        auto destination = MakeImage(kSpriteWidth, kSpriteHeight, dest);
        // The hidden colour is white, so a path that ignored alpha 0 would show up at once.
        auto clear = Filled(kSpriteWidth, kSpriteHeight, 0x00FFFFFF);
        destination->Blt(clear.get(), 0, 0, Rect(0, 0, kSpriteWidth, kSpriteHeight), Color::White,
                         0);
        EXPECT_EQ(Pixels(*destination), dest);
    }
    // An unknown mode, or a source that is not a memory image, draws nothing.
    auto destination = Filled(2, 2, 0xFF000000);
    auto source = Filled(2, 2, 0xFFFFFFFF);
    const int count = destination->mChangeCount;
    destination->Blt(source.get(), 0, 0, Rect(0, 0, 2, 2), Color::White, 2);
    Image notMemory;
    notMemory.mWidth = 2;
    notMemory.mHeight = 2;
    destination->Blt(&notMemory, 0, 0, Rect(0, 0, 2, 2), Color::White, 0);
    // The source is marked as drawn even though no pixel was copied from it, and the destination's
    // change count stays the same.
    EXPECT_TRUE(notMemory.mDrawn);
    EXPECT_EQ(Pixels(*destination), std::vector<uint32_t>(4, 0xFF000000));
    EXPECT_EQ(destination->mChangeCount, count);

    // A drawn blit drops the destination's derived data.
    destination->GetAlphaRuns();
    destination->Blt(source.get(), 0, 0, Rect(0, 0, 1, 1), Color::White, 0);
    EXPECT_EQ(destination->mAlphaRuns, nullptr);
    EXPECT_GT(destination->mChangeCount, count);
}

// Onto a destination that is not opaque (a new image has both alpha flags set) an opaque pixel
// is composited with the weight w = 255: (d (256 - 255) >> 8) + (s 255 >> 8) loses one step of
// a channel value below 256, so 0xD0 becomes 0xCF. The composite's formula says so; only the
// fast path over an opaque destination copies opaque pixels exactly.
TEST(Blit, AnOpaquePixelCompositedOntoANewImageLosesOneStep)
{
    MemoryImage destination(nullptr);
    // What the new pixel holds does not matter: with source alpha 255 the weight is 255 for any
    // destination alpha, and the old channel adds d * 1 >> 8 = 0.
    destination.Create(1, 1);
    auto source = Filled(1, 1, 0xFFD0D0D0);
    destination.Blt(source.get(), 0, 0, Rect(0, 0, 1, 1), Color::White, 0);
    EXPECT_EQ(destination.GetBits()[0], 0xFFCFCFCFu);
}

TEST(Blit, ASourceRectangleBeyondThePictureDrawsOnlyThePicture)
{
    auto destination = Filled(4, 1, 0xFF000000);
    auto source = MakeImage(2, 1, {0xFF111111, 0xFF222222});
    // Column -1 of the source does not exist: its destination pixel stays.
    destination->Blt(source.get(), 1, 0, Rect(-1, 0, 3, 1), Color::White, 0);
    EXPECT_EQ(Pixels(*destination),
              (std::vector<uint32_t>{0xFF000000, 0xFF000000, 0xFF111111, 0xFF222222}));
    // The rectangle is mirrored as a whole, so the missing column -1 now falls on destination
    // column 2, which keeps 0xFF111111 from the draw before. Columns 1 and 0 land on 0 and 1.
    destination->BltFlipped(source.get(), 0, 0, Rect(-1, 0, 3, 1), Color::White, 0);
    EXPECT_EQ(Pixels(*destination),
              (std::vector<uint32_t>{0xFF222222, 0xFF111111, 0xFF111111, 0xFF222222}));
}

// Reverses each row in place of its own: with width 8, pixel 1 goes to 6 and pixel 8 to 15. The
// size must be a multiple of a width above 0, or a short last row would be written past the end.
std::vector<uint32_t> MirroredRows(const std::vector<uint32_t>& pixels, int width)
{
    std::vector<uint32_t> out(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const size_t row = i / width;
        const size_t column = i % width;
        out[row * width + (width - 1 - column)] = pixels[i];
    }
    return out;
}

TEST(Blit, MirroredBlitsEqualPlainBlitsOfAMirroredSource)
{
    const Color tints[] = {Color::White, Color(100, 200, 250, 150), Color(60, 60, 60, 255)};
    for (int mode : {0, 1}) {
        for (const Color& tint : tints) {
            for (bool opaque : {true, false}) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << " opaque " << opaque
                                                << " tint alpha " << tint.mAlpha);
                const std::vector<uint32_t> dest =
                    opaque ? std::vector<uint32_t>(16, 0xFF204060) : kMixedDestination;
                auto flipped = MakeImage(kSpriteWidth, kSpriteHeight, dest);
                auto plain = MakeImage(kSpriteWidth, kSpriteHeight, dest);
                auto sprite = MakeImage(kSpriteWidth, kSpriteHeight, kSprite);
                auto mirrored =
                    MakeImage(kSpriteWidth, kSpriteHeight, MirroredRows(kSprite, kSpriteWidth));
                // The rectangle starts inside a run and ends inside another.
                flipped->BltFlipped(sprite.get(), 1, 0, Rect(1, 0, 6, 2), tint, mode);
                plain->Blt(mirrored.get(), 1, 0, Rect(1, 0, 6, 2), tint, mode);
                EXPECT_EQ(Pixels(*flipped), Pixels(*plain));
            }
        }
    }
}

TEST(Blit, APalettizedSourceDrawsLikeItsArgbTwinAndStaysPalettized)
{
    const Color tints[] = {Color::White, Color(10, 20, 250, 200)};
    for (int mode : {0, 1}) {
        for (const Color& tint : tints) {
            for (bool opaque : {true, false}) {
                const std::vector<uint32_t> dest =
                    opaque ? std::vector<uint32_t>(16, 0xFF204060) : kMixedDestination;
                auto fromTable = MakeImage(kSpriteWidth, kSpriteHeight, dest);
                auto fromBits = MakeImage(kSpriteWidth, kSpriteHeight, dest);
                auto palettized = MakeImage(kSpriteWidth, kSpriteHeight, kSprite);
                // Without a palette both sources would be plain ARGB and the comparison would
                // prove nothing, so the test stops here on failure.
                ASSERT_TRUE(palettized->ConvertToPalette());
                auto twin = MakeImage(kSpriteWidth, kSpriteHeight, kSprite);
                fromTable->Blt(palettized.get(), 0, 0, Rect(0, 0, 8, 2), tint, mode);
                fromBits->Blt(twin.get(), 0, 0, Rect(0, 0, 8, 2), tint, mode);
                EXPECT_EQ(Pixels(*fromTable), Pixels(*fromBits)) << "mode " << mode;
                // Each further draw goes on top of the previous result in both images. They start
                // equal and are compared after each step, so a mismatch points to the draw just
                // made.
                fromTable->BltWithRotation(palettized.get(), 0.3f, 0.7f, Rect(0, 0, 8, 2),
                                           Rect(0, 0, 8, 2), tint, mode, 0.2, 4, 1);
                fromBits->BltWithRotation(twin.get(), 0.3f, 0.7f, Rect(0, 0, 8, 2),
                                          Rect(0, 0, 8, 2), tint, mode, 0.2, 4, 1);
                EXPECT_EQ(Pixels(*fromTable), Pixels(*fromBits)) << "mode " << mode;
                for (bool fast : {true, false}) {
                    // The two rectangles are 8 and 5 columns wide, so the draw really has to
                    // scale, once with each value of the fast flag.
                    fromTable->StretchBlt(palettized.get(), Rect(0, 0, 8, 2), Rect(1, 0, 5, 2),
                                          Rect(0, 0, 8, 2), Color::White, mode, fast);
                    fromBits->StretchBlt(twin.get(), Rect(0, 0, 8, 2), Rect(1, 0, 5, 2),
                                         Rect(0, 0, 8, 2), Color::White, mode, fast);
                    EXPECT_EQ(Pixels(*fromTable), Pixels(*fromBits)) << "fast " << fast;
                }
                EXPECT_TRUE(palettized->IsPalettized());
                // No draw may have expanded the source to ARGB behind the caller's back; a
                // palettized image has no mBits.
                EXPECT_EQ(palettized->mBits, nullptr);
            }
        }
    }
}

} // namespace
