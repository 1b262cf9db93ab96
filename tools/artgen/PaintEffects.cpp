// The effects that play over the scenes: twinkles, glows and halos, bursts, the rays behind a
// purchase, puffs of smoke, the transitions' rings of stars and clouds, the loading dots, the
// thumbs-up, the cuckoo, bouncing arrows, waves and birds, each strip a moving animation.
#include "tools/artgen/Painters.h"

#include "tools/artgen/Scenery.h"

#include <cmath>

namespace ArtGen {

namespace {

bool Has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// How large a twinkle stands in a strip: rising, then falling.
double Pulse(const Cell& cell)
{
    // The half step samples the middle of each cell, so the size is never zero. Four cells give
    // 0.38, 0.92, 0.92 and 0.38, and a single cell gives the full 1.
    return std::sin(kPi * (cell.mIndex + 0.5) / cell.mCount);
}

void Twinkle(cairo_t* cr, double cx, double cy, double r, const Rgba& colour)
{
    StarPath(cr, cx, cy, r, r * 0.22, 4);
    FillRadial(cr, {1, 1, 1, 1}, WithAlpha(colour, 0.9), cx, cy, r);
    // The fill leaves its path in place. Without clearing it, the star would be filled again
    // together with the soft disc.
    cairo_new_path(cr);
    EllipsePath(cr, cx, cy, r * 0.5, r * 0.5);
    FillRadial(cr, WithAlpha(colour, 0.6), WithAlpha(colour, 0), cx, cy, r * 0.5);
    cairo_new_path(cr);
}

// Only the red, green and blue of the colour are used; the opacity comes from strength, which
// halves by 0.6 of the way out and reaches zero at the edge.
void Glow(cairo_t* cr, double w, double h, const Rgba& colour, double strength)
{
    // A radial fade stretched to the cell's ellipse.
    cairo_pattern_t* pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, colour.mR, colour.mG, colour.mB, strength);
    cairo_pattern_add_color_stop_rgba(pattern, 0.6, colour.mR, colour.mG, colour.mB,
                                      strength * 0.5);
    cairo_pattern_add_color_stop_rgba(pattern, 1, colour.mR, colour.mG, colour.mB, 0);
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, 2 / w, 2 / h);
    // The pattern's matrix maps the cell to the gradient's unit circle. The later translation is
    // applied first, so the centre goes to 0 and the right edge to (w / 2) * (2 / w) = 1. With the
    // two calls swapped, the offset would not be scaled and the glow would sit off centre.
    cairo_matrix_translate(&matrix, -w / 2, -h / 2);
    cairo_pattern_set_matrix(pattern, &matrix);
    EllipsePath(cr, w / 2, h / 2, w / 2, h / 2);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this gives up only the one made here.
    cairo_pattern_destroy(pattern);
}

void Rays(cairo_t* cr, double w, double h, const Rgba& colour, double turn, int count)
{
    const double r = std::max(w, h) / 2;
    for (int i = 0; i < count; ++i) {
        const double a = turn + i * 2 * kPi / count;
        cairo_move_to(cr, w / 2, h / 2);
        cairo_line_to(cr, w / 2 + std::cos(a - 0.12) * r, h / 2 + std::sin(a - 0.12) * r);
        cairo_line_to(cr, w / 2 + std::cos(a + 0.12) * r, h / 2 + std::sin(a + 0.12) * r);
        cairo_close_path(cr);
    }
    cairo_save(cr);
    // The wedges become a clip and the glow is painted through them, so all rays share one fade
    // from the centre. Clipping also empties the path, ready for the glow's ellipse, and the
    // restore lifts the clip for later drawing.
    cairo_clip(cr);
    Glow(cr, w, h, colour, colour.mA);
    cairo_restore(cr);
}

// The band of a ring (the transitions' frames) with its shapes travelling round it.
void RingOf(cairo_t* cr, const Picture& p, const Cell& cell, bool clouds)
{
    const double w = cell.mWidth;
    const double h = cell.mHeight;
    const Rgba fill = FillOf(p);
    const Rgba line = LineOf(p);
    const double band = p.mRingWidth * std::min(w, h) / std::min(w, h);
    // These radii run along the middle of the band, where the travelling shapes are centred.
    const double rx = w / 2 - band / 2;
    const double ry = h / 2 - band / 2;
    // The band itself is solid, so that the frame closes round the screen when stretched.
    EllipsePath(cr, w / 2, h / 2, w / 2, h / 2);
    EllipsePath(cr, w / 2, h / 2, w / 2 - band, h / 2 - band);
    // Even-odd filling turns the inner ellipse into a hole. With both ellipses wound the same way,
    // the winding rule would fill the whole cell.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillRadial(cr, Lighter(fill, 0.3), fill, w / 2, h / 2, std::max(w, h) / 2);
    cairo_new_path(cr);
    // The fill rule stays set in the context, so it goes back to winding before the shapes are
    // drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const int count = 12;
    for (int i = 0; i < count; ++i) {
        // Over one whole phase each shape moves 30 degrees, to where its neighbour began, so the
        // loop closes without a jump.
        const double a = 2 * kPi * (i + cell.Phase()) / count;
        const double x = w / 2 + std::cos(a) * rx;
        const double y = h / 2 + std::sin(a) * ry;
        if (clouds)
            Cloud(cr, x, y, band * 0.8, 1);
        else {
            // Passing the angle as the star's rotation turns it along with its place on the ring.
            StarPath(cr, x, y, band * 0.45, band * 0.2, 5, a);
            FillShaded(cr, Lighter(fill, 0.6), line, y - band / 2, y + band / 2, 1);
        }
    }
}

void Puff(cairo_t* cr, double w, double h, const Cell& cell)
{
    // The puff swells as it thins: over four cells grow goes 0.625, 0.75, 0.875, 1 and fade goes
    // 1, 0.8, 0.6, 0.4.
    const double grow = 0.5 + 0.5 * (cell.mIndex + 1) / cell.mCount;
    // The lower bound of 1 keeps a strip of one cell from dividing by zero; it is drawn at full
    // strength.
    const double fade = 1 - 0.6 * cell.mIndex / std::max(1, cell.mCount - 1);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2 + 0.4;
        EllipsePath(cr, w / 2 + std::cos(a) * w * 0.18 * grow,
                    h / 2 + std::sin(a) * h * 0.15 * grow, w * 0.22 * grow, h * 0.28 * grow);
    }
    // The four lobes are filled as one shape, so their overlaps do not show as denser patches in
    // the translucent smoke.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    FillVertical(cr, {1, 1, 1, 0.95 * fade}, {0.85, 0.85, 0.88, 0.8 * fade}, 0, h);
    cairo_new_path(cr);
}

void DownArrow(cairo_t* cr, double w, double h, double bounce, const Rgba& fill, const Rgba& line)
{
    // A bounce of 0 to 1 moves the top from 0.1 h to 0.25 h. The tip, 0.72 h lower, then goes from
    // 0.82 h to 0.97 h and stays inside the cell.
    const double y = h * 0.1 + bounce * h * 0.15;
    cairo_move_to(cr, w * 0.35, y);
    cairo_line_to(cr, w * 0.65, y);
    cairo_line_to(cr, w * 0.65, y + h * 0.38);
    cairo_line_to(cr, w * 0.85, y + h * 0.38);
    cairo_line_to(cr, w * 0.5, y + h * 0.72);
    cairo_line_to(cr, w * 0.15, y + h * 0.38);
    cairo_line_to(cr, w * 0.35, y + h * 0.38);
    cairo_close_path(cr);
    FillShaded(cr, fill, line, y, y + h * 0.72, 1.5);
}

void Thumb(cairo_t* cr, double w, double h, double size, const Rgba& fill, const Rgba& line)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Scaling after moving the origin to the centre makes the badge grow in place. Everything up
    // to the restore, outlines included, scales with it.
    cairo_scale(cr, size, size);
    EllipsePath(cr, 0, 0, w * 0.45, h * 0.45);
    FillShaded(cr, fill, line, -h / 2, h / 2, 1.5);
    // The hand is laid out in units of a 64 x 64 cell and fitted to the shorter side; in an oblong
    // cell only the disc behind it stretches.
    const double s = std::min(w, h) / 64.0;
    RoundedRect(cr, -14 * s, -2 * s, 24 * s, 18 * s, 4 * s);
    RoundedRect(cr, -6 * s, -20 * s, 9 * s, 22 * s, 4 * s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    FillShaded(cr, {1, 0.86, 0.72, 1}, {0.45, 0.3, 0.2, 1}, -20 * s, 16 * s, 1.2);
    cairo_restore(cr);
}

// Head, beak and eye are placed relative to the body's bx, so the bird moves as one piece. The
// beak also lengthens slightly as it comes out; at out = 1, bx is 0.6 w and the tip is at 0.92 w,
// still within the cell.
void Cuckoo(cairo_t* cr, double w, double h, const Cell& cell, const Rgba& fill, const Rgba& line)
{
    const double out = Pulse(cell);
    // The bird leaning out of its door.
    const double bx = w * 0.25 + out * w * 0.35;
    EllipsePath(cr, bx, h * 0.55, w * 0.16, h * 0.22);
    FillShaded(cr, fill, line, h * 0.3, h * 0.8, 1.2);
    EllipsePath(cr, bx + w * 0.12, h * 0.38, w * 0.09, h * 0.16);
    FillShaded(cr, fill, line, h * 0.2, h * 0.55, 1.2);
    cairo_move_to(cr, bx + w * 0.2, h * 0.36);
    cairo_line_to(cr, bx + w * 0.28 + out * w * 0.04, h * 0.4);
    cairo_line_to(cr, bx + w * 0.2, h * 0.44);
    cairo_close_path(cr);
    SetColour(cr, {0.95, 0.55, 0.15, 1});
    cairo_fill(cr);
    EllipsePath(cr, bx + w * 0.14, h * 0.34, 1.5, 1.5);
    SetColour(cr, {0.1, 0.1, 0.1, 1});
    cairo_fill(cr);
}

void Waves(cairo_t* cr, double w, double h, const Cell& cell, const Rgba& fill, const Rgba& line)
{
    // A crest is w / 4 wide, so one whole phase moves the water by exactly two crests and the
    // strip repeats smoothly.
    const double shift = cell.Phase() * w / 2;
    // The water starts a full width left of the cell and ends a width beyond its right side, so
    // the shift never brings an end into view.
    cairo_move_to(cr, -w, h * 0.6);
    for (double x = -w; x < 2 * w; x += w / 4)
        cairo_curve_to(cr, x + shift + w / 16, h * 0.25, x + shift + w / 8, h * 0.25,
                       x + shift + w / 4, h * 0.6);
    cairo_line_to(cr, 2 * w, h);
    cairo_line_to(cr, -w, h);
    cairo_close_path(cr);
    FillVertical(cr, Lighter(fill, 0.4), fill, 0, h);
    Outline(cr, line, 1.2);
}

void Birds(cairo_t* cr, double w, double h, const Cell& cell, const Rgba& line)
{
    // The flap goes from -1 to 1 and moves only the wing tips, up when positive; the point where
    // the wings meet stays still.
    const double flap = std::sin(2 * kPi * cell.Phase());
    for (int i = 0; i < 2; ++i) {
        const double x = w * (0.3 + 0.4 * i);
        const double y = h * (0.45 + 0.15 * i);
        cairo_move_to(cr, x - w * 0.12, y - flap * h * 0.2);
        cairo_curve_to(cr, x - w * 0.06, y - h * 0.2, x - w * 0.02, y - h * 0.1, x, y);
        cairo_curve_to(cr, x + w * 0.02, y - h * 0.1, x + w * 0.06, y - h * 0.2, x + w * 0.12,
                       y - flap * h * 0.2);
    }
    Outline(cr, line, 1.6);
}

void LoadingDots(cairo_t* cr, double w, double h, const Cell& cell, const Rgba& fill,
                 const Rgba& line)
{
    for (int i = 0; i < 4; ++i) {
        // The lit dot steps along with the cell and starts over after four, so longer strips
        // repeat the round. It is both larger and raised by 0.12 h.
        const bool lit = i == cell.mIndex % 4;
        const double r = h * (lit ? 0.16 : 0.1);
        const double x = w * (0.2 + 0.2 * i);
        const double y = h / 2 - (lit ? h * 0.12 : 0);
        EllipsePath(cr, x, y, r, r);
        FillShaded(cr, lit ? fill : Lighter(fill, 0.5), line, y - r, y + r, 1);
    }
}

// A card's corner bow with its two tails.
void Ribbon(cairo_t* cr, double w, double h, const Rgba& fill, const Rgba& line)
{
    const double cx = w * 0.5;
    const double cy = h * 0.42;
    // Each side paints its tail before its loop, and the knot comes after both sides, to cover the
    // point where all the pieces meet.
    for (double sign : {-1.0, 1.0}) {
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + sign * w * 0.22, h * 0.92);
        cairo_line_to(cr, cx + sign * w * 0.1, h * 0.85);
        cairo_close_path(cr);
        FillShaded(cr, Darker(fill, 0.1), line, cy, h, 1.2);
        cairo_move_to(cr, cx, cy);
        // The loop starts and ends at the knot. Its control points lie outside the cell, but the
        // curve itself reaches only about 0.43 w from the middle.
        cairo_curve_to(cr, cx + sign * w * 0.55, cy - h * 0.45, cx + sign * w * 0.6, cy + h * 0.3,
                       cx, cy);
        FillShaded(cr, fill, line, cy - h * 0.3, cy + h * 0.3, 1.5);
    }
    EllipsePath(cr, cx, cy, w * 0.08, h * 0.1);
    FillShaded(cr, Darker(fill, 0.15), line, cy - h * 0.1, cy + h * 0.1, 1.2);
}

// A sprig of three leaves on a curving stem.
void Leaves(cairo_t* cr, double w, double h, const Rgba& fill, const Rgba& line)
{
    cairo_move_to(cr, w * 0.1, h * 0.9);
    cairo_curve_to(cr, w * 0.4, h * 0.7, w * 0.6, h * 0.4, w * 0.9, h * 0.1);
    Outline(cr, line, std::max(1.5, w * 0.03));
    // Each row gives a leaf's base as fractions of the width and height, then its turn in radians.
    // The signs alternate, so the leaves fall on alternate sides of the stem.
    const double spots[][3] = {{0.3, 0.72, -0.6}, {0.55, 0.45, 0.7}, {0.78, 0.22, -0.5}};
    for (const auto& s : spots) {
        cairo_save(cr);
        cairo_translate(cr, w * s[0], h * s[1]);
        cairo_rotate(cr, s[2]);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, w * 0.1, -h * 0.12, w * 0.25, -h * 0.05, w * 0.3, 0);
        cairo_curve_to(cr, w * 0.25, h * 0.05, w * 0.1, h * 0.12, 0, 0);
        FillShaded(cr, fill, line, -h * 0.12, h * 0.12, 1.2);
        cairo_restore(cr);
    }
}

} // namespace

// The tests run in order and the first match wins, so narrow names must stay ahead of wide ones:
// "ornament_tl" gets the ribbon only because it is tested before "ornament". The folder test comes
// first and overrides any stem, and names that match nothing get the badge.
void PaintEffect(cairo_t* cr, const Picture& p, const Cell& cell)
{
    const std::string stem = p.Stem();
    const double w = cell.mWidth;
    const double h = cell.mHeight;
    // The fill keeps its own opacity here. The shine's rays and the floating cloud use it as their
    // strength, while most other branches make the colour opaque first.
    const Rgba colour = FromArgb(p.mFill);
    const Rgba line = LineOf(p);
    const double r = std::min(w, h) / 2;
    if (p.PathHas("/Transitions/"))
        RingOf(cr, p, cell, Has(stem, "Cloud"));
    else if (Has(stem, "sparkle") || Has(stem, "twinkle")) {
        // The radius peaks at 0.95 of the half cell, so the points stay inside it. The tint comes
        // from the line colour, not the fill.
        Twinkle(cr, w / 2, h / 2, r * (0.35 + 0.6 * Pulse(cell)), Opaque(line));
    } else if (stem == "shine")
        Rays(cr, w, h, colour, 0, 12);
    else if (Has(stem, "sun_buy"))
        Rays(cr, w, h, WithAlpha(Opaque(colour), 0.8), Has(stem, "2") ? 0.26 : 0, 10);
    else if (Has(stem, "burst")) {
        // The burst grows to the full half cell in its last frame: 0.475, 0.65, 0.825 and 1 over
        // four cells. Its rim fades meanwhile, from about 0.67 to 0.49.
        const double grow = 0.3 + 0.7 * (cell.mIndex + 1) / cell.mCount;
        StarPath(cr, w / 2, h / 2, r * grow, r * grow * 0.45, 8, cell.Phase());
        FillRadial(cr, {1, 1, 1, 0.95}, WithAlpha(Opaque(colour), 0.7 * (1.2 - grow * 0.5)), w / 2,
                   h / 2, r * grow);
        cairo_new_path(cr);
    } else if (Has(stem, "glow") || Has(stem, "halo") || Has(stem, "_hl") || stem == "dot" ||
               Has(stem, "sun_tamsel")) {
        // A strip pulses between half and full strength, while a single still picture takes a
        // steady 0.9.
        const double strength = cell.mCount > 1 ? 0.5 + 0.5 * Pulse(cell) : 0.9;
        Glow(cr, w, h, Opaque(colour), strength * (stem == "dot" ? 1 : 0.8));
        if (stem == "dot") {
            EllipsePath(cr, w / 2, h / 2, r * 0.5, r * 0.5);
            FillShaded(cr, Opaque(colour), line, 0, h, 1);
        }
    } else if (Has(stem, "puff"))
        Puff(cr, w, h, cell);
    else if (stem == "Loading_animation")
        LoadingDots(cr, w, h, cell, Opaque(colour), line);
    else if (stem == "thumbs_up")
        Thumb(cr, w, h, 0.7 + 0.3 * Pulse(cell), Opaque(colour), line);
    else if (stem == "cuckoo")
        Cuckoo(cr, w, h, cell, Opaque(colour), line);
    else if (Has(stem, "arrow"))
        DownArrow(cr, w, h, Pulse(cell), Opaque(colour), line);
    else if (stem == "waves")
        Waves(cr, w, h, cell, Opaque(colour), line);
    else if (stem == "back_animation")
        Birds(cr, w, h, cell, line);
    else if (stem == "ornament_tl")
        Ribbon(cr, w, h, Opaque(colour), line);
    else if (Has(stem, "ornament"))
        Leaves(cr, w, h, Opaque(colour), line);
    else if (Has(stem, "float"))
        Cloud(cr, w / 2, h * 0.6, w * 0.45, colour.mA + 0.25);
    else {
        // A badge that pops: a star burst growing over the strip.
        const double grow = 0.6 + 0.4 * Pulse(cell);
        StarPath(cr, w / 2, h / 2, r * grow, r * grow * 0.7, 12);
        FillShaded(cr, Opaque(colour), line, 0, h, 1.5);
    }
}

} // namespace ArtGen
