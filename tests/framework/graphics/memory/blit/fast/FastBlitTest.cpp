// The blits' and fills' vector kernels against the per-pixel formulas they speed up: every
// operation over a table of shapes, seeded random images, tints and destinations gives the
// formula's pixels bit for bit, on every vector unit the machine has and on the scalar path.
#include "framework/graphics/BlitGeometry.h"
#include "framework/graphics/display/SurfaceRotatedBlit.h"
#include "framework/graphics/memory/BlendRows.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/graphics/memory/MemoryImageHost.h"
#include "framework/graphics/memory/PixelBlend.h"
#include "framework/graphics/memory/PixelTarget.h"
#include "framework/graphics/memory/SmoothStretch.h"
#include "framework/graphics/memory/SoftwareBlit.h"
#include "framework/graphics/memory/SoftwareFill.h"
#include "tests/framework/graphics/display/surfaceblit/SurfaceFormats.h"

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace Kite;
using namespace Kite::PixelBlend;

// Runs `check` once per vector unit the machine has (and the scalar one), then restores the
// normal choice.
void ForEachTarget(const std::function<void()>& check)
{
    for (const int64_t target : hwy::SupportedAndGeneratedTargets()) {
        hwy::SetSupportedTargetsForTest(target);
        SCOPED_TRACE(hwy::TargetName(target));
        check();
    }
    hwy::SetSupportedTargetsForTest(0);
}

// Seeded pixels in runs of each alpha class: opaque, transparent and partial, with run lengths
// that reach past the 255 a run table holds.
std::vector<uint32_t> RandomPixels(size_t count, uint32_t seed, bool longRuns)
{
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels;
    while (pixels.size() < count) {
        const int kind = static_cast<int>(random() % 3);
        const size_t run = longRuns ? 250 + random() % 10 : 1 + random() % 9;
        for (size_t i = 0; i < run && pixels.size() < count; ++i) {
            const uint32_t colour = random() & 0xFFFFFF;
            const uint32_t alpha = kind == 0 ? 255 : kind == 1 ? 0 : 1 + random() % 254;
            pixels.push_back(alpha << 24 | colour);
        }
    }
    return pixels;
}

// Destinations: opaque, transparent, and every alpha mixed.
enum class Destination
{
    Opaque,
    Transparent,
    Mixed
};
std::vector<uint32_t> DestinationPixels(size_t count, Destination kind, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(count);
    for (uint32_t& p : pixels) {
        const uint32_t colour = random() & 0xFFFFFF;
        const uint32_t alpha = kind == Destination::Opaque        ? 255
                               : kind == Destination::Transparent ? 0
                                                                  : random() % 256;
        p = alpha << 24 | colour;
    }
    return pixels;
}

std::unique_ptr<MemoryImage> ImageOf(int width, int height, const std::vector<uint32_t>& pixels)
{
    auto image = std::make_unique<MemoryImage>(nullptr);
    image->SetBits(pixels.data(), width, height, true);
    return image;
}

const Color kTints[] = {Color::White,
                        Color(128, 128, 128, 255),
                        Color(200, 150, 100, 255),
                        Color(255, 255, 255, 0),
                        Color(90, 90, 90, 128),
                        Color(10, 250, 60, 200)};

// The blit's formula for a style, straight from PixelBlend.
uint32_t Expected(uint32_t d, uint32_t s, const Color& tint, int mode, bool destinationOpaque,
                  bool sourceHasAlpha)
{
    if (mode == 1)
        return BlitAdditive(d, s, MakeAdditiveSource(sourceHasAlpha, tint),
                            MemoryImageHost::AdditiveClampTable(nullptr));
    if (!Color::IsWhite(tint))
        return BlitTinted(d, s, MakeTint(tint));
    const uint32_t a = Alpha(s);
    if (a == 0)
        return d;
    if (destinationOpaque)
        return a == 255 ? s : BlendOverOpaque(d, s);
    return BlitComposite(d, s, a);
}

// A blit's shape: the source size, the source rectangle (which may reach past the picture),
// where it lands and whether it is mirrored.
struct Shape
{
    const char* what;
    int sourceWidth, sourceHeight;
    Rect rect;
    int x, y;
    bool longRuns;
    bool opaque = false;
};

const Shape kShapes[] = {
    {"1x1", 1, 1, Rect(0, 0, 1, 1), 0, 0, false},
    {"3x7", 3, 7, Rect(0, 0, 3, 7), 2, 1, false},
    {"width 15", 15, 4, Rect(0, 0, 15, 4), 1, 0, false},
    {"width 16", 16, 4, Rect(0, 0, 16, 4), 0, 2, false},
    {"width 17", 17, 4, Rect(0, 0, 17, 4), 3, 1, false},
    {"inside a bigger source", 40, 9, Rect(5, 2, 29, 5), 4, 3, false},
    {"reaching past the source", 20, 6, Rect(-3, -2, 30, 9), 6, 2, false},
    {"255/256/257-pixel runs", 300, 3, Rect(0, 0, 300, 3), 1, 0, true},
    {"runs cut by the rectangle", 300, 2, Rect(7, 0, 257, 2), 0, 1, true},
    {"opaque source", 33, 5, Rect(0, 0, 33, 5), 1, 1, false, true},
    {"opaque source, 257-pixel rows", 257, 2, Rect(-2, 0, 259, 2), 2, 0, false, true},
};

class FastBlit : public ::testing::Test
{
protected:
    // Blits every shape, tint, mode, destination kind and source kind through the memory
    // image and compares with the formula, pixel for pixel.
    void CheckEveryBlit(bool mirrored)
    {
        for (const Shape& shape : kShapes) {
            for (const bool palettized : {false, true}) {
                for (const Destination kind :
                     {Destination::Opaque, Destination::Transparent, Destination::Mixed}) {
                    for (const Color& tint : kTints) {
                        for (const int mode : {0, 1}) {
                            SCOPED_TRACE(std::string(shape.what) + (palettized ? ", palette" : "") +
                                         ", destination " + std::to_string(static_cast<int>(kind)) +
                                         ", tint " + std::to_string(tint.ToARGB()) + ", mode " +
                                         std::to_string(mode));
                            CheckBlit(shape, palettized, kind, tint, mode, mirrored);
                        }
                    }
                }
            }
        }
    }

    void CheckBlit(const Shape& shape, bool palettized, Destination kind, const Color& tint,
                   int mode, bool mirrored)
    {
        std::vector<uint32_t> pixels = RandomPixels(
            static_cast<size_t>(shape.sourceWidth) * shape.sourceHeight, 7, shape.longRuns);
        if (shape.opaque) {
            for (uint32_t& p : pixels)
                p |= 0xFF000000;
        }
        if (palettized) {
            // Few enough colours for a colour table: three alphas, 64 colours.
            for (uint32_t& p : pixels) {
                const uint32_t a = Alpha(p) == 0 ? 0 : Alpha(p) == 255 ? 255 : 0x80;
                p = a << 24 | (p & 0xE0C080);
            }
        }
        auto source = ImageOf(shape.sourceWidth, shape.sourceHeight, pixels);
        if (palettized) {
            ASSERT_TRUE(source->ConvertToPalette());
        }
        const int width = shape.x + shape.rect.mWidth + 2;
        const int height = shape.y + shape.rect.mHeight + 2;
        const std::vector<uint32_t> before =
            DestinationPixels(static_cast<size_t>(width) * height, kind, 11);
        auto destination = ImageOf(width, height, before);
        source->RecomputeAlphaFlags();
        const bool destinationOpaque = destination->IsOpaque();
        const bool sourceHasAlpha = source->mHasAlpha;
        const PixelSource read = SourceOf(*source);

        std::vector<uint32_t> expected = before;
        const Rect& r = shape.rect;
        for (int row = 0; row < r.mHeight; ++row) {
            for (int j = 0; j < r.mWidth; ++j) {
                const int sx = r.mX + j;
                const int sy = r.mY + row;
                if (sx < 0 || sy < 0 || sx >= shape.sourceWidth || sy >= shape.sourceHeight)
                    continue;
                const int dx = shape.x + (mirrored ? r.mWidth - 1 - j : j);
                uint32_t& d = expected[static_cast<size_t>(shape.y + row) * width + dx];
                d = Expected(d, read.At(sx, sy), tint, mode, destinationOpaque, sourceHasAlpha);
            }
        }
        if (mirrored)
            destination->BltFlipped(source.get(), shape.x, shape.y, r, tint, mode);
        else
            destination->Blt(source.get(), shape.x, shape.y, r, tint, mode);
        const uint32_t* bits = destination->GetBits();
        ASSERT_EQ(std::vector<uint32_t>(bits, bits + expected.size()), expected);
    }
};

TEST_F(FastBlit, EveryBlitEqualsItsFormula)
{
    ForEachTarget([&] { CheckEveryBlit(false); });
}

TEST_F(FastBlit, EveryMirroredBlitEqualsItsFormula)
{
    ForEachTarget([&] { CheckEveryBlit(true); });
}

// The scalar path alone: the build's baseline target (scalar, or Highway's 128-bit emulation
// of it under clang), which draws every pixel with the formula itself.
TEST_F(FastBlit, TheScalarPathEqualsTheFormulas)
{
    hwy::SetSupportedTargetsForTest(HWY_STATIC_TARGET);
    CheckEveryBlit(false);
    CheckEveryBlit(true);
    hwy::SetSupportedTargetsForTest(0);
}

// Alpha flags forced to opaque do not make the blit copy pixels that have alpha: the runs of
// the pixels decide.
TEST(FastBlitFlags, ASourceForcedOpaqueIsStillDrawnByItsPixels)
{
    const std::vector<uint32_t> pixels = RandomPixels(40 * 3, 13, false);
    auto source = ImageOf(40, 3, pixels);
    source->ForceAlphaFlags(false, false);
    const std::vector<uint32_t> before = DestinationPixels(40 * 3, Destination::Opaque, 2);
    auto destination = ImageOf(40, 3, before);
    ASSERT_TRUE(destination->IsOpaque());
    std::vector<uint32_t> expected = before;
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = Expected(expected[i], pixels[i], Color::White, 0, true, false);
    destination->Blt(source.get(), 0, 0, Rect(0, 0, 40, 3), Color::White, 0);
    const uint32_t* bits = destination->GetBits();
    EXPECT_EQ(std::vector<uint32_t>(bits, bits + expected.size()), expected);
}

// An application's own additive clamp table keeps the table path; a copy of the standard one
// takes the saturating add. Both give the formula's pixels; where the blit walks the source's
// runs (a source with partial alpha), transparent source pixels leave theirs unchanged.
TEST(FastBlitAdditive, EveryClampTableGivesTheFormula)
{
    uint8_t halving[512];
    uint8_t standard[512];
    for (int i = 0; i < 512; ++i) {
        halving[i] = static_cast<uint8_t>(i / 2);
        standard[i] = static_cast<uint8_t>(std::min(i, 255));
    }
    for (const int width : {37, 300}) {
        constexpr int kHeight = 3;
        const std::vector<uint32_t> pixels =
            RandomPixels(static_cast<size_t>(width) * kHeight, 17, width > 64);
        auto image = ImageOf(width, kHeight, pixels);
        const uint8_t* runs = image->GetAlphaRuns();
        const PixelSource source{pixels.data(), nullptr, nullptr, width, kHeight};
        ForEachTarget([&] {
            for (const uint8_t* table :
                 {static_cast<const uint8_t*>(halving), static_cast<const uint8_t*>(standard)}) {
                for (const Color& tint : kTints) {
                    for (const bool sourceHasAlpha : {false, true}) {
                        std::vector<uint32_t> drawn =
                            DestinationPixels(pixels.size(), Destination::Mixed, 8);
                        std::vector<uint32_t> expected = drawn;
                        const AdditiveSource additive = MakeAdditiveSource(sourceHasAlpha, tint);
                        for (size_t i = 0; i < expected.size(); ++i) {
                            if (!sourceHasAlpha || Alpha(pixels[i]) != 0)
                                expected[i] = BlitAdditive(expected[i], pixels[i], additive, table);
                        }
                        SoftwareBlit::BlitStyle style;
                        style.mTint = tint;
                        style.mDrawMode = 1;
                        style.mSourceHasAlpha = sourceHasAlpha;
                        style.mAdditiveTable = table;
                        SoftwareBlit::Blit(PixelTarget{drawn.data(), width, kHeight}, source,
                                           sourceHasAlpha ? runs : nullptr, 0, 0,
                                           Rect(0, 0, width, kHeight), style, false);
                        ASSERT_EQ(drawn, expected)
                            << (table == halving ? "halving" : "standard") << " width " << width;
                    }
                }
            }
        });
    }
}

// The compositing weight a 255 / A without integer division: every source alpha over every
// destination alpha, through each row kernel that composites, the source's colour bytes
// passing 0 and 255 (opaque sources take a path of their own); then every source alpha over
// rows of opaque destination pixels, which take the path without dividing.
TEST(FastBlitComposite, EveryAlphaPairIsExact)
{
    std::vector<uint32_t> destination;
    std::vector<uint32_t> source;
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t da = 0; da < 256; ++da) {
            destination.push_back(da << 24 | 0xC08040);
            source.push_back(a << 24 | (0x30F0A0 ^ da * 0x010101));
        }
    }
    for (uint32_t a = 0; a < 256; ++a) {
        for (int i = 0; i < 64; ++i) {
            destination.push_back(0xFF000000 | (a * 0x10101 + static_cast<uint32_t>(i)));
            source.push_back(a << 24 | 0x30F0A0);
        }
    }
    const Tint tint = MakeTint(Color(200, 150, 100, 255));
    const Tint grey = MakeTint(Color(77, 77, 77, 255));
    ForEachTarget([&] {
        std::vector<uint32_t> composite = destination;
        BlendRows::Composite(composite.data(), source.data(), composite.size());
        std::vector<uint32_t> tinted = destination;
        BlendRows::Tinted(tinted.data(), source.data(), tinted.size(), tint);
        // The averaged pixels' sums: each channel with 16 bits of weight, some past 255.
        std::vector<uint32_t> sums;
        for (const uint32_t s : source)
            for (const uint32_t c : {Blue(s), Green(s), Red(s), Alpha(s)})
                sums.push_back(c < 128 ? c << 16 | (s & 0xFFFF) : (c + 100) << 16);
        std::vector<uint32_t> averaged = destination;
        BlendRows::BlendAveragedSums(averaged.data(), sums.data(), averaged.size());
        // Two rows of 16-bit sums averaged into three rows at once: weighted 256 and 0 (the
        // source's channels), 255 and 1 (each channel within one of the source's, the low bits
        // of the second row deciding which), and 97 and 159.
        std::vector<uint16_t> first;
        std::vector<uint16_t> second;
        for (const uint32_t s : source) {
            for (const uint32_t c : {Blue(s), Green(s), Red(s), Alpha(s)}) {
                first.push_back(static_cast<uint16_t>(c * 257));
                second.push_back(static_cast<uint16_t>((s * 2654435761u + c) >> 16));
            }
        }
        const uint32_t weights[] = {256, 0, 255, 1, 97, 159};
        std::vector<std::vector<uint32_t>> paired(3, destination);
        uint32_t* pairedRows[] = {paired[0].data(), paired[1].data(), paired[2].data()};
        BlendRows::BlendAveragedPairs(pairedRows, weights, 3, first.data(), second.data(),
                                      destination.size());
        std::vector<uint32_t> tintedGrey = destination;
        BlendRows::Tinted(tintedGrey.data(), source.data(), tintedGrey.size(), grey);
        for (size_t i = 0; i < destination.size(); ++i) {
            const uint32_t d = destination[i];
            const uint32_t s = source[i];
            ASSERT_EQ(composite[i], Alpha(s) == 0 ? d : BlitComposite(d, s, Alpha(s))) << i;
            ASSERT_EQ(tinted[i], BlitTinted(d, s, tint)) << i;
            ASSERT_EQ(tintedGrey[i], BlitTinted(d, s, grey)) << i;
            ASSERT_EQ(averaged[i], BlendAveraged(d, AveragedPixel(&sums[4 * i]))) << i;
            for (size_t r = 0; r < 3; ++r) {
                uint32_t pairSums[4];
                for (size_t c = 0; c < 4; ++c)
                    pairSums[c] =
                        first[4 * i + c] * weights[2 * r] + second[4 * i + c] * weights[2 * r + 1];
                ASSERT_EQ(paired[r][i], BlendAveraged(d, AveragedPixel(pairSums))) << r << " " << i;
            }
        }
        // Every destination alpha, then 64 opaque pixels.
        std::vector<uint32_t> fillRow(destination.begin(), destination.begin() + 256);
        fillRow.insert(fillRow.end(), destination.end() - 64, destination.end());
        for (uint32_t a = 1; a < 256; ++a) {
            std::vector<uint32_t> filled = fillRow;
            BlendRows::FillComposite(filled.data(), filled.size(), 0x80F01020, a);
            for (size_t i = 0; i < filled.size(); ++i)
                ASSERT_EQ(filled[i], FillComposite(fillRow[i], 0x80F01020, a)) << a << " " << i;
        }
    });
}

// Fills of every alpha class over every destination kind, part rows and whole rows.
TEST(FastFill, EveryFillEqualsItsFormula)
{
    constexpr int kWidth = 37;
    constexpr int kHeight = 5;
    const Rect rects[] = {Rect(0, 0, 1, 1),  Rect(2, 1, 15, 3),           Rect(1, 0, 16, 5),
                          Rect(3, 2, 17, 2), Rect(0, 0, kWidth, kHeight), Rect(0, 1, kWidth, 3)};
    const Color colours[] = {Color(10, 20, 30, 0), Color(200, 100, 50, 1), Color(200, 100, 50, 128),
                             Color(255, 255, 255, 254), Color(1, 2, 3, 255)};
    ForEachTarget([&] {
        for (const Destination kind :
             {Destination::Opaque, Destination::Transparent, Destination::Mixed}) {
            for (const Rect& rect : rects) {
                for (const Color& colour : colours) {
                    std::vector<uint32_t> pixels = DestinationPixels(kWidth * kHeight, kind, 3);
                    std::vector<uint32_t> expected = pixels;
                    const auto alpha = static_cast<uint32_t>(colour.mAlpha);
                    for (int y = rect.mY; y < rect.mY + rect.mHeight; ++y) {
                        for (int x = rect.mX; x < rect.mX + rect.mWidth; ++x) {
                            uint32_t& d = expected[static_cast<size_t>(y) * kWidth + x];
                            if (alpha == 255)
                                d = colour.ToARGB();
                            else if (alpha > 0)
                                d = FillComposite(d, colour.ToARGB(), alpha);
                        }
                    }
                    SoftwareFill::FillRect(PixelTarget{pixels.data(), kWidth, kHeight}, rect,
                                           colour);
                    ASSERT_EQ(pixels, expected) << rect.mX << "," << rect.mY << " " << rect.mWidth
                                                << "x" << rect.mHeight << " alpha " << alpha;
                }
            }
        }
    });
}

// A stretch's source both ways a picture can hold it: a colour table of seeded pixels in runs
// of each alpha class, read row by row through its indices, and the ARGB pixels that gives.
// Each table entry stands for `repeat` neighbouring pixels, which lengthens the runs.
struct StretchSource
{
    StretchSource(int width, int height, uint32_t seed, size_t repeat = 1)
        : mTable(RandomPixels(256, seed, false)), mIndices(static_cast<size_t>(width) * height)
    {
        for (size_t i = 0; i < mIndices.size(); ++i) {
            mIndices[i] = static_cast<uint8_t>(i / repeat % 256);
            mPixels.push_back(mTable[mIndices[i]]);
        }
        mBits = {mPixels.data(), nullptr, nullptr, width, height};
        mPalette = {nullptr, mTable.data(), mIndices.data(), width, height};
    }
    StretchSource(const StretchSource&) = delete;
    StretchSource& operator=(const StretchSource&) = delete;

    std::vector<uint32_t> mTable;
    std::vector<uint8_t> mIndices;
    std::vector<uint32_t> mPixels;
    PixelSource mBits;
    PixelSource mPalette;
};

// The nearest stretches: destination rectangles of 0, 1 and many pixels, source rectangles
// that reach past the picture (their columns and rows there draw nothing), both directions.
struct Stretch
{
    Rect destination;
    FloatRect source;
};
const Stretch kStretches[] = {
    {Rect(1, 1, 40, 30), FloatRect(0, 0, 20, 10)},
    {Rect(0, 0, 1, 1), FloatRect(0, 0, 20, 10)},
    {Rect(2, 3, 17, 1), FloatRect(3.5f, 2, 9, 1)},
    {Rect(0, 0, 16, 40), FloatRect(-4, -3, 28, 16)},
    {Rect(5, 5, 33, 9), FloatRect(2.25f, 1.5f, 11, 7)},
    {Rect(0, 0, 0, 5), FloatRect(0, 0, 4, 4)},
    {Rect(3, 2, 31, 23), FloatRect(0, 0, 20, 10)},
};

// The nearest stretch drawn pixel by pixel into rows of `width`: samples stepped in floats,
// each through BlitComposite, or BlitTinted under a tint.
void PlainNearest(std::vector<uint32_t>& pixels, int width, const PixelSource& source,
                  const Rect& d, const FloatRect& s, const Color& tint)
{
    const float stepX = s.mWidth / static_cast<float>(d.mWidth);
    const float stepY = s.mHeight / static_cast<float>(d.mHeight);
    float sy = s.mY;
    for (int row = 0; row < d.mHeight; ++row, sy += stepY) {
        const auto y = static_cast<int>(sy);
        float sx = s.mX;
        for (int i = 0; i < d.mWidth; ++i, sx += stepX) {
            const auto x = static_cast<int>(sx);
            if (x < 0 || x >= source.mWidth || y < 0 || y >= source.mHeight)
                continue;
            uint32_t& p = pixels[static_cast<size_t>(d.mY + row) * width + d.mX + i];
            const uint32_t sp = source.At(x, y);
            if (!Color::IsWhite(tint))
                p = BlitTinted(p, sp, MakeTint(tint));
            else if (Alpha(sp) != 0)
                p = BlitComposite(p, sp, Alpha(sp));
        }
    }
}

// The mirrored nearest stretch drawn pixel by pixel: samples stepped in 16.16 from the right,
// each through the blit's formula for the style.
void PlainNearestMirrored(std::vector<uint32_t>& pixels, int width, const PixelSource& source,
                          const Rect& d, const FloatRect& s, const SoftwareBlit::BlitStyle& style)
{
    // An empty destination has no steps (and no pixels to step over).
    if (d.mWidth <= 0 || d.mHeight <= 0)
        return;
    const auto rowStep = static_cast<int64_t>(s.mHeight * 65536.0f / static_cast<float>(d.mHeight));
    const auto columnStep =
        static_cast<int64_t>(s.mWidth * 65536.0f / static_cast<float>(d.mWidth));
    for (int row = 0; row < d.mHeight; ++row) {
        const auto y =
            static_cast<int>((static_cast<int64_t>(s.mY * 65536.0f) + row * rowStep) >> 16);
        for (int i = 0; i < d.mWidth; ++i) {
            const auto x =
                static_cast<int>((static_cast<int64_t>(s.mX * 65536.0f) + i * columnStep) >> 16);
            if (x < 0 || x >= source.mWidth || y < 0 || y >= source.mHeight)
                continue;
            uint32_t& p = pixels[static_cast<size_t>(d.mY + row) * width + d.mX + d.mWidth - 1 - i];
            p = Expected(p, source.At(x, y), style.mTint, style.mDrawMode, style.mDestinationOpaque,
                         style.mSourceHasAlpha);
        }
    }
}

// Both nearest stretches of `source` against their plain sampling onto each kind of
// destination of width x height: the stretch under each tint, and the mirrored one with each
// blit formula under each tint.
void CheckNearestStretches(const PixelSource& source, std::span<const Stretch> stretches,
                           std::span<const Color> tints, int width, int height)
{
    const size_t size = static_cast<size_t>(width) * height;
    for (const Destination kind :
         {Destination::Opaque, Destination::Transparent, Destination::Mixed}) {
        for (const Stretch& stretch : stretches) {
            const Rect& d = stretch.destination;
            const FloatRect& s = stretch.source;
            for (const Color& tint : tints) {
                std::vector<uint32_t> pixels = DestinationPixels(size, kind, 9);
                std::vector<uint32_t> expected = pixels;
                PlainNearest(expected, width, source, d, s, tint);
                SoftwareBlit::StretchNearest(PixelTarget{pixels.data(), width, height}, source, d,
                                             s, tint);
                ASSERT_EQ(pixels, expected)
                    << d.mWidth << "x" << d.mHeight << " tint " << tint.ToARGB();
                for (const int mode : {0, 1}) {
                    SoftwareBlit::BlitStyle style;
                    style.mTint = tint;
                    style.mDrawMode = mode;
                    style.mDestinationOpaque = kind == Destination::Opaque;
                    style.mSourceHasAlpha = true;
                    style.mAdditiveTable = MemoryImageHost::AdditiveClampTable(nullptr);
                    pixels = DestinationPixels(size, kind, 9);
                    expected = pixels;
                    PlainNearestMirrored(expected, width, source, d, s, style);
                    SoftwareBlit::StretchNearestMirrored(PixelTarget{pixels.data(), width, height},
                                                         source, d, s, style);
                    ASSERT_EQ(pixels, expected) << d.mWidth << "x" << d.mHeight << " mode " << mode
                                                << " tint " << tint.ToARGB();
                }
            }
        }
    }
}

TEST(FastStretch, NearestStretchesEqualTheirFormula)
{
    const StretchSource pictures(20, 10, 5);
    for (const PixelSource& source : {pictures.mBits, pictures.mPalette})
        ForEachTarget([&] { CheckNearestStretches(source, kStretches, kTints, 45, 45); });
}

// The nearest stretches over ratios whose sampled rows hold long runs of each alpha class,
// which are skipped, copied or blended run by run: twice and three times the size, other
// magnifications and shrinking, one way up and the other down, 1-pixel results, source
// rectangles that reach past the picture or start inside a pixel (a clipped stretch).
TEST(FastStretch, NearestStretchesOfEveryRatioEqualThePlainSampling)
{
    const Stretch stretches[] = {
        {Rect(3, 2, 128, 48), FloatRect(0, 0, 64, 24)},
        {Rect(0, 0, 192, 72), FloatRect(0, 0, 64, 24)},
        {Rect(5, 1, 131, 47), FloatRect(0.5f, 1.25f, 47.3f, 19)},
        {Rect(2, 2, 41, 13), FloatRect(0, 0, 64, 24)},
        {Rect(1, 4, 200, 11), FloatRect(3, 0, 60, 22)},
        {Rect(7, 7, 1, 1), FloatRect(10, 5, 1, 1)},
        {Rect(0, 3, 1, 60), FloatRect(9, 0, 1, 24)},
        {Rect(4, 0, 150, 1), FloatRect(0, 12, 64, 1)},
        {Rect(0, 0, 152, 60), FloatRect(-6, -3, 76, 30)},
        {Rect(40, 10, 64, 24), FloatRect(7.5f, 3.25f, 32, 12)},
    };
    // Untinted (the formulas drawn run by run), and tints opaque and translucent.
    const Color tints[] = {Color::White, Color(200, 150, 100, 255), Color(90, 90, 90, 128)};
    const StretchSource pictures(64, 24, 31, 6);
    for (const PixelSource& source : {pictures.mBits, pictures.mPalette})
        ForEachTarget([&] { CheckNearestStretches(source, stretches, tints, 205, 75); });
}

// The rotated bilinear blit onto 32-bit surfaces against its plain per-pixel path (the
// baseline target): source rectangles inside a larger picture whose spans are shorter and
// longer than a vector; angles of every quadrant, tiny, negative and of many turns; sub-pixel
// placements, an off-centre pivot and a sprite cut by the surface's edges; sources with runs of
// each alpha class or with no alpha at all (every footprint empty); the styles below.
struct RotatedSprite
{
    int width, height;
    int side; // of the square surface, which holds the sprite at any angle
};
const RotatedSprite kRotatedSprites[] = {{4, 3, 16}, {13, 9, 24}, {84, 84, 128}};
const double kAngles[] = {0.0,  0.01, std::numbers::pi / 6, std::numbers::pi / 2, std::numbers::pi,
                          -0.7, 25.8};
// Where the sprite's pivot lands, as shares of the surface's side, and the pivot as shares of
// the sprite's size.
struct RotatedPlacement
{
    float x, y;
    float pivotX, pivotY;
};
const RotatedPlacement kRotatedPlacements[] = {
    {0.5f, 0.5f, 0.5f, 0.5f},
    {0.52f, 0.47f, 0.5f, 0.5f},
    {0.49f, 0.53f, 0.1f, 0.8f},
    {0.02f, 0.96f, 0.5f, 0.5f},
};
// The surface's format and the tint: untinted and tinted under several colour alphas in the
// standard order; a tint in the other order, which takes the plain path.
struct RotatedStyle
{
    const SurfaceTests::Format* format;
    bool standardOrder;
    Color tint;
};
const RotatedStyle kRotatedStyles[] = {
    {&SurfaceTests::kX8R8G8B8, true, Color::White},
    {&SurfaceTests::kX8R8G8B8, true, Color(255, 255, 255, 60)},
    {&SurfaceTests::kX8R8G8B8, true, Color(200, 100, 50, 200)},
    {&SurfaceTests::kX8R8G8B8, true, Color(10, 250, 60, 255)},
    {&SurfaceTests::kX8B8G8R8, false, Color(200, 100, 50, 200)},
};

// The surface `before` (rows of side + 3 pixels, the last three never drawn) after the blit of
// the source's rectangle (3, 2, width, height); the source is width + 5 pixels wide.
std::vector<uint32_t> RotatedDrawing(const RotatedSprite& sprite,
                                     const std::vector<uint32_t>& source, double angle,
                                     const RotatedPlacement& at, const RotatedStyle& style,
                                     std::vector<uint32_t> pixels)
{
    const SurfaceTests::Format& f = *style.format;
    Platform::SurfaceDescription description{
        pixels.data(), (sprite.side + 3) * 4, 32, f.mRed, f.mGreen, f.mBlue};
    const Rect rect(3, 2, sprite.width, sprite.height);
    const auto side = static_cast<float>(sprite.side);
    const float centerX = at.pivotX * static_cast<float>(sprite.width);
    const float centerY = at.pivotY * static_cast<float>(sprite.height);
    const float x = at.x * side - centerX;
    const float y = at.y * side - centerY;
    FloatRect box;
    if (GetRotatedBounds(x, y, rect, Rect(0, 0, sprite.side, sprite.side), angle, centerX, centerY,
                         box))
        SurfaceRotatedBlit::Draw(
            SurfaceTarget::From(description),
            {source.data(), nullptr, nullptr, sprite.width + 5, sprite.height + 4}, rect,
            {x, y, angle, centerX, centerY}, box, style.tint, 0, style.standardOrder);
    return pixels;
}

TEST(FastRotatedBlit, EveryRotationEqualsThePlainPath)
{
    for (const RotatedSprite& sprite : kRotatedSprites) {
        const size_t count = static_cast<size_t>(sprite.width + 5) * (sprite.height + 4);
        std::vector<uint32_t> runs = RandomPixels(count, 23, false);
        std::vector<uint32_t> clear = RandomPixels(count, 29, false);
        for (uint32_t& p : clear)
            p &= 0xFFFFFF;
        const std::vector<uint32_t> before = DestinationPixels(
            static_cast<size_t>(sprite.side + 3) * sprite.side, Destination::Mixed, 6);
        for (const std::vector<uint32_t>* source : {&runs, &clear}) {
            for (const double angle : kAngles) {
                for (const RotatedPlacement& at : kRotatedPlacements) {
                    for (const RotatedStyle& style : kRotatedStyles) {
                        SCOPED_TRACE(testing::Message()
                                     << sprite.width << "x" << sprite.height
                                     << (source == &clear ? " clear" : " runs") << " angle "
                                     << angle << " at " << at.x << "," << at.y << " "
                                     << style.format->mName << " tint " << std::hex
                                     << style.tint.ToARGB());
                        hwy::SetSupportedTargetsForTest(HWY_STATIC_TARGET);
                        const std::vector<uint32_t> expected =
                            RotatedDrawing(sprite, *source, angle, at, style, before);
                        hwy::SetSupportedTargetsForTest(0);
                        ForEachTarget([&] {
                            ASSERT_EQ(RotatedDrawing(sprite, *source, angle, at, style, before),
                                      expected);
                        });
                        ASSERT_FALSE(HasFatalFailure());
                    }
                }
            }
        }
    }
}

// The smooth stretch's pictures, held as FNV-1a hashes of the destination after the stretch:
// magnifying, minifying, both at once, fractional and out-of-picture source rectangles, and
// 1-pixel results, over each kind of destination. The hashes were taken from the two-pass
// accumulator version of the stretch, which the streaming version must match bit for bit.
uint64_t Hash(const std::vector<uint32_t>& pixels)
{
    uint64_t hash = 1469598103934665603ull;
    for (const uint32_t p : pixels) {
        for (int b = 0; b < 4; ++b) {
            hash ^= (p >> (8 * b)) & 0xFF;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

TEST(FastStretch, SmoothStretchesKeepTheirPictures)
{
    constexpr int kSourceWidth = 40;
    constexpr int kSourceHeight = 30;
    constexpr int kWidth = 70;
    constexpr int kHeight = 60;
    const std::vector<uint32_t> sourcePixels =
        RandomPixels(kSourceWidth * kSourceHeight, 21, false);
    const PixelSource source{sourcePixels.data(), nullptr, nullptr, kSourceWidth, kSourceHeight};
    const Stretch stretches[] = {
        {Rect(1, 2, 64, 55), FloatRect(0, 0, 20, 10)},
        {Rect(0, 0, 13, 7), FloatRect(0, 0, 40, 30)},
        {Rect(3, 1, 60, 9), FloatRect(5, 0, 30, 30)},
        {Rect(2, 2, 23, 19), FloatRect(2.25f, 1.5f, 11.5f, 7.25f)},
        {Rect(0, 0, 1, 1), FloatRect(0, 0, 40, 30)},
        {Rect(4, 0, 1, 50), FloatRect(3, 2, 6, 20)},
        {Rect(0, 0, 25, 25), FloatRect(-3, -2, 30, 20)},
        {Rect(10, 10, 31, 17), FloatRect(30.5f, 20.5f, 15, 15)},
    };
    const uint64_t expected[][3] = {
        {18115506046552270805ull, 13653579352438549702ull, 18352557403964994ull},
        {17935812075464229217ull, 3954790917961392291ull, 14436398217432409846ull},
        {16014495779018105319ull, 11503229352172003087ull, 11674565598138656361ull},
        {13102252931817529480ull, 7716926402634666958ull, 6188071315084967477ull},
        {18339160115097894048ull, 4163185477905942754ull, 13409590516960152024ull},
        {594042196733895431ull, 6496665351858645527ull, 14420952906662881821ull},
        {17576524859705511805ull, 7936852465731891746ull, 12828612555246692548ull},
        {5199718791104318180ull, 3945802463531801182ull, 12738003149935903584ull},
    };
    ForEachTarget([&] {
        for (size_t i = 0; i < std::size(stretches); ++i) {
            for (const Destination kind :
                 {Destination::Opaque, Destination::Transparent, Destination::Mixed}) {
                std::vector<uint32_t> pixels = DestinationPixels(kWidth * kHeight, kind, 4);
                SmoothStretch::Draw(PixelTarget{pixels.data(), kWidth, kHeight}, source,
                                    stretches[i].destination, stretches[i].source);
                EXPECT_EQ(Hash(pixels), expected[i][static_cast<int>(kind)])
                    << "stretch " << i << " destination " << static_cast<int>(kind);
            }
        }
    });
}

// The smooth stretch's faster way (two taps across and one or two down, in 16-bit sums)
// against the general filter, over ratios that take it and ratios that do not: twice the
// size, other magnifications, halving, shrinking, one way up and the other down, 1-pixel
// results and source rectangles that reach past the picture, from ARGB pixels and through a
// colour table, under tints, onto each kind of destination.
TEST(FastStretch, SmoothStretchesEqualTheGeneralFilter)
{
    constexpr int kWidth = 90;
    constexpr int kHeight = 70;
    const StretchSource pictures(40, 30, 23);
    const Stretch stretches[] = {
        {Rect(0, 0, 80, 60), FloatRect(0, 0, 40, 30)},
        {Rect(3, 2, 64, 48), FloatRect(4, 3, 32, 24)},
        {Rect(1, 1, 81, 61), FloatRect(0, 0, 40, 30)},
        {Rect(2, 3, 67, 41), FloatRect(1.5f, 2.25f, 29.5f, 20.75f)},
        {Rect(0, 0, 88, 66), FloatRect(10, 8, 11, 7)},
        {Rect(0, 0, 20, 15), FloatRect(0, 0, 40, 30)},
        {Rect(5, 5, 17, 11), FloatRect(0.5f, 0.5f, 39, 29)},
        {Rect(0, 0, 85, 12), FloatRect(0, 0, 40, 30)},
        {Rect(0, 0, 15, 66), FloatRect(0, 0, 40, 30)},
        {Rect(0, 0, 1, 1), FloatRect(3, 4, 0.5f, 0.5f)},
        {Rect(0, 0, 1, 1), FloatRect(0, 0, 40, 30)},
        {Rect(4, 0, 1, 50), FloatRect(3, 2, 0.5f, 20)},
        {Rect(0, 7, 70, 1), FloatRect(0, 2, 35, 0.75f)},
        {Rect(0, 0, 60, 50), FloatRect(-5, -3, 30, 25)},
        {Rect(10, 10, 62, 44), FloatRect(30.5f, 20.5f, 15, 15)},
    };
    const Color tints[] = {Color::White, Color(200, 150, 100, 255), Color(90, 90, 90, 128)};
    for (const PixelSource& source : {pictures.mBits, pictures.mPalette}) {
        ForEachTarget([&] {
            for (size_t i = 0; i < std::size(stretches); ++i) {
                const Rect& d = stretches[i].destination;
                const FloatRect& s = stretches[i].source;
                for (const Destination kind :
                     {Destination::Opaque, Destination::Transparent, Destination::Mixed}) {
                    for (const Color& tint : tints) {
                        std::vector<uint32_t> drawn = DestinationPixels(kWidth * kHeight, kind, 6);
                        std::vector<uint32_t> general = drawn;
                        SmoothStretch::Draw(PixelTarget{drawn.data(), kWidth, kHeight}, source, d,
                                            s, tint);
                        SmoothStretch::DrawGeneral(PixelTarget{general.data(), kWidth, kHeight},
                                                   source, d, s, tint);
                        ASSERT_EQ(drawn, general)
                            << "stretch " << i << (source.mBits ? "" : ", palette")
                            << ", destination " << static_cast<int>(kind) << ", tint "
                            << tint.ToARGB();
                    }
                }
            }
        });
    }
}

} // namespace
