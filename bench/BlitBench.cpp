// The memory images' software blits against pixman, the reference software compositor, on the
// same work: a 256 x 256 sprite with opaque, transparent and soft-edged areas onto an opaque
// 800 x 600 picture (alpha blend, additive, colour-modulated), stretched to 1.5 times (nearest
// and smooth), and an opaque 256 x 256 copy against memcpy of the same rows. Pixman is given
// a premultiplied copy of the sprite, as its formats require. The printed ratios are ours /
// reference; the goals are at most 1.5 for the alpha blit and at most 2 for the opaque copy.
#include "bench/BenchSprites.h"
#include "bench/RatioReporter.h"
#include "framework/graphics/MemoryImage.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Kite::Color;
using Kite::MemoryImage;
using Kite::Rect;

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kSprite = 256;
constexpr int kStretched = kSprite * 3 / 2;
constexpr int kX = 100;
constexpr int kY = 80;
const Color kTint(200, 150, 100, 255);

using BenchSupport::Premultiplied;

std::vector<uint32_t> SpritePixels()
{
    return BenchSupport::SpritePixels(kSprite);
}

struct Ours
{
    Ours() : mScreen(nullptr), mSprite(nullptr), mOpaque(nullptr)
    {
        const std::vector<uint32_t> background(static_cast<size_t>(kScreenWidth) * kScreenHeight,
                                               0xFF305070);
        mScreen.SetBits(background.data(), kScreenWidth, kScreenHeight, true);
        mScreen.ForceAlphaFlags(false, false);
        const std::vector<uint32_t> sprite = SpritePixels();
        mSprite.SetBits(sprite.data(), kSprite, kSprite, true);
        std::vector<uint32_t> opaque = sprite;
        for (uint32_t& p : opaque)
            p |= 0xFF000000;
        mOpaque.SetBits(opaque.data(), kSprite, kSprite, true);
    }
    MemoryImage mScreen;
    MemoryImage mSprite;
    MemoryImage mOpaque;
};

Ours& OurImages()
{
    static Ours ours;
    return ours;
}

struct Pixman
{
    Pixman()
        : mScreenBits(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0xFF305070),
          mSpriteBits(Premultiplied(SpritePixels()))
    {
        mScreen = pixman_image_create_bits(PIXMAN_x8r8g8b8, kScreenWidth, kScreenHeight,
                                           mScreenBits.data(), kScreenWidth * 4);
        mSprite = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite, mSpriteBits.data(),
                                           kSprite * 4);
        mStretchedSprite = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite,
                                                    mSpriteBits.data(), kSprite * 4);
        pixman_transform_t scale;
        pixman_transform_init_scale(&scale, pixman_double_to_fixed(1.0 / 1.5),
                                    pixman_double_to_fixed(1.0 / 1.5));
        pixman_image_set_transform(mStretchedSprite, &scale);
        const pixman_color_t tint = {static_cast<uint16_t>(kTint.mRed * 257),
                                     static_cast<uint16_t>(kTint.mGreen * 257),
                                     static_cast<uint16_t>(kTint.mBlue * 257), 0xFFFF};
        mTintMask = pixman_image_create_solid_fill(&tint);
        pixman_image_set_component_alpha(mTintMask, 1);
    }
    ~Pixman()
    {
        for (pixman_image_t* image : {mScreen, mSprite, mStretchedSprite, mTintMask})
            pixman_image_unref(image);
    }
    std::vector<uint32_t> mScreenBits;
    std::vector<uint32_t> mSpriteBits;
    pixman_image_t* mScreen = nullptr;
    pixman_image_t* mSprite = nullptr;
    pixman_image_t* mStretchedSprite = nullptr;
    pixman_image_t* mTintMask = nullptr;
};

Pixman& PixmanImages()
{
    static Pixman pixman;
    return pixman;
}

void SetPixelsProcessed(benchmark::State& state, int pixels)
{
    state.SetItemsProcessed(state.iterations() * pixels);
}

void BM_AlphaBlit(benchmark::State& state)
{
    Ours& o = OurImages();
    for (auto _ : state)
        o.mScreen.Blt(&o.mSprite, kX, kY, Rect(0, 0, kSprite, kSprite), Color::White, 0);
    SetPixelsProcessed(state, kSprite * kSprite);
}
BENCHMARK(BM_AlphaBlit);

void BM_PixmanOver(benchmark::State& state)
{
    Pixman& p = PixmanImages();
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, p.mSprite, nullptr, p.mScreen, 0, 0, 0, 0, kX, kY,
                                 kSprite, kSprite);
    SetPixelsProcessed(state, kSprite * kSprite);
}
BENCHMARK(BM_PixmanOver);

void BM_AdditiveBlit(benchmark::State& state)
{
    Ours& o = OurImages();
    for (auto _ : state)
        o.mScreen.Blt(&o.mSprite, kX, kY, Rect(0, 0, kSprite, kSprite), Color::White, 1);
    SetPixelsProcessed(state, kSprite * kSprite);
}
BENCHMARK(BM_AdditiveBlit);

void BM_PixmanAdd(benchmark::State& state)
{
    Pixman& p = PixmanImages();
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_ADD, p.mSprite, nullptr, p.mScreen, 0, 0, 0, 0, kX, kY,
                                 kSprite, kSprite);
    SetPixelsProcessed(state, kSprite * kSprite);
}
BENCHMARK(BM_PixmanAdd);

void BM_TintedBlit(benchmark::State& state)
{
    Ours& o = OurImages();
    for (auto _ : state)
        o.mScreen.Blt(&o.mSprite, kX, kY, Rect(0, 0, kSprite, kSprite), kTint, 0);
    SetPixelsProcessed(state, kSprite * kSprite);
}
BENCHMARK(BM_TintedBlit);

void BM_PixmanOverTintMask(benchmark::State& state)
{
    Pixman& p = PixmanImages();
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, p.mSprite, p.mTintMask, p.mScreen, 0, 0, 0, 0, kX,
                                 kY, kSprite, kSprite);
    SetPixelsProcessed(state, kSprite * kSprite);
}
BENCHMARK(BM_PixmanOverTintMask);

void BM_StretchFast(benchmark::State& state)
{
    Ours& o = OurImages();
    const Rect destination(kX, kY, kStretched, kStretched);
    const Rect screen(0, 0, kScreenWidth, kScreenHeight);
    for (auto _ : state)
        o.mScreen.StretchBlt(&o.mSprite, destination, Rect(0, 0, kSprite, kSprite), screen,
                             Color::White, 0, true);
    SetPixelsProcessed(state, kStretched * kStretched);
}
BENCHMARK(BM_StretchFast);

void BM_PixmanNearest(benchmark::State& state)
{
    Pixman& p = PixmanImages();
    pixman_image_set_filter(p.mStretchedSprite, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, p.mStretchedSprite, nullptr, p.mScreen, 0, 0, 0, 0,
                                 kX, kY, kStretched, kStretched);
    SetPixelsProcessed(state, kStretched * kStretched);
}
BENCHMARK(BM_PixmanNearest);

void BM_StretchSmooth(benchmark::State& state)
{
    Ours& o = OurImages();
    const Rect destination(kX, kY, kStretched, kStretched);
    const Rect screen(0, 0, kScreenWidth, kScreenHeight);
    for (auto _ : state)
        o.mScreen.StretchBlt(&o.mSprite, destination, Rect(0, 0, kSprite, kSprite), screen,
                             Color::White, 0, false);
    SetPixelsProcessed(state, kStretched * kStretched);
}
BENCHMARK(BM_StretchSmooth);

void BM_PixmanBilinear(benchmark::State& state)
{
    Pixman& p = PixmanImages();
    pixman_image_set_filter(p.mStretchedSprite, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    for (auto _ : state)
        pixman_image_composite32(PIXMAN_OP_OVER, p.mStretchedSprite, nullptr, p.mScreen, 0, 0, 0, 0,
                                 kX, kY, kStretched, kStretched);
    SetPixelsProcessed(state, kStretched * kStretched);
}
BENCHMARK(BM_PixmanBilinear);

void BM_OpaqueCopy(benchmark::State& state)
{
    Ours& o = OurImages();
    for (auto _ : state)
        o.mScreen.Blt(&o.mOpaque, kX, kY, Rect(0, 0, kSprite, kSprite), Color::White, 0);
    SetPixelsProcessed(state, kSprite * kSprite);
}
BENCHMARK(BM_OpaqueCopy);

void BM_MemcpyRows(benchmark::State& state)
{
    Ours& o = OurImages();
    uint32_t* screen = o.mScreen.GetBits();
    const uint32_t* sprite = o.mOpaque.GetBits();
    for (auto _ : state) {
        for (int y = 0; y < kSprite; ++y)
            std::memcpy(screen + static_cast<size_t>(kY + y) * kScreenWidth + kX,
                        sprite + static_cast<size_t>(y) * kSprite, kSprite * 4);
        benchmark::ClobberMemory();
    }
    SetPixelsProcessed(state, kSprite * kSprite);
}
BENCHMARK(BM_MemcpyRows);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchSupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("alpha blit vs pixman OVER", "BM_AlphaBlit", "BM_PixmanOver");
    reporter.PrintRatio("additive blit vs pixman ADD", "BM_AdditiveBlit", "BM_PixmanAdd");
    reporter.PrintRatio("tinted blit vs OVER, solid CA mask", "BM_TintedBlit",
                        "BM_PixmanOverTintMask");
    reporter.PrintRatio("fast 1.5x stretch vs nearest", "BM_StretchFast", "BM_PixmanNearest");
    reporter.PrintRatio("smooth 1.5x stretch vs bilinear", "BM_StretchSmooth", "BM_PixmanBilinear");
    reporter.PrintRatio("opaque copy vs memcpy", "BM_OpaqueCopy", "BM_MemcpyRows");
    benchmark::Shutdown();
    return 0;
}
