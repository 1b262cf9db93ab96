// The nearest stretch onto a surface: a stretch of one source pixel per destination pixel,
// handed the source's alpha runs, goes as the run walk's blit and must give the pixels of the
// stretch loop itself (the same stretch without runs), placed, clipped and mirrored alike.
#include "framework/graphics/display/SurfaceBlitter.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "tests/framework/graphics/display/surfaceblit/SurfaceFormats.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using namespace SurfaceTests;
using Kite::Color;
using Kite::FloatRect;
using Kite::Rect;
namespace Blitter = Kite::SurfaceBlitter;

// The cases below are laid out against these four sizes: every destination rectangle fits inside
// 40 x 16, and "one pixel" puts the source's last pixel (22, 8) on the surface's last (39, 15).
// Changing a size means checking the cases again.
constexpr int kSourceWidth = 23;
constexpr int kSourceHeight = 9;
constexpr int kSurfaceWidth = 40;
constexpr int kSurfaceHeight = 16;

// Native values in runs of transparent (with colour bits), partial and opaque pixels, and
// the alpha runs of a picture with those alphas.
struct RunSource
{
    RunSource() : mImage(nullptr)
    {
        std::mt19937 random(7);
        mNative.resize(kSourceWidth * kSourceHeight);
        // The inner loop advances i, and its bound cuts the last run off at the end of the array.
        // Runs take no notice of row ends, so one may carry on into the next row.
        for (size_t i = 0; i < mNative.size();) {
            const uint32_t kind = random() % 3;
            const size_t run = 1 + random() % 6;
            for (size_t k = 0; k < run && i < mNative.size(); ++k, ++i) {
                // Partial alphas stay within 1 to 254, because 0 and 255 belong to the other two
                // kinds.
                const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 1 + random() % 254 : 255;
                // Premultiplied channels may not exceed their alpha: at alpha 100 they range from
                // 0 to 100. Transparent pixels get up to 255 instead, so drawing one by mistake
                // would show.
                const uint32_t most = kind == 0 ? 255 : alpha;
                mNative[i] = alpha << 24 | (random() % (most + 1)) << 16 |
                             (random() % (most + 1)) << 8 | random() % (most + 1);
            }
        }
        // The test takes only the alpha runs from this image, so it needs the same pixels and size
        // as mNative.
        mImage.SetBits(mNative.data(), kSourceWidth, kSourceHeight, true);
    }
    // The result points into mNative, so this object must outlive it.
    Kite::PixelSource Source() const
    {
        return {mNative.data(), nullptr, nullptr, kSourceWidth, kSourceHeight};
    }

    std::vector<uint32_t> mNative;
    Kite::MemoryImage mImage;
};

// The fixed seed gives every call on one format the same noise, so two surfaces start out equal
// and a stray or missing write shows.
TestSurface NoisySurface(const Format& format)
{
    TestSurface surface(format, kSurfaceWidth, kSurfaceHeight, 0);
    std::mt19937 random(11);
    for (int y = 0; y < kSurfaceHeight; ++y)
        for (int x = 0; x < kSurfaceWidth; ++x)
            surface.Set(x, y, random());
    return surface;
}

// Raw values of the whole surface are compared, which covers the top byte on 32 bits and pixels
// outside the destination.
std::vector<uint32_t> PixelsOf(const TestSurface& surface)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kSurfaceHeight; ++y)
        for (int x = 0; x < kSurfaceWidth; ++x)
            pixels.push_back(surface.Get(x, y));
    return pixels;
}

struct StretchCase
{
    const char* mName;
    Rect mDestination;
    FloatRect mSource;
};

// In the first seven cases source and destination sizes match, giving one source pixel per
// destination pixel. The last two scale, 20 columns onto 40 and 8 rows onto 4, with runs handed
// over all the same.
const StretchCase kCases[] = {
    {"whole picture", Rect(3, 2, kSourceWidth, kSourceHeight),
     FloatRect(0, 0, kSourceWidth, kSourceHeight)},
    {"inner rectangle", Rect(10, 5, 11, 4), FloatRect(6, 3, 11, 4)},
    {"quarter-pixel start", Rect(1, 1, 12, 6), FloatRect(2.25f, 1.75f, 12, 6)},
    {"starts left of and above the picture", Rect(0, 0, 14, 8), FloatRect(-3, -2, 14, 8)},
    {"reaches past the right and bottom", Rect(20, 6, 15, 9), FloatRect(12, 4, 15, 9)},
    {"one pixel", Rect(39, 15, 1, 1), FloatRect(22, 8, 1, 1)},
    {"wholly outside the picture", Rect(5, 5, 4, 4), FloatRect(30, 1, 4, 4)},
    {"twice as wide", Rect(0, 0, 40, 9), FloatRect(0, 0, 20, 9)},
    {"half as tall", Rect(4, 4, 23, 4), FloatRect(0, 0, 23, 8)},
};

TEST(SurfaceStretch, OnePixelEachThroughTheRunsEqualsTheStretchLoop)
{
    RunSource source;
    const Color kTint(200, 100, 50, 180);
    for (const Format* format : {&kX8R8G8B8, &kX8B8G8R8, &kR5G6B5})
        for (const StretchCase& c : kCases)
            for (const bool mirrored : {false, true})
                for (const int drawMode : {0, 1})
                    for (const Color& tint : {Color::White, kTint}) {
                        TestSurface expected = NoisySurface(*format);
                        TestSurface actual = NoisySurface(*format);
                        // Null runs make this the reference drawing.
                        Blitter::StretchNearest(expected.Target(), source.Source(), nullptr,
                                                c.mDestination, c.mSource, tint, drawMode,
                                                mirrored);
                        Blitter::StretchNearest(actual.Target(), source.Source(),
                                                source.mImage.GetAlphaRuns(), c.mDestination,
                                                c.mSource, tint, drawMode, mirrored);
                        ASSERT_EQ(PixelsOf(actual), PixelsOf(expected))
                            << c.mName << " on " << format->mName << (mirrored ? ", mirrored" : "")
                            << ", mode " << drawMode << (Color::IsWhite(tint) ? "" : ", tinted");
                    }
}

} // namespace
