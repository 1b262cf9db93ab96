// Textured, alpha-blended triangles drawn in software: rotated and scaled sprites with soft
// edges, point-sampled and bilinear, onto a 32-bit image with alpha. Reference: pixman's
// pixman_composite_triangles on the same triangles (OVER, the sprite as a premultiplied source
// with each quad's affine texture map as its transform, nearest or bilinear filter).
// Prints Mpixels/s (the quads' area per second) for both and the ratio of the times per
// iteration, ours / pixman (below 1: ours is faster).

#include "bench/RatioReporter.h"
#include "framework/graphics/rasterizer/RasterTexture.h"
#include "framework/graphics/rasterizer/TriangleRasterizer.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace Kite::TriangleRasterizer;

// Draws the same eight rotated, enlarged sprites with two rasterizers and times each, once
// point-sampled and once bilinear. MakeSprite, MakeBackground and QuadPlacement feed both sides,
// so a change there alters both workloads alike. Ours() turns each placement into a four-vertex
// strip with texture coordinates, while Pixman() turns it into two triangles and an inverse
// texture transform. All of this is prepared before the timed loops, which hold only the drawing
// calls.
constexpr int kTargetWidth = 800;
constexpr int kTargetHeight = 600;
constexpr int kSprite = 256;
constexpr double kScale = 1.25;
constexpr double kAngle = 0.5235987755982988; // 30 degrees
constexpr int kQuads = 8;

// A sprite with an opaque middle, a soft rim and transparent corners.
std::vector<uint32_t> MakeSprite()
{
    std::vector<uint32_t> texels(size_t(kSprite) * kSprite);
    for (int y = 0; y < kSprite; ++y) {
        for (int x = 0; x < kSprite; ++x) {
            // The half moves the sample to the texel's centre, which keeps the disc symmetric: x =
            // 0 gives -127.5 / 128 and x = 255 gives 127.5 / 128.
            const double dx = (x - kSprite / 2 + 0.5) / (kSprite / 2);
            const double dy = (y - kSprite / 2 + 0.5) / (kSprite / 2);
            const double r = std::sqrt(dx * dx + dy * dy);
            // Alpha falls linearly from 1 at radius 0.7 to 0 at radius 1. For example, r = 0.775
            // gives 0.225 / 0.3 = 0.75, stored as 191.
            const double alpha = r < 0.7 ? 1.0 : r > 1.0 ? 0.0 : (1.0 - r) / 0.3;
            const uint32_t a = uint32_t(alpha * 255.0 + 0.5);
            // The colour is straight, not multiplied by alpha, and is kept even where alpha is 0.
            texels[size_t(y) * kSprite + x] =
                (a << 24) | (uint32_t(x) << 16) | (uint32_t(y) << 8) | uint32_t((x ^ y) & 0xFF);
        }
    }
    return texels;
}

// Hands the sprite's texels to the rasterizer. The alpha answers are fixed at true to suit the
// sprite MakeSprite builds, so nothing needs recomputing.
class SpriteTexture : public RasterTexture
{
public:
    explicit SpriteTexture(std::vector<uint32_t> texels) : mTexels(std::move(texels)) {}
    void RecomputeAlphaFlags() override {}
    bool HasAlpha() const override { return true; }
    bool HasTransparency() const override { return true; }
    int GetWidth() const override { return kSprite; }
    int GetHeight() const override { return kSprite; }
    const uint32_t* GetBits() override { return mTexels.data(); }

private:
    std::vector<uint32_t> mTexels;
};

// Where texel position (s, t) of quad q lands on the target.
struct Placement
{
    double a, b, c, d, e, f; // x = a s + b t + c, y = d s + e t + f

    void Apply(double s, double t, double& x, double& y) const
    {
        x = a * s + b * t + c;
        y = d * s + e * t + f;
    }
};

// Lays the quads out in two rows of four, each turned 0.1 radian further than the one before; q =
// 5 is centred on (340, 365). A side is 256 x 1.25 = 320 pixels and neighbours are 110 or 130
// apart, so the quads overlap and blend over each other. Half a diagonal is about 226.3 pixels,
// less than any centre's distance to the target's edges, so no quad is clipped at any angle.
// Moving the centres or raising kScale can break that, and the pixel rate would then count area
// that is not drawn.
Placement QuadPlacement(int q)
{
    const double cs = std::cos(kAngle + q * 0.1) * kScale;
    const double sn = std::sin(kAngle + q * 0.1) * kScale;
    const double cx = 230 + (q % 4) * 110;
    const double cy = 235 + (q / 4) * 130;
    // Centre the sprite on (cx, cy).
    const double h = kSprite / 2.0;
    // The offsets follow from requiring that s = t = h lands on (cx, cy).
    return {cs, -sn, cx - cs * h + sn * h, sn, cs, cy - sn * h - cs * h};
}

// 8 x 256 x 256 x 1.5625 = 819200 pixels, with overlapped areas counted once for each quad.
constexpr double kPixelsPerIteration = kQuads * kSprite * kSprite * kScale * kScale;

std::vector<uint32_t> MakeBackground()
{
    std::vector<uint32_t> pixels(size_t(kTargetWidth) * kTargetHeight);
    for (int y = 0; y < kTargetHeight; ++y) {
        for (int x = 0; x < kTargetWidth; ++x) {
            pixels[size_t(y) * kTargetWidth + x] =
                0xFF000000u | (uint32_t(x & 0xFF) << 16) | (uint32_t(y & 0xFF) << 8) | 0x40u;
        }
    }
    return pixels;
}

void SetRate(benchmark::State& state)
{
    // The value is for one iteration; the flag makes the library multiply it by the iterations and
    // divide by the time. At 1 ms an iteration, 0.8192 Mpixels shows as 819.2 per second.
    state.counters["Mpix/s"] = benchmark::Counter(kPixelsPerIteration / 1e6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

void Ours(benchmark::State& state, bool linear)
{
    SpriteTexture texture(MakeSprite());
    // Filled once and not restored between iterations, so later passes blend over earlier ones.
    // Pixman() does the same, which keeps the work comparable.
    std::vector<uint32_t> target = MakeBackground();
    std::vector<Kite::TriangleVertex> strips;
    for (int q = 0; q < kQuads; ++q) {
        const Placement p = QuadPlacement(q);
        // Strip order: the second and third corners form the diagonal shared by the two triangles.
        // Pixman() splits its quads along the same diagonal.
        const double corners[4][2] = {{0, 0}, {kSprite, 0}, {0, kSprite}, {kSprite, kSprite}};
        for (const auto& corner : corners) {
            double x, y;
            p.Apply(corner[0], corner[1], x, y);
            Kite::TriangleVertex v;
            v.mX = float(x);
            v.mY = float(y);
            // Texture coordinates run from 0 to 1 across the sprite, not in texels.
            v.mU = float(corner[0] / kSprite);
            v.mV = float(corner[1] / kSprite);
            v.mColor = 0xFFFFFFFFu;
            strips.push_back(v);
        }
    }
    const RasterTarget raster{target.data(), kTargetWidth * 4, FORMAT_8888};
    for (auto _ : state) {
        for (int q = 0; q < kQuads; ++q) {
            DrawStrip(Kite::Rect(0, 0, kTargetWidth, kTargetHeight), Kite::Color::White,
                      &strips[size_t(q) * 4], 4, &texture, raster, linear, false);
        }
        // Makes the compiler treat the pixels as observed, so the drawing cannot be dropped as
        // unused.
        benchmark::ClobberMemory();
    }
    SetRate(state);
}

void Pixman(benchmark::State& state, bool linear)
{
    std::vector<uint32_t> sprite = MakeSprite();
    for (uint32_t& texel : sprite) { // pixman takes premultiplied colour
        const uint32_t a = texel >> 24;
        // Adding 127 rounds the division to nearest: c = 200 with a = 128 gives 25727 / 255 = 100,
        // and 255 with 255 stays 255.
        auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
        texel = (a << 24) | (premultiply((texel >> 16) & 0xFF) << 16) |
                (premultiply((texel >> 8) & 0xFF) << 8) | premultiply(texel & 0xFF);
    }
    std::vector<uint32_t> target = MakeBackground();
    // pixman works directly on the vectors' memory and does not own it, so both vectors must
    // outlive the images and must not be resized meanwhile. The stride is in bytes.
    pixman_image_t* source =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite, sprite.data(), kSprite * 4);
    pixman_image_t* destination = pixman_image_create_bits(
        PIXMAN_a8r8g8b8, kTargetWidth, kTargetHeight, target.data(), kTargetWidth * 4);
    pixman_image_set_filter(source, linear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST,
                            nullptr, 0);

    std::vector<pixman_transform_t> transforms(kQuads);
    std::vector<pixman_triangle_t> triangles(size_t(kQuads) * 2);
    for (int q = 0; q < kQuads; ++q) {
        const Placement p = QuadPlacement(q);
        // The inverse map, from target pixels to sprite texels.
        const double det = p.a * p.e - p.b * p.d;
        // pixman looks up a source position for each target pixel, hence the inverse of Placement.
        // The determinant is kScale squared, 1.5625, for every quad, so the division is never by
        // zero.
        const double m[2][3] = {{p.e / det, -p.b / det, (p.b * p.f - p.e * p.c) / det},
                                {-p.d / det, p.a / det, (p.d * p.c - p.a * p.f) / det}};
        pixman_transform_t& t = transforms[q];
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                t.matrix[r][c] = pixman_double_to_fixed(m[r][c]);
            }
        }
        // A last row of 0, 0, 1 keeps the transform affine, with no perspective division.
        t.matrix[2][0] = 0;
        t.matrix[2][1] = 0;
        t.matrix[2][2] = pixman_fixed_1;
        pixman_point_fixed_t corner[4];
        const double st[4][2] = {{0, 0}, {kSprite, 0}, {0, kSprite}, {kSprite, kSprite}};
        for (int k = 0; k < 4; ++k) {
            double x, y;
            p.Apply(st[k][0], st[k][1], x, y);
            corner[k] = {pixman_double_to_fixed(x), pixman_double_to_fixed(y)};
        }
        triangles[size_t(q) * 2] = {corner[0], corner[1], corner[2]};
        triangles[size_t(q) * 2 + 1] = {corner[1], corner[3], corner[2]};
    }
    for (auto _ : state) {
        for (int q = 0; q < kQuads; ++q) {
            // The quads share one source image, so its transform must be set before each composite
            // call.
            pixman_image_set_transform(source, &transforms[q]);
            // With zero offsets, target coordinates go unchanged into the transform, as the
            // inverse map expects. The two triangles are first rasterized into an 8-bit coverage
            // mask, through which the sprite is blended.
            pixman_composite_triangles(PIXMAN_OP_OVER, source, destination, PIXMAN_a8, 0, 0, 0, 0,
                                       2, &triangles[size_t(q) * 2]);
        }
        benchmark::ClobberMemory();
    }
    SetRate(state);
    // Drops the only references to the images while the vectors holding their pixels are still
    // alive.
    pixman_image_unref(destination);
    pixman_image_unref(source);
}

void BM_OursPoint(benchmark::State& state)
{
    Ours(state, false);
}
void BM_PixmanNearest(benchmark::State& state)
{
    Pixman(state, false);
}
void BM_OursBilinear(benchmark::State& state)
{
    Ours(state, true);
}
void BM_PixmanBilinear(benchmark::State& state)
{
    Pixman(state, true);
}
BENCHMARK(BM_OursPoint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanNearest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursBilinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmanBilinear)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchSupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Results are looked up by name, so renaming a benchmark function means changing its string
    // here too.
    reporter.PrintRatio("point sampled (slot 24)", "BM_OursPoint", "BM_PixmanNearest");
    reporter.PrintRatio("bilinear (slot 25)", "BM_OursBilinear", "BM_PixmanBilinear");
    benchmark::Shutdown();
    return 0;
}
