// The filler table: every slot of every format code holds the filler its flags and format name.

#include "tests/framework/graphics/rasterizer/RasterTestSupport.h"

#include "framework/graphics/rasterizer/GouraudFillers.h"
#include "framework/graphics/rasterizer/PixelWrites.h"
#include "framework/graphics/rasterizer/TexturedFiller.h"

#include <gtest/gtest.h>

#include <utility>

using namespace RasterTest;

namespace {

// Rebuilds the expected contents of the filler table from the filler templates and compares them
// with gFillerTable. A slot number is a format base (0, 32, 64 or 96) plus five flag bits, so
// FillerIndex and the table are checked together for each format and flag combination. TexturedRow
// produces the textured half of a block and FormatCases pairs it with the untextured fillers. The
// later tests pin particular slots, check through a recording table that SelectFiller forwards its
// arguments, and draw once through DrawStrip.
template <class Write, unsigned... Flags>
std::array<SpanFiller, 16> TexturedRow(std::integer_sequence<unsigned, Flags...>)
{
    return {&FillTextured<FILL_TEXTURED | Flags, Write>...};
}

// Supplies the flag pack 0 to 15, so entry i is the filler for flags 16 + i.
template <class Write> std::array<SpanFiller, 16> TexturedRow()
{
    return TexturedRow<Write>(std::make_integer_sequence<unsigned, 16>());
}

// What one format code should select: `base` is its first slot, and `textured` is indexed by the
// flags without FILL_TEXTURED.
struct FormatCase
{
    int code;
    int base;
    SpanFiller plain;
    SpanFiller tinted;
    std::array<SpanFiller, 16> textured;
};

std::vector<FormatCase> FormatCases()
{
    const auto textured8888 = TexturedRow<Write8888>();
    auto textured888 = TexturedRow<Write888>();
    // Entries 0 and 1 are the opaque, unmodulated fillers, point-sampled and bilinear. They become
    // slots 48 and 49, which must equal 16 and 17.
    textured888[0] = textured8888[0];
    textured888[1] = textured8888[1];
    const FormatCase format8888{FORMAT_8888, 0, FillGouraud8888, FillGouraudTinted8888,
                                textured8888};
    std::vector<FormatCase> cases = {
        format8888,
        {FORMAT_888, 32, FillGouraud888, FillGouraudTinted888, textured888},
        {FORMAT_565, 64, FillGouraud565, FillGouraudTinted565, TexturedRow<Write565>()},
        {FORMAT_555, 96, FillGouraud555, FillGouraudTinted555, TexturedRow<Write555>()},
    };
    // Every other code selects like 0x8888.
    for (int code : {0, 0x4444, 0x999, 0x8889, -1}) {
        // The copy keeps base 0, so code -1 with flags 20 must give index 20, the same slot as
        // FORMAT_8888.
        FormatCase other = format8888;
        other.code = code;
        cases.push_back(other);
    }
    return cases;
}

} // namespace

TEST(rasterTable, EverySlotOfEveryFormatCodeHoldsTheFillerItsFlagsName)
{
    for (const FormatCase& format : FormatCases()) {
        for (unsigned flags = 0; flags < 32; ++flags) {
            const bool textured = (flags & FILL_TEXTURED) != 0;
            const int index = FillerIndex(
                textured, (flags & FILL_ALPHA_BLEND) != 0, (flags & FILL_VERTEX_COLORS) != 0,
                (flags & FILL_TINTED) != 0, (flags & FILL_LINEAR_BLEND) != 0, format.code);
            // Must be an ASSERT: the index subscripts the table below, so a wrong one has to end
            // the test first.
            ASSERT_EQ(index, format.base + int(flags)) << std::hex << format.code;
            // Without a texture only the vertex colour and tint bits matter. Flags 13 (8 + 4 + 1)
            // expect the plain filler, flags 10 (8 + 2) expect FillNone.
            SpanFiller expected = FillNone;
            if (textured) {
                expected = format.textured[flags - FILL_TEXTURED];
            } else if ((flags & FILL_VERTEX_COLORS) != 0) {
                expected = (flags & FILL_TINTED) != 0 ? format.tinted : format.plain;
            }
            EXPECT_EQ(gFillerTable[index], expected)
                << "format " << std::hex << format.code << std::dec << " flags " << flags;
        }
    }
}

TEST(rasterTable, SharedAndDistinctSlots)
{
    // An opaque point-sampled draw onto 0x888 uses the 32-bit filler, which writes 0xFF on top.
    EXPECT_EQ(gFillerTable[48], gFillerTable[16]);
    EXPECT_EQ(gFillerTable[49], gFillerTable[17]);
    // Linear blend without a texture changes nothing.
    EXPECT_EQ(gFillerTable[4 + 1], FillGouraud8888);
    EXPECT_EQ(gFillerTable[32 + 6 + 1], FillGouraudTinted888);
    // A tint without vertex colours draws nothing.
    EXPECT_EQ(gFillerTable[2], FillNone);
    EXPECT_EQ(gFillerTable[96 + 2], FillNone);
    // The textured slots hold 16 + 14 + 16 + 16 distinct routines: all but 48 and 49 differ.
    for (int a = 0; a < kFillerTableSize; ++a) {
        for (int b = a + 1; b < kFillerTableSize; ++b) {
            // Bit 16 of a slot number is the textured flag in all four blocks, as the bases are
            // multiples of 32.
            const bool textured = (a & 16) != 0 && (b & 16) != 0;
            const bool shared = (a == 16 && b == 48) || (a == 17 && b == 49);
            if (textured && !shared) {
                EXPECT_NE(gFillerTable[a], gFillerTable[b]) << a << " " << b;
            }
        }
    }
    // Slots that draw nothing hold FillNone, a real function, rather than null.
    for (const SpanFiller filler : gFillerTable) {
        EXPECT_NE(filler, nullptr);
    }
}

TEST(rasterTable, SelectFillerCallsTheSlotsFillerWithItsArgumentsUnchanged)
{
    // The list is a static shared by the whole test program, so earlier calls would spoil the
    // count below.
    RecordedCalls().clear();
    FillVertex vertices[3] = {};
    vertices[1].x = 123;
    uint32_t bits[4] = {};
    const FillTexture texture{bits, 2, 4};
    const FillColor tint{1, 2, 3, 4};
    SelectFiller(RecordingTable(), true, true, false, true, false, FORMAT_565, vertices, bits, 99,
                 &texture, &tint);
    ASSERT_EQ(RecordedCalls().size(), 1u);
    const FillerCall& call = RecordedCalls()[0];
    // Format base 64, textured 16, alpha blend 8 and tint 2 give slot 90.
    EXPECT_EQ(call.slot, 64 + 16 + 8 + 2);
    EXPECT_EQ(call.vertices[1].x, 123);
    EXPECT_EQ(call.bits, bits);
    EXPECT_EQ(call.pitch, 99);
    EXPECT_EQ(call.texture.bits, bits);
    // FillColor starts with alpha, so red is the second value of the tint.
    EXPECT_EQ(call.tint.red, 2);
}

TEST(rasterTable, AnUntexturedTintWithoutVertexColoursLeavesTheTargetUnchanged)
{
    TestTarget<uint32_t> target(8, 8, 0x12345678u);
    const Kite::TriangleVertex triangle[3] = {Vertex(0, 0), Vertex(8, 0), Vertex(0, 8)};
    InitFillerTable();
    DrawStrip(Kite::Rect(0, 0, 8, 8), Kite::Color(255, 0, 0, 128), triangle, 3, nullptr,
              target.Target(FORMAT_8888), false, false);
    // Covers the three padding pixels after each row as well: 11 x 8 = 88 words.
    for (uint32_t pixel : target.mPixels) {
        EXPECT_EQ(pixel, 0x12345678u);
    }
}
