// The controls and frames: glossy buttons in their plain, lit, pressed and off looks (two-row
// strips: lit above pressed), arrows and round icons, check boxes, slider tracks, the dialog
// skin's frame pieces, panels, plates, signs and bars.
#include "tools/artgen/Painters.h"

#include "tools/artgen/Canvas.h"

#include <cmath>

namespace ArtGen {

namespace {

bool Has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}
bool Starts(const std::string& text, const char* start)
{
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test that doesn't scan the rest of the text.
    return text.rfind(start, 0) == 0;
}

// Draws the body, then its rim, then a white shine over the upper part. A pressed button swaps the
// gradient, dark above and light below, and stops before the shine, which makes it look sunken.
void Glossy(cairo_t* cr, double x, double y, double w, double h, const Rgba& colour,
            const Rgba& line, bool pressed, bool round)
{
    const double radius = round ? std::min(w, h) / 2 : std::min(w, h) * 0.3;
    if (round)
        EllipsePath(cr, x + w / 2, y + h / 2, w / 2, h / 2);
    else
        RoundedRect(cr, x, y, w, h, radius);
    FillVertical(cr, pressed ? Darker(colour, 0.1) : Lighter(colour, 0.3),
                 pressed ? Lighter(colour, 0.1) : Darker(colour, 0.12), y, y + h);
    Outline(cr, line, 1.6);
    if (pressed)
        return;
    if (round)
        EllipsePath(cr, x + w / 2, y + h * 0.32, w * 0.36, h * 0.2);
    else
        RoundedRect(cr, x + 3, y + 2.5, w - 6, h * 0.42, radius * 0.7);
    FillVertical(cr, {1, 1, 1, 0.55}, {1, 1, 1, 0.08}, y, y + h * 0.45);
    // FillVertical leaves its path in place so that an Outline can follow. None does here, so the
    // path is cleared, or the next shape drawn would include the shine.
    cairo_new_path(cr);
}

// A triangle pointing `angle` radians from the right, in a w x h cell.
void ArrowHead(cairo_t* cr, double w, double h, double angle, const Rgba& colour)
{
    const double r = std::min(w, h) * 0.3;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, r, 0);
    cairo_line_to(cr, -r * 0.6, -r * 0.85);
    cairo_line_to(cr, -r * 0.6, r * 0.85);
    cairo_close_path(cr);
    // In cairo the current path isn't part of the saved state, so the triangle stays turned and
    // centred after the restore while colour and outline are applied in the cell's own
    // coordinates.
    cairo_restore(cr);
    SetColour(cr, colour);
    cairo_fill_preserve(cr);
    Outline(cr, Darker(colour, 0.5), 1);
}

void Hourglass(cairo_t* cr, double w, double h)
{
    const double x0 = w * 0.3;
    const double x1 = w * 0.7;
    cairo_move_to(cr, x0, h * 0.2);
    cairo_line_to(cr, x1, h * 0.2);
    // The two sides pass the middle one pixel either side of the centre, which leaves a neck two
    // pixels wide instead of a crossing point.
    cairo_line_to(cr, w / 2 + 1, h / 2);
    cairo_line_to(cr, x1, h * 0.8);
    cairo_line_to(cr, x0, h * 0.8);
    cairo_line_to(cr, w / 2 - 1, h / 2);
    cairo_close_path(cr);
    FillShaded(cr, {0.9, 0.97, 1, 1}, {0.15, 0.25, 0.4, 1}, 0, h, 1.2);
    cairo_move_to(cr, w * 0.36, h * 0.74);
    cairo_line_to(cr, w * 0.64, h * 0.74);
    cairo_line_to(cr, w / 2, h * 0.58);
    cairo_close_path(cr);
    SetColour(cr, {0.95, 0.8, 0.4, 1});
    cairo_fill(cr);
}

void WingedShoe(cairo_t* cr, double w, double h)
{
    cairo_move_to(cr, w * 0.25, h * 0.4);
    cairo_line_to(cr, w * 0.45, h * 0.4);
    cairo_curve_to(cr, w * 0.5, h * 0.58, w * 0.8, h * 0.55, w * 0.82, h * 0.7);
    cairo_line_to(cr, w * 0.22, h * 0.72);
    cairo_close_path(cr);
    FillShaded(cr, {0.95, 0.45, 0.3, 1}, {0.4, 0.15, 0.1, 1}, 0, h, 1.1);
    // The three feathers are gathered in one path and stroked together. Each starts lower on the
    // heel than the last, and its tip moves in and down, from 0.05 w, 0.3 h to 0.11 w, 0.5 h.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, w * 0.25, h * (0.42 + i * 0.08));
        cairo_line_to(cr, w * (0.05 + i * 0.03), h * (0.3 + i * 0.1));
    }
    Outline(cr, {1, 1, 1, 1}, 2);
}

} // namespace

// The file name decides everything: check boxes and slider tracks are drawn whole and return
// early, and other names get a glossy body with at most one white or coloured mark on it.
void PaintButton(cairo_t* cr, const Picture& p, const Cell& cell)
{
    const std::string stem = p.Stem();
    const double w = cell.mWidth;
    const double h = cell.mHeight;
    Rgba colour = FillOf(p);
    const Rgba line = LineOf(p);
    // Two-row strips hold the lit look above the pressed one.
    const bool strip = cell.mCount == 2 && p.mRows == 2;
    // A second cell counts as pressed only in a strip of two rows and two cells; elsewhere the
    // name must say so.
    const bool pressed = Has(stem, "press") || (strip && cell.mIndex == 1);
    if (Has(stem, "_off"))
        colour = Mix(colour, {0.7, 0.7, 0.7, 1}, 0.6);
    if (stem == "checkbox") {
        Glossy(cr, 3, 3, w - 6, h - 6, {1, 1, 1, 1}, line, false, false);
        if (cell.mIndex == 1) {
            cairo_move_to(cr, w * 0.25, h * 0.5);
            cairo_line_to(cr, w * 0.45, h * 0.72);
            cairo_line_to(cr, w * 0.78, h * 0.25);
            Outline(cr, {0.3, 0.65, 0.3, 1}, w * 0.12);
        }
        return;
    }
    if (Starts(stem, "slider_track")) {
        // Three parts: the left end, the middle that stretches, the right end.
        const double x = cell.mIndex == 0 ? 1 : -h;
        // An end that isn't rounded in this part is pushed a full cell height outside, taking its
        // curve out of view. With a 20 by 16 cell the middle part runs from -16 to 36, so only
        // straight edges cross it and it can stretch.
        const double right = cell.mIndex == 2 ? w - 1 : w + h;
        RoundedRect(cr, x, h * 0.25, right - x, h * 0.5, h * 0.25);
        FillVertical(cr, Darker(colour, 0.15), Lighter(colour, 0.3), h * 0.25, h * 0.75);
        Outline(cr, line, 1);
        return;
    }
    const bool round = p.mEllipse;
    // The one-pixel inset leaves room for the outline, which is 1.6 wide and so reaches 0.8 beyond
    // the shape.
    Glossy(cr, 1, 1, w - 2, h - 2, colour, line, pressed, round);
    const Rgba mark{1, 1, 1, 0.95};
    // The first match wins. "up" and "down" count only in names starting with "arrow" or "scroll",
    // which lets "special_up" through to its star. With y growing downwards, -kPi / 2 points up.
    if (Starts(stem, "next") || Starts(stem, "skip"))
        ArrowHead(cr, w, h, 0, mark);
    else if (Starts(stem, "previous"))
        ArrowHead(cr, w, h, kPi, mark);
    else if (Has(stem, "up") && (Starts(stem, "arrow") || Starts(stem, "scroll")))
        ArrowHead(cr, w, h, -kPi / 2, mark);
    else if (Has(stem, "down") && (Starts(stem, "arrow") || Starts(stem, "scroll")))
        ArrowHead(cr, w, h, kPi / 2, mark);
    else if (stem == "slider_arrow")
        ArrowHead(cr, w, h, -kPi / 2, mark);
    else if (stem == "icon_time")
        Hourglass(cr, w, h);
    else if (stem == "icon_feet")
        WingedShoe(cr, w, h);
    else if (Starts(stem, "special_up")) {
        StarPath(cr, w / 2, h / 2 + 1, w * 0.3, w * 0.13, 5);
        SetColour(cr, {1, 0.95, 0.55, 1});
        cairo_fill_preserve(cr);
        Outline(cr, line, 1);
    }
}

void PaintPanel(cairo_t* cr, const Picture& p, const Cell& cell)
{
    const std::string stem = p.Stem();
    const double w = cell.mWidth;
    const double h = cell.mHeight;
    const Rgba fill = FromArgb(p.mFill);
    const Rgba line = LineOf(p);
    if (Starts(stem, "frame_")) {
        // The dialog skin: corners round outwards; edges are a band along the dialog's side.
        const bool left = Has(stem, "left");
        const bool right = Has(stem, "right");
        const bool top = Has(stem, "top");
        const bool bottom = Has(stem, "bottom");
        // A side missing from the name is placed a whole cell outside, so its border doesn't show.
        // For a 32 by 32 "frame_top" the rectangle runs from -32 to 64 across and 2 to 64 down,
        // leaving just the top line. Only a corner, with a side and a top or bottom, is rounded.
        const double x0 = left ? 2 : -w;
        const double x1 = right ? w - 2 : 2 * w;
        const double y0 = top ? 2 : -h;
        const double y1 = bottom ? h - 2 : 2 * h;
        RoundedRect(cr, x0, y0, x1 - x0, y1 - y0, left || right ? (top || bottom ? 12 : 0) : 0);
        SetColour(cr, Opaque(fill));
        cairo_fill_preserve(cr);
        Outline(cr, line, 3);
        RoundedRect(cr, x0 + 5, y0 + 5, x1 - x0 - 10, y1 - y0 - 10, 8);
        Outline(cr, WithAlpha(Lighter(line, 0.6), 0.8), 1.2);
        return;
    }
    // This is tested before the square check, so a 20 by 20 piece is a bar with round ends, while
    // a 64 by 64 one is taken as stretched unless its name contains "bar".
    const bool bar = h <= 24 || Has(stem, "bar");
    // A small square piece is stretched over a larger area: a soft fill with a thin rim.
    const bool stretched = !bar && w <= 96 && h <= 96 && std::fabs(w - h) < 1;
    if (stretched) {
        RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 4);
        FillVertical(cr, Lighter(fill, 0.2), fill, 0, h);
        Outline(cr, line, 1);
        return;
    }
    const double radius = bar ? h / 2 : std::min(14.0, std::min(w, h) * 0.2);
    RoundedRect(cr, 1, 1, w - 2, h - 2, radius);
    if (Has(stem, "edit") || Has(stem, "message") || Has(stem, "glass") || Has(stem, "picture")) {
        SetColour(cr, fill);
        cairo_fill_preserve(cr);
        Outline(cr, line, 1.5);
        // A faint dark band under the top edge makes these fields look set into the panel. It goes
        // over the flat fill and the rim, so it has to come last.
        RoundedRect(cr, 2, 2, w - 4, 5, 2);
        SetColour(cr, {0, 0, 0, 0.08});
        cairo_fill(cr);
        return;
    }
    FillVertical(cr, Lighter(fill, 0.35), fill, 0, h);
    Outline(cr, line, bar ? 1.5 : 2);
    if (!bar && w > 40 && h > 40) {
        RoundedRect(cr, 6, 6, w - 12, h - 12, radius * 0.7);
        Outline(cr, WithAlpha(Lighter(line, 0.5), 0.6), 1);
    } else if (!bar) {
        // Outline has used up the panel's path, so the same shape is built again for the shine.
        // Panels over 40 pixels both ways get an inner rim instead, and bars get neither.
        RoundedRect(cr, 1, 1, w - 2, h - 2, radius);
        Shine(cr, 0, h, 0.4);
    }
}

} // namespace ArtGen
