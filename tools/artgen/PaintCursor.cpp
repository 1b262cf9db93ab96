// The pointer's looks, each with its hot spot in the top left corner: the arrow, the open hand,
// the grabbing and the pressing hand, and the text caret.
#include "tools/artgen/Painters.h"

#include "tools/artgen/Canvas.h"

namespace ArtGen {

namespace {

void Arrow(cairo_t* cr, double s)
{
    cairo_move_to(cr, 1 * s, 1 * s);
    cairo_line_to(cr, 1 * s, 23 * s);
    cairo_line_to(cr, 7 * s, 18 * s);
    cairo_line_to(cr, 11 * s, 27 * s);
    cairo_line_to(cr, 15 * s, 25 * s);
    cairo_line_to(cr, 11 * s, 16.5 * s);
    cairo_line_to(cr, 18.5 * s, 16.5 * s);
    cairo_close_path(cr);
    FillVertical(cr, {1, 1, 1, 1}, {0.86, 0.88, 0.93, 1}, 0, 27 * s);
    Outline(cr, {0.1, 0.1, 0.12, 1}, 1.4 * s);
}

// A gloved hand pointing up (`closed` curls the fingers into a fist).
void Hand(cairo_t* cr, double s, const Rgba& skin, const Rgba& line, bool closed, bool pressed)
{
    const double drop = pressed ? 2 * s : 0;
    cairo_new_path(cr);
    if (!closed) {
        // The pointing finger, its tip at the hot spot.
        RoundedRect(cr, 1 * s, 1 * s + drop, 6 * s, 16 * s, 3 * s);
    }
    const double top = closed ? 8 * s : 10 * s;
    for (int i = 0; i < 3; ++i)
        RoundedRect(cr, (7 + i * 5) * s, top + drop + (closed ? 0 : i * 0.5 * s), 5.5 * s, 9 * s,
                    2.7 * s);
    RoundedRect(cr, 1 * s, 13 * s + drop, 21 * s, 14 * s, 5 * s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    FillVertical(cr, Lighter(skin, 0.3), skin, 0, 28 * s);
    Outline(cr, line, 1.3 * s);
    // The knuckles' creases.
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(cr, (7 + i * 5) * s, top + drop + 3 * s);
        cairo_line_to(cr, (7 + i * 5) * s, top + drop + 8 * s);
    }
    Outline(cr, WithAlpha(line, 0.6), 0.9 * s);
}

void Caret(cairo_t* cr, double s)
{
    cairo_move_to(cr, 5 * s, 2 * s);
    cairo_line_to(cr, 15 * s, 2 * s);
    cairo_move_to(cr, 10 * s, 2 * s);
    cairo_line_to(cr, 10 * s, 26 * s);
    cairo_move_to(cr, 5 * s, 26 * s);
    cairo_line_to(cr, 15 * s, 26 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, {1, 1, 1, 1});
    cairo_set_line_width(cr, 4 * s);
    cairo_stroke_preserve(cr);
    SetColour(cr, {0.1, 0.12, 0.3, 1});
    cairo_set_line_width(cr, 1.8 * s);
    cairo_stroke(cr);
}

} // namespace

void PaintCursor(cairo_t* cr, const Picture& picture, const Cell& cell)
{
    const double s = std::min(cell.mWidth, cell.mHeight) / 32.0;
    const std::string stem = picture.Stem();
    const Rgba skin = FillOf(picture);
    const Rgba line = LineOf(picture);
    if (stem.find("txt") != std::string::npos)
        Caret(cr, s);
    else if (stem.find("grab") != std::string::npos)
        Hand(cr, s, skin, line, true, false);
    else if (stem.find("press") != std::string::npos)
        Hand(cr, s, skin, line, false, true);
    else if (stem.find("Hand") != std::string::npos || stem.find("hand") != std::string::npos)
        Hand(cr, s, skin, line, false, false);
    else
        Arrow(cr, s);
}

} // namespace ArtGen
