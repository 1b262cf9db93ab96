// The trophy room's wall, shelves, album and cups, and the closet's wardrobe, mirror, drawers,
// clothes on their hangers, hair, hands and the heroine's reflection in each outfit.
#include "tools/artgen/Figure.h"
#include "tools/artgen/Painters.h"

#include <cmath>

namespace ArtGen {

namespace {

// Draws the trophy room's and the closet's pictures with cairo, choosing each drawing by the
// picture's stem. PaintTrophy and PaintCloset are the ways in: they read the cell's size and the
// fill and outline colours, then call the local helpers or draw in place. Later shapes cover the
// joins of earlier ones, so the order of the calls is part of each picture. A stem that no branch
// knows still gets a drawing: a cup in the first, a plain rounded panel in the second.
bool Starts(const std::string& text, const char* start)
{
    return text.rfind(start, 0) == 0;
}

void Planks(cairo_t* cr, double w, double h, const Rgba& wood, const Rgba& line)
{
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, Lighter(wood, 0.15), Darker(wood, 0.1), 0, h);
    // FillVertical leaves its path current, so the rectangle is dropped here. Otherwise the stroke
    // for the seams would run round the whole picture too.
    cairo_new_path(cr);
    for (double x = 0; x < w; x += 64) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    Outline(cr, WithAlpha(line, 0.25), 2);
}

// The board is 14 units thick at every picture size and its shadow takes the next 6, so a caller
// must leave 20 units below y.
void Shelf(cairo_t* cr, double x, double y, double w, const Rgba& wood, const Rgba& line)
{
    cairo_rectangle(cr, x, y, w, 14);
    FillShaded(cr, Lighter(wood, 0.2), line, y, y + 14, 1.5);
    cairo_rectangle(cr, x + 4, y + 14, w - 8, 6);
    SetColour(cr, {0, 0, 0, 0.2});
    cairo_fill(cr);
}

// A trophy cup: its bowl, handles, stem and base, with a star on the bowl.
void Cup(cairo_t* cr, double w, double h, const Rgba& metal, const Rgba& line, int number)
{
    const double cx = w / 2;
    const double bowlTop = h * 0.1;
    const double bowlBottom = h * 0.55;
    const double half = w * 0.3;
    // The handles come before the bowl, which then covers their inner ends. The right one sweeps
    // from -90 to 90 degrees and the left from 90 to 270, so each bulges outwards.
    for (double sign : {-1.0, 1.0}) {
        cairo_arc(cr, cx + sign * half, h * 0.28, w * 0.12, sign > 0 ? -kPi / 2 : kPi / 2,
                  sign > 0 ? kPi / 2 : 3 * kPi / 2);
        Outline(cr, line, w * 0.07);
        // Stroking clears the path, so the arc is given again. On a cup 100 wide the strokes are 7
        // and 4 wide, which leaves a dark border of 1.5 on each side.
        cairo_arc(cr, cx + sign * half, h * 0.28, w * 0.12, sign > 0 ? -kPi / 2 : kPi / 2,
                  sign > 0 ? kPi / 2 : 3 * kPi / 2);
        Outline(cr, metal, w * 0.04);
    }
    cairo_move_to(cr, cx - half, bowlTop);
    cairo_line_to(cr, cx + half, bowlTop);
    cairo_curve_to(cr, cx + half, bowlBottom, cx + w * 0.08, bowlBottom, cx + w * 0.06,
                   bowlBottom + h * 0.08);
    cairo_line_to(cr, cx - w * 0.06, bowlBottom + h * 0.08);
    cairo_curve_to(cr, cx - w * 0.08, bowlBottom, cx - half, bowlBottom, cx - half, bowlTop);
    cairo_close_path(cr);
    FillAcross(cr, Darker(metal, 0.2), Lighter(metal, 0.6), cx - half, cx + half, 0.3);
    Outline(cr, line, 1.5);
    // The stem starts at 0.63 of the height, where the bowl's neck ends, and meets the base at
    // 0.77.
    cairo_rectangle(cr, cx - w * 0.05, bowlBottom + h * 0.08, w * 0.1, h * 0.14);
    FillShaded(cr, metal, line, bowlBottom, h * 0.8, 1);
    RoundedRect(cr, cx - w * 0.28, h * 0.77, w * 0.56, h * 0.18, 3);
    FillShaded(cr, {0.45, 0.28, 0.18, 1}, {0.2, 0.1, 0.05, 1}, h * 0.77, h * 0.95, 1.2);
    // What is on the bowl differs from one trophy to the next.
    const double my = (bowlTop + bowlBottom) / 2;
    const double r = w * 0.12;
    // The cases only lay a path, and the fill after the switch colours it. Number 7 leaves 1 and
    // gets the heart, 8 leaves 2 and gets the disc.
    switch (number % 3) {
    case 0:
        StarPath(cr, cx, my, r, r * 0.45, 5);
        break;
    case 1:
        HeartPath(cr, cx - r, my - r, 2 * r, 2 * r);
        break;
    default:
        EllipsePath(cr, cx, my, r, r);
        break;
    }
    SetColour(cr, WithAlpha(Darker(metal, 0.45), 0.9));
    cairo_fill(cr);
}

void Album(cairo_t* cr, double w, double h, const Rgba& paper, const Rgba& line)
{
    RoundedRect(cr, 2, 2, w - 4, h - 4, 10);
    FillShaded(cr, {0.55, 0.3, 0.25, 1}, {0.3, 0.15, 0.1, 1}, 0, h, 2);
    // On an album 200 wide the pages cover 10 to 98 and 102 to 190, which leaves a gap of 4 for
    // the fold down the middle.
    for (double x : {10.0, w / 2 + 2}) {
        RoundedRect(cr, x, 10, w / 2 - 12, h - 20, 4);
        FillVertical(cr, Lighter(paper, 0.3), paper, 10, h - 10);
        Outline(cr, WithAlpha(line, 0.6), 1);
    }
    cairo_move_to(cr, w / 2, 8);
    cairo_line_to(cr, w / 2, h - 8);
    Outline(cr, {0, 0, 0, 0.25}, 3);
}

} // namespace

void PaintTrophy(cairo_t* cr, const Picture& p, const Cell& cell)
{
    const std::string stem = p.Stem();
    const double w = cell.mWidth;
    const double h = cell.mHeight;
    const Rgba fill = FillOf(p);
    const Rgba line = LineOf(p);
    // A stem ending in "_12" gives 12. With no underscore, or no digits after the last one, the
    // number is 0 and the cup gets the star.
    const size_t underscore = stem.find_last_of('_');
    const int number =
        underscore == std::string::npos ? 0 : std::atoi(stem.c_str() + underscore + 1);
    if (stem == "shelf") {
        // In a picture 600 tall the shelves stand at about 170, 350 and 530, and the next step,
        // 710, is past the end. Under 300 there is a single shelf, whose shadow ends 2 above the
        // bottom edge.
        Planks(cr, w, h, fill, line);
        // The room's wall: three shelves across it, under the three rows of trophies.
        if (h >= 300)
            for (double y = h * 0.2833; y < h; y += h * 0.3)
                Shelf(cr, 4, y, w - 8, {0.62, 0.4, 0.25, 1}, {0.3, 0.18, 0.1, 1});
        else
            Shelf(cr, 0, h - 22, w, {0.62, 0.4, 0.25, 1}, {0.3, 0.18, 0.1, 1});
    } else if (Starts(stem, "album"))
        Album(cr, w, h, fill, line);
    else {
        // A soft light behind the cup, faint but never clear, so that the pointer finds the
        // trophy anywhere in its oval.
        EllipsePath(cr, w / 2, h / 2, w / 2, h / 2);
        FillRadial(cr, {1, 0.97, 0.85, 0.35}, {1, 0.95, 0.8, 0.06}, w / 2, h / 2,
                   std::max(w, h) / 2);
        // Without this the light's oval would still be the current path, and the first handle's
        // arc would be joined to it and stroked with it.
        cairo_new_path(cr);
        Cup(cr, w, h, fill, line, number);
    }
}

namespace {

void Dress(cairo_t* cr, double w, double h, const Rgba& colour)
{
    // The outfit as she wears it: short sleeves, a waist sash and a flared skirt. Her arms hang
    // from the sleeves beside the skirt down to her hands, which the closet draws below them.
    const double top = h * 0.04;
    // Each arm begins at 0.19 of the height, just above the middle of the sleeve's slanted hem at
    // 0.2, so the sleeve, drawn later, hides its blunt end.
    for (double sign : {-1.0, 1.0}) {
        cairo_move_to(cr, w / 2 + sign * w * 0.38, top + h * 0.15);
        cairo_line_to(cr, w / 2 + sign * w * 0.41, h * 0.41);
        Outline(cr, {0.55, 0.35, 0.25, 1}, 11);
        cairo_move_to(cr, w / 2 + sign * w * 0.38, top + h * 0.15);
        cairo_line_to(cr, w / 2 + sign * w * 0.41, h * 0.41);
        Outline(cr, {0.98, 0.85, 0.74, 1}, 8.5);
    }
    for (double sign : {-1.0, 1.0}) {
        cairo_move_to(cr, w / 2 + sign * w * 0.2, top);
        cairo_line_to(cr, w / 2 + sign * w * 0.42, top + h * 0.12);
        cairo_line_to(cr, w / 2 + sign * w * 0.34, top + h * 0.2);
        cairo_line_to(cr, w / 2 + sign * w * 0.2, top + h * 0.14);
        cairo_close_path(cr);
        FillShaded(cr, colour, Darker(colour, 0.55), top, top + h * 0.2, 1.5);
    }
    cairo_move_to(cr, w * 0.3, top);
    cairo_line_to(cr, w * 0.7, top);
    cairo_curve_to(cr, w * 0.72, h * 0.4, w * 0.66, h * 0.45, w * 0.95, h - 3);
    cairo_curve_to(cr, w * 0.65, h, w * 0.35, h, w * 0.05, h - 3);
    // The left side mirrors the right: 0.34 and 0.28 are what 0.66 and 0.72 leave from 1. Change
    // both together or the skirt turns lopsided.
    cairo_curve_to(cr, w * 0.34, h * 0.45, w * 0.28, h * 0.4, w * 0.3, top);
    cairo_close_path(cr);
    FillShaded(cr, colour, Darker(colour, 0.55), top, h, 1.8);
    cairo_rectangle(cr, w * 0.3, h * 0.4, w * 0.4, 6);
    SetColour(cr, {1, 1, 1, 0.85});
    cairo_fill(cr);
    EllipsePath(cr, w / 2, top + 2, w * 0.12, h * 0.025);
    SetColour(cr, {1, 1, 1, 0.9});
    cairo_fill(cr);
}

void Drawer(cairo_t* cr, double w, double h, bool open, const Rgba& wood, const Rgba& line,
            int number)
{
    RoundedRect(cr, 2, 2, w - 4, h - 4, 6);
    FillShaded(cr, wood, line, 0, h, 2);
    if (open) {
        // Folded clothes inside, in colours of their own.
        const Rgba clothes[] = {
            {0.96, 0.7, 0.8, 1}, {0.7, 0.88, 0.7, 1}, {1, 1, 1, 1}, {0.7, 0.8, 0.96, 1}};
        for (int i = 0; i < 3; ++i) {
            RoundedRect(cr, w * (0.1 + 0.28 * i), h * 0.2, w * 0.24, h * 0.4, 5);
            // The number, read from straight after "drawer" in the stem, shifts which of the four
            // colours is left out: "drawer2_open" shows entries 2, 3 and 0, which are white, blue
            // and pink.
            FillShaded(cr, clothes[(i + number) % 4], line, h * 0.2, h * 0.6, 1);
        }
        cairo_rectangle(cr, 2, h * 0.62, w - 4, h * 0.36);
        FillShaded(cr, Darker(wood, 0.1), line, h * 0.62, h, 1.5);
    }
    // In an open drawer the knob moves down on to the front panel, which then covers only 0.62 to
    // 0.98 of the height.
    RoundedRect(cr, w * 0.4, h * (open ? 0.75 : 0.45), w * 0.2, h * 0.1, 4);
    FillShaded(cr, {0.95, 0.8, 0.4, 1}, {0.45, 0.3, 0.05, 1}, 0, h, 1);
}

} // namespace

void PaintCloset(cairo_t* cr, const Picture& p, const Cell& cell)
{
    const std::string stem = p.Stem();
    const double w = cell.mWidth;
    const double h = cell.mHeight;
    const Rgba fill = FillOf(p);
    const Rgba line = LineOf(p);
    if (stem == "wardrobe") {
        Planks(cr, w, h, fill, line);
        cairo_rectangle(cr, 0, h * 0.88, w, h * 0.12);
        FillShaded(cr, Darker(fill, 0.3), line, h * 0.88, h, 0);
        cairo_move_to(cr, w * 0.05, h * 0.08);
        cairo_line_to(cr, w * 0.95, h * 0.08);
        Outline(cr, {0.6, 0.6, 0.65, 1}, 5);
    } else if (stem == "mirror_frame") {
        RoundedRect(cr, 2, 2, w - 4, h - 4, w * 0.4);
        FillShaded(cr, fill, line, 0, h, 2.5);
        RoundedRect(cr, 8, 8, w - 16, h - 16, w * 0.36);
        Outline(cr, Lighter(fill, 0.5), 2);
    } else if (stem == "mirror_glass") {
        RoundedRect(cr, 0, 0, w, h, w * 0.38);
        FillVertical(cr, Lighter(fill, 0.4), fill, 0, h);
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.2, h * 0.15);
        cairo_line_to(cr, w * 0.08, h * 0.4);
        cairo_move_to(cr, w * 0.32, h * 0.12);
        cairo_line_to(cr, w * 0.14, h * 0.5);
        Outline(cr, {1, 1, 1, 0.6}, 4);
    } else if (Starts(stem, "drawer"))
        Drawer(cr, w, h, stem.find("open") != std::string::npos, fill, line,
               std::atoi(stem.c_str() + 6));
    else if (stem == "cloth")
        Dress(cr, w, h, fill);
    else if (stem == "hairs") {
        // Her head over the dress: the face, the hair in the outfit's hair colour, the ponytail.
        const double r = h * 0.4;
        const double cx = w / 2;
        // The head is sized by the height alone: at 100 the radius is 40 and the centre 55, so the
        // face runs from 15 to 95 and the hair starts at 11.
        const double cy = h * 0.55;
        cairo_move_to(cr, cx + r * 0.5, cy - r * 0.9);
        cairo_curve_to(cr, cx + r * 1.9, cy - r * 0.6, cx + r * 1.5, cy + r * 0.6, cx + r * 1.2,
                       cy + r);
        cairo_curve_to(cr, cx + r * 1.1, cy + r * 0.3, cx + r * 1.0, cy, cx + r * 0.7,
                       cy - r * 0.4);
        cairo_close_path(cr);
        FillShaded(cr, fill, line, 0, h, 1.5);
        EllipsePath(cr, cx, cy, r, r);
        FillRadial(cr, {1, 0.9, 0.8, 1}, {0.98, 0.84, 0.72, 1}, cx - r / 3, cy - r / 3, r * 1.3);
        Outline(cr, {0.55, 0.35, 0.25, 1}, 1.5);
        cairo_save(cr);
        // The clip is a band above the brow and a strip down each side, so the hair circle shows
        // as a fringe and side locks and leaves the face bare. The rectangles overlap, which
        // cairo's default winding rule counts as one area; the even-odd rule would cut the
        // overlaps out.
        cairo_rectangle(cr, 0, 0, w, cy - r * 0.35);
        cairo_rectangle(cr, 0, 0, cx - r * 0.75, cy + r * 0.3);
        cairo_rectangle(cr, cx + r * 0.75, 0, w, cy + r * 0.3);
        cairo_clip(cr);
        EllipsePath(cr, cx, cy - 1, r + 3, r + 3);
        FillShaded(cr, fill, line, 0, h, 1.5);
        // The clip must go before the eyes, cheeks and mouth are drawn, as they lie wholly in the
        // part it shuts out.
        cairo_restore(cr);
        for (double sign : {-1.0, 1.0}) {
            // Angles grow clockwise on the page, since y points down: 1.1 to 1.9 pi is an arch,
            // and the mouth's 0.15 to 0.85 pi hangs down as a smile.
            cairo_arc(cr, cx + sign * r * 0.38, cy + r * 0.05, r * 0.13, kPi * 1.1, kPi * 1.9);
            Outline(cr, {0.2, 0.12, 0.1, 1}, 2);
            EllipsePath(cr, cx + sign * r * 0.55, cy + r * 0.35, r * 0.14, r * 0.09);
            SetColour(cr, {0.95, 0.45, 0.5, 0.45});
            cairo_fill(cr);
        }
        cairo_arc(cr, cx, cy + r * 0.35, r * 0.25, kPi * 0.15, kPi * 0.85);
        Outline(cr, {0.6, 0.15, 0.2, 1}, 2);
    } else if (stem == "hands") {
        // The hands at the ends of the arms that the dress picture draws.
        for (double cx : {w * 0.21, w * 0.79}) {
            // The hands take the picture's own fill while the arms' skin is fixed in Dress, so the
            // two match only if the picture is given that same colour.
            EllipsePath(cr, cx, h / 2, w * 0.055, h * 0.4);
            FillShaded(cr, fill, line, 0, h, 1.2);
        }
    } else if (stem == "mirror") {
        // Her reflection in the outfit, a little misted by the glass.
        FigureLook look;
        look.mSkin = {0.98, 0.85, 0.74, 1};
        look.mHair = {0.48, 0.26, 0.14, 1};
        look.mStyle = HairStyle::Ponytail;
        look.mClothes = Darker(fill, 0.1);
        look.mTrim = {1, 1, 1, 1};
        look.mLegs = look.mSkin;
        look.mDress = true;
        look.mBow = true;
        FigurePose pose;
        pose.mMood = Mood::Happy;
        pose.mStep = -1;
        DrawFigure(cr, look, pose, 0, 0, w, h * 0.96);
        RoundedRect(cr, 0, 0, w, h, w * 0.4);
        SetColour(cr, {0.85, 0.92, 1, 0.0});
        cairo_new_path(cr);
    } else {
        RoundedRect(cr, 1, 1, w - 2, h - 2, 8);
        FillShaded(cr, fill, line, 0, h, 1.5);
    }
}

} // namespace ArtGen
