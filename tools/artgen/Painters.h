// The drawings of the art tool, one per kind of picture, and the choice of a picture's drawing
// from its list line: an explicit "draw <name>", else its folder and file name, else its plain
// shape. Each drawing paints one cell of the strip at the origin.
#pragma once

#include "tools/artgen/ArtPicture.h"

#include <cairo.h>

#include <cstdint>
#include <string>

namespace ArtGen {

using Painter = void (*)(cairo_t* cr, const Picture& picture, const Cell& cell);

struct Drawing
{
    const char* mName = "";
    Painter mPaint = nullptr; // none: the plain shapes, set pixel by pixel

    bool mLabelled = false; // whether the line's label is written over the drawing
};

// The drawing for `picture`; false when its line names a drawing that does not exist.
bool ChooseDrawing(const Picture& picture, Drawing& drawing);

// Sets every pixel of the picture to its plain shape's fill, outline or nothing, so that the
// colours are exactly the line's, see-through ones included.
void DrawShapes(const Picture& picture, uint32_t* bits);
void PaintCursor(cairo_t* cr, const Picture& picture, const Cell& cell);
void PaintCustomer(cairo_t* cr, const Picture& picture, const Cell& cell);
void PaintHeroine(cairo_t* cr, const Picture& picture, const Cell& cell);
void PaintShoes(cairo_t* cr, const Picture& picture, const Cell& cell);
void PaintBubble(cairo_t* cr, const Picture& picture, const Cell& cell);
void PaintTreat(cairo_t* cr, const Picture& picture, const Cell& cell);
void PaintTreatButton(cairo_t* cr, const Picture& picture, const Cell& cell);
void PaintMachine(cairo_t* cr, const Picture& picture, const Cell& cell);
void PaintMachinePart(cairo_t* cr, const Picture& picture, const Cell& cell);
void PaintShop(cairo_t* cr, const Picture& picture, const Cell& cell);
void PaintMap(cairo_t* cr, const Picture& picture, const Cell& cell);
void PaintBackdrop(cairo_t* cr, const Picture& picture, const Cell& cell);
void PaintButton(cairo_t* cr, const Picture& picture, const Cell& cell);
void PaintPanel(cairo_t* cr, const Picture& picture, const Cell& cell);
void PaintTrophy(cairo_t* cr, const Picture& picture, const Cell& cell);
void PaintCloset(cairo_t* cr, const Picture& picture, const Cell& cell);
void PaintEffect(cairo_t* cr, const Picture& picture, const Cell& cell);

} // namespace ArtGen
