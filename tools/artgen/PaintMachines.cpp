// The shop's machines at each upgrade step: the oven with its window and knobs, the display
// case, the bin and its lid, the fridge and its glass, the froster, the decorator, the TV, the
// phone ringing, the drink machine and the microwave. A later step shines with brass trim.
#include "tools/artgen/Painters.h"

#include "tools/artgen/Canvas.h"

#include <cmath>

namespace ArtGen {

namespace {

const Rgba kSteel{0.78, 0.8, 0.84, 1};
const Rgba kDark{0.22, 0.22, 0.26, 1};
const Rgba kBrass{0.92, 0.74, 0.32, 1};

int StepOf(const std::string& stem)
{
    const size_t digit = stem.find_last_of("0123456789");
    return digit == std::string::npos ? 0 : stem[digit] - '0';
}

void Body(cairo_t* cr, double x, double y, double w, double h, const Rgba& colour, int step)
{
    RoundedRect(cr, x, y, w, h, 6);
    FillShaded(cr, colour, Darker(colour, 0.55), y, y + h, 1.6);
    if (step > 0) {
        RoundedRect(cr, x + 2, y + 2, w - 4, h - 4, 5);
        Outline(cr, kBrass, 1.8);
    }
    RoundedRect(cr, x, y, w, h, 6);
    Shine(cr, y, y + h, 0.35);
}

void Knob(cairo_t* cr, double cx, double cy, double r, const Rgba& colour)
{
    EllipsePath(cr, cx, cy, r, r);
    FillRadial(cr, Lighter(colour, 0.5), colour, cx - r / 3, cy - r / 3, r * 1.3);
    Outline(cr, Darker(colour, 0.6), 1);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.6, cy - r * 0.6);
    Outline(cr, {1, 1, 1, 0.9}, 1.2);
}

void Feet(cairo_t* cr, double w, double h)
{
    for (double x : {w * 0.16, w * 0.78}) {
        RoundedRect(cr, x, h - 7, w * 0.08, 6, 2);
        FillShaded(cr, kDark, {0, 0, 0, 1}, h - 7, h, 1);
    }
}

void Oven(cairo_t* cr, double w, double h, int step, bool festive, const Rgba& tint)
{
    const Rgba enamel =
        festive ? tint : (step ? Rgba{0.96, 0.9, 0.8, 1} : Rgba{0.93, 0.86, 0.76, 1});
    Body(cr, 1, 6, w - 2, h - 12, enamel, step);
    Feet(cr, w, h);
    // The baking chamber behind the door's place (0, 20, 60 x 50), glowing inside.
    RoundedRect(cr, 3, 22, 55, 46, 4);
    FillRadial(cr, {0.9, 0.45, 0.15, 1}, {0.25, 0.1, 0.06, 1}, 30, 60, 40);
    Outline(cr, kDark, 1.5);
    for (double y : {38.0, 54.0}) {
        cairo_move_to(cr, 6, y);
        cairo_line_to(cr, 55, y);
    }
    Outline(cr, {0.5, 0.45, 0.45, 0.9}, 1);
    // The control strip: knobs, a dial and a light.
    Knob(cr, 76, 30, 6, step ? kBrass : Rgba{0.8, 0.25, 0.25, 1});
    Knob(cr, 76, 48, 6, step ? kBrass : Rgba{0.8, 0.25, 0.25, 1});
    EllipsePath(cr, 76, 64, 3, 3);
    SetColour(cr, {1, 0.55, 0.15, 1});
    cairo_fill(cr);
    // A chimney pipe.
    cairo_rectangle(cr, w * 0.7, 0, 10, 8);
    FillShaded(cr, kSteel, kDark, 0, 8, 1);
    if (festive) {
        // A garland of little lights along the top.
        for (int i = 0; i < 7; ++i) {
            EllipsePath(cr, 10 + i * 12, 10 + (i % 2) * 3, 3, 3);
            const Rgba bulbs[] = {{1, 0.3, 0.35, 1}, {0.3, 0.8, 0.35, 1}, {1, 0.85, 0.2, 1}};
            FillShaded(cr, bulbs[i % 3], kDark, 6, 14, 0.8);
        }
    }
}

void DisplayCase(cairo_t* cr, double w, double h, int step)
{
    const Rgba wood = step ? Rgba{0.62, 0.38, 0.22, 1} : Rgba{0.72, 0.5, 0.3, 1};
    // The counter.
    RoundedRect(cr, 2, h * 0.6, w - 4, h * 0.38, 3);
    FillShaded(cr, wood, Darker(wood, 0.6), h * 0.6, h, 1.5);
    for (double x = 14; x < w - 8; x += 22) {
        RoundedRect(cr, x, h * 0.68, 14, h * 0.22, 2);
        Outline(cr, Darker(wood, 0.3), 1);
    }
    // The glass dome with a shelf.
    RoundedRect(cr, 6, 8, w - 12, h * 0.56, 10);
    FillVertical(cr, {0.85, 0.95, 1, 0.55}, {0.7, 0.85, 0.95, 0.35}, 8, h * 0.6);
    Outline(cr, step ? kBrass : Rgba{0.45, 0.6, 0.7, 1}, 2);
    cairo_move_to(cr, 8, h * 0.36);
    cairo_line_to(cr, w - 8, h * 0.36);
    Outline(cr, {0.6, 0.75, 0.85, 0.9}, 1.5);
    cairo_move_to(cr, 16, 14);
    cairo_line_to(cr, 12, h * 0.5);
    Outline(cr, {1, 1, 1, 0.8}, 2.5);
}

void Bin(cairo_t* cr, double w, double h, int step, double lidOpen)
{
    const Rgba metal = step ? Rgba{0.55, 0.72, 0.58, 1} : Rgba{0.6, 0.66, 0.7, 1};
    cairo_move_to(cr, w * 0.18, h * 0.3);
    cairo_line_to(cr, w * 0.82, h * 0.3);
    cairo_line_to(cr, w * 0.74, h - 3);
    cairo_line_to(cr, w * 0.26, h - 3);
    cairo_close_path(cr);
    FillShaded(cr, metal, Darker(metal, 0.6), h * 0.3, h, 1.5);
    for (double x : {0.36, 0.5, 0.64}) {
        cairo_move_to(cr, w * x, h * 0.38);
        cairo_line_to(cr, w * (0.5 + (x - 0.5) * 0.85), h * 0.9);
    }
    Outline(cr, Darker(metal, 0.3), 2);
    // The lid, swinging up about its back hinge.
    cairo_save(cr);
    cairo_translate(cr, w * 0.82, h * 0.3);
    cairo_rotate(cr, lidOpen * kPi * 0.45);
    RoundedRect(cr, -w * 0.68, -h * 0.09, w * 0.7, h * 0.09, 3);
    FillShaded(cr, Lighter(metal, 0.1), Darker(metal, 0.6), -h * 0.1, 0, 1.5);
    RoundedRect(cr, -w * 0.4, -h * 0.14, w * 0.14, h * 0.05, 2);
    FillShaded(cr, kDark, kDark, -h * 0.14, -h * 0.09, 0.8);
    cairo_restore(cr);
}

void Fridge(cairo_t* cr, double w, double h, int step, bool front)
{
    if (front) {
        // The glass front over the cakes: clear with two bright streaks and a rim.
        RoundedRect(cr, 10, 14, w - 20, h * 0.58, 4);
        SetColour(cr, {0.75, 0.9, 1, 0.28});
        cairo_fill_preserve(cr);
        Outline(cr, step ? kBrass : Rgba{0.5, 0.65, 0.8, 1}, 2);
        cairo_move_to(cr, 20, 20);
        cairo_line_to(cr, 14, h * 0.5);
        cairo_move_to(cr, 30, 20);
        cairo_line_to(cr, 26, h * 0.35);
        Outline(cr, {1, 1, 1, 0.6}, 2);
        return;
    }
    Body(cr, 4, 2, w - 8, h - 4, step ? Rgba{0.92, 0.97, 1, 1} : Rgba{0.86, 0.93, 0.98, 1}, step);
    RoundedRect(cr, 10, 14, w - 20, h * 0.58, 4);
    FillVertical(cr, {0.55, 0.7, 0.85, 1}, {0.35, 0.5, 0.7, 1}, 14, h * 0.7);
    Outline(cr, {0.3, 0.4, 0.55, 1}, 1.2);
    cairo_move_to(cr, 12, 14 + h * 0.29);
    cairo_line_to(cr, w - 12, 14 + h * 0.29);
    Outline(cr, {0.8, 0.9, 1, 0.8}, 1.5);
    RoundedRect(cr, w - 18, h * 0.76, 6, h * 0.16, 3);
    FillShaded(cr, kSteel, kDark, h * 0.76, h * 0.92, 1);
    // A snowflake badge.
    for (int i = 0; i < 3; ++i) {
        const double a = i * kPi / 3;
        cairo_move_to(cr, 22 - 5 * std::cos(a), h * 0.84 - 5 * std::sin(a));
        cairo_line_to(cr, 22 + 5 * std::cos(a), h * 0.84 + 5 * std::sin(a));
    }
    Outline(cr, {0.3, 0.6, 0.9, 1}, 1.5);
}

void Froster(cairo_t* cr, double w, double h, int step, const Rgba& tint, bool sprinkles)
{
    Body(cr, 6, h * 0.28, w - 12, h * 0.68, tint, step);
    Feet(cr, w, h);
    // The head with its nozzle, over the turntable.
    RoundedRect(cr, w * 0.2, 2, w * 0.6, h * 0.24, 8);
    FillShaded(cr, Lighter(tint, 0.2), Darker(tint, 0.55), 2, h * 0.26, 1.5);
    cairo_move_to(cr, w * 0.44, h * 0.26);
    cairo_line_to(cr, w * 0.56, h * 0.26);
    cairo_line_to(cr, w * 0.52, h * 0.36);
    cairo_line_to(cr, w * 0.48, h * 0.36);
    cairo_close_path(cr);
    FillShaded(cr, kSteel, kDark, h * 0.26, h * 0.36, 1);
    EllipsePath(cr, w / 2, h * 0.62, w * 0.32, h * 0.07);
    FillShaded(cr, {0.96, 0.96, 0.98, 1}, {0.4, 0.4, 0.5, 1}, h * 0.55, h * 0.69, 1.2);
    if (sprinkles) {
        const Rgba dots[] = {
            {1, 0.3, 0.4, 1}, {0.3, 0.7, 1, 1}, {1, 0.85, 0.2, 1}, {0.4, 0.85, 0.4, 1}};
        for (int i = 0; i < 8; ++i) {
            EllipsePath(cr, w * (0.3 + 0.055 * i), h * (0.09 + 0.08 * (i % 2)), 2, 2);
            SetColour(cr, dots[i % 4]);
            cairo_fill(cr);
        }
    } else {
        // A swirl of cream in the head's window.
        cairo_arc(cr, w / 2, h * 0.13, h * 0.06, 0, 2 * kPi);
        SetColour(cr, {1, 0.97, 0.9, 1});
        cairo_fill(cr);
    }
    Knob(cr, w * 0.25, h * 0.8, 5, step ? kBrass : Darker(tint, 0.3));
    Knob(cr, w * 0.75, h * 0.8, 5, step ? kBrass : Darker(tint, 0.3));
}

void Television(cairo_t* cr, double w, double h, int step, const Picture& p)
{
    const Rgba wood = step ? Rgba{0.5, 0.3, 0.18, 1} : Rgba{0.6, 0.4, 0.25, 1};
    // The antenna.
    cairo_move_to(cr, w * 0.5, h * 0.18);
    cairo_line_to(cr, w * 0.3, 2);
    cairo_move_to(cr, w * 0.5, h * 0.18);
    cairo_line_to(cr, w * 0.72, 3);
    Outline(cr, kDark, 1.5);
    RoundedRect(cr, 4, h * 0.16, w - 8, h * 0.72, 8);
    FillShaded(cr, wood, Darker(wood, 0.6), h * 0.16, h * 0.9, 1.6);
    // The screen, in the list's own see-through colour so that a channel shows behind it.
    RoundedRect(cr, 9, h * 0.22, w - 34, h * 0.58, 6);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetColour(cr, FromArgb(p.mFill));
    cairo_fill_preserve(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    Outline(cr, kDark, 2);
    Knob(cr, w - 15, h * 0.36, 4, step ? kBrass : kSteel);
    Knob(cr, w - 15, h * 0.56, 4, step ? kBrass : kSteel);
    for (double x : {w * 0.22, w * 0.72}) {
        cairo_move_to(cr, x, h * 0.88);
        cairo_line_to(cr, x + (x < w / 2 ? -4 : 4), h - 2);
    }
    Outline(cr, Darker(wood, 0.5), 3);
}

void Phone(cairo_t* cr, double w, double h, int step, int ring)
{
    const Rgba red = step ? Rgba{0.85, 0.2, 0.3, 1} : Rgba{0.88, 0.3, 0.28, 1};
    const double shake = ring ? (ring % 2 ? -0.12 : 0.12) : 0;
    // A little table under it.
    RoundedRect(cr, w * 0.15, h * 0.7, w * 0.7, h * 0.08, 2);
    FillShaded(cr, {0.7, 0.5, 0.3, 1}, {0.35, 0.22, 0.1, 1}, h * 0.7, h * 0.78, 1);
    cairo_move_to(cr, w * 0.25, h * 0.78);
    cairo_line_to(cr, w * 0.22, h - 2);
    cairo_move_to(cr, w * 0.75, h * 0.78);
    cairo_line_to(cr, w * 0.78, h - 2);
    Outline(cr, {0.35, 0.22, 0.1, 1}, 3);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.7);
    cairo_rotate(cr, shake);
    cairo_translate(cr, -w / 2, -h * 0.7);
    // The base and its dial.
    cairo_move_to(cr, w * 0.22, h * 0.7);
    cairo_line_to(cr, w * 0.3, h * 0.4);
    cairo_line_to(cr, w * 0.7, h * 0.4);
    cairo_line_to(cr, w * 0.78, h * 0.7);
    cairo_close_path(cr);
    FillShaded(cr, red, Darker(red, 0.6), h * 0.4, h * 0.7, 1.5);
    EllipsePath(cr, w / 2, h * 0.56, w * 0.12, w * 0.12);
    FillShaded(cr, {0.97, 0.95, 0.9, 1}, kDark, h * 0.44, h * 0.68, 1);
    for (int i = 0; i < 8; ++i) {
        const double a = i * 2 * kPi / 10 - kPi / 2;
        EllipsePath(cr, w / 2 + std::cos(a) * w * 0.08, h * 0.56 + std::sin(a) * w * 0.08, 1.3,
                    1.3);
        SetColour(cr, kDark);
        cairo_fill(cr);
    }
    // The handset, lifted a little while it rings.
    const double lift = ring ? 4 : 0;
    cairo_move_to(cr, w * 0.16, h * 0.36 - lift);
    cairo_curve_to(cr, w * 0.3, h * 0.22 - lift, w * 0.7, h * 0.22 - lift, w * 0.84,
                   h * 0.36 - lift);
    Outline(cr, Darker(red, 0.6), 11);
    cairo_move_to(cr, w * 0.16, h * 0.36 - lift);
    cairo_curve_to(cr, w * 0.3, h * 0.22 - lift, w * 0.7, h * 0.22 - lift, w * 0.84,
                   h * 0.36 - lift);
    Outline(cr, red, 8);
    cairo_restore(cr);
    // The ring's waves on both sides.
    for (int i = 0; i < ring; ++i) {
        const double r = w * (0.38 + i * 0.08);
        cairo_new_sub_path(cr);
        cairo_arc(cr, w / 2, h * 0.42, r, -0.6, 0.4);
        cairo_new_sub_path(cr);
        cairo_arc(cr, w / 2, h * 0.42, r, kPi - 0.4, kPi + 0.6);
    }
    if (ring)
        Outline(cr, {0.95, 0.65, 0.1, 1}, 2.2);
}

void DrinkMachine(cairo_t* cr, double w, double h, int step)
{
    const Rgba body = step ? Rgba{0.55, 0.35, 0.25, 1} : Rgba{0.65, 0.45, 0.32, 1};
    Body(cr, 10, 4, w - 20, h - 8, body, step);
    // Three taps over a drip tray: coffee, tea and cocoa.
    const Rgba drinks[] = {{0.45, 0.28, 0.18, 1}, {0.78, 0.6, 0.25, 1}, {0.32, 0.18, 0.12, 1}};
    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.3 + 0.2 * i);
        EllipsePath(cr, x, h * 0.2, 6, 6);
        FillShaded(cr, drinks[i], Darker(drinks[i], 0.5), h * 0.14, h * 0.26, 1);
        cairo_rectangle(cr, x - 2.5, h * 0.38, 5, h * 0.12);
        FillShaded(cr, kSteel, kDark, h * 0.38, h * 0.5, 1);
    }
    RoundedRect(cr, 16, h * 0.5, w - 32, h * 0.3, 3);
    FillVertical(cr, {0.25, 0.2, 0.18, 1}, {0.4, 0.33, 0.3, 1}, h * 0.5, h * 0.8);
    cairo_new_path(cr);
    RoundedRect(cr, 14, h * 0.8, w - 28, 5, 2);
    FillShaded(cr, kSteel, kDark, h * 0.8, h * 0.85, 1);
}

void Microwave(cairo_t* cr, double w, double h, int step)
{
    Body(cr, 2, h * 0.22, w - 4, h * 0.6,
         step ? Rgba{0.95, 0.95, 0.97, 1} : Rgba{0.88, 0.9, 0.92, 1}, step);
    RoundedRect(cr, 8, h * 0.3, w * 0.62, h * 0.44, 4);
    FillRadial(cr, {0.95, 0.85, 0.55, 1}, {0.35, 0.3, 0.25, 1}, w * 0.38, h * 0.52, w * 0.4);
    Outline(cr, kDark, 1.5);
    for (int i = 0; i < 4; ++i) {
        RoundedRect(cr, w * 0.76, h * (0.32 + 0.1 * i), w * 0.14, h * 0.06, 1.5);
        FillShaded(cr, i == 0 ? Rgba{0.4, 0.8, 0.5, 1} : kSteel, kDark, 0, h, 0.8);
    }
    Feet(cr, w, h * 0.88);
}

void Appliance(cairo_t* cr, double w, double h, int step, const Rgba& colour)
{
    // A machine kind of its own: a counter-top box with a window, a button and a light.
    Body(cr, 4, h * 0.12, w - 8, h * 0.8, colour, step);
    RoundedRect(cr, 12, h * 0.24, w * 0.5, h * 0.42, 5);
    FillVertical(cr, {0.4, 0.5, 0.6, 1}, {0.2, 0.25, 0.32, 1}, h * 0.24, h * 0.66);
    Outline(cr, kDark, 1.2);
    Knob(cr, w * 0.78, h * 0.36, 6, step ? kBrass : Darker(colour, 0.3));
    EllipsePath(cr, w * 0.78, h * 0.58, 3, 3);
    SetColour(cr, {0.4, 0.85, 0.4, 1});
    cairo_fill(cr);
    Feet(cr, w, h);
}

} // namespace

void PaintMachine(cairo_t* cr, const Picture& p, const Cell& cell)
{
    const std::string stem = p.Stem();
    const std::string kind = p.Folder();
    const double w = cell.mWidth;
    const double h = cell.mHeight;
    const int step = StepOf(stem);
    const Rgba fill = FillOf(p);
    if (kind == "Ovens")
        Oven(cr, w, h, step, false, fill);
    else if (stem.rfind("oven_festive", 0) == 0)
        Oven(cr, w, h, step, true, fill);
    else if (kind == "DisplayCases")
        DisplayCase(cr, w, h, step);
    else if (kind == "Trashes")
        Bin(cr, w, h, stem.rfind("lid", 0) == 0 ? 0 : step,
            stem.rfind("lid", 0) == 0 ? step / 3.0 : 0);
    else if (kind == "Fridge")
        Fridge(cr, w, h, step, stem.rfind("front", 0) == 0);
    else if (kind == "Frosters")
        Froster(cr, w, h, step, {0.96, 0.72, 0.8, 1}, false);
    else if (kind == "Decorators")
        Froster(cr, w, h, step, {0.78, 0.72, 0.95, 1}, true);
    else if (kind == "TV")
        Television(cr, w, h, step, p);
    else if (kind == "Phone")
        Phone(cr, w, h, stem.rfind("ring", 0) == 0 ? 0 : step,
              stem.rfind("ring", 0) == 0 ? step : 0);
    else if (kind == "DrinkMachine")
        DrinkMachine(cr, w, h, step);
    else if (kind == "Microwave")
        Microwave(cr, w, h, step);
    else
        Appliance(cr, w, h, step, fill);
}

} // namespace ArtGen
