/*
 * Supplies the colour arithmetic, shape paths and gradient fills that the drawings are built from.
 * Colours are straight, not premultiplied, with channels from 0 to 1. A path function adds a
 * closed shape to the current path and paints nothing; a gradient fill then paints that path and
 * keeps it, so that Outline can stroke the same shape and clear it. A caller that fills without
 * Outline has to clear the path itself, or the next shape joins the old one.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace ArtGen {

Rgba FromArgb(uint32_t argb)
{
    return {(argb >> 16 & 0xFF) / 255.0, (argb >> 8 & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
            (argb >> 24 & 0xFF) / 255.0};
}

// Linear in each channel, alpha included: t of 0 gives `a`, 1 gives `b`, and values outside that
// range are not clamped.
Rgba Mix(const Rgba& a, const Rgba& b, double t)
{
    return {a.mR + (b.mR - a.mR) * t, a.mG + (b.mG - a.mG) * t, a.mB + (b.mB - a.mB) * t,
            a.mA + (b.mA - a.mA) * t};
}

Rgba Lighter(const Rgba& c, double t)
{
    // The white carries the colour's own alpha, so opacity stays as it was. A channel of 0.6
    // lightened by 0.35 becomes 0.74.
    return Mix(c, {1, 1, 1, c.mA}, t);
}

Rgba Darker(const Rgba& c, double t)
{
    return Mix(c, {0, 0, 0, c.mA}, t);
}

Rgba WithAlpha(const Rgba& c, double alpha)
{
    return {c.mR, c.mG, c.mB, alpha};
}

Rgba Opaque(const Rgba& c)
{
    return WithAlpha(c, 1);
}

Rgba FillOf(const Picture& picture)
{
    return Opaque(FromArgb(picture.mFill));
}

Rgba LineOf(const Picture& picture)
{
    return Opaque(FromArgb(picture.mOutline));
}

void FillAcross(cairo_t* cr, const Rgba& edge, const Rgba& middle, double x0, double x1, double at)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(pattern, 0, edge.mR, edge.mG, edge.mB, edge.mA);
    cairo_pattern_add_color_stop_rgba(pattern, at, middle.mR, middle.mG, middle.mB, middle.mA);
    cairo_pattern_add_color_stop_rgba(pattern, 1, edge.mR, edge.mG, edge.mB, edge.mA);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

void SetColour(cairo_t* cr, const Rgba& c)
{
    cairo_set_source_rgba(cr, c.mR, c.mG, c.mB, c.mA);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // A radius over half the shorter side would make the corners overlap: a 40x10 box asked for 8
    // gets 5, which rounds its ends into half circles.
    radius = std::max(0.0, std::min(radius, std::min(w, h) / 2));
    // Without a new sub-path, cairo_arc would join the first corner to the point where the
    // previous shape ended.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kPi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // Scaling by zero would put the cairo context into an error state, and nothing drawn after it
    // would show.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // The path survives the restore but the scale does not, so a later stroke has the same width
    // all round the ellipse.
    cairo_restore(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the two radii. With y growing downwards, the quarter turn back
        // puts the first at the top; five points give ten corners 36 degrees apart.
        const double angle = rotation - kPi / 2 + i * kPi / points;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_new_sub_path(cr);
    // Runs from the tip at the bottom up the left lobe to the notch, a quarter of the way down,
    // and back along the right lobe.
    cairo_move_to(cr, x + w / 2, y + h);
    cairo_curve_to(cr, x - w * 0.1, y + h * 0.55, x + w * 0.05, y - h * 0.15, x + w / 2,
                   y + h * 0.25);
    cairo_curve_to(cr, x + w * 0.95, y - h * 0.15, x + w * 1.1, y + h * 0.55, x + w / 2, y + h);
    cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, const Rgba& top, const Rgba& bottom, double y0, double y1)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.mR, top.mG, top.mB, top.mA);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.mR, bottom.mG, bottom.mB, bottom.mA);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

void FillRadial(cairo_t* cr, const Rgba& inner, const Rgba& outer, double cx, double cy,
                double radius)
{
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, inner.mR, inner.mG, inner.mB, inner.mA);
    cairo_pattern_add_color_stop_rgba(pattern, 1, outer.mR, outer.mG, outer.mB, outer.mA);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

void Outline(cairo_t* cr, const Rgba& c, double width)
{
    SetColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void FillShaded(cairo_t* cr, const Rgba& body, const Rgba& line, double y0, double y1,
                double lineWidth)
{
    FillVertical(cr, Lighter(body, 0.35), Darker(body, 0.12), y0, y1);
    if (lineWidth > 0)
        Outline(cr, line, lineWidth);
    else
        cairo_new_path(cr);
}

void Shine(cairo_t* cr, double y0, double y1, double strength)
{
    cairo_save(cr);
    // The clip takes over the path, so the very wide rectangle can stand in for any width and
    // still paint only inside the shape. From y 0 to 100 the white fades out at 45.
    cairo_clip(cr);
    cairo_rectangle(cr, -10000, y0, 20000, (y1 - y0) * 0.45);
    FillVertical(cr, {1, 1, 1, strength}, {1, 1, 1, 0}, y0, y0 + (y1 - y0) * 0.45);
    // FillVertical keeps the rectangle as the path and the restore would not remove it, so it is
    // dropped here.
    cairo_new_path(cr);
    cairo_restore(cr);
}

uint32_t NameHash(const std::string& name)
{
    // This is 32-bit FNV-1a, which relies on unsigned overflow wrapping. Changing it changes every
    // drawing that varies by name.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

} // namespace ArtGen
