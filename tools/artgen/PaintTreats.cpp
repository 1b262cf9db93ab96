// What the shop sells and the cake games build: cake layers by flavour (a sponge with its
// crumb and filling), frosting caps that drip, cherries, candles, stars, hearts, bows and
// flowers, cups of coffee, tea and cocoa, cookies, the heroine's plate, the piping tubes and
// stamps, the wedding cake's toppers, and each treat's button on its machine.
#include "tools/artgen/Painters.h"

#include "tools/artgen/Canvas.h"

#include <cmath>

namespace ArtGen {

namespace {

// A round cake layer seen a little from above, filling w x h.
void CakeLayer(cairo_t* cr, double x, double y, double w, double h, const Rgba& sponge,
               const Rgba& line)
{
    // Half the height of the oval top, held back by the width so that a tall, narrow layer does
    // not get too round a top: 100 by 60 gives 14, not 18.
    const double top = std::min(h * 0.3, w * 0.14);
    // The side, with a cream filling half-way.
    cairo_move_to(cr, x + 1, y + top);
    cairo_line_to(cr, x + 1, y + h - top - 1);
    // The control points lie below the layer's box, but a curve goes only three quarters of the
    // way to them. With h 60 and top 14 they are at 62.8 and the edge reaches about 58.4.
    cairo_curve_to(cr, x + 1, y + h + top * 0.2, x + w - 1, y + h + top * 0.2, x + w - 1,
                   y + h - top - 1);
    cairo_line_to(cr, x + w - 1, y + top);
    cairo_close_path(cr);
    FillAcross(cr, Darker(sponge, 0.18), Lighter(sponge, 0.15), x, x + w, 0.35);
    Outline(cr, line, 1.2);
    const double band = y + top + (h - 2 * top) * 0.45;
    cairo_move_to(cr, x + 1.5, band);
    cairo_curve_to(cr, x + w * 0.3, band + top * 0.6, x + w * 0.7, band + top * 0.6, x + w - 1.5,
                   band);
    Outline(cr, Lighter(sponge, 0.7), std::max(1.5, h * 0.1));
    // The top.
    EllipsePath(cr, x + w / 2, y + top, w / 2 - 1, top - 0.5);
    FillVertical(cr, Lighter(sponge, 0.45), Lighter(sponge, 0.2), y, y + 2 * top);
    Outline(cr, line, 1.1);
    // Crumbs on the top.
    for (int i = 0; i < 5; ++i) {
        // The crumbs alternate between 0.3 of the oval's half-height above its middle and 0.3
        // below, so they do not sit in a row.
        EllipsePath(cr, x + w * (0.25 + 0.12 * i), y + top + ((i % 2) - 0.5) * top * 0.6, 1, 0.7);
        SetColour(cr, WithAlpha(Darker(sponge, 0.25), 0.6));
        cairo_fill(cr);
    }
}

// A layer of the cake games, which stack and stamp on it: solid to its rounded corners, its top
// face drawn inside, so that the whole layer takes stamps and decorations. The sponge is two
// fifths of the picture's width tall and sits at the picture's top; what lies below it stays
// clear.
void StackedLayer(cairo_t* cr, double w, double pictureHeight, const Rgba& sponge, const Rgba& line)
{
    // A picture 200 by 150 gets a sponge 80 tall with 70 clear below it; one 200 by 60 is filled
    // to its full height.
    const double h = std::min(pictureHeight, w * 0.4);
    RoundedRect(cr, 1, 1, w - 2, h - 2, std::min(w, h) * 0.15);
    FillAcross(cr, Darker(sponge, 0.18), Lighter(sponge, 0.15), 0, w, 0.35);
    Outline(cr, line, 1.5);
    EllipsePath(cr, w / 2, h * 0.22, w / 2 - 4, h * 0.16);
    FillVertical(cr, Lighter(sponge, 0.45), Lighter(sponge, 0.2), 0, h * 0.4);
    Outline(cr, WithAlpha(line, 0.6), 1);
    cairo_move_to(cr, 2, h * 0.62);
    cairo_curve_to(cr, w * 0.3, h * 0.7, w * 0.7, h * 0.7, w - 2, h * 0.62);
    Outline(cr, Lighter(sponge, 0.7), std::max(2.0, h * 0.08));
}

// A frosting cap: a round top with drips down its front edge.
void Frosting(cairo_t* cr, double x, double y, double w, double h, const Rgba& cream,
              const Rgba& line)
{
    const double rim = h * 0.55;
    cairo_move_to(cr, x + 1, y + rim);
    // A cap 100 wide gets 6 drips and one 40 wide gets the least, 4. Each drip ends on the rim at
    // the point where the next begins, so the edge has no gaps.
    const int drips = std::max(4, int(w / 16));
    for (int i = 0; i < drips; ++i) {
        const double x0 = x + 1 + (w - 2) * i / drips;
        const double x1 = x + 1 + (w - 2) * (i + 1) / drips;
        // This places the control points, not the tips. From the rim at 0.55, a long drip comes
        // down to about 0.85 of the height and a short one to about 0.7.
        const double depth = (i % 2 == 0 ? 0.95 : 0.75) * h;
        cairo_curve_to(cr, x0, y + depth + 1, x1, y + depth + 1, x1, y + rim);
    }
    cairo_curve_to(cr, x + w, y - rim * 0.4, x, y - rim * 0.4, x + 1, y + rim);
    cairo_close_path(cr);
    FillVertical(cr, Lighter(cream, 0.35), Darker(cream, 0.05), y, y + h);
    Outline(cr, line, 1.1);
    EllipsePath(cr, x + w * 0.35, y + rim * 0.55, w * 0.18, h * 0.12);
    SetColour(cr, {1, 1, 1, 0.5});
    cairo_fill(cr);
}

void Cherry(cairo_t* cr, double cx, double cy, double r, const Rgba& red, const Rgba& line)
{
    // The stalk starts inside the fruit, which is drawn over its foot, and rises to 1.8 r above
    // the centre. A caller needs that much room: in a 100 by 100 cell PaintTreat puts the centre
    // at 60 with r 31, so the stalk ends near 4.
    cairo_move_to(cr, cx, cy - r * 0.6);
    cairo_curve_to(cr, cx + r * 0.2, cy - r * 1.4, cx + r * 0.8, cy - r * 1.6, cx + r * 1.0,
                   cy - r * 1.8);
    Outline(cr, {0.3, 0.5, 0.15, 1}, std::max(1.0, r * 0.18));
    EllipsePath(cr, cx, cy, r, r * 0.95);
    FillRadial(cr, Lighter(red, 0.4), red, cx - r * 0.35, cy - r * 0.35, r * 1.3);
    Outline(cr, line, 1);
    EllipsePath(cr, cx - r * 0.35, cy - r * 0.35, r * 0.25, r * 0.18);
    SetColour(cr, {1, 1, 1, 0.75});
    cairo_fill(cr);
}

void Candle(cairo_t* cr, double x, double y, double w, double h, const Rgba& wax, const Rgba& line)
{
    const double flame = h * 0.3;
    // The height limits the body too, so the candle stays slim in a square cell: 100 by 100 gives
    // a body 22 wide, not 55.
    const double bodyW = std::min(w * 0.55, h * 0.22);
    const double bx = x + (w - bodyW) / 2;
    // The flame.
    cairo_move_to(cr, x + w / 2, y + 1);
    cairo_curve_to(cr, x + w * 0.95, y + flame * 0.7, x + w * 0.75, y + flame, x + w / 2,
                   y + flame);
    cairo_curve_to(cr, x + w * 0.25, y + flame, x + w * 0.05, y + flame * 0.7, x + w / 2, y + 1);
    FillRadial(cr, {1, 1, 0.8, 1}, {1, 0.55, 0.1, 1}, x + w / 2, y + flame * 0.7, flame);
    // FillRadial leaves the flame as the current path; dropping it keeps it out of the wax's fill
    // and outline.
    cairo_new_path(cr);
    // The wax with a stripe.
    RoundedRect(cr, bx, y + flame + 1, bodyW, h - flame - 2, bodyW * 0.25);
    FillShaded(cr, wax, line, y + flame, y + h, 1);
    cairo_save(cr);
    // The body is laid again, this time as a clip, because the slanted stripes run past its ends.
    // The restore below lifts the clip.
    RoundedRect(cr, bx, y + flame + 1, bodyW, h - flame - 2, bodyW * 0.25);
    cairo_clip(cr);
    for (double sy = y + flame; sy < y + h; sy += bodyW * 1.2) {
        cairo_move_to(cr, bx, sy + bodyW);
        cairo_line_to(cr, bx + bodyW, sy);
    }
    Outline(cr, {1, 1, 1, 0.7}, std::max(1.0, bodyW * 0.25));
    cairo_restore(cr);
}

void Bow(cairo_t* cr, double cx, double cy, double r, const Rgba& colour, const Rgba& line)
{
    for (double sign : {-1.0, 1.0}) {
        cairo_move_to(cr, cx, cy);
        // Each loop is one curve that leaves the centre and comes back to it. It swells to about
        // 0.94 r sideways, and the knot drawn last hides the point where the loops meet.
        cairo_curve_to(cr, cx + sign * r * 1.2, cy - r * 1.1, cx + sign * r * 1.3, cy + r * 0.9, cx,
                       cy);
        FillShaded(cr, colour, line, cy - r, cy + r, 1);
    }
    EllipsePath(cr, cx, cy, r * 0.25, r * 0.3);
    FillShaded(cr, Darker(colour, 0.15), line, cy - r, cy + r, 1);
}

void Flower(cairo_t* cr, double cx, double cy, double r, const Rgba& colour, const Rgba& line)
{
    for (int i = 0; i < 5; ++i) {
        // The petals stand 72 degrees apart, the first straight up because y points down. They
        // reach from 0.13 r to 0.97 r, and the middle, 0.3 r wide from the centre, covers the hole
        // they leave.
        const double a = i * 2 * kPi / 5 - kPi / 2;
        EllipsePath(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.42,
                    r * 0.42);
        FillShaded(cr, colour, line, cy - r, cy + r, 0.9);
    }
    EllipsePath(cr, cx, cy, r * 0.3, r * 0.3);
    FillShaded(cr, {1, 0.85, 0.3, 1}, {0.6, 0.4, 0.1, 1}, cy - r * 0.3, cy + r * 0.3, 0.8);
}

void Cup(cairo_t* cr, double x, double y, double w, double h, const Rgba& drink, const Rgba& line,
         const std::string& kind)
{
    const Rgba china = kind == "Tea" ? Rgba{0.97, 0.95, 0.9, 1} : Rgba{0.98, 0.97, 0.99, 1};
    // The cup leaves the top three tenths of the cell to the steam and the right quarter to the
    // handle.
    const double top = y + h * 0.3;
    const double bottom = y + h * 0.92;
    const double left = x + w * 0.1;
    const double right = x + w * 0.75;
    // Steam.
    for (int i = 0; i < 2; ++i) {
        const double sx = left + (right - left) * (0.35 + 0.3 * i);
        cairo_move_to(cr, sx, top - 2);
        cairo_curve_to(cr, sx - 4, top - h * 0.1, sx + 4, top - h * 0.18, sx, top - h * 0.27);
    }
    Outline(cr, {0.6, 0.6, 0.65, 0.7}, 1.3);
    // The handle.
    cairo_arc(cr, right, (top + bottom) / 2, (bottom - top) * 0.25, -kPi / 2, kPi / 2);
    Outline(cr, line, 3.2);
    cairo_arc(cr, right, (top + bottom) / 2, (bottom - top) * 0.25, -kPi / 2, kPi / 2);
    Outline(cr, china, 1.6);
    // The cup.
    cairo_move_to(cr, left, top);
    cairo_line_to(cr, right, top);
    cairo_curve_to(cr, right, bottom - 2, right - 3, bottom, (left + right) / 2, bottom);
    cairo_curve_to(cr, left + 3, bottom, left, bottom - 2, left, top);
    cairo_close_path(cr);
    FillShaded(cr, china, Darker(line, 0.1), top, bottom, 1.1);
    cairo_rectangle(cr, left + 1, top + (bottom - top) * 0.45, right - left - 2, 2.5);
    SetColour(cr, drink);
    cairo_fill(cr);
    // The drink's surface.
    EllipsePath(cr, (left + right) / 2, top, (right - left) / 2, h * 0.06);
    // The kind must be spelled exactly "Tea" or "Cocoa" to count. Cocoa's surface is lightened
    // less, tea goes without the pale spot, and any other kind is drawn as coffee.
    FillShaded(cr, Lighter(drink, kind == "Cocoa" ? 0.1 : 0.2), line, top - 2, top + 2, 1);
    if (kind != "Tea") {
        EllipsePath(cr, (left + right) / 2, top, (right - left) * 0.22, h * 0.03);
        SetColour(cr, Lighter(drink, 0.6));
        cairo_fill(cr);
    }
    // The saucer.
    EllipsePath(cr, x + w * 0.45, bottom + 0.5, w * 0.44, h * 0.05);
    FillShaded(cr, china, line, bottom - 2, bottom + 2, 1);
}

void Cookie(cairo_t* cr, double cx, double cy, double r, const Rgba& dough, const Rgba& line)
{
    cairo_new_path(cr);
    // The path was just cleared, so the first cairo_line_to only sets the starting point.
    for (int i = 0; i <= 24; ++i) {
        const double a = i * 2 * kPi / 24;
        // The remainder runs 0, 1, 2 over and over, giving radii of r, 0.95 r and 0.9 r for a
        // bumpy edge. Step 24 leaves 0 like step 0, so the outline closes without a notch.
        const double rr = r * (1 - 0.05 * ((i * 7) % 3));
        cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    FillRadial(cr, Lighter(dough, 0.25), dough, cx - r * 0.2, cy - r * 0.2, r * 1.2);
    Outline(cr, line, 1);
    const double spots[][2] = {{-0.4, -0.3}, {0.3, -0.45}, {0.1, 0.1}, {-0.2, 0.45}, {0.5, 0.3}};
    for (const auto& spot : spots) {
        EllipsePath(cr, cx + spot[0] * r, cy + spot[1] * r, r * 0.12, r * 0.1);
        SetColour(cr, {0.3, 0.17, 0.08, 1});
        cairo_fill(cr);
    }
}

// The colours are fixed; the picture's own fill and outline are not used.
void Plate(cairo_t* cr, double w, double h)
{
    EllipsePath(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
    FillVertical(cr, {1, 1, 1, 1}, {0.82, 0.84, 0.9, 1}, 0, h);
    Outline(cr, {0.45, 0.45, 0.55, 1}, 1);
    EllipsePath(cr, w / 2, h / 2 - 0.5, w * 0.32, h * 0.25);
    Outline(cr, {0.7, 0.72, 0.8, 1}, 0.8);
}

void Tube(cairo_t* cr, double w, double h, const Rgba& colour, const Rgba& line)
{
    // A piping bag: a cone of cloth ending in a metal nozzle.
    cairo_move_to(cr, w * 0.08, h * 0.06);
    cairo_line_to(cr, w * 0.92, h * 0.06);
    cairo_line_to(cr, w * 0.62, h * 0.78);
    cairo_line_to(cr, w * 0.38, h * 0.78);
    cairo_close_path(cr);
    FillShaded(cr, Lighter(colour, 0.2), line, 0, h, 1.2);
    cairo_move_to(cr, w * 0.38, h * 0.78);
    cairo_line_to(cr, w * 0.62, h * 0.78);
    cairo_line_to(cr, w * 0.54, h * 0.96);
    cairo_line_to(cr, w * 0.46, h * 0.96);
    cairo_close_path(cr);
    FillShaded(cr, {0.8, 0.82, 0.86, 1}, {0.3, 0.3, 0.35, 1}, h * 0.78, h, 1);
    // The band goes last and spans 0.02 to 0.09 of the height, covering the bag's upper edge at
    // 0.06.
    RoundedRect(cr, w * 0.04, h * 0.02, w * 0.92, h * 0.07, 2);
    FillShaded(cr, Darker(colour, 0.2), line, 0, h * 0.1, 1);
}

void Topper(cairo_t* cr, double w, double h, int number)
{
    // A wedding cake's topper: a small gold piece on a stem, its figure by number.
    const Rgba gold{0.95, 0.78, 0.3, 1};
    const Rgba line{0.5, 0.36, 0.06, 1};
    cairo_rectangle(cr, w / 2 - 1, h * 0.6, 2, h * 0.38);
    SetColour(cr, line);
    cairo_fill(cr);
    const double r = std::min(w, h) * 0.33;
    const double cx = w / 2;
    const double cy = h * 0.38;
    // The number wraps round: "trophy_6" leaves 2 and gets two overlapping discs, "trophy_7"
    // leaves 3 and gets the eight-pointed star. The fill and outline after the switch serve every
    // case.
    switch (number % 4) {
    case 0:
        HeartPath(cr, cx - r, cy - r, 2 * r, 2 * r);
        break;
    case 1:
        StarPath(cr, cx, cy, r, r * 0.45, 5);
        break;
    case 2:
        EllipsePath(cr, cx - r * 0.35, cy, r * 0.6, r * 0.6);
        EllipsePath(cr, cx + r * 0.35, cy, r * 0.6, r * 0.6);
        break;
    default:
        StarPath(cr, cx, cy, r, r * 0.7, 8);
        break;
    }
    FillRadial(cr, {1, 0.95, 0.7, 1}, gold, cx - r * 0.3, cy - r * 0.3, r * 1.4);
    Outline(cr, line, 1);
}

} // namespace

// The first test that fits wins. Starts of the stem are tried before most words inside it, so
// "frost_Heart" is a frosting and not a heart. The words are matched with their capitals, and a
// stem that fits nothing becomes a cherry. A cup's kind comes from the picture's folder, not from
// its stem.
void PaintTreat(cairo_t* cr, const Picture& p, const Cell& cell)
{
    const std::string stem = p.Stem();
    const double w = cell.mWidth;
    const double h = cell.mHeight;
    const Rgba fill = FillOf(p);
    const Rgba line = LineOf(p);
    const double r = std::min(w, h) / 2;
    if (stem == "plate")
        Plate(cr, w, h);
    else if (stem.rfind("img_", 0) == 0 && p.mStar) {
        StarPath(cr, w / 2, h * 0.53, r - 2, r * 0.48, 5);
        FillRadial(cr, Lighter(fill, 0.5), fill, w * 0.4, h * 0.4, r);
        Outline(cr, line, 2);
        StarPath(cr, w / 2, h * 0.53, r * 0.55, r * 0.26, 5);
        SetColour(cr, {1, 1, 1, 0.35});
        cairo_fill(cr);
    } else if (stem.rfind("img_", 0) == 0)
        CakeLayer(cr, 0, 0, w, h, fill, line);
    else if (stem.rfind("layer_", 0) == 0)
        StackedLayer(cr, w, h, fill, line);
    else if (stem.rfind("frost_", 0) == 0)
        Frosting(cr, 0, 0, w, h, fill, line);
    else if (stem.rfind("cup_", 0) == 0)
        Cup(cr, 0, 0, w, h, fill, line, p.Folder());
    else if (stem.rfind("cookie_", 0) == 0)
        Cookie(cr, w / 2, h / 2, r - 1.5, fill, line);
    else if (stem.rfind("tube", 0) == 0)
        Tube(cr, w, h, fill, line);
    else if (stem.rfind("trophy_", 0) == 0)
        Topper(cr, w, h, std::atoi(stem.c_str() + 7));
    else if (stem.find("Candle") != std::string::npos)
        Candle(cr, 0, 0, w, h, fill, line);
    else if (stem.find("Star") != std::string::npos) {
        StarPath(cr, w / 2, h * 0.54, r - 1.5, r * 0.45, 5);
        // From here down the outline is a darker shade of the fill, not the picture's line colour.
        FillShaded(cr, fill, Darker(fill, 0.5), 0, h, 1);
    } else if (stem.find("Heart") != std::string::npos) {
        HeartPath(cr, 2, 3, w - 4, h - 5);
        FillShaded(cr, fill, Darker(fill, 0.5), 0, h, 1);
    } else if (stem.find("Bow") != std::string::npos)
        Bow(cr, w / 2, h / 2, r * 0.8, fill, Darker(fill, 0.5));
    else if (stem.find("Flower") != std::string::npos)
        Flower(cr, w / 2, h / 2, r * 0.95, fill, Darker(fill, 0.5));
    else if (stem.rfind("pattern", 0) == 0) {
        // A stamp: a round print of dots.
        EllipsePath(cr, w / 2, h / 2, r - 1, r - 1);
        FillShaded(cr, fill, Darker(fill, 0.5), 0, h, 1);
        EllipsePath(cr, w / 2, h / 2, r * 0.35, r * 0.35);
        SetColour(cr, {1, 1, 1, 0.7});
        cairo_fill(cr);
    } else
        Cherry(cr, w * 0.45, h * 0.6, r * 0.62, fill, Darker(fill, 0.45));
}

// The treat is drawn from a changed copy of the picture. Where PaintTreat can draw it, the copy
// gets a path that leads to the right branch there; the rest call their helper directly.
void PaintTreatButton(cairo_t* cr, const Picture& p, const Cell& cell)
{
    // A rounded key in the treat's colour, lit when "_hl", with the treat drawn on it.
    const double w = cell.mWidth;
    const double h = cell.mHeight;
    // The length is tested first because size() - 3 would wrap round on a shorter stem and compare
    // would throw.
    const bool lit = p.Stem().size() > 3 && p.Stem().compare(p.Stem().size() - 3, 3, "_hl") == 0;
    const Rgba line = LineOf(p);
    const Rgba face = lit ? Rgba{1, 0.97, 0.8, 1} : Rgba{0.96, 0.93, 0.9, 1};
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, w * 0.2);
    FillVertical(cr, Lighter(face, 0.5), Darker(face, 0.12), 0, h);
    Outline(cr, lit ? Rgba{0.95, 0.7, 0.1, 1} : line, lit ? 2.5 : 1.5);
    // Skips a prefix of four characters, then the "_hl" of a lit button, so what is left is the
    // treat's bare name. The stem must have at least four characters, or substr throws.
    std::string name = p.Stem().substr(4);
    if (lit)
        name.resize(name.size() - 3);
    Picture treat = p;
    // Sets the top byte, the alpha in cairo's ARGB order, so the treat is solid whatever alpha the
    // button's fill has: 0x00F0A0B0 becomes 0xFFF0A0B0.
    treat.mFill = p.mFill | 0xFF000000;
    Cell inner = cell;
    inner.mWidth = w * 0.7;
    inner.mHeight = h * 0.7;
    cairo_save(cr);
    // A margin of 0.15 on each side and the 0.7 of the inner cell make up the whole key, so the
    // treat is centred.
    cairo_translate(cr, w * 0.15, h * 0.15);
    if (p.PathHas("/Cakes/")) {
        if (p.PathHas("Star")) {
            // PaintTreat needs both the "img_" start and the star flag; without the flag it would
            // draw a round cake.
            treat.mPath = "img_Star.png";
            treat.mStar = true;
            PaintTreat(cr, treat, inner);
        } else {
            CakeLayer(cr, 0, inner.mHeight * 0.2, inner.mWidth, inner.mHeight * 0.6, FillOf(treat),
                      LineOf(p));
        }
    } else if (p.PathHas("/Frostings/")) {
        // The sponge has fixed colours so that only the cream shows the treat's. With an inner
        // height of 100 it spans 35 to 90, and the frosting, drawn after it, 15 to 60.
        CakeLayer(cr, 0, inner.mHeight * 0.35, inner.mWidth, inner.mHeight * 0.55,
                  {0.96, 0.9, 0.72, 1}, {0.6, 0.5, 0.3, 1});
        Frosting(cr, 0, inner.mHeight * 0.15, inner.mWidth, inner.mHeight * 0.45, FillOf(treat),
                 LineOf(p));
    } else if (p.PathHas("/Drinks/")) {
        // The name goes in as the folder as well as the stem, because Cup tells tea and cocoa
        // apart by the folder: "Tea" becomes "Drinks/Tea/cup_Tea.png".
        treat.mPath = "Drinks/" + name + "/cup_" + name + ".png";
        PaintTreat(cr, treat, inner);
    } else if (p.PathHas("/Cookies/")) {
        Cookie(cr, inner.mWidth / 2, inner.mHeight / 2, inner.mWidth * 0.45, FillOf(treat),
               LineOf(p));
    } else {
        // No branch of PaintTreat tests for "decor_", so the name after it decides: "Heart" finds
        // the heart, and a name with no known word gets the cherry.
        treat.mPath = "decor_" + name + ".png";
        PaintTreat(cr, treat, inner);
    }
    cairo_restore(cr);
}

} // namespace ArtGen
