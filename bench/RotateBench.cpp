// The rotated bilinear surface blit against pixman on the same work: a 256 x 256 ARGB sprite
// (opaque, transparent and soft-edged areas) turned by 30 degrees about its centre onto an
// 800 x 600 X8R8G8B8 surface. Pixman composites OVER a premultiplied copy of the sprite with the
// same rotation as its transform and the bilinear filter onto an x8r8g8b8 image. Speeds count
// the source's 65 536 pixels per blit; the printed ratio is ours / pixman's time.
#include "bench/BenchSprites.h"
#include "bench/RatioReporter.h"
#include "framework/graphics/BlitGeometry.h"
#include "framework/graphics/display/SurfaceRotatedBlit.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

using Kite::Color;
using Kite::FloatRect;
using Kite::Rect;

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kSprite = 256;
constexpr double kAngle = 30.0 * std::numbers::pi / 180.0;
constexpr float kCenter = kSprite / 2.0f;
// The sprite's centre lands on the screen's centre.
constexpr float kX = kScreenWidth / 2.0f - kCenter;
constexpr float kY = kScreenHeight / 2.0f - kCenter;
constexpr double kSpritePixels = kSprite * kSprite;

void CountSourcePixels(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kSpritePixels));
}

void BM_SurfaceRotatedBlit(benchmark::State& state)
{
    std::vector<uint32_t> screen(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0x00305070);
    const std::vector<uint32_t> sprite = BenchSupport::SpritePixels(kSprite);
    Platform::SurfaceDescription description{screen.data(), kScreenWidth * 4, 32,
                                             0xFF0000,      0xFF00,           0xFF};
    const Kite::SurfaceTarget target = Kite::SurfaceTarget::From(description);
    const Rect source(0, 0, kSprite, kSprite);
    const Rect clip(0, 0, kScreenWidth, kScreenHeight);
    const Kite::SurfaceRotatedBlit::Placement placement{kX, kY, kAngle, kCenter, kCenter};
    for (auto _ : state) {
        FloatRect box;
        if (Kite::GetRotatedBounds(kX, kY, source, clip, kAngle, kCenter, kCenter, box))
            Kite::SurfaceRotatedBlit::Draw(target,
                                           {sprite.data(), nullptr, nullptr, kSprite, kSprite},
                                           source, placement, box, Color::White, 0, true);
        benchmark::ClobberMemory();
    }
    CountSourcePixels(state);
}
BENCHMARK(BM_SurfaceRotatedBlit);

void BM_PixmanRotatedOver(benchmark::State& state)
{
    std::vector<uint32_t> screenBits(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0xFF305070);
    std::vector<uint32_t> spriteBits =
        BenchSupport::Premultiplied(BenchSupport::SpritePixels(kSprite));
    pixman_image_t* screen = pixman_image_create_bits(PIXMAN_x8r8g8b8, kScreenWidth, kScreenHeight,
                                                      screenBits.data(), kScreenWidth * 4);
    pixman_image_t* sprite =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite, spriteBits.data(), kSprite * 4);
    // Destination to source: u = cx + (X - ox) cos - (Y - oy) sin, v = cy + (X - ox) sin +
    // (Y - oy) cos about the sprite's centre (cx, cy) placed at (ox, oy), as our blit maps.
    const double c = std::cos(kAngle);
    const double s = std::sin(kAngle);
    const double ox = kX + kCenter;
    const double oy = kY + kCenter;
    pixman_f_transform_t inverse;
    pixman_f_transform_init_identity(&inverse);
    inverse.m[0][0] = c;
    inverse.m[0][1] = -s;
    inverse.m[0][2] = kCenter - c * ox + s * oy;
    inverse.m[1][0] = s;
    inverse.m[1][1] = c;
    inverse.m[1][2] = kCenter - s * ox - c * oy;
    pixman_transform_t transform;
    pixman_transform_from_pixman_f_transform(&transform, &inverse);
    pixman_image_set_transform(sprite, &transform);
    pixman_image_set_filter(sprite, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(sprite, PIXMAN_REPEAT_NONE);
    // The same drawn area as ours: the turned sprite's bounding box.
    FloatRect box;
    Kite::GetRotatedBounds(kX, kY, Rect(0, 0, kSprite, kSprite),
                           Rect(0, 0, kScreenWidth, kScreenHeight), kAngle, kCenter, kCenter, box);
    const int left = static_cast<int>(box.mX);
    const int top = static_cast<int>(box.mY);
    const int width = static_cast<int>(std::ceil(box.mX + box.mWidth)) - left;
    const int height = static_cast<int>(std::ceil(box.mY + box.mHeight)) - top;
    for (auto _ : state) {
        // The source is addressed in destination coordinates: its transform does the rest.
        pixman_image_composite32(PIXMAN_OP_OVER, sprite, nullptr, screen, left, top, 0, 0, left,
                                 top, width, height);
        benchmark::ClobberMemory();
    }
    CountSourcePixels(state);
    pixman_image_unref(sprite);
    pixman_image_unref(screen);
}
BENCHMARK(BM_PixmanRotatedOver);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchSupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"BM_SurfaceRotatedBlit", "BM_PixmanRotatedOver"}) {
        const double seconds = reporter.SecondsPerIteration(name);
        if (seconds > 0)
            std::printf("%-34s %8.1f Mpixels/s\n", name, kSpritePixels / seconds / 1e6);
    }
    reporter.PrintRatio("rotated 30 deg bilinear vs pixman", "BM_SurfaceRotatedBlit",
                        "BM_PixmanRotatedOver");
    benchmark::Shutdown();
    return 0;
}
