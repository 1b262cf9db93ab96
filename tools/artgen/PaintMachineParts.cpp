// The machines' moving parts and marks: the status bar emptying over ten rows, the oven door
// swinging open, the microwave door, the fire, the defrost button and its halo, the frosting
// timers, the TV's channels and snow and its buttons, the upgrade badges and the click mark.
#include "tools/artgen/Painters.h"

#include "tools/artgen/Canvas.h"

#include <cmath>

namespace ArtGen {

namespace {

// Draws a dark groove and over it the coloured part, whose width is the share `full`, from 0 to 1,
// of the groove less 2 pixels each side: at 44 wide and 0.5 full it is 20 pixels.
void Bar(cairo_t* cr, double w, double h, double full, const Rgba& colour)
{
    RoundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
    FillVertical(cr, {0.2, 0.2, 0.25, 0.85}, {0.35, 0.35, 0.4, 0.85}, 0, h);
    Outline(cr, {0.12, 0.12, 0.15, 1}, 1);
    // An empty bar stops at the groove, as a rounded rectangle of no width has nothing to show.
    if (full <= 0)
        return;
    RoundedRect(cr, 2, 2, (w - 4) * full, h - 4, (h - 4) / 2);
    FillVertical(cr, Lighter(colour, 0.45), Darker(colour, 0.1), 2, h - 2);
    cairo_new_path(cr);
}

void OvenDoor(cairo_t* cr, double w, double h, int segment)
{
    // Seen more from its edge as it opens: a steel frame round a window.
    const Rgba steel = Lighter({0.45, 0.48, 0.52, 1}, 0.1 * segment);
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 4);
    FillShaded(cr, steel, {0.15, 0.16, 0.2, 1}, 0, h, 1.5);
    // A door 20 pixels wide or less is seen nearly edge on, so it has no room for a window and
    // shows only steel and handle.
    if (w > 20) {
        RoundedRect(cr, w * 0.14, h * 0.22, w * 0.72, h * 0.56, 3);
        FillVertical(cr, {0.35, 0.2, 0.12, 0.9}, {0.6, 0.3, 0.1, 0.9}, h * 0.2, h * 0.8);
        Outline(cr, {0.12, 0.12, 0.15, 1}, 1);
        cairo_move_to(cr, w * 0.2, h * 0.3);
        cairo_line_to(cr, w * 0.35, h * 0.25);
        Outline(cr, {1, 1, 1, 0.6}, 1.5);
    }
    RoundedRect(cr, w * 0.15, 3, w * 0.7, 4, 2);
    FillShaded(cr, {0.85, 0.86, 0.9, 1}, {0.2, 0.2, 0.25, 1}, 3, 7, 0.8);
}

void MicrowaveDoor(cairo_t* cr, double w, double h)
{
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 4);
    FillShaded(cr, {0.6, 0.65, 0.7, 1}, {0.2, 0.22, 0.26, 1}, 0, h, 1.5);
    // The window ends at w - 13, which leaves 3 pixels before the handle that starts at w - 10.
    RoundedRect(cr, 5, 5, w - 18, h - 10, 3);
    SetColour(cr, {0.15, 0.18, 0.22, 0.55});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The window's path survived the fill and now becomes the clip, so the grid of dots can run
    // past the glass without marking the frame. The clip also empties the path, ready for the
    // dots, and the restore lifts it before the handle is drawn.
    cairo_clip(cr);
    for (double x = 5; x < w; x += 4)
        for (double y = 5; y < h; y += 4) {
            EllipsePath(cr, x + 2, y + 2, 0.8, 0.8);
        }
    SetColour(cr, {0, 0, 0, 0.4});
    cairo_fill(cr);
    cairo_restore(cr);
    RoundedRect(cr, w - 10, h * 0.25, 5, h * 0.5, 2);
    FillShaded(cr, {0.9, 0.9, 0.92, 1}, {0.2, 0.2, 0.25, 1}, 0, h, 0.8);
}

void Fire(cairo_t* cr, double w, double h, double phase)
{
    // Three tongues of flame licking up, each at its own beat.
    for (int i = 0; i < 3; ++i) {
        const double cx = w * (0.25 + 0.25 * i);
        const double flick = std::sin(2 * kPi * (phase + i * 0.3));
        // A smaller value is a taller flame. The middle tongue's tip swings 0.1 h either side of
        // 0.09 h and the outer two either side of 0.21 h, so the fire stays highest in the centre.
        const double top = h * (0.15 + 0.12 * (i == 1 ? -0.5 : 0.5) + 0.1 * flick);
        const double half = w * 0.16;
        cairo_move_to(cr, cx - half, h - 2);
        cairo_curve_to(cr, cx - half * 1.4, h * 0.55, cx + flick * 4, top + h * 0.2, cx + flick * 3,
                       top);
        cairo_curve_to(cr, cx + half * 0.8, top + h * 0.3, cx + half * 1.4, h * 0.6, cx + half,
                       h - 2);
        cairo_close_path(cr);
        FillVertical(cr, {1, 0.85, 0.3, 0.95}, {0.95, 0.3, 0.05, 0.95}, top, h);
        cairo_new_path(cr);
        EllipsePath(cr, cx, h * 0.78, half * 0.5, h * 0.15);
        SetColour(cr, {1, 1, 0.8, 0.8});
        cairo_fill(cr);
    }
}

void Snowflake(cairo_t* cr, double cx, double cy, double r, const Rgba& colour)
{
    // Three lines through the centre, 60 degrees apart and the first upright, make the six arms.
    // The stroke follows the radius but not below 1.2, so a small flake stays visible: a radius of
    // 4 would otherwise give 0.88.
    for (int i = 0; i < 3; ++i) {
        const double a = i * kPi / 3 + kPi / 2;
        cairo_move_to(cr, cx - r * std::cos(a), cy - r * std::sin(a));
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    Outline(cr, colour, std::max(1.2, r * 0.22));
}

void RoundButton(cairo_t* cr, double w, double h, const Rgba& colour, int state)
{
    // States of a strip: plain, lit, pressed, off.
    const Rgba face = state == 1   ? Lighter(colour, 0.35)
                      : state == 3 ? Mix(colour, {0.6, 0.6, 0.6, 1}, 0.7)
                                   : colour;
    const double press = state == 2 ? 1 : 0;
    // Pressing moves the centre down by 1 and takes 1 off the vertical radius, so the bottom edge
    // stays put and the top sinks by 2. At a height of 30 the face goes from 1.5-28.5 to 3.5-28.5.
    EllipsePath(cr, w / 2, h / 2 + press, w / 2 - 1.5, h / 2 - 1.5 - press);
    FillVertical(cr, Lighter(face, state == 2 ? 0 : 0.4), Darker(face, state == 2 ? 0.2 : 0.1), 0,
                 h);
    // The rim comes from the plain colour, not the face, so it stays the same in all four states.
    Outline(cr, Darker(colour, 0.6), 1.3);
}

void Channel(cairo_t* cr, double w, double h, int channel, double phase)
{
    // This rectangle is the backdrop's path. Each case first fills it with its own gradient and
    // then clears it, as the fill leaves it in place and the next shape would otherwise take it
    // in.
    cairo_rectangle(cr, 0, 0, w, h);
    const double s = std::sin(2 * kPi * phase);
    switch (channel % 4) {
    case 0: {
        // A cookery show: a cake turning on its stand.
        FillVertical(cr, {0.55, 0.75, 0.95, 1}, {0.3, 0.5, 0.8, 1}, 0, h);
        cairo_new_path(cr);
        const double cx = w / 2 + s * 3;
        RoundedRect(cr, cx - 16, h * 0.45, 32, h * 0.3, 3);
        FillShaded(cr, {0.96, 0.8, 0.6, 1}, {0.5, 0.3, 0.15, 1}, h * 0.45, h * 0.75, 1);
        RoundedRect(cr, cx - 16, h * 0.4, 32, h * 0.12, 4);
        FillShaded(cr, {1, 0.7, 0.8, 1}, {0.6, 0.3, 0.4, 1}, h * 0.4, h * 0.52, 1);
        // The cherry moves 6 pixels further than the cake's own 3, and that difference is what
        // suggests turning.
        EllipsePath(cr, cx + s * 6, h * 0.34, 3, 3);
        SetColour(cr, {0.85, 0.1, 0.2, 1});
        cairo_fill(cr);
        break;
    }
    case 1: {
        // Green hills under a sun, clouds drifting.
        FillVertical(cr, {0.6, 0.85, 1, 1}, {0.85, 0.95, 1, 1}, 0, h);
        cairo_new_path(cr);
        EllipsePath(cr, w * 0.75, h * 0.28, 7, 7);
        SetColour(cr, {1, 0.85, 0.2, 1});
        cairo_fill(cr);
        EllipsePath(cr, w * (0.2 + 0.15 * phase), h * 0.22, 10, 4);
        SetColour(cr, {1, 1, 1, 0.95});
        cairo_fill(cr);
        // Both hills are ellipses centred below the cell, so only their tops show, each reaching
        // up to 0.6 h.
        EllipsePath(cr, w * 0.3, h * 1.05, w * 0.6, h * 0.45);
        EllipsePath(cr, w * 0.85, h * 1.1, w * 0.45, h * 0.5);
        SetColour(cr, {0.4, 0.72, 0.35, 1});
        cairo_fill(cr);
        break;
    }
    case 2: {
        // A sunset over the sea, a boat bobbing.
        FillVertical(cr, {0.95, 0.55, 0.3, 1}, {1, 0.85, 0.5, 1}, 0, h * 0.6);
        cairo_new_path(cr);
        EllipsePath(cr, w / 2, h * 0.6, 12, 12);
        SetColour(cr, {1, 0.95, 0.6, 1});
        cairo_fill(cr);
        // The sun is centred on the horizon, so the sea has to be painted after it to hide its
        // lower half.
        cairo_rectangle(cr, 0, h * 0.6, w, h * 0.4);
        FillVertical(cr, {0.3, 0.45, 0.7, 1}, {0.15, 0.25, 0.5, 1}, h * 0.6, h);
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.2, h * 0.66 + s);
        cairo_line_to(cr, w * 0.4, h * 0.66 + s);
        cairo_line_to(cr, w * 0.36, h * 0.72 + s);
        cairo_line_to(cr, w * 0.24, h * 0.72 + s);
        cairo_close_path(cr);
        SetColour(cr, {0.2, 0.12, 0.1, 1});
        cairo_fill(cr);
        break;
    }
    default: {
        // A love story: two hearts beating.
        FillVertical(cr, {0.95, 0.7, 0.85, 1}, {0.8, 0.45, 0.65, 1}, 0, h);
        cairo_new_path(cr);
        const double beat = 1 + 0.12 * s;
        // Half the scaled size is taken off each coordinate, so the heart swells and shrinks,
        // between 0.88 and 1.12 of its size, about a fixed centre.
        HeartPath(cr, w * 0.5 - 12 * beat, h * 0.5 - 11 * beat, 24 * beat, 22 * beat);
        FillShaded(cr, {0.9, 0.15, 0.35, 1}, {0.5, 0.05, 0.15, 1}, 0, h, 1);
        break;
    }
    }
}

void Noise(cairo_t* cr, double w, double h, int frame)
{
    // The seed depends on the frame number alone, so the snow differs from frame to frame but
    // comes out the same on each run. The arithmetic is unsigned, so overflow simply wraps.
    uint32_t seed = 12345u + 977u * frame;
    for (double y = 0; y < h; y += 2)
        for (double x = 0; x < w; x += 2) {
            seed = seed * 1103515245u + 12345u;
            // The grey is taken from bits 16 to 23, because the low bits of a generator of this
            // kind repeat after a short cycle.
            const double grey = ((seed >> 16) & 0xFF) / 255.0;
            cairo_rectangle(cr, x, y, 2, 2);
            cairo_set_source_rgb(cr, grey, grey, grey);
            cairo_fill(cr);
        }
}

void Badge(cairo_t* cr, double w, double h, int stars)
{
    // An upgrade's rosette: a gold disc with as many stars as the step.
    const double r = std::min(w, h) / 2 - 1;
    StarPath(cr, w / 2, h / 2, r, r * 0.82, 12);
    FillShaded(cr, {0.95, 0.75, 0.25, 1}, {0.5, 0.35, 0.05, 1}, 0, h, 1);
    EllipsePath(cr, w / 2, h / 2, r * 0.7, r * 0.7);
    FillRadial(cr, {1, 0.95, 0.7, 1}, {0.95, 0.78, 0.3, 1}, w * 0.4, h * 0.4, r);
    cairo_new_path(cr);
    for (int i = 0; i < stars; ++i) {
        // Stars are spread evenly about the middle: with three and r = 20 the offsets are -12, 0
        // and 12, and a single star gets 0.
        const double cx = w / 2 + (i - (stars - 1) / 2.0) * r * 0.6;
        StarPath(cr, cx, h / 2, r * 0.36, r * 0.15, 5);
        SetColour(cr, {0.75, 0.35, 0.1, 1});
        cairo_fill(cr);
    }
}

void Tick(cairo_t* cr, double w, double h, const Rgba& colour)
{
    EllipsePath(cr, w / 2, h / 2, w / 2 - 1.5, h / 2 - 1.5);
    FillShaded(cr, colour, Darker(colour, 0.5), 0, h, 1.5);
    cairo_move_to(cr, w * 0.28, h * 0.52);
    cairo_line_to(cr, w * 0.44, h * 0.68);
    cairo_line_to(cr, w * 0.74, h * 0.34);
    Outline(cr, {1, 1, 1, 1}, std::max(2.0, w * 0.1));
}

int Digit(const std::string& stem)
{
    // Reads one digit, the last in the stem, so a name ending in 12 gives 2. Without a digit the
    // result is 0, which callers treat as the first of a set.
    const size_t digit = stem.find_last_of("0123456789");
    return digit == std::string::npos ? 0 : stem[digit] - '0';
}

} // namespace

// Chooses the painter by file name. The exact names and prefixes don't overlap, and a name that
// matches none of them is drawn as a tick in the fill colour.
void PaintMachinePart(cairo_t* cr, const Picture& p, const Cell& cell)
{
    const std::string stem = p.Stem();
    const double w = cell.mWidth;
    const double h = cell.mHeight;
    const Rgba fill = FillOf(p);
    // A ten-cell strip runs from 1 down to 0.1 and doesn't reach empty, and a single picture is
    // full. The cast matters, since dividing whole numbers would give 0 for each cell.
    const double left = cell.mCount > 1 ? 1 - double(cell.mIndex) / cell.mCount : 1;
    if (stem == "statusbar" || stem.rfind("timer_", 0) == 0)
        Bar(cr, w, h, left, fill);
    else if (stem.rfind("oven_door", 0) == 0)
        OvenDoor(cr, w, h, Digit(stem));
    else if (stem == "microwave_door")
        MicrowaveDoor(cr, w, h);
    else if (stem == "oven_fire")
        Fire(cr, w, h, cell.Phase());
    else if (stem == "defrost_button") {
        // The cell index serves directly as the button's state, so the strip's order must be
        // plain, lit, pressed, off.
        RoundButton(cr, w, h, fill, cell.mIndex);
        Snowflake(cr, w / 2, h / 2, w * 0.28, {1, 1, 1, 1});
    } else if (stem == "defrost_halo") {
        EllipsePath(cr, w / 2, h / 2, w / 2, h / 2);
        FillRadial(cr, {1, 1, 1, 0.1}, {0.5, 0.75, 1, 0}, w / 2, h / 2, w / 2);
        cairo_new_path(cr);
        EllipsePath(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
        Outline(cr, {0.6, 0.85, 1, 0.8}, 2.5);
    } else if (stem == "froster_special") {
        RoundButton(cr, w, h, fill, 0);
        StarPath(cr, w / 2, h / 2 + 1, w * 0.3, w * 0.13, 5);
        SetColour(cr, {1, 1, 1, 1});
        cairo_fill(cr);
    } else if (stem.rfind("tv_chanel", 0) == 0)
        Channel(cr, w, h, Digit(stem), cell.Phase());
    else if (stem == "tv_noise")
        Noise(cr, w, h, cell.mIndex);
    else if (stem.rfind("tv_button", 0) == 0) {
        const bool lit = stem.find("_hl") != std::string::npos;
        RoundButton(cr, w, h, lit ? Rgba{1, 0.94, 0.6, 1} : fill, 0);
        // "tv_button" has nine characters, so the cut keeps just the one after it, and digits
        // later in the name don't count. "tv_button2_hl" gives 2 + 1 = 3 dots, at -0.18 w, 0 and
        // 0.18 w from the centre.
        const int dots = Digit(stem.substr(0, 10)) + 1;
        for (int i = 0; i < dots; ++i) {
            EllipsePath(cr, w / 2 + (i - (dots - 1) / 2.0) * w * 0.18, h / 2, w * 0.07, w * 0.07);
            SetColour(cr, lit ? Rgba{0.3, 0.25, 0.1, 1} : Rgba{1, 1, 1, 1});
            cairo_fill(cr);
        }
    } else if (stem.rfind("upgrade", 0) == 0)
        Badge(cr, w, h, Digit(stem) + 1);
    else
        Tick(cr, w, h, fill);
}

} // namespace ArtGen
