// What stands over a customer: the order bubbles, the heart, the question mark, the menu sign,
// the warning mark, the money left on the counter, the cake box closing, the special cake
// turning and the club's swing.
#include "tools/artgen/Painters.h"

#include "tools/artgen/Canvas.h"

#include <cmath>

namespace ArtGen {

namespace {

// The body stops 18% of the height short of the bottom and the tail hangs from its lower left. For
// h = 100 the body ends at y = 80, while the tail starts at 78 and comes to its tip at 98. The 2
// units they share keep the two joined.
void SpeechBubble(cairo_t* cr, double w, double h, const Rgba& fill, const Rgba& line)
{
    const double tail = h * 0.18;
    RoundedRect(cr, 2, 2, w - 4, h - 4 - tail, std::min(w, h) * 0.3);
    cairo_move_to(cr, w * 0.22, h - tail - 4);
    cairo_line_to(cr, w * 0.14, h - 2);
    cairo_line_to(cr, w * 0.36, h - tail - 4);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    FillVertical(cr, Lighter(fill, 0.6), fill, 0, h);
    Outline(cr, line, 2);
    // Cover the seam between tail and body.
    cairo_rectangle(cr, w * 0.22 + 1.5, h - tail - 6, w * 0.14 - 3, 3);
    // The body's gradient runs down to the plain fill at the bottom and is already close to it
    // here, so a flat patch blends in. It must come after the outline, whose stroke along the
    // tail's base it hides.
    SetColour(cr, fill);
    cairo_fill(cr);
}

// The hook and stem are one path: an arc from the left over the top to 54 degrees past the right,
// then a curve down to the middle. The path has to be empty on entry, since cairo_arc draws a line
// from any current point to its start.
void QuestionMark(cairo_t* cr, double w, double h, const Rgba& line)
{
    const double cx = w / 2;
    cairo_arc(cr, cx, h * 0.32, w * 0.26, -kPi, kPi * 0.3);
    cairo_curve_to(cr, cx + w * 0.1, h * 0.5, cx, h * 0.52, cx, h * 0.66);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, {1, 1, 1, 1});
    cairo_set_line_width(cr, w * 0.26);
    // Preserving the path lets the same line be stroked again, narrower. At w = 40 the white
    // stroke is 10.4 wide and the coloured one 6.4, which leaves a white rim of 2 units on each
    // side.
    cairo_stroke_preserve(cr);
    SetColour(cr, line);
    cairo_set_line_width(cr, w * 0.16);
    cairo_stroke(cr);
    EllipsePath(cr, cx, h * 0.85, w * 0.11, w * 0.11);
    SetColour(cr, line);
    cairo_fill_preserve(cr);
    Outline(cr, {1, 1, 1, 1}, 1.5);
}

// Coins fill two columns from the bottom up, left before right, and later ones are painted over
// earlier ones.
void Coins(cairo_t* cr, double w, double h, int count, bool lit)
{
    const Rgba gold = lit ? Rgba{1, 0.92, 0.5, 1} : Rgba{0.95, 0.78, 0.3, 1};
    const double rx = w * 0.3;
    const double ry = h * 0.16;
    for (int i = 0; i < count; ++i) {
        const double cx = w * (0.35 + 0.3 * (i % 2));
        // The integer division picks the row: coins 0 and 1 stand on the bottom, coins 2 and 3 are
        // 1.2 ry higher.
        const double cy = h - ry - 2 - (i / 2) * ry * 1.2;
        // This rectangle joins the lower ellipse to the height of the top face, giving the coin
        // its thick edge. The face is painted last, to cover the upper end of that edge.
        cairo_rectangle(cr, cx - rx, cy - ry * 0.8, 2 * rx, ry * 0.8);
        EllipsePath(cr, cx, cy, rx, ry);
        FillShaded(cr, Darker(gold, 0.15), {0.5, 0.35, 0.05, 1}, cy - ry, cy + ry, 1);
        EllipsePath(cr, cx, cy - ry * 0.8, rx, ry);
        FillShaded(cr, gold, {0.5, 0.35, 0.05, 1}, cy - 2 * ry, cy, 1);
    }
}

void Notes(cairo_t* cr, double w, double h, int count, bool lit)
{
    const Rgba green = lit ? Rgba{0.75, 0.92, 0.68, 1} : Rgba{0.55, 0.8, 0.5, 1};
    for (int i = 0; i < count; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        // The notes fan out evenly about the upright: three stand at -0.18, 0 and 0.18 radians,
        // two at -0.09 and 0.09. Dividing by 2.0 matters, as integer division would leave a pair
        // lopsided at 0 and 0.18.
        cairo_rotate(cr, (i - (count - 1) / 2.0) * 0.18);
        RoundedRect(cr, -w * 0.42, -h * 0.3, w * 0.84, h * 0.6, 2);
        FillShaded(cr, green, {0.15, 0.35, 0.15, 1}, -h * 0.3, h * 0.3, 1);
        EllipsePath(cr, 0, 0, h * 0.16, h * 0.16);
        Outline(cr, {0.2, 0.45, 0.2, 1}, 1.2);
        RoundedRect(cr, -w * 0.36, -h * 0.24, w * 0.72, h * 0.48, 1.5);
        Outline(cr, {0.3, 0.55, 0.3, 0.8}, 0.8);
        cairo_restore(cr);
    }
}

// A carton folding shut over a cake: its flaps rise as `closed` goes from 0 to 1.
void Box(cairo_t* cr, double w, double h, double closed, const Rgba& card, const Rgba& line,
         bool phone)
{
    const double front = h * 0.45;
    const double top = h - front - 2;
    // The flaps, standing up then folding in.
    const double angle = closed * kPi / 2;
    for (double sign : {-1.0, 1.0}) {
        const double hinge = w / 2 + sign * w * 0.4;
        const double reach = w * 0.4;
        // At closed = 0 the tip is straight above its hinge; at 1 both tips reach the middle,
        // level with the rim. For w = 100 the hinges are at 10 and 90 and both tips end at 50.
        const double tipX = hinge - sign * reach * std::sin(angle);
        const double tipY = top - reach * std::cos(angle) * 0.8;
        cairo_move_to(cr, hinge, top);
        cairo_line_to(cr, tipX, tipY);
        cairo_line_to(cr, tipX, tipY + 4);
        cairo_line_to(cr, hinge, top + 4);
        cairo_close_path(cr);
        FillShaded(cr, Lighter(card, 0.15), line, tipY, top, 1);
    }
    // The front is painted after the flaps so that it covers their lower edges at the hinges.
    RoundedRect(cr, w * 0.1, top, w * 0.8, front, 2);
    FillShaded(cr, card, line, top, h, 1.3);
    if (phone) {
        // A little handset printed on the phone order's box.
        cairo_arc(cr, w / 2, top + front * 0.55, front * 0.22, kPi * 1.1, kPi * 1.9);
        Outline(cr, Darker(card, 0.5), front * 0.12);
    } else {
        HeartPath(cr, w / 2 - front * 0.18, top + front * 0.3, front * 0.36, front * 0.32);
        SetColour(cr, {0.9, 0.3, 0.45, 0.9});
        cairo_fill(cr);
    }
}

void Club(cairo_t* cr, double w, double h, double phase, int index)
{
    // A wooden club swinging back, then down: the strike on the 18th frame.
    const double angle = index < 17 ? -0.9 * phase * 20 / 17 : (index == 17 ? 1.1 : 0.6);
    cairo_save(cr);
    // The origin moves to the end of the handle, so the club turns about the grip. Negative angles
    // lean it to the left, positive ones to the right.
    cairo_translate(cr, w / 2, h * 0.8);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -2.5, 0);
    cairo_line_to(cr, -6, -h * 0.55);
    cairo_curve_to(cr, -6, -h * 0.72, 6, -h * 0.72, 6, -h * 0.55);
    cairo_line_to(cr, 2.5, 0);
    cairo_close_path(cr);
    FillShaded(cr, {0.78, 0.55, 0.32, 1}, {0.35, 0.22, 0.1, 1}, -h * 0.7, 0, 1.3);
    cairo_restore(cr);
    // The impact star belongs to the strike frame alone and is drawn after the restore, so it
    // stays upright while the club is turned.
    if (index == 17) {
        StarPath(cr, w / 2, h * 0.25, w * 0.35, w * 0.15, 8);
        SetColour(cr, {1, 0.95, 0.4, 0.85});
        cairo_fill(cr);
    }
}

} // namespace

// The file's stem picks the drawing and the first match wins; an unknown stem gets the star at the
// end. The "_hl" mark changes only the money, which turns paler. A box strip runs from open in its
// first cell to shut in its last, and a strip of one cell is drawn shut, which also avoids
// dividing by zero.
void PaintBubble(cairo_t* cr, const Picture& p, const Cell& cell)
{
    const std::string stem = p.Stem();
    const double w = cell.mWidth;
    const double h = cell.mHeight;
    const Rgba fill = FillOf(p);
    const Rgba line = LineOf(p);
    const bool lit = stem.find("_hl") != std::string::npos;
    if (stem.rfind("single", 0) == 0 || stem.rfind("double", 0) == 0)
        SpeechBubble(cr, w, h, fill, line);
    else if (stem == "heart") {
        HeartPath(cr, 1, 1, w - 2, h - 2);
        FillShaded(cr, fill, line, 0, h, 1);
    } else if (stem == "question")
        QuestionMark(cr, w, h, line);
    else if (stem == "menu") {
        RoundedRect(cr, 3, 2, w - 6, h - 4, 3);
        FillShaded(cr, fill, line, 0, h, 1.5);
        for (int i = 0; i < 4; ++i) {
            cairo_rectangle(cr, w * 0.22, h * (0.22 + i * 0.16), w * (i % 2 ? 0.4 : 0.56), 2);
            SetColour(cr, WithAlpha(line, 0.7));
            cairo_fill(cr);
        }
    } else if (stem == "restrict") {
        EllipsePath(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
        FillShaded(cr, fill, line, 0, h, 1.5);
        RoundedRect(cr, w / 2 - w * 0.07, h * 0.2, w * 0.14, h * 0.4, w * 0.07);
        EllipsePath(cr, w / 2, h * 0.75, w * 0.08, w * 0.08);
        SetColour(cr, {1, 1, 1, 1});
        cairo_fill(cr);
    } else if (stem.rfind("money_small", 0) == 0)
        Coins(cr, w, h, 2, lit);
    else if (stem.rfind("money_medium", 0) == 0)
        Notes(cr, w, h, 2, lit);
    else if (stem.rfind("money_big", 0) == 0) {
        Notes(cr, w, h, 3, lit);
        // The smaller size passed here shrinks the coin and, with no translation, keeps it to the
        // left over the notes.
        Coins(cr, w * 0.5, h * 0.6, 1, lit);
    } else if (stem == "box_wall") {
        RoundedRect(cr, w * 0.1, h * 0.1, w * 0.8, h * 0.85, 2);
        FillShaded(cr, fill, line, 0, h, 1.2);
    } else if (stem.find("box_animation") != std::string::npos)
        Box(cr, w, h, cell.mCount > 1 ? double(cell.mIndex) / (cell.mCount - 1) : 1, fill, line,
            stem.rfind("phone", 0) == 0);
    else if (stem == "club")
        Club(cr, w, h, cell.Phase(), cell.mIndex);
    else {
        // The special cake, turning.
        const double r = std::min(w, h) / 2 - 2;
        // A five-pointed star looks the same after a fifth of a turn, so one whole phase turns it
        // just that far and the strip loops without a jump.
        StarPath(cr, w / 2, h / 2, r, r * 0.45, 5, 2 * kPi / 5 * cell.Phase());
        FillRadial(cr, Lighter(fill, 0.5), fill, w * 0.4, h * 0.4, r);
        Outline(cr, line, 1.5);
    }
}

} // namespace ArtGen
