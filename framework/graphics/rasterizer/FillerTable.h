#pragma once

#include "framework/graphics/rasterizer/FillRecords.h"

// The span filler of every pixel format and flag set: 128 slots, format base plus flag bits.
namespace Kite::TriangleRasterizer {

// Built at compile time and never changed; every slot holds a filler.
extern const FillerTable gFillerTable;

// The slot of a draw: the flag bits plus 32 for 0x888, 64 for 0x565, 96 for 0x555 and nothing
// for any other format code (0x8888 among them).
int FillerIndex(bool textured, bool alphaBlend, bool vertexColors, bool tinted, bool linearBlend,
                int format);

// Draws one triangle with the filler of its slot in `table`.
void SelectFiller(const FillerTable& table, bool textured, bool alphaBlend, bool vertexColors,
                  bool tinted, bool linearBlend, int format, const FillVertex vertices[3],
                  void* targetBits, int targetPitch, const FillTexture* texture,
                  const FillColor* tint);

// The same with the built-in table.
void SelectFiller(bool textured, bool alphaBlend, bool vertexColors, bool tinted, bool linearBlend,
                  int format, const FillVertex vertices[3], void* targetBits, int targetPitch,
                  const FillTexture* texture, const FillColor* tint);

// Kept for the application's start-up, which calls it before any drawing. The table is a
// constant filled at compile time, so this changes nothing; draws before it work as well.
void InitFillerTable();

} // namespace Kite::TriangleRasterizer
