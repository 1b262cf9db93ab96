// The surface image's blitters end to end on displays of every test format, through the fake
// surface layer: the path choice of SurfaceBlt (volatile, the layer's copy, plain copy, run
// walk), the other three blitters, and the rotated blit's dispatch. Expected channels are
// worked from the blend formulas (see SurfaceRunWalkTest and SurfaceVolatileBlendTest).
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/DDInterface.h"
#include "tests/framework/graphics/display/surfaceblit/SurfaceFormats.h"
#include "tests/support/DisplayTestApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace SurfaceTests;
using Kite::Color;
using Kite::DDImage;
using Kite::Rect;

Platform::DisplayFormat DisplayFormatOf(const Format& f)
{
    return {f.mBitsPerPixel, f.mRed, f.mGreen, f.mBlue};
}

// Starts a display of one format and makes images for it. The images are built on mApp, so a test
// declares its Display first and the images are destroyed before it.
class Display
{
public:
    explicit Display(const Format& format) : mFormat(format), mApp(DisplayFormatOf(format))
    {
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // start is recorded and the test runs on.
        EXPECT_EQ(mApp.InitDisplay(true), Kite::DisplayInterface::RESULT_OK);
    }

    // The image has only its memory pixels at first; a caller that wants a surface calls
    // CreateSurface on it, as Surface does.
    std::unique_ptr<DDImage> Image(const std::vector<uint32_t>& pixels, int width, int height)
    {
        auto image = std::make_unique<DDImage>(&mApp.DD());
        image->SetBits(pixels.data(), width, height, true);
        return image;
    }
    // An opaque image of one colour, with its surface.
    std::unique_ptr<DDImage> Surface(int width, int height, uint32_t argb)
    {
        auto image =
            Image(std::vector<uint32_t>(static_cast<size_t>(width) * height, argb), width, height);
        EXPECT_TRUE(image->CreateSurface());
        return image;
    }
    std::unique_ptr<Kite::MemoryImage> Memory(const std::vector<uint32_t>& pixels, int width,
                                              int height)
    {
        auto image = std::make_unique<Kite::MemoryImage>(&mApp);
        image->SetBits(pixels.data(), width, height, true);
        return image;
    }

    // Reads one pixel as the surface stores it, under a lock of its own that is released before
    // returning. The address comes from the pitch and depth that the locked description reports,
    // not from the image's width. Only 16 and 32 bits are told apart, so the 24-bit test compares
    // bytes itself.
    uint32_t Raw(DDImage& image, int x, int y)
    {
        EXPECT_TRUE(image.LockSurface());
        const auto& d = image.mSurfaceDesc;
        const uint8_t* row =
            static_cast<const uint8_t*>(d.mPixels) + static_cast<size_t>(y) * d.mPitch;
        uint32_t value = 0;
        if (d.mBitsPerPixel == 16)
            value = reinterpret_cast<const uint16_t*>(row)[x];
        else
            value = reinterpret_cast<const uint32_t*>(row)[x];
        image.UnlockSurface();
        return value;
    }
    Rgb At(DDImage& image, int x, int y) { return ChannelsOf(mFormat, Raw(image, x, y)); }
    // The largest value of each channel, which is also what white becomes: (31, 63, 31) on 5-6-5.
    Rgb Max() const
    {
        return {mFormat.mRed >> Shift(mFormat.mRed), mFormat.mGreen >> Shift(mFormat.mGreen),
                mFormat.mBlue >> Shift(mFormat.mBlue)};
    }

    const Format& mFormat;
    TestSupport::DisplayTestApplication mApp;
};

// Opaque black, transparent white and (255, 128, 64) at alpha 128 over white.
const std::vector<uint32_t> kThree = {0xFF000000, 0x00FFFFFF, 0x80FF8040};

// Two blends of the same pixels are kept apart because they round differently. The run walk needs
// only the partial pixel here, since its opaque black must come out as exact zero and its
// transparent pixel must leave the white alone on every format.
struct FormatCase
{
    const Format* mFormat;
    Rgb mRunWalkPartial; // the run walk: premultiplied source over white
    Rgb mVolatile[3];    // the volatile blend of the three pixels over white
};

// For the partial pixel's green, about 64 comes from the source and 127 is left of the white,
// giving 191. Narrower channels hold that value cut down: 191 >> 2 = 47 in six bits, 191 >> 3 = 23
// in five and 191 >> 4 = 11 in four. The volatile column departs from the run walk in places, such
// as (1, 1, 1) for opaque black on X8B8G8R8 and a red of 30 instead of 31 on B5G6R5.
const FormatCase kFormats[] = {
    {&kX8R8G8B8, {255, 191, 159}, {{0, 0, 0}, {255, 255, 255}, {255, 191, 159}}},
    {&kX8B8G8R8, {255, 191, 159}, {{1, 1, 1}, {255, 255, 255}, {254, 191, 159}}},
    {&kR5G6B5, {31, 47, 19}, {{0, 1, 0}, {31, 63, 31}, {31, 47, 19}}},
    {&kX1R5G5B5, {31, 23, 19}, {{0, 0, 0}, {31, 31, 31}, {31, 23, 19}}},
    {&kB5G6R5, {31, 47, 19}, {{0, 0, 0}, {31, 63, 31}, {30, 47, 19}}},
    {&kX4R4G4B4, {15, 11, 9}, {{0, 0, 0}, {15, 15, 15}, {15, 11, 9}}},
};

// A memory image with a partly transparent pixel, drawn in plain white and not marked volatile, is
// what leads SurfaceBlt to the run walk.
TEST(SurfaceImageBlit, TheRunWalkOnEveryFormat)
{
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.mFormat->mName);
        Display d(*c.mFormat);
        auto destination = d.Surface(5, 2, 0xFFFFFFFF);
        auto source = d.Memory(kThree, 3, 1);
        destination->SurfaceBlt(source.get(), 1, 1, Rect(0, 0, 3, 1), Color::White);
        EXPECT_TRUE(source->mDrawn);
        EXPECT_EQ(d.At(*destination, 1, 1), (Rgb{0, 0, 0}));
        EXPECT_EQ(d.At(*destination, 2, 1), d.Max());
        EXPECT_EQ(d.At(*destination, 3, 1), c.mRunWalkPartial);
        // The neighbours to the left and above must still be white, which catches a draw that is
        // off by a column or a row.
        EXPECT_EQ(d.At(*destination, 0, 1), d.Max());
        EXPECT_EQ(d.At(*destination, 1, 0), d.Max());
        // Each lock the blit or the pixel reads took must have been given back.
        EXPECT_EQ(destination->mLockCount, 0);
    }
}

// Same three pixels as in the run walk test; only the volatile mark set before the draw changes
// the path, and with it the rounding.
TEST(SurfaceImageBlit, TheVolatilePathOnEveryFormat)
{
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.mFormat->mName);
        Display d(*c.mFormat);
        auto destination = d.Surface(3, 1, 0xFFFFFFFF);
        auto source = d.Memory(kThree, 3, 1);
        source->MarkVolatile(true);
        destination->SurfaceBlt(source.get(), 0, 0, Rect(0, 0, 3, 1), Color::White);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(d.At(*destination, x, 0), c.mVolatile[x]) << x;
    }
}

// Telling the paths apart needs a format where opaque black comes out differently on each. On
// 5-6-5 it does, while on X8R8G8B8 both give zero and the test would prove nothing.
TEST(SurfaceImageBlit, ATintedVolatileSourceTakesTheRunWalk)
{
    Display d(kR5G6B5);
    auto destination = d.Surface(1, 1, 0xFFFFFFFF);
    auto source = d.Memory({0xFF000000}, 1, 1);
    source->MarkVolatile(true);
    // Opaque black under a grey colour (f = 254, k = 31) replaces the pixel: black, where the
    // volatile blend would leave (0, 1, 0).
    destination->SurfaceBlt(source.get(), 0, 0, Rect(0, 0, 1, 1), Color(255, 255, 255, 254));
    EXPECT_EQ(d.At(*destination, 0, 0), (Rgb{0, 0, 0}));
}

TEST(SurfaceImageBlit, AlphaFreeUntintedSourcesAreCopiedPlainOrByTheSurfaceLayer)
{
    Display d(kX8R8G8B8);
    auto destination = d.Surface(4, 1, 0xFF101010);
    // A memory image with transparency: a plain copy of its native values, leaving out the
    // transparent pixels; the alpha byte comes along on 32 bits.
    auto keyed = d.Memory({0xFF102030, 0x00FFFFFF}, 2, 1);
    // The layer's call count shows which path ran, as both paths could leave the same pixels. It
    // is taken after the destination exists, so only later calls are counted.
    const int blits = d.mApp.Layer().Calls("Blt");
    destination->SurfaceBlt(keyed.get(), 0, 0, Rect(0, 0, 2, 1), Color::White);
    EXPECT_EQ(d.Raw(*destination, 0, 0), 0xFF102030u);
    EXPECT_EQ(d.Raw(*destination, 1, 0), 0x00101010u); // as made: surface values carry no alpha
    EXPECT_EQ(d.mApp.Layer().Calls("Blt"), blits);
    // A surface image with a surface: the layer's copy, keyed.
    auto surfaced = d.Image({0xFF405060, 0x00000000}, 2, 1);
    ASSERT_TRUE(surfaced->CreateSurface());
    destination->SurfaceBlt(surfaced.get(), 2, 0, Rect(0, 0, 2, 1), Color::White);
    EXPECT_EQ(d.mApp.Layer().Calls("Blt"), blits + 1);
    // Only the colour bits are compared, so the check does not depend on what the layer's copy
    // puts in the top byte.
    EXPECT_EQ(d.Raw(*destination, 2, 0) & 0xFFFFFF, 0x405060u);
    EXPECT_EQ(d.Raw(*destination, 3, 0), 0x00101010u);
}

// The caller holds a lock across the blit. The count must be back at 1 afterwards, and the pixels
// must be readable without locking again.
TEST(SurfaceImageBlit, TheLayersCopyGivesUpAnOuterLockAndTakesItBack)
{
    Display d(kR5G6B5);
    auto destination = d.Surface(2, 1, 0xFF000000);
    auto source = d.Surface(2, 1, 0xFFFFFFFF);
    ASSERT_TRUE(destination->LockSurface());
    destination->SurfaceBlt(source.get(), 0, 0, Rect(0, 0, 2, 1), Color::White);
    EXPECT_EQ(destination->mLockCount, 1);
    // Still locked: the pixels are read through the outer lock.
    const uint8_t* row = static_cast<const uint8_t*>(destination->mSurfaceDesc.mPixels);
    // The pixel address is fetched after the blit, because the lock was given up in between and an
    // address from before need not hold. Row 0 is read, so the pitch plays no part.
    EXPECT_EQ(reinterpret_cast<const uint16_t*>(row)[1], 0xFFFF);
    EXPECT_TRUE(destination->UnlockSurface());
}

// One video-memory source is drawn onto two destinations, so the destination's memory kind alone
// decides between the plain copy and the layer's. SetVideoMemory comes before CreateSurface in
// both cases, so that the surface is made with the setting in place.
TEST(SurfaceImageBlit, AVideoMemorySourceGoesOntoASystemMemoryDestinationByPlainCopy)
{
    Display d(kR5G6B5);
    auto destination = d.Surface(2, 1, 0xFF000000);
    auto source = d.Image({0xFFFFFFFF, 0xFF00FF00}, 2, 1);
    source->SetVideoMemory(true);
    ASSERT_TRUE(source->CreateSurface());
    const int blits = d.mApp.Layer().Calls("Blt");
    destination->SurfaceBlt(source.get(), 0, 0, Rect(0, 0, 2, 1), Color::White);
    EXPECT_EQ(d.mApp.Layer().Calls("Blt"), blits);
    EXPECT_EQ(d.Raw(*destination, 0, 0), 0xFFFFu);
    // Full green in 5-6-5 is 63 << 5 = 0x07E0.
    EXPECT_EQ(d.Raw(*destination, 1, 0), 0x07E0u);
    // Onto a video-memory destination it is the layer's copy.
    auto video = d.Image({0xFF000000, 0xFF000000}, 2, 1);
    video->SetVideoMemory(true);
    ASSERT_TRUE(video->CreateSurface());
    video->SurfaceBlt(source.get(), 0, 0, Rect(0, 0, 2, 1), Color::White);
    EXPECT_EQ(d.mApp.Layer().Calls("Blt"), blits + 1);
}

TEST(SurfaceImageBlit, WithTheNoSoftwareLockFlagOnlyTheSurfaceLayerDraws)
{
    Display d(kX8R8G8B8);
    auto destination = d.Surface(2, 1, 0xFF000000);
    destination->mNoLock = true;
    auto memory = d.Memory({0xFFFFFFFF, 0x80FFFFFF}, 2, 1);
    auto surfaced = d.Surface(2, 1, 0xFF00FF00);
    // All four blitters draw before the one check below. That is enough, since each would lighten
    // pixel 0 from black: the straight ones with opaque white, the mirrored ones with the
    // half-transparent white from the other end.
    for (int variant = 0; variant < 4; ++variant) {
        const Rect r(0, 0, 2, 1);
        if (variant == 0)
            destination->SurfaceBlt(memory.get(), 0, 0, r, Color::White);
        if (variant == 1)
            destination->SurfaceBltAdditive(memory.get(), 0, 0, r, Color::White);
        if (variant == 2)
            destination->SurfaceBltFlipped(memory.get(), 0, 0, r, Color::White);
        if (variant == 3)
            destination->SurfaceBltFlippedAdditive(memory.get(), 0, 0, r, Color::White);
    }
    // The flag is lifted just for the read, which takes a software lock, and set again before the
    // next blit.
    destination->mNoLock = false;
    EXPECT_EQ(d.Raw(*destination, 0, 0) & 0xFFFFFF, 0u);
    destination->mNoLock = true;
    destination->SurfaceBlt(surfaced.get(), 0, 0, Rect(0, 0, 2, 1), Color::White);
    destination->mNoLock = false;
    EXPECT_EQ(d.Raw(*destination, 0, 0) & 0xFFFFFF, 0x00FF00u);
}

// Display makes surfaces in its own format only, so the 24-bit one is requested from the layer
// directly and handed to an image.
TEST(SurfaceImageBlit, ATwentyFourBitSurfaceIsLeftAsItWasWithTheLockCountRestored)
{
    Display d(kX8R8G8B8);
    Platform::SurfaceDescription request;
    request.mSize = 124;
    request.mFlags = Platform::DDSD_CAPS | Platform::DDSD_WIDTH | Platform::DDSD_HEIGHT |
                     Platform::DDSD_PIXELFORMAT;
    request.mWidth = 4;
    request.mHeight = 2;
    request.mCaps = Platform::DDSCAPS_SYSTEMMEMORY;
    request.mBitsPerPixel = 24;
    request.mRedMask = 0xFF0000;
    request.mGreenMask = 0xFF00;
    request.mBlueMask = 0xFF;
    Platform::IDirectDrawSurface* surface = nullptr;
    ASSERT_FALSE(Platform::Failed(d.mApp.DD().mDD->CreateSurface(&request, &surface, nullptr)));
    DDImage destination(&d.mApp.DD());
    destination.SetSurface(surface);
    // The test drops its own reference and goes on using the surface through destination, which
    // therefore has to hold one.
    surface->Release();
    ASSERT_TRUE(destination.LockSurface());
    auto* bytes = static_cast<uint8_t*>(destination.mSurfaceDesc.mPixels);
    const int pitch = destination.mSurfaceDesc.mPitch;
    // The copy spans both rows at full pitch, so a stray write into the padding shows up as well.
    std::vector<uint8_t> before(bytes, bytes + static_cast<size_t>(pitch) * 2);
    auto source = d.Memory({0xFFFFFFFF, 0x80FFFFFF, 0xFFFFFFFF, 0x80FFFFFF}, 2, 2);
    auto volatileSource = d.Memory({0xFFFFFFFF, 0x80FFFFFF, 0xFFFFFFFF, 0x80FFFFFF}, 2, 2);
    volatileSource->MarkVolatile(true);
    const Rect r(0, 0, 2, 2);
    destination.SurfaceBlt(source.get(), 0, 0, r, Color::White);
    destination.SurfaceBlt(volatileSource.get(), 0, 0, r, Color::White);
    destination.SurfaceBltAdditive(source.get(), 0, 0, r, Color::White);
    destination.SurfaceBltFlipped(source.get(), 0, 0, r, Color::White);
    destination.SurfaceBltFlippedAdditive(source.get(), 0, 0, r, Color::White);
    destination.BltWithRotation(source.get(), 0.5f, 0.0f, r, Rect(0, 0, 4, 2), Color::White, 0, 0.2,
                                1.0f, 1.0f);
    // The outer lock is still the only one, so every blit that turned the surface down also gave
    // back what it had locked.
    EXPECT_EQ(destination.mLockCount, 1);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + static_cast<size_t>(pitch) * 2), before);
    EXPECT_TRUE(destination.UnlockSurface());
    EXPECT_EQ(destination.mLockCount, 0);
}

TEST(SurfaceImageBlit, AdditiveAndMirroredBlitsThroughTheSurfaceImage)
{
    Display d(kR5G6B5);
    auto destination = d.Surface(3, 1, 0xFF000000);
    // Native values of (160, 32, 0) at alpha 255 add (20, 8, 0); black adds nothing.
    auto source = d.Memory({0xFFA02000, 0xFF000000, 0xFF00FF00}, 3, 1);
    // In 5-6-5 units 160 >> 3 = 20 and 32 >> 2 = 8. The second draw shows the sums: green reaches
    // 8 + 8 = 16, while red stops at its limit.
    destination->SurfaceBltAdditive(source.get(), 0, 0, Rect(0, 0, 3, 1), Color::White);
    destination->SurfaceBltAdditive(source.get(), 0, 0, Rect(0, 0, 3, 1), Color::White);
    EXPECT_EQ(d.At(*destination, 0, 0), (Rgb{31, 16, 0})); // 20 + 20 clamped at 31
    EXPECT_EQ(d.At(*destination, 1, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(d.At(*destination, 2, 0), (Rgb{0, 63, 0}));
    auto flipped = d.Surface(3, 1, 0xFF000000);
    flipped->SurfaceBltFlipped(source.get(), 0, 0, Rect(0, 0, 3, 1), Color::White);
    EXPECT_EQ(d.Raw(*flipped, 0, 0), 0x07E0u);
    // The first source pixel lands last when mirrored: 20 << 11 | 8 << 5 = 0xA100.
    EXPECT_EQ(d.Raw(*flipped, 2, 0), 0xA100u);
}

// A picture of few colours drawn from its colour table and from its ARGB pixels.
TEST(SurfaceImageBlit, APaletteSourceDrawsLikeItsArgbTwin)
{
    // Red follows x and blue follows y, so the 36 pixels all differ and still fit a colour table.
    // Alpha is 0 where x + y divides by 3, otherwise opaque in odd columns and half in even ones:
    // (1, 0) is 0xFF280000 and (2, 0) is 0x80500000.
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            pixels.push_back(
                ((x + y) % 3 == 0 ? 0x00000000u : (x % 2 ? 0xFF000000u : 0x80000000u)) |
                (static_cast<uint32_t>(x * 40) << 16) | (y * 40u));
    for (const Format* f : {&kR5G6B5, &kX8R8G8B8, &kX8B8G8R8}) {
        SCOPED_TRACE(f->mName);
        Display d(*f);
        auto palette = d.Memory(pixels, 6, 6);
        ASSERT_TRUE(palette->ConvertToPalette());
        auto twin = d.Memory(pixels, 6, 6);
        // Each operation starts on two fresh surfaces, so a difference belongs to that operation
        // and not to an earlier one.
        for (int op = 0; op < 5; ++op) {
            auto a = d.Surface(8, 8, 0xFF336699);
            auto b = d.Surface(8, 8, 0xFF336699);
            for (auto [image, source] :
                 {std::pair{a.get(), palette.get()}, std::pair{b.get(), twin.get()}}) {
                const Rect r(0, 0, 6, 6);
                const Color tint(200, 100, 50, 200);
                if (op == 0)
                    image->SurfaceBlt(source, 1, 1, r, tint);
                if (op == 1)
                    image->SurfaceBltAdditive(source, 1, 1, r, Color::White);
                if (op == 2)
                    image->SurfaceBltFlipped(source, 1, 1, r, Color::White);
                if (op == 3)
                    image->BltWithRotation(source, 1.0f, 1.0f, r, Rect(0, 0, 8, 8), tint, 0, 0.4,
                                           3.0f, 3.0f);
                if (op == 4) {
                    // The mark is set only around this draw, so the source leaves the operation as
                    // it came in.
                    source->MarkVolatile(true);
                    image->SurfaceBlt(source, 1, 1, r, Color::White);
                    source->MarkVolatile(false);
                }
            }
            // The whole 8 x 8 surface is compared, including the border that the draw at (1, 1)
            // should not reach.
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    ASSERT_EQ(d.Raw(*a, x, y), d.Raw(*b, x, y)) << op << " at " << x << "," << y;
        }
        // If a draw had turned the table back into ARGB pixels, the comparisons above would have
        // set like against like.
        EXPECT_TRUE(palette->IsPalettized());
    }
}

// A draw that goes straight to the surface makes the image's memory pixels, and the data derived
// from them, out of date, so they must be gone afterwards.
TEST(SurfaceImageBlit, ARotatedDrawOnTheSurfaceDropsTheMemoryCopies)
{
    Display d(kX8R8G8B8);
    auto destination = d.Surface(12, 12, 0xFF000000);
    // The image starts out with memory pixels; without this check the null tests below could pass
    // for nothing.
    ASSERT_NE(destination->mBits, nullptr);
    auto source = d.Memory(std::vector<uint32_t>(36, 0xFFFFFFFF), 6, 6);
    destination->BltWithRotation(source.get(), 3.0f, 3.0f, Rect(0, 0, 6, 6), Rect(0, 0, 12, 12),
                                 Color::White, 0, 0.3, 3.0f, 3.0f);
    EXPECT_EQ(destination->mBits, nullptr);
    EXPECT_EQ(destination->mPremultipliedData, nullptr);
    EXPECT_EQ(destination->mAlphaRuns, nullptr);
    // The 6 x 6 picture lies at (3, 3) and turns about its own centre, which is (6, 6) on the
    // destination, so this pixel is covered whatever the angle.
    EXPECT_NE(d.Raw(*destination, 6, 6) & 0xFFFFFF, 0u);
}

TEST(SurfaceImageBlit, WithTheNoSoftwareLockFlagARotatedDrawDrawsNothingAnywhere)
{
    Display d(kX8R8G8B8);
    auto destination = d.Surface(12, 12, 0xFF000000);
    destination->mNoLock = true;
    destination->mDrawToBits = true; // not even in memory
    auto source = d.Memory(std::vector<uint32_t>(36, 0xFFFFFFFF), 6, 6);
    const int changes = destination->mChangeCount;
    destination->BltWithRotation(source.get(), 3.0f, 3.0f, Rect(0, 0, 6, 6), Rect(0, 0, 12, 12),
                                 Color::White, 0, 0.3, 3.0f, 3.0f);
    // The source is marked as drawn even though no pixel is, so the mark does not show that
    // anything reached the destination.
    EXPECT_TRUE(source->mDrawn);
    EXPECT_EQ(destination->mChangeCount, changes);
    // Unlike after a real rotated draw, the memory pixels are kept, since the surface has not
    // moved away from them.
    EXPECT_NE(destination->mBits, nullptr);
    destination->mNoLock = false;
    EXPECT_EQ(d.Raw(*destination, 6, 6), 0xFF000000u & d.Raw(*destination, 6, 6));
    EXPECT_EQ(d.Raw(*destination, 6, 6) & 0xFFFFFF, 0u);
}

} // namespace
