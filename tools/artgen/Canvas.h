// Small drawing helpers over cairo that every drawing of the art tool shares: colours read from
// the list's 0xAARRGGBB words and mixed, the paths of the usual shapes, gradient fills and
// outlines.
#pragma once

#include "tools/artgen/ArtPicture.h"

#include <cairo.h>

#include <cstdint>
#include <string>

namespace ArtGen {

constexpr double kPi = 3.14159265358979323846;

struct Rgba
{
    double mR = 0;
    double mG = 0;
    double mB = 0;
    double mA = 1;
};

Rgba FromArgb(uint32_t argb);
Rgba Mix(const Rgba& a, const Rgba& b, double t);
Rgba Lighter(const Rgba& c, double t);
Rgba Darker(const Rgba& c, double t);
Rgba WithAlpha(const Rgba& c, double alpha);
Rgba Opaque(const Rgba& c);

// A picture's two colours from its line, opaque.
Rgba FillOf(const Picture& picture);
Rgba LineOf(const Picture& picture);

void SetColour(cairo_t* cr, const Rgba& c);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// A star of `points` points, the first at `rotation` radians from straight up.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation = 0);
// A heart whose bounding box is w x h at (x, y).
void HeartPath(cairo_t* cr, double x, double y, double w, double h);

// Fills the current path, kept, from `top` at y0 to `bottom` at y1.
void FillVertical(cairo_t* cr, const Rgba& top, const Rgba& bottom, double y0, double y1);
// Fills the current path, kept, from `inner` at (cx, cy) out to `outer` at `radius`.
void FillRadial(cairo_t* cr, const Rgba& inner, const Rgba& outer, double cx, double cy,
                double radius);
// Fills the current path, kept, across from x0 to x1: `edge` at both sides, `middle` at `at`
// (0..1), the look of a rounded side lit from the left.
void FillAcross(cairo_t* cr, const Rgba& edge, const Rgba& middle, double x0, double x1, double at);
// Strokes and clears the current path.
void Outline(cairo_t* cr, const Rgba& c, double width);
// The usual look of a solid thing: a top-lit gradient of `body`, outlined in `line`.
void FillShaded(cairo_t* cr, const Rgba& body, const Rgba& line, double y0, double y1,
                double lineWidth = 1.5);
// A soft white shine over the upper part of the current path, which it clears.
void Shine(cairo_t* cr, double y0, double y1, double strength = 0.45);

// A stable number from a name, to vary a drawing from one name to the next.
uint32_t NameHash(const std::string& name);

} // namespace ArtGen
