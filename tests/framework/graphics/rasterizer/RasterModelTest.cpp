// Random one-pixel probes: every textured member of every format agrees with the independent
// per-pixel model (TexturedPixelModel.h) on extreme and ordinary inputs alike.

#include "tests/framework/graphics/rasterizer/RasterTestSupport.h"
#include "tests/framework/graphics/rasterizer/TexturedPixelModel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>

using namespace RasterTest;

namespace {

class ProbeSource
{
public:
    // A fixed seed repeats the same probes on every run with one standard library. Another library
    // may give different ones, as the standard leaves the distributions' algorithms open.
    explicit ProbeSource(unsigned seed) : mRandom(seed) {}

    // One of the listed values, or now and then any byte.
    uint32_t Pick(std::initializer_list<uint32_t> values)
    {
        // Both bounds are inclusive, so there is one more outcome than there are values. That
        // extra index selects the random byte: with five values, one call in six on average.
        const size_t i = std::uniform_int_distribution<size_t>(0, values.size())(mRandom);
        return i < values.size() ? values.begin()[i] : Between(0, 255);
    }
    uint32_t Between(uint32_t low, uint32_t high)
    {
        return std::uniform_int_distribution<uint32_t>(low, high)(mRandom);
    }
    int32_t Signed(int32_t low, int32_t high)
    {
        return std::uniform_int_distribution<int32_t>(low, high)(mRandom);
    }
    // A 16.16 vertex channel: whole values, values just below zero, or anything in range.
    int32_t Channel()
    {
        switch (Between(0, 3)) {
        case 0:
            return int32_t(Pick({0, 1, 128, 254, 255}) << 16);
        case 1:
            // From one 65536th below zero down to -1.0, which exercises factors that have gone
            // negative.
            return -Signed(1, 0x10000);
        default:
            // Half of the draws land here, and the top of the range is just under 256.0.
            return Signed(0, 0xFFFFFF);
        }
    }

private:
    std::mt19937 mRandom;
};

// Draws 3000 random probes through each of 16 consecutive table slots and compares every pixel
// with the model's. The ASSERTs leave this function at the first mismatch, so later probes and
// slots are then not run; they also require it to return void.
template <class Pixel, class Model> void ExpectMembersAgree(int base, Model model, unsigned seed)
{
    ProbeSource source(seed);
    const int width = 5;
    const int height = 4;
    std::vector<uint32_t> texels(width * height);
    for (int flags = 0; flags < 16; ++flags) {
        // The same flags value picks the slot and, further down, tells the model what to compute,
        // so the table's order and the model's flag bits must agree. Base 64 covers slots 80 to
        // 95.
        const int slot = base + 16 + flags;
        for (int probe = 0; probe < 3000; ++probe) {
            for (uint32_t& texel : texels) {
                // The listed alphas sit on both sides of the skip limit, 8 and 9, and of the
                // opaque limit, 239 and 240, which purely random bytes would seldom hit.
                texel = (source.Pick({0, 1, 8, 9, 16, 128, 239, 240, 254, 255}) << 24) |
                        source.Between(0, 0xFFFFFF);
            }
            const TestTexture texture(width, height, texels);
            FillVertex attributes{};
            // Coordinates reach two texels beyond each side, so reads outside the texture are
            // compared too.
            attributes.u = source.Signed(Fx(-2), Fx(width + 2));
            attributes.v = source.Signed(Fx(-2), Fx(height + 2));
            attributes.a = source.Channel();
            attributes.r = source.Channel();
            attributes.g = source.Channel();
            attributes.b = source.Channel();
            // Tint alphas 240 and 241 straddle the step from blending to an opaque write.
            const FillColor tint{int32_t(source.Pick({0, 1, 127, 128, 240, 241, 254, 255})),
                                 int32_t(source.Pick({0, 128, 255})),
                                 int32_t(source.Pick({0, 128, 255})),
                                 int32_t(source.Pick({0, 128, 255}))};
            // For 16-bit pixels the cast keeps only the low 16 bits, so the picked top byte
            // matters just to the 32-bit formats.
            const Pixel destination = static_cast<Pixel>((source.Pick({0, 1, 128, 255}) << 24) |
                                                         source.Between(0, 0xFFFFFF));

            const FillTexture record = texture.Record();
            bool untouched = false;
            const Pixel actual = DrawProbe<Pixel>(gFillerTable[slot], attributes, destination,
                                                  &record, tint, &untouched);
            const RasterModel::Probe p{attributes.u, attributes.v, attributes.a,
                                       attributes.r, attributes.g, attributes.b};
            // The third member is the texel count, not the height.
            const RasterModel::Texture modelTexture{texels.data(), width, width * height};
            const RasterModel::Tint modelTint{tint.alpha, tint.red, tint.green, tint.blue};
            const RasterModel::Shaded shaded =
                RasterModel::Shade(unsigned(flags), p, modelTexture, modelTint);
            const Pixel expected = static_cast<Pixel>(model(shaded, destination));
            ASSERT_TRUE(untouched) << "slot " << slot;
            ASSERT_EQ(actual, expected)
                << "slot " << slot << " probe " << probe << std::hex << " u " << p.u << " v " << p.v
                << " a " << p.a << " r " << p.r << " dest " << uint32_t(destination);
        }
    }
}

} // namespace

TEST(rasterModel, The32BitMembersWithAlphaAgreeWithThePerPixelModel)
{
    // Base 0 tests slots 16 to 31.
    ExpectMembersAgree<uint32_t>(0, RasterModel::Write8888, 1);
}

TEST(rasterModel, The888MembersAgreeWithThePerPixelModel)
{
    // Slots 48 and 49 are the 32-bit routines and write opaque as the model's 0x888 does.
    ExpectMembersAgree<uint32_t>(32, RasterModel::Write888, 2);
}

TEST(rasterModel, The565MembersAgreeWithThePerPixelModel)
{
    ExpectMembersAgree<uint16_t>(64, RasterModel::Write565, 3);
}

TEST(rasterModel, The555MembersAgreeWithThePerPixelModel)
{
    // Base 96 tests slots 112 to 127.
    ExpectMembersAgree<uint16_t>(96, RasterModel::Write555, 4);
}
