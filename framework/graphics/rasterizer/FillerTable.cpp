/*
 * Builds the 128-slot table of span fillers at compile time and sends draws through it. Four bases
 * spaced 32 apart separate the pixel formats, and five flag bits choose the slot within a format.
 * MakeFillerTable fills the untextured half of each format with the vertex-colour fillers and the
 * textured half with template instances. A draw turns its switches and format code into an index
 * with FillerIndex, and SelectFiller calls what that slot holds.
 */
#include "framework/graphics/rasterizer/FillerTable.h"

#include "framework/graphics/rasterizer/GouraudFillers.h"
#include "framework/graphics/rasterizer/PixelWrites.h"
#include "framework/graphics/rasterizer/TexturedFiller.h"

#include <utility>

namespace Kite::TriangleRasterizer {

namespace {

// Each base leaves the low five bits clear for the flags, so a flag set cannot run into the next
// format: 32 + 31 is 63, one below the base of 0x565.
constexpr int kBase8888 = 0;
constexpr int kBase888 = 32;
constexpr int kBase565 = 64;
constexpr int kBase555 = 96;
constexpr int kFlagSets = 16; // per half: untextured or textured

struct UntexturedFillers
{
    SpanFiller plain;
    SpanFiller tinted;
};

// Without a texture only vertex colours and the tint matter; without vertex colours nothing is
// drawn.
constexpr void FillUntextured(FillerTable& table, int base, UntexturedFillers fillers)
{
    // The linear and alpha blend bits make no difference here: flag sets 4, 5, 12 and 13 share the
    // plain filler, and 6, 7, 14 and 15 the tinted one.
    for (int flags = 0; flags < kFlagSets; ++flags) {
        SpanFiller filler = FillNone;
        if ((flags & FILL_VERTEX_COLORS) != 0) {
            filler = (flags & FILL_TINTED) != 0 ? fillers.tinted : fillers.plain;
        }
        table[base + flags] = filler;
    }
}

// The textured slots of one format, from flag set `First` on.
template <class Write, unsigned First, unsigned... Flags>
constexpr void FillTexturedSlots(FillerTable& table, int base,
                                 std::integer_sequence<unsigned, Flags...>)
{
    ((table[base + FILL_TEXTURED + First + Flags] =
          &FillTextured<FILL_TEXTURED | (First + Flags), Write>),
     ...);
}

constexpr FillerTable MakeFillerTable()
{
    FillerTable table{};
    FillUntextured(table, kBase8888, {FillGouraud8888, FillGouraudTinted8888});
    FillUntextured(table, kBase888, {FillGouraud888, FillGouraudTinted888});
    FillUntextured(table, kBase565, {FillGouraud565, FillGouraudTinted565});
    FillUntextured(table, kBase555, {FillGouraud555, FillGouraudTinted555});

    const auto allFlagSets = std::make_integer_sequence<unsigned, kFlagSets>();
    // These slots must be filled before the copies below read two of them.
    FillTexturedSlots<Write8888, 0>(table, kBase8888, allFlagSets);
    FillTexturedSlots<Write565, 0>(table, kBase565, allFlagSets);
    FillTexturedSlots<Write555, 0>(table, kBase555, allFlagSets);
    // Point and bilinear drawing without alpha, tint or vertex colours writes every pixel
    // opaque with 0xFF on top, which suits the opaque 32-bit format as it is; the opaque format
    // has routines of its own from flag set 2 on.
    table[kBase888 + FILL_TEXTURED] = table[kBase8888 + FILL_TEXTURED];
    table[kBase888 + FILL_TEXTURED + FILL_LINEAR_BLEND] =
        table[kBase8888 + FILL_TEXTURED + FILL_LINEAR_BLEND];
    // Offsets 0 to 13 on top of `First` = 2 fill slots 50 to 63 and leave the two copies in 48 and
    // 49 alone.
    FillTexturedSlots<Write888, 2>(table, kBase888,
                                   std::make_integer_sequence<unsigned, kFlagSets - 2>());
    return table;
}

} // namespace

// constinit rejects the build if the table needs run-time initialisation, so it is ready even for
// code that runs during static initialisation.
constinit const FillerTable gFillerTable = MakeFillerTable();

int FillerIndex(bool textured, bool alphaBlend, bool vertexColors, bool tinted, bool linearBlend,
                int format)
{
    // A textured, tinted, bilinear draw to 0x555 gives 16 + 2 + 1 = 19 and ends in slot 96 + 19 =
    // 115.
    const unsigned flags = (textured ? FILL_TEXTURED : 0u) | (alphaBlend ? FILL_ALPHA_BLEND : 0u) |
                           (vertexColors ? FILL_VERTEX_COLORS : 0u) | (tinted ? FILL_TINTED : 0u) |
                           (linearBlend ? FILL_LINEAR_BLEND : 0u);
    int index = static_cast<int>(flags);
    switch (format) {
    case FORMAT_888:
        index += kBase888;
        break;
    case FORMAT_565:
        index += kBase565;
        break;
    case FORMAT_555:
        index += kBase555;
        break;
    default:
        index += kBase8888;
        break;
    }
    return index;
}

void SelectFiller(const FillerTable& table, bool textured, bool alphaBlend, bool vertexColors,
                  bool tinted, bool linearBlend, int format, const FillVertex vertices[3],
                  void* targetBits, int targetPitch, const FillTexture* texture,
                  const FillColor* tint)
{
    const SpanFiller filler =
        table[FillerIndex(textured, alphaBlend, vertexColors, tinted, linearBlend, format)];
    // A table passed in by a caller may have empty slots, and such a draw is skipped.
    if (filler != nullptr) {
        filler(vertices, targetBits, targetPitch, texture, tint);
    }
}

void SelectFiller(bool textured, bool alphaBlend, bool vertexColors, bool tinted, bool linearBlend,
                  int format, const FillVertex vertices[3], void* targetBits, int targetPitch,
                  const FillTexture* texture, const FillColor* tint)
{
    SelectFiller(gFillerTable, textured, alphaBlend, vertexColors, tinted, linearBlend, format,
                 vertices, targetBits, targetPitch, texture, tint);
}

void InitFillerTable() {}

} // namespace Kite::TriangleRasterizer
