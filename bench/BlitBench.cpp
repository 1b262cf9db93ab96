// The memory images' software blits and fills against pixman, the reference software
// compositor, on the same pixel work, with every picture made outside the timed loops: a
// sprite with opaque, transparent and soft-edged areas onto an opaque 800 x 600 picture (alpha
// blend, additive, colour-modulated), onto a picture with alpha, stretched to twice its size
// (nearest and smooth), fills with alpha 128 and opaque, and an opaque copy. Pixman works on
// premultiplied pixels: it is given a premultiplied copy of every picture, as its formats
// require. The opaque copy and fill are measured against memcpy and memset of the same rows.
// Every benchmark runs several times in random order; the closing table gives the medians and
// the ratio ours / reference.
#include "bench/BenchSprites.h"
#include "bench/RatioReporter.h"
#include "framework/graphics/memory/MemoryImage.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Kite::Color;
using Kite::MemoryImage;
using Kite::Rect;

// Each benchmark fetches a Scene, repeats one drawing operation on it and reports the pixels
// covered. SceneOf builds a scene once per sprite size and keeps it, so benchmarks of the same
// size share their pictures, and the screens are not reset between iterations or runs. A scene
// holds each picture twice, as a MemoryImage with straight alpha and as a pixman image over
// premultiplied bits. PrintTable finally pairs the timings by benchmark name, so a renamed
// benchmark or a changed size must be changed there too.
constexpr int kX = 100;
constexpr int kY = 80;
constexpr int kSprite = 256;
// Drawn at (100, 80), the stretched sprite ends at 612 across and 592 down, just inside the 800 x
// 600 screen.
constexpr int kStretched = kSprite * 2;
constexpr uint32_t kBackground = 0xFF305070;
constexpr uint32_t kBackgroundWithAlpha = 0x80305070;
const Color kTint(200, 150, 100, 255);
const Color kFill(220, 120, 40, 128);

using BenchSupport::Premultiplied;

// Goes through the same function as the sprite so that rounding agrees: 0x80305070 becomes
// 0x80182838, as 0x30 is 48 and (48 * 128 + 127) / 255 is 24.
uint32_t PremultipliedPixel(uint32_t p)
{
    return Premultiplied(std::vector<uint32_t>{p})[0];
}

// Widens 8-bit channels to pixman's 16 bits: 257 maps 255 to exactly 65535, and 128 to 0x8080.
// Pixman takes solid colours as premultiplied, so the caller must multiply by alpha first.
pixman_color_t PixmanColor(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return {static_cast<uint16_t>(r * 257), static_cast<uint16_t>(g * 257),
            static_cast<uint16_t>(b * 257), static_cast<uint16_t>(a * 257)};
}

// One sprite size on a screen that holds it at (kX, kY): our images and pixman's.
struct Scene
{
    // Sprites up to 256 get the 800 x 600 screen; 1024 needs 1224 x 1184, which leaves the same
    // margin on the far sides as at (kX, kY).
    explicit Scene(int sprite)
        : mSize(sprite), mWidth(std::max(800, sprite + 2 * kX)),
          mHeight(std::max(600, sprite + 2 * kY)), mScreen(nullptr), mAlphaScreen(nullptr),
          mSprite(nullptr), mOpaque(nullptr)
    {
        const size_t screenPixels = static_cast<size_t>(mWidth) * mHeight;
        // The vector of pixels dies at the end of this statement, so this relies on SetBits
        // keeping no pointer to it.
        mScreen.SetBits(std::vector<uint32_t>(screenPixels, kBackground).data(), mWidth, mHeight,
                        true);
        // This is the opaque destination, the counterpart of pixman's x8r8g8b8 screen;
        // mAlphaScreen does not get this call.
        mScreen.ForceAlphaFlags(false, false);
        mAlphaScreen.SetBits(std::vector<uint32_t>(screenPixels, kBackgroundWithAlpha).data(),
                             mWidth, mHeight, true);
        const std::vector<uint32_t> pixels = BenchSupport::SpritePixels(sprite);
        mSprite.SetBits(pixels.data(), sprite, sprite, true);
        std::vector<uint32_t> opaque = pixels;
        // Only alpha changes. SpritePixels colours transparent pixels as well, so the result is a
        // full square of gradient, not a disc on black.
        for (uint32_t& p : opaque)
            p |= 0xFF000000;
        mOpaque.SetBits(opaque.data(), sprite, sprite, true);

        // Pixman draws directly in the memory it is given and takes no copy. These vectors are
        // therefore members, are filled before the images are created, and must not be resized
        // afterwards. The row stride passed with them is in bytes, hence the 4.
        mPixmanScreenBits.assign(screenPixels, kBackground);
        mPixmanAlphaScreenBits.assign(screenPixels, PremultipliedPixel(kBackgroundWithAlpha));
        mPixmanSpriteBits = Premultiplied(pixels);
        mPixmanScreen = pixman_image_create_bits(PIXMAN_x8r8g8b8, mWidth, mHeight,
                                                 mPixmanScreenBits.data(), mWidth * 4);
        mPixmanAlphaScreen = pixman_image_create_bits(PIXMAN_a8r8g8b8, mWidth, mHeight,
                                                      mPixmanAlphaScreenBits.data(), mWidth * 4);
        mPixmanSprite = pixman_image_create_bits(PIXMAN_a8r8g8b8, sprite, sprite,
                                                 mPixmanSpriteBits.data(), sprite * 4);
        // A second image over the same bits, because a transform belongs to the image: set on
        // mPixmanSprite, it would scale the unstretched benchmarks too.
        mPixmanStretched = pixman_image_create_bits(PIXMAN_a8r8g8b8, sprite, sprite,
                                                    mPixmanSpriteBits.data(), sprite * 4);
        pixman_transform_t scale;
        // Pixman's transform leads from destination to source, so doubling the size takes a factor
        // of 0.5: destination column 300 reads around source column 150.
        pixman_transform_init_scale(&scale, pixman_double_to_fixed(0.5),
                                    pixman_double_to_fixed(0.5));
        pixman_image_set_transform(mPixmanStretched, &scale);
        // The tint as two masks: its colour per channel, and its alpha alone.
        const pixman_color_t tint = PixmanColor(kTint.mRed, kTint.mGreen, kTint.mBlue, 255);
        mTintColour = pixman_image_create_solid_fill(&tint);
        // Makes each channel of the mask scale the same channel of the source. Without it pixman
        // would use only the mask's alpha, here 255, and the tint would have no effect.
        pixman_image_set_component_alpha(mTintColour, 1);
        const pixman_color_t tintAlpha = PixmanColor(0, 0, 0, kTint.mAlpha);
        mTintAlpha = pixman_image_create_solid_fill(&tintAlpha);
        // The fill (220, 120, 40, 128) becomes (110, 60, 20, 128) once premultiplied, then is
        // unpacked from ARGB order into the red, green, blue, alpha order of PixmanColor.
        const uint32_t fill = PremultipliedPixel(kFill.ToARGB());
        const pixman_color_t fillColour =
            PixmanColor((fill >> 16) & 0xFF, (fill >> 8) & 0xFF, fill & 0xFF, fill >> 24);
        mFillColour = pixman_image_create_solid_fill(&fillColour);
    }
    ~Scene()
    {
        // The destructor's body runs before the members are destroyed, so the pixel vectors still
        // exist while the images over them are released.
        for (pixman_image_t* image : {mPixmanScreen, mPixmanAlphaScreen, mPixmanSprite,
                                      mPixmanStretched, mTintColour, mTintAlpha, mFillColour})
            pixman_image_unref(image);
    }
    // A copy would hold the same pixman pointers and release them a second time.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Rect SpriteRect() const { return Rect(0, 0, mSize, mSize); }
    // Counts the whole square, including the transparent corners, which a blit may pass over
    // quickly.
    int Pixels() const { return mSize * mSize; }

    int mSize;
    int mWidth;
    int mHeight;
    MemoryImage mScreen;
    MemoryImage mAlphaScreen;
    MemoryImage mSprite;
    MemoryImage mOpaque;
    std::vector<uint32_t> mPixmanScreenBits;
    std::vector<uint32_t> mPixmanAlphaScreenBits;
    std::vector<uint32_t> mPixmanSpriteBits;
    pixman_image_t* mPixmanScreen = nullptr;
    pixman_image_t* mPixmanAlphaScreen = nullptr;
    pixman_image_t* mPixmanSprite = nullptr;
    pixman_image_t* mPixmanStretched = nullptr;
    pixman_image_t* mTintColour = nullptr;
    pixman_image_t* mTintAlpha = nullptr;
    pixman_image_t* mFillColour = nullptr;
};

// Called before the timed loop, so building a scene is never timed. The reference stays good when
// other sizes are added, since the map holds pointers, and scenes live until the program ends.
Scene& SceneOf(int sprite)
{
    static std::map<int, std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene>& scene = scenes[sprite];
    if (!scene)
        scene = std::make_unique<Scene>(sprite);
    return *scene;
}

int SizeOf(const benchmark::State& state)
{
    return static_cast<int>(state.range(0));
}

// Must follow the timed loop, when the iteration count is final; the library turns the total into
// pixels per second.
void SetPixelsProcessed(benchmark::State& state, int pixels)
{
    state.SetItemsProcessed(state.iterations() * pixels);
}

// Width and height are in destination pixels, so a stretched source is given its enlarged size.
// Source and mask are read from their top left corner.
void PixmanComposite(pixman_op_t op, pixman_image_t* source, pixman_image_t* mask,
                     pixman_image_t* destination, int width, int height)
{
    pixman_image_composite32(op, source, mask, destination, 0, 0, 0, 0, kX, kY, width, height);
}

void BM_AlphaBlit(benchmark::State& state)
{
    Scene& s = SceneOf(SizeOf(state));
    for (auto _ : state)
        s.mScreen.Blt(&s.mSprite, kX, kY, s.SpriteRect(), Color::White, 0);
    SetPixelsProcessed(state, s.Pixels());
}
// Each argument becomes a suffix of the benchmark's name, such as BM_AlphaBlit/16, which is how
// PrintTable asks for it.
BENCHMARK(BM_AlphaBlit)->Arg(16)->Arg(64)->Arg(256)->Arg(1024);

void BM_PixmanOver(benchmark::State& state)
{
    Scene& s = SceneOf(SizeOf(state));
    for (auto _ : state)
        PixmanComposite(PIXMAN_OP_OVER, s.mPixmanSprite, nullptr, s.mPixmanScreen, s.mSize,
                        s.mSize);
    SetPixelsProcessed(state, s.Pixels());
}
BENCHMARK(BM_PixmanOver)->Arg(16)->Arg(64)->Arg(256)->Arg(1024);

// The final argument of Blt, 1 here and 0 in the alpha blit, picks additive drawing.
void BM_AdditiveBlit(benchmark::State& state)
{
    Scene& s = SceneOf(SizeOf(state));
    for (auto _ : state)
        s.mScreen.Blt(&s.mSprite, kX, kY, s.SpriteRect(), Color::White, 1);
    SetPixelsProcessed(state, s.Pixels());
}
BENCHMARK(BM_AdditiveBlit)->Arg(64)->Arg(256)->Arg(1024);

// The source is premultiplied, so ADD adds colour already weighted by alpha. Its sums stop at 255,
// and as the screen is not reset, most of the disc is saturated after enough iterations.
void BM_PixmanAdd(benchmark::State& state)
{
    Scene& s = SceneOf(SizeOf(state));
    for (auto _ : state)
        PixmanComposite(PIXMAN_OP_ADD, s.mPixmanSprite, nullptr, s.mPixmanScreen, s.mSize, s.mSize);
    SetPixelsProcessed(state, s.Pixels());
}
BENCHMARK(BM_PixmanAdd)->Arg(64)->Arg(256)->Arg(1024);

void BM_TintedBlit(benchmark::State& state)
{
    Scene& s = SceneOf(kSprite);
    for (auto _ : state)
        s.mScreen.Blt(&s.mSprite, kX, kY, s.SpriteRect(), kTint, 0);
    SetPixelsProcessed(state, s.Pixels());
}
BENCHMARK(BM_TintedBlit);

// Our tinted blit weighs the destination by one minus the tinted alpha and adds the source
// times the tint colour: in pixman, OUT_REVERSE through the tint's alpha, then ADD through
// the tint colour per channel.
void BM_PixmanTintTwoPass(benchmark::State& state)
{
    Scene& s = SceneOf(kSprite);
    for (auto _ : state) {
        // This pass must come first: run after the ADD, it would also dim the colour just added.
        // At the sprite's centre, where alpha is 255 and each channel is 128, it clears the
        // destination, and the second pass then leaves about (100, 75, 50).
        PixmanComposite(PIXMAN_OP_OUT_REVERSE, s.mPixmanSprite, s.mTintAlpha, s.mPixmanScreen,
                        s.mSize, s.mSize);
        PixmanComposite(PIXMAN_OP_ADD, s.mPixmanSprite, s.mTintColour, s.mPixmanScreen, s.mSize,
                        s.mSize);
    }
    // Each pixel counts once although two passes touch it, so the rate compares directly with the
    // single tinted blit.
    SetPixelsProcessed(state, s.Pixels());
}
BENCHMARK(BM_PixmanTintTwoPass);

void BM_BlitOntoAlpha(benchmark::State& state)
{
    Scene& s = SceneOf(kSprite);
    for (auto _ : state)
        s.mAlphaScreen.Blt(&s.mSprite, kX, kY, s.SpriteRect(), Color::White, 0);
    SetPixelsProcessed(state, s.Pixels());
}
BENCHMARK(BM_BlitOntoAlpha);

// Pixman composites premultiplied pixels: OVER onto a premultiplied picture with alpha needs
// no division, where ours composites straight alpha.
void BM_PixmanOverOntoAlpha(benchmark::State& state)
{
    // The opaque part of the disc makes the picture opaque beneath it on the first iteration;
    // later ones meet the background's alpha of 128 only where the sprite is fully transparent.
    Scene& s = SceneOf(kSprite);
    for (auto _ : state)
        PixmanComposite(PIXMAN_OP_OVER, s.mPixmanSprite, nullptr, s.mPixmanAlphaScreen, s.mSize,
                        s.mSize);
    SetPixelsProcessed(state, s.Pixels());
}
BENCHMARK(BM_PixmanOverOntoAlpha);

void BM_FillAlpha(benchmark::State& state)
{
    Scene& s = SceneOf(kSprite);
    for (auto _ : state)
        s.mScreen.FillRect(Rect(kX, kY, kSprite, kSprite), kFill, 0);
    SetPixelsProcessed(state, s.Pixels());
}
BENCHMARK(BM_FillAlpha);

// A solid fill has no size of its own, so the rectangle's extent comes from the width and height
// passed here.
void BM_PixmanFillOver(benchmark::State& state)
{
    Scene& s = SceneOf(kSprite);
    for (auto _ : state)
        PixmanComposite(PIXMAN_OP_OVER, s.mFillColour, nullptr, s.mPixmanScreen, kSprite, kSprite);
    SetPixelsProcessed(state, s.Pixels());
}
BENCHMARK(BM_PixmanFillOver);

void BM_FillOpaque(benchmark::State& state)
{
    Scene& s = SceneOf(kSprite);
    for (auto _ : state)
        s.mScreen.FillRect(Rect(kX, kY, kSprite, kSprite), Color(220, 120, 40, 255), 0);
    SetPixelsProcessed(state, s.Pixels());
}
BENCHMARK(BM_FillOpaque);

// Memset can only repeat one byte, so the rows become 0x7F7F7F7F rather than the fill colour; what
// is compared is the cost of writing 1024 bytes in each of 256 rows.
void BM_MemsetRows(benchmark::State& state)
{
    Scene& s = SceneOf(kSprite);
    uint32_t* screen = s.mScreen.GetBits();
    for (auto _ : state) {
        for (int y = 0; y < kSprite; ++y)
            std::memset(screen + static_cast<size_t>(kY + y) * s.mWidth + kX, 0x7F, kSprite * 4);
        // Tells the compiler that the memory may be read, so it cannot drop the writes as
        // overwritten by the next iteration.
        benchmark::ClobberMemory();
    }
    SetPixelsProcessed(state, s.Pixels());
}
BENCHMARK(BM_MemsetRows);

void BM_OpaqueCopy(benchmark::State& state)
{
    Scene& s = SceneOf(kSprite);
    for (auto _ : state)
        s.mScreen.Blt(&s.mOpaque, kX, kY, s.SpriteRect(), Color::White, 0);
    SetPixelsProcessed(state, s.Pixels());
}
BENCHMARK(BM_OpaqueCopy);

void BM_MemcpyRows(benchmark::State& state)
{
    Scene& s = SceneOf(kSprite);
    uint32_t* screen = s.mScreen.GetBits();
    const uint32_t* sprite = s.mOpaque.GetBits();
    for (auto _ : state) {
        // The two pictures advance differently: the sprite's rows lie 256 pixels apart, the
        // screen's mWidth apart. The first row lands at pixel 80 * 800 + 100 = 64100.
        for (int y = 0; y < kSprite; ++y)
            std::memcpy(screen + static_cast<size_t>(kY + y) * s.mWidth + kX,
                        sprite + static_cast<size_t>(y) * kSprite, kSprite * 4);
        benchmark::ClobberMemory();
    }
    SetPixelsProcessed(state, s.Pixels());
}
BENCHMARK(BM_MemcpyRows);

// With fast set this is the counterpart of pixman's nearest filter, otherwise of its bilinear one.
// The screen rectangle contains the whole destination.
void Stretch(benchmark::State& state, bool fast)
{
    Scene& s = SceneOf(kSprite);
    const Rect destination(kX, kY, kStretched, kStretched);
    const Rect screen(0, 0, s.mWidth, s.mHeight);
    for (auto _ : state)
        s.mScreen.StretchBlt(&s.mSprite, destination, s.SpriteRect(), screen, Color::White, 0,
                             fast);
    // Counts the pixels written, 512 x 512, not the 256 x 256 read.
    SetPixelsProcessed(state, kStretched * kStretched);
}

void PixmanStretch(benchmark::State& state, pixman_filter_t filter)
{
    Scene& s = SceneOf(kSprite);
    // Set on every run because both stretch benchmarks share this image and run in random order;
    // otherwise one would inherit the other's filter.
    pixman_image_set_filter(s.mPixmanStretched, filter, nullptr, 0);
    for (auto _ : state)
        PixmanComposite(PIXMAN_OP_OVER, s.mPixmanStretched, nullptr, s.mPixmanScreen, kStretched,
                        kStretched);
    SetPixelsProcessed(state, kStretched * kStretched);
}

void BM_StretchFast(benchmark::State& state)
{
    Stretch(state, true);
}
BENCHMARK(BM_StretchFast);

void BM_PixmanNearest(benchmark::State& state)
{
    PixmanStretch(state, PIXMAN_FILTER_NEAREST);
}
BENCHMARK(BM_PixmanNearest);

void BM_StretchSmooth(benchmark::State& state)
{
    Stretch(state, false);
}
BENCHMARK(BM_StretchSmooth);

void BM_PixmanBilinear(benchmark::State& state)
{
    PixmanStretch(state, PIXMAN_FILTER_BILINEAR);
}
BENCHMARK(BM_PixmanBilinear);

// Both names must match the registered ones exactly, size suffix included.
struct Pair
{
    const char* operation;
    std::string ours;
    std::string reference;
};

void PrintTable(const BenchSupport::RatioReporter& reporter)
{
    const std::vector<Pair> pairs = {
        {"alpha blit 16x16 (OVER)", "BM_AlphaBlit/16", "BM_PixmanOver/16"},
        {"alpha blit 64x64 (OVER)", "BM_AlphaBlit/64", "BM_PixmanOver/64"},
        {"alpha blit 256x256 (OVER)", "BM_AlphaBlit/256", "BM_PixmanOver/256"},
        {"alpha blit 1024x1024 (OVER)", "BM_AlphaBlit/1024", "BM_PixmanOver/1024"},
        {"additive blit 64x64 (ADD)", "BM_AdditiveBlit/64", "BM_PixmanAdd/64"},
        {"additive blit 256x256 (ADD)", "BM_AdditiveBlit/256", "BM_PixmanAdd/256"},
        {"additive blit 1024x1024 (ADD)", "BM_AdditiveBlit/1024", "BM_PixmanAdd/1024"},
        {"tinted blit (OUT_REVERSE + ADD)", "BM_TintedBlit", "BM_PixmanTintTwoPass"},
        {"onto alpha (OVER, premultiplied)", "BM_BlitOntoAlpha", "BM_PixmanOverOntoAlpha"},
        {"fill alpha 128 (OVER solid)", "BM_FillAlpha", "BM_PixmanFillOver"},
        {"nearest stretch 256->512", "BM_StretchFast", "BM_PixmanNearest"},
        {"smooth stretch 256->512 (BILINEAR)", "BM_StretchSmooth", "BM_PixmanBilinear"},
        {"opaque fill (memset rows)", "BM_FillOpaque", "BM_MemsetRows"},
        {"opaque copy (memcpy rows)", "BM_OpaqueCopy", "BM_MemcpyRows"},
    };
    std::printf("\n%-36s %12s %12s %8s\n", "operation", "ours us", "reference us", "ratio");
    for (const Pair& pair : pairs) {
        const double ours = reporter.SecondsPerIteration(pair.ours);
        const double reference = reporter.SecondsPerIteration(pair.reference);
        // Drops the row when either side has no positive time, which also keeps the division below
        // from a zero reference.
        if (ours <= 0 || reference <= 0)
            continue;
        // Times are converted from seconds to microseconds. A ratio above 1 means ours is slower:
        // 30 against 20 prints 1.50.
        std::printf("%-36s %12.1f %12.1f %8.2f\n", pair.operation, ours * 1e6, reference * 1e6,
                    ours / reference);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunWithRepetitions(argc, argv, true, PrintTable);
}
