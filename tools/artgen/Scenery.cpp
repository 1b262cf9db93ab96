/*
 * Paints scenery with cairo out of simple filled and stroked shapes, placed by fractions of a box
 * or of one size so that they scale with it. ViewOf turns a place's name into a View, and
 * Landscape paints that view from back to front: sky, clouds, then land, water, buildings and
 * trees. Later shapes cover earlier ones, so the order of the calls is the order of depth. The
 * functions share nothing but the cairo context, which keeps the fill rule that some of them set.
 * Nothing here clips, and some shapes reach past the box, so a caller that needs a hard edge clips
 * first.
 */
#include "tools/artgen/Scenery.h"

#include <cmath>

namespace ArtGen {

namespace {
// Lowers only the ASCII letters of the text and leaves every other byte as it is, whatever the
// locale. The part is not lowered, so it has to be given in lower case or it cannot match.
bool Has(const std::string& text, const char* part)
{
    std::string lower;
    for (char c : text)
        lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.find(part) != std::string::npos;
}
} // namespace

// The first test that matches wins, and a word counts anywhere inside the name. "Island Harbour"
// is therefore a harbour, "Lagoon Island" a lagoon and "Airport" a harbour too, through "port".
// Moving a test changes the view of names that hold two such words.
View ViewOf(const std::string& name)
{
    if (Has(name, "coast") || Has(name, "beach"))
        return View::Beach;
    if (Has(name, "harbour") || Has(name, "harbor") || Has(name, "port"))
        return View::Harbour;
    if (Has(name, "meadow") || Has(name, "garden"))
        return View::Meadow;
    if (Has(name, "summit") || Has(name, "mountain") || Has(name, "peak"))
        return View::Mountain;
    if (Has(name, "lagoon"))
        return View::Lagoon;
    if (Has(name, "island") || Has(name, "pack"))
        return View::Island;
    return View::Town;
}

void Sky(cairo_t* cr, double x, double y, double w, double h, bool evening)
{
    cairo_rectangle(cr, x, y, w, h);
    if (evening)
        FillVertical(cr, {0.98, 0.7, 0.55, 1}, {1, 0.9, 0.7, 1}, y, y + h);
    else
        FillVertical(cr, {0.55, 0.78, 0.97, 1}, {0.86, 0.94, 1, 1}, y, y + h);
    // Starts the next shape from an empty path, so that this rectangle cannot become part of it.
    cairo_new_path(cr);
}

void Cloud(cairo_t* cr, double cx, double cy, double size, double alpha)
{
    // The puffs reach 0.95 of the size to each side of cx, from 0.55 above cy to 0.3 below it: a
    // size of 100 gives a cloud 190 wide and 85 high.
    EllipsePath(cr, cx - size * 0.5, cy, size * 0.45, size * 0.3);
    EllipsePath(cr, cx, cy - size * 0.15, size * 0.5, size * 0.4);
    EllipsePath(cr, cx + size * 0.5, cy, size * 0.45, size * 0.3);
    // The three ellipses are one path filled once. The winding rule keeps their overlaps solid,
    // where even-odd would leave holes, and the single fill keeps a see-through cloud equally
    // dense all over.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    FillVertical(cr, {1, 1, 1, alpha}, {0.9, 0.93, 0.98, alpha}, cy - size * 0.5, cy + size * 0.3);
    cairo_new_path(cr);
}

// (x, y) is the foot of the trunk. The crown is painted second and hides the trunk's upper end;
// its top lies 1.15 sizes above the foot, so a size of 100 makes a tree 115 high.
void Tree(cairo_t* cr, double x, double y, double size, const Rgba& leaves)
{
    cairo_rectangle(cr, x - size * 0.08, y - size * 0.5, size * 0.16, size * 0.5);
    FillShaded(cr, {0.55, 0.35, 0.2, 1}, {0.3, 0.18, 0.1, 1}, y - size * 0.5, y, 1);
    EllipsePath(cr, x, y - size * 0.75, size * 0.42, size * 0.4);
    EllipsePath(cr, x - size * 0.25, y - size * 0.55, size * 0.28, size * 0.25);
    EllipsePath(cr, x + size * 0.25, y - size * 0.55, size * 0.28, size * 0.25);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    FillShaded(cr, leaves, Darker(leaves, 0.5), y - size * 1.15, y - size * 0.3, 1);
}

void LemonTree(cairo_t* cr, double x, double y, double size)
{
    Tree(cr, x, y, size, {0.3, 0.62, 0.3, 1});
    // Offsets from the foot of the tree in parts of its size, up being negative: at size 100,
    // {0.15, -0.85} hangs 15 to the right and 85 above the foot. They have to stay within the
    // crown that Tree draws.
    const double fruit[][2] = {
        {-0.2, -0.7}, {0.15, -0.85}, {0.25, -0.6}, {-0.05, -0.55}, {0.0, -0.95}};
    for (const auto& f : fruit) {
        EllipsePath(cr, x + size * f[0], y + size * f[1], size * 0.06, size * 0.05);
        FillShaded(cr, {1, 0.9, 0.2, 1}, {0.6, 0.5, 0.05, 1}, y + size * (f[1] - 0.05),
                   y + size * (f[1] + 0.05), 0.8);
    }
}

void Palm(cairo_t* cr, double x, double y, double size)
{
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + size * 0.1, y - size * 0.4, x + size * 0.05, y - size * 0.7,
                   x + size * 0.18, y - size);
    Outline(cr, {0.55, 0.38, 0.2, 1}, size * 0.08);
    for (int i = 0; i < 5; ++i) {
        // The five angles fan out over the upper half circle in steps of 45 degrees, from the left
        // round to the right, all turned by 0.1 radian so that the palm is not quite symmetrical.
        const double a = -kPi + i * kPi / 4 - 0.1;
        const double tx = x + size * 0.18 + std::cos(a) * size * 0.45;
        // The added 0.15 makes the outer fronds droop: the first tip ends about 0.17 sizes below
        // the top of the trunk, while the middle one ends about 0.05 above it.
        const double ty = y - size + std::sin(a) * size * 0.2 + size * 0.15;
        cairo_move_to(cr, x + size * 0.18, y - size);
        cairo_curve_to(cr, (x + size * 0.18 + tx) / 2, y - size - size * 0.15, tx, ty - size * 0.05,
                       tx, ty);
    }
    Outline(cr, {0.25, 0.6, 0.25, 1}, size * 0.07);
}

void Landscape(cairo_t* cr, View view, double x, double y, double w, double h, const Rgba& accent)
{
    const double horizon = y + h * 0.55;
    // The sky goes on 0.05h below the horizon, behind whatever the view paints there. The harbour
    // alone gets the evening colours.
    Sky(cr, x, y, w, h * 0.6, view == View::Harbour);
    Cloud(cr, x + w * 0.25, y + h * 0.18, w * 0.12);
    Cloud(cr, x + w * 0.72, y + h * 0.12, w * 0.09);
    // Every View has its case and there is no default, so a new View without one would show just
    // the sky and the clouds.
    switch (view) {
    case View::Beach:
    case View::Island:
        cairo_rectangle(cr, x, horizon, w, h * 0.2);
        FillVertical(cr, {0.3, 0.65, 0.85, 1}, {0.45, 0.78, 0.9, 1}, horizon, horizon + h * 0.2);
        cairo_new_path(cr);
        // The sand's wavy edge stays between 0.70h and 0.73h, above the water's lower end at
        // 0.75h, so no gap opens between the two.
        cairo_move_to(cr, x, y + h * 0.72);
        cairo_curve_to(cr, x + w * 0.3, y + h * 0.68, x + w * 0.7, y + h * 0.76, x + w,
                       y + h * 0.7);
        cairo_line_to(cr, x + w, y + h);
        cairo_line_to(cr, x, y + h);
        cairo_close_path(cr);
        FillVertical(cr, {0.98, 0.9, 0.68, 1}, {0.92, 0.8, 0.55, 1}, y + h * 0.7, y + h);
        cairo_new_path(cr);
        Palm(cr, x + w * 0.15, y + h * 0.92, h * 0.45);
        Palm(cr, x + w * 0.88, y + h * 0.95, h * 0.38);
        break;
    case View::Harbour:
        cairo_rectangle(cr, x, horizon, w, h * 0.45);
        FillVertical(cr, {0.25, 0.45, 0.65, 1}, {0.2, 0.35, 0.55, 1}, horizon, y + h);
        cairo_new_path(cr);
        for (int i = 0; i < 2; ++i) {
            const double bx = x + w * (0.25 + 0.45 * i);
            const double by = horizon + h * (0.15 + 0.1 * i);
            cairo_move_to(cr, bx - w * 0.1, by);
            cairo_line_to(cr, bx + w * 0.1, by);
            cairo_line_to(cr, bx + w * 0.07, by + h * 0.06);
            cairo_line_to(cr, bx - w * 0.07, by + h * 0.06);
            cairo_close_path(cr);
            // The first boat's hull is the one place where the accent colour shows; the other
            // views ignore it.
            FillShaded(cr, i ? Rgba{0.85, 0.3, 0.25, 1} : accent, {0.2, 0.15, 0.1, 1}, by,
                       by + h * 0.06, 1);
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx, by - h * 0.22);
            cairo_line_to(cr, bx + w * 0.08, by - h * 0.03);
            cairo_close_path(cr);
            FillShaded(cr, {0.98, 0.97, 0.92, 1}, {0.4, 0.4, 0.45, 1}, by - h * 0.22, by, 1);
        }
        cairo_rectangle(cr, x, y + h * 0.9, w, h * 0.1);
        FillShaded(cr, {0.6, 0.45, 0.3, 1}, {0.35, 0.25, 0.15, 1}, y + h * 0.9, y + h, 1);
        break;
    case View::Meadow:
    case View::Mountain:
        if (view == View::Mountain) {
            // The peaks stand at 0.2w, 0.5w and 0.8w, the middle one 0.08h lower, and each covers
            // part of the one before. The outer two run 0.1w past the sides of the box.
            for (int i = 0; i < 3; ++i) {
                const double mx = x + w * (0.2 + 0.3 * i);
                const double top = y + h * (0.12 + 0.08 * (i % 2));
                cairo_move_to(cr, mx - w * 0.3, horizon + h * 0.1);
                cairo_line_to(cr, mx, top);
                cairo_line_to(cr, mx + w * 0.3, horizon + h * 0.1);
                cairo_close_path(cr);
                FillShaded(cr, {0.6, 0.62, 0.75, 1}, {0.35, 0.35, 0.5, 1}, top, horizon, 1);
                // The snow cap is 0.12h deep. On the middle peak, 0.45h tall and 0.3w wide to each
                // side, its corners lie right on the slopes: 0.3w * 0.12 / 0.45 = 0.08w.
                cairo_move_to(cr, mx - w * 0.08, top + h * 0.12);
                cairo_line_to(cr, mx, top);
                cairo_line_to(cr, mx + w * 0.08, top + h * 0.12);
                cairo_close_path(cr);
                SetColour(cr, {1, 1, 1, 1});
                cairo_fill(cr);
            }
        }
        // Two big ellipses centred below the box, so that just their upper parts show as hills;
        // the left one's top touches the horizon, 1.05h - 0.5h = 0.55h.
        EllipsePath(cr, x + w * 0.25, y + h * 1.05, w * 0.55, h * 0.5);
        EllipsePath(cr, x + w * 0.85, y + h * 1.1, w * 0.5, h * 0.52);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        FillVertical(cr, {0.55, 0.82, 0.45, 1}, {0.35, 0.65, 0.3, 1}, horizon, y + h);
        cairo_new_path(cr);
        Tree(cr, x + w * 0.12, y + h * 0.8, h * 0.35, {0.35, 0.65, 0.3, 1});
        for (int i = 0; i < 12; ++i) {
            // Row and colour both come from i % 3, so each of the three rows has one colour. The
            // radius is fixed and does not grow with the view.
            EllipsePath(cr, x + w * (0.08 + 0.08 * i), y + h * (0.82 + 0.06 * (i % 3)), 2.5, 2.5);
            const Rgba flowers[] = {{1, 0.5, 0.6, 1}, {1, 1, 1, 1}, {1, 0.85, 0.3, 1}};
            SetColour(cr, flowers[i % 3]);
            cairo_fill(cr);
        }
        break;
    case View::Lagoon:
        // Calm turquoise water to the foot of the view, a sand bar with a palm in it, and
        // lemon trees on the near shore at both sides.
        cairo_rectangle(cr, x, horizon, w, h * 0.45);
        FillVertical(cr, {0.35, 0.78, 0.8, 1}, {0.55, 0.9, 0.85, 1}, horizon, y + h);
        cairo_new_path(cr);
        EllipsePath(cr, x + w * 0.55, y + h * 0.78, w * 0.22, h * 0.07);
        FillShaded(cr, {0.98, 0.9, 0.68, 1}, {0.75, 0.62, 0.4, 1}, y + h * 0.71, y + h * 0.85, 1);
        Palm(cr, x + w * 0.52, y + h * 0.78, h * 0.35);
        LemonTree(cr, x + w * 0.1, y + h * 0.98, h * 0.4);
        LemonTree(cr, x + w * 0.92, y + h, h * 0.36);
        break;
    case View::Town:
        cairo_rectangle(cr, x, horizon, w, h * 0.45);
        FillVertical(cr, {0.75, 0.85, 0.6, 1}, {0.6, 0.75, 0.5, 1}, horizon, y + h);
        cairo_new_path(cr);
        for (int i = 0; i < 4; ++i) {
            // Four houses, each 0.2w wide with a gap of 0.05w, end at 0.99w. The wall colours are
            // indexed by i directly, so a fifth house needs a fifth colour.
            const double hx = x + w * (0.04 + 0.25 * i);
            const double hw = w * 0.2;
            const double hh = h * (0.28 + 0.06 * (i % 2));
            const double base = horizon + h * 0.12;
            const Rgba walls[] = {{0.98, 0.85, 0.75, 1},
                                  {0.85, 0.9, 0.98, 1},
                                  {0.98, 0.95, 0.8, 1},
                                  {0.9, 0.82, 0.95, 1}};
            cairo_rectangle(cr, hx, base - hh, hw, hh);
            FillShaded(cr, walls[i], {0.4, 0.3, 0.3, 1}, base - hh, base, 1);
            cairo_move_to(cr, hx - 3, base - hh);
            cairo_line_to(cr, hx + hw / 2, base - hh - h * 0.12);
            cairo_line_to(cr, hx + hw + 3, base - hh);
            cairo_close_path(cr);
            FillShaded(cr, {0.8, 0.35, 0.3, 1}, {0.4, 0.15, 0.1, 1}, base - hh - h * 0.12,
                       base - hh, 1);
            cairo_rectangle(cr, hx + hw * 0.3, base - hh * 0.7, hw * 0.4, hh * 0.3);
            FillShaded(cr, {0.6, 0.8, 0.95, 1}, {0.3, 0.3, 0.4, 1}, base - hh, base, 1);
        }
        break;
    }
}

void ShopFront(cairo_t* cr, double x, double y, double w, double h, const Rgba& colour,
               const Rgba& line)
{
    // The upper 0.3h is the gable roof, which sticks out 0.06w beyond the walls on both sides; a
    // caller leaves room for that.
    const double roof = h * 0.3;
    cairo_rectangle(cr, x, y + roof, w, h - roof);
    FillShaded(cr, {0.99, 0.95, 0.88, 1}, line, y + roof, y + h, 1.5);
    cairo_move_to(cr, x - w * 0.06, y + roof);
    cairo_line_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w * 1.06, y + roof);
    cairo_close_path(cr);
    FillShaded(cr, Darker(colour, 0.25), line, y, y + roof, 1.5);
    // The striped awning.
    const int stripes = 6;
    for (int i = 0; i < stripes; ++i) {
        const double sx = x + w * i / stripes;
        cairo_move_to(cr, sx, y + roof);
        cairo_line_to(cr, sx + w / stripes, y + roof);
        cairo_line_to(cr, sx + w / stripes, y + roof + h * 0.12);
        // With y pointing down, the arc from 0 to pi runs from the stripe's right edge through its
        // lowest point to the left edge, which makes the scallop. At w = 120 a stripe is 20 wide
        // and its scallop hangs 10 deep.
        cairo_arc(cr, sx + w / stripes / 2, y + roof + h * 0.12, w / stripes / 2, 0, kPi);
        cairo_close_path(cr);
        FillShaded(cr, i % 2 ? Rgba{1, 1, 1, 1} : colour, line, y + roof, y + roof + h * 0.2, 1);
    }
    // The door and a window with a cake in it.
    RoundedRect(cr, x + w * 0.4, y + h * 0.6, w * 0.2, h * 0.4, w * 0.04);
    FillShaded(cr, {0.6, 0.38, 0.22, 1}, line, y + h * 0.6, y + h, 1.2);
    RoundedRect(cr, x + w * 0.08, y + h * 0.58, w * 0.26, h * 0.26, 3);
    FillShaded(cr, {0.7, 0.88, 1, 1}, line, y + h * 0.58, y + h * 0.84, 1.2);
    RoundedRect(cr, x + w * 0.66, y + h * 0.58, w * 0.26, h * 0.26, 3);
    FillShaded(cr, {0.7, 0.88, 1, 1}, line, y + h * 0.58, y + h * 0.84, 1.2);
    RoundedRect(cr, x + w * 0.14, y + h * 0.7, w * 0.14, h * 0.1, 2);
    FillShaded(cr, {1, 0.75, 0.85, 1}, {0.6, 0.3, 0.4, 1}, y + h * 0.7, y + h * 0.8, 0.8);
}

void Bunting(cairo_t* cr, double x0, double x1, double y, double sag, int flags)
{
    const Rgba colours[] = {
        {0.95, 0.45, 0.6, 1}, {1, 0.85, 0.35, 1}, {0.5, 0.8, 0.95, 1}, {0.6, 0.85, 0.5, 1}};
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, x0 + (x1 - x0) / 3, y + sag, x0 + 2 * (x1 - x0) / 3, y + sag, x1, y);
    Outline(cr, {0.5, 0.4, 0.35, 1}, 1.2);
    for (int i = 0; i < flags; ++i) {
        // Each flag sits in the middle of its share of the string: four flags hang at 0.125,
        // 0.375, 0.625 and 0.875. With no flags the loop is skipped, so nothing is divided by
        // zero.
        const double t = (i + 0.5) / flags;
        const double fx = x0 + (x1 - x0) * t;
        // This is the string's own height. Its control points stand at a third and two thirds and
        // both hang by sag, so the curve drops by 3 * sag * t * (1 - t): with a sag of 20 the
        // middle hangs 15 low.
        const double fy = y + sag * 4 * t * (1 - t) * 0.75;
        const double size = (x1 - x0) / flags * 0.4;
        cairo_move_to(cr, fx - size, fy);
        cairo_line_to(cr, fx + size, fy);
        cairo_line_to(cr, fx, fy + size * 1.6);
        cairo_close_path(cr);
        FillShaded(cr, colours[i % 4], Darker(colours[i % 4], 0.5), fy, fy + size * 1.6, 0.8);
    }
}

} // namespace ArtGen
