#pragma once

#include "framework/graphics/rasterizer/FillRecords.h"

// The untextured span fillers. They interpolate the vertex colours (alpha included) across the
// triangle and write each covered pixel opaque above alpha 240, blend it above alpha 8 and leave
// it alone otherwise. The tinted forms scale the vertex colours by the tint once per triangle.
namespace Kite::TriangleRasterizer {

// Draws nothing: every untextured draw without vertex colours.
void FillNone(const FillVertex vertices[3], void* targetBits, int targetPitch,
              const FillTexture* texture, const FillColor* tint);

void FillGouraud8888(const FillVertex vertices[3], void* targetBits, int targetPitch,
                     const FillTexture* texture, const FillColor* tint);
void FillGouraudTinted8888(const FillVertex vertices[3], void* targetBits, int targetPitch,
                           const FillTexture* texture, const FillColor* tint);
void FillGouraud888(const FillVertex vertices[3], void* targetBits, int targetPitch,
                    const FillTexture* texture, const FillColor* tint);
void FillGouraudTinted888(const FillVertex vertices[3], void* targetBits, int targetPitch,
                          const FillTexture* texture, const FillColor* tint);
void FillGouraud565(const FillVertex vertices[3], void* targetBits, int targetPitch,
                    const FillTexture* texture, const FillColor* tint);
void FillGouraudTinted565(const FillVertex vertices[3], void* targetBits, int targetPitch,
                          const FillTexture* texture, const FillColor* tint);
void FillGouraud555(const FillVertex vertices[3], void* targetBits, int targetPitch,
                    const FillTexture* texture, const FillColor* tint);
void FillGouraudTinted555(const FillVertex vertices[3], void* targetBits, int targetPitch,
                          const FillTexture* texture, const FillColor* tint);

} // namespace Kite::TriangleRasterizer
