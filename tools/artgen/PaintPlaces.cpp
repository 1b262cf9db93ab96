// The places: each shop's floor with its wall, window view and tiles, its tables, head-up band
// and clock; the mini-games' belts, ovens and boxes; the map with its locations, doors, days,
// locks and stars; and the full-screen backdrops of the menus, splashes and galleries.
#include "tools/artgen/Figure.h"
#include "tools/artgen/Painters.h"

#include "tools/artgen/Scenery.h"

#include <cmath>

namespace ArtGen {

namespace {

bool Starts(const std::string& text, const char* start)
{
    return text.rfind(start, 0) == 0;
}

// A shop's floor: the wall papered in the place's colour with a window onto its view, a
// skirting board, and a tiled floor fading towards the back.
void ShopFloor(cairo_t* cr, const Picture& p, double w, double h)
{
    const Rgba base = FillOf(p);
    const Rgba accent = LineOf(p);
    const double wall = h * 0.36;
    cairo_rectangle(cr, 0, 0, w, wall);
    FillVertical(cr, Lighter(base, 0.3), base, 0, wall);
    cairo_new_path(cr);
    for (double x = 0; x < w; x += 40) {
        cairo_rectangle(cr, x, 0, 14, wall);
    }
    SetColour(cr, WithAlpha(Lighter(accent, 0.6), 0.25));
    cairo_fill(cr);
    // The windows onto the place's view.
    const View view = ViewOf(p.Folder());
    for (double wx : {w * 0.12, w * 0.62}) {
        const double ww = w * 0.26;
        const double wy = wall * 0.16;
        const double wh = wall * 0.62;
        cairo_save(cr);
        RoundedRect(cr, wx, wy, ww, wh, 8);
        cairo_clip(cr);
        Landscape(cr, view, wx, wy, ww, wh, accent);
        cairo_restore(cr);
        RoundedRect(cr, wx, wy, ww, wh, 8);
        Outline(cr, {1, 1, 1, 1}, 6);
        RoundedRect(cr, wx, wy, ww, wh, 8);
        Outline(cr, Darker(accent, 0.2), 1.5);
        cairo_move_to(cr, wx + ww / 2, wy);
        cairo_line_to(cr, wx + ww / 2, wy + wh);
        Outline(cr, {1, 1, 1, 1}, 4);
    }
    Bunting(cr, w * 0.02, w * 0.98, wall * 0.06, wall * 0.12, 14);
    // The skirting board and the tiles.
    cairo_rectangle(cr, 0, wall, w, 12);
    FillShaded(cr, Darker(accent, 0.1), Darker(accent, 0.5), wall, wall + 12, 0);
    const double tile = 50;
    const Rgba light = Lighter(base, 0.6);
    const Rgba dark = Lighter(Mix(base, accent, 0.15), 0.2);
    for (int row = 0; wall + 12 + row * tile < h; ++row)
        for (int col = 0; col * tile < w; ++col) {
            cairo_rectangle(cr, col * tile, wall + 12 + row * tile, tile, tile);
            SetColour(cr, (row + col) % 2 ? light : dark);
            cairo_fill(cr);
        }
    cairo_rectangle(cr, 0, wall + 12, w, h - wall - 12);
    FillVertical(cr, {0, 0, 0, 0.18}, {0, 0, 0, 0}, wall + 12, wall + 80);
    cairo_new_path(cr);
}

void Table(cairo_t* cr, double w, double h, const Rgba& wood, const Rgba& line)
{
    cairo_rectangle(cr, w * 0.46, h * 0.4, w * 0.08, h * 0.5);
    FillShaded(cr, wood, line, h * 0.4, h * 0.9, 1);
    EllipsePath(cr, w / 2, h * 0.92, w * 0.2, h * 0.06);
    FillShaded(cr, wood, line, h * 0.85, h, 1);
    EllipsePath(cr, w / 2, h * 0.32, w / 2 - 2, h * 0.28);
    FillShaded(cr, {1, 0.97, 0.95, 1}, line, 0, h * 0.6, 1.5);
    // A lace edge on the cloth.
    for (int i = 0; i < 14; ++i) {
        const double a = kPi * 0.05 + i * kPi * 0.9 / 13;
        EllipsePath(cr, w / 2 + std::cos(a) * (w / 2 - 4), h * 0.32 + std::sin(a) * h * 0.26, 3, 3);
    }
    SetColour(cr, {0.95, 0.7, 0.78, 1});
    cairo_fill(cr);
}

void Band(cairo_t* cr, double w, double h, const Rgba& colour, const Rgba& line)
{
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, Lighter(colour, 0.3), Darker(colour, 0.15), 0, h);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h - 1.5);
    cairo_line_to(cr, w, h - 1.5);
    Outline(cr, line, 3);
    for (double x = 6; x < w; x += 12) {
        EllipsePath(cr, x, h - 5, 2, 2);
    }
    SetColour(cr, {1, 1, 1, 0.45});
    cairo_fill(cr);
}

void ClockFace(cairo_t* cr, double w, double h, const Rgba& rim)
{
    const double r = std::min(w, h) / 2 - 1.5;
    EllipsePath(cr, w / 2, h / 2, r, r);
    FillRadial(cr, {1, 1, 1, 1}, {0.9, 0.92, 0.96, 1}, w * 0.45, h * 0.4, r);
    Outline(cr, rim, 3);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        const double inner = i % 3 == 0 ? r * 0.7 : r * 0.8;
        cairo_move_to(cr, w / 2 + std::cos(a) * inner, h / 2 + std::sin(a) * inner);
        cairo_line_to(cr, w / 2 + std::cos(a) * r * 0.9, h / 2 + std::sin(a) * r * 0.9);
    }
    Outline(cr, {0.2, 0.2, 0.25, 1}, 1.5);
}

void ClockHand(cairo_t* cr, double w, double h)
{
    cairo_move_to(cr, w / 2, 0.5);
    cairo_line_to(cr, w - 0.5, h * 0.75);
    cairo_line_to(cr, w / 2, h - 0.5);
    cairo_line_to(cr, 0.5, h * 0.75);
    cairo_close_path(cr);
    SetColour(cr, {0.15, 0.15, 0.2, 1});
    cairo_fill(cr);
}

// A turn of the boxing game's belt: the belt's curve between two of its corner points, as a
// cubic from `from` to `to` with the two inner control points, in the picture's own pixels.
struct BeltTurn
{
    double mPoints[4][2];
};

// The curve the game's cakes follow at the belt's right and left turns (its spline through the
// corner points, written as cubics), placed in each turn's picture.
constexpr BeltTurn kRightTurn{{{30, 20}, {110.8, 44.5}, {121.7, 126.2}, {30, 149}}};
constexpr BeltTurn kLeftTurn{{{90, 19}, {-1.7, 38.8}, {6.5, 109.5}, {90, 130}}};

void TurnPoint(const BeltTurn& turn, double t, double& x, double& y)
{
    const double u = 1 - t;
    const double k[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
    x = y = 0;
    for (int i = 0; i < 4; ++i) {
        x += k[i] * turn.mPoints[i][0];
        y += k[i] * turn.mPoints[i][1];
    }
}

void TurnPath(cairo_t* cr, const BeltTurn& turn)
{
    const auto& p = turn.mPoints;
    cairo_move_to(cr, p[0][0], p[0][1]);
    cairo_curve_to(cr, p[1][0], p[1][1], p[2][0], p[2][1], p[3][0], p[3][1]);
}

void BeltTurnPicture(cairo_t* cr, const BeltTurn& turn, const Rgba& colour, const Rgba& line)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    TurnPath(cr, turn);
    Outline(cr, line, 24);
    TurnPath(cr, turn);
    Outline(cr, colour, 21);
    TurnPath(cr, turn);
    Outline(cr, Lighter(colour, 0.2), 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // The slats across the belt, one every few pixels along it.
    const int slats = 14;
    for (int i = 1; i < slats; ++i) {
        double x0, y0, x1, y1;
        TurnPoint(turn, (i - 0.01) / slats, x0, y0);
        TurnPoint(turn, (i + 0.01) / slats, x1, y1);
        const double dx = x1 - x0;
        const double dy = y1 - y0;
        const double length = std::max(1e-6, std::hypot(dx, dy));
        const double nx = -dy / length * 9;
        const double ny = dx / length * 9;
        cairo_move_to(cr, (x0 + x1) / 2 - nx, (y0 + y1) / 2 - ny);
        cairo_line_to(cr, (x0 + x1) / 2 + nx, (y0 + y1) / 2 + ny);
    }
    Outline(cr, WithAlpha(line, 0.5), 1.2);
}

void Belt(cairo_t* cr, const std::string& stem, double w, double h, const Rgba& colour,
          const Rgba& line)
{
    if (stem == "belt_turn_right" || stem == "belt_turn_left") {
        BeltTurnPicture(cr, stem == "belt_turn_right" ? kRightTurn : kLeftTurn, colour, line);
        return;
    }
    if (w >= 80 && h >= 80) {
        // A bend: the belt runs round the piece's edge, its middle left clear.
        const double band = 36;
        RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, std::min(w, h) * 0.35);
        RoundedRect(cr, band, band, w - 2 * band, h - 2 * band, std::min(w, h) * 0.2);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        FillVertical(cr, Lighter(colour, 0.2), Darker(colour, 0.2), 0, h);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        Outline(cr, line, 1.5);
        return;
    }
    RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, std::min(w, h) * 0.3);
    FillVertical(cr, Lighter(colour, 0.2), Darker(colour, 0.2), 0, h);
    Outline(cr, line, 1.5);
    const bool across = w >= h;
    const double step = 14;
    for (double t = step / 2; t < (across ? w : h); t += step) {
        if (across) {
            cairo_move_to(cr, t, 3);
            cairo_line_to(cr, t, h - 3);
        } else {
            cairo_move_to(cr, 3, t);
            cairo_line_to(cr, w - 3, t);
        }
    }
    Outline(cr, WithAlpha(line, 0.5), 1.2);
}

void BigOven(cairo_t* cr, double w, double h, const Rgba& colour, const Rgba& line)
{
    RoundedRect(cr, 1, h * 0.1, w - 2, h * 0.9 - 1, 10);
    FillShaded(cr, colour, line, h * 0.1, h, 2);
    cairo_arc(cr, w / 2, h * 0.55, w * 0.32, kPi, 2 * kPi);
    cairo_line_to(cr, w / 2 + w * 0.32, h * 0.85);
    cairo_line_to(cr, w / 2 - w * 0.32, h * 0.85);
    cairo_close_path(cr);
    FillRadial(cr, {1, 0.7, 0.3, 1}, {0.3, 0.1, 0.05, 1}, w / 2, h * 0.8, w * 0.4);
    Outline(cr, Darker(line, 0.3), 2);
    cairo_rectangle(cr, w * 0.35, 0, w * 0.12, h * 0.12);
    FillShaded(cr, {0.5, 0.5, 0.55, 1}, {0.2, 0.2, 0.25, 1}, 0, h * 0.12, 1);
}

void Lamp(cairo_t* cr, double w, double h, const Rgba& colour, const Rgba& line)
{
    EllipsePath(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
    FillRadial(cr, Lighter(colour, 0.5), colour, w * 0.4, h * 0.4, w / 2);
    Outline(cr, line, 1.2);
}

void Carton(cairo_t* cr, double w, double h, const Rgba& card, const Rgba& line)
{
    RoundedRect(cr, 2, h * 0.2, w - 4, h * 0.78, 3);
    FillShaded(cr, card, line, h * 0.2, h, 1.5);
    EllipsePath(cr, w / 2, h * 0.3, w * 0.3, h * 0.1);
    SetColour(cr, Darker(card, 0.55));
    cairo_fill(cr);
    HeartPath(cr, w / 2 - 7, h * 0.55, 14, 12);
    SetColour(cr, {0.9, 0.35, 0.5, 0.8});
    cairo_fill(cr);
}

} // namespace

void PaintShop(cairo_t* cr, const Picture& p, const Cell& cell)
{
    const std::string stem = p.Stem();
    const double w = cell.mWidth;
    const double h = cell.mHeight;
    const Rgba fill = FillOf(p);
    const Rgba line = LineOf(p);
    if (stem == "back")
        ShopFloor(cr, p, w, h);
    else if (stem == "table")
        Table(cr, w, h, fill, line);
    else if (stem == "hud")
        Band(cr, w, h, fill, line);
    else if (stem == "clock_back")
        ClockFace(cr, w, h, line);
    else if (stem == "clock_hand")
        ClockHand(cr, w, h);
    else if (Starts(stem, "belt"))
        Belt(cr, stem, w, h, FromArgb(p.mFill), line);
    else if (stem == "oven")
        BigOven(cr, w, h, fill, line);
    else if (Starts(stem, "light_"))
        Lamp(cr, w, h, fill, line);
    else if (Starts(stem, "door_")) {
        // A door fading open: the list's alpha says how far.
        RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, 4);
        const Rgba door = FromArgb(p.mFill);
        FillVertical(cr, Lighter(door, 0.15), door, 0, h);
        Outline(cr, WithAlpha(line, door.mA), 1.5);
    } else if (stem == "chute") {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
        cairo_line_to(cr, w * 0.8, h);
        cairo_line_to(cr, w * 0.2, h);
        cairo_close_path(cr);
        FillShaded(cr, fill, line, 0, h, 1.5);
    } else if (stem == "box_hole")
        Carton(cr, w, h, fill, line);
    else if (stem == "life" || stem == "live") {
        HeartPath(cr, 1, 1, w - 2, h - 2);
        FillShaded(cr, fill, line, 0, h, 1.2);
        Shine(cr, 0, h);
    } else {
        RoundedRect(cr, 1, 1, w - 2, h - 2, 6);
        FillShaded(cr, fill, line, 0, h, 1.5);
    }
}

namespace {

// A location's little picture on the map: its shop on a patch of its ground.
void LocationIcon(cairo_t* cr, const Picture& p, double w, double h, bool small)
{
    const Rgba fill = FillOf(p);
    const Rgba line = LineOf(p);
    const View view = ViewOf(p.Stem() + p.Folder());
    const Rgba ground = view == View::Beach || view == View::Island ? Rgba{0.97, 0.88, 0.65, 1}
                        : view == View::Mountain                    ? Rgba{0.92, 0.94, 0.98, 1}
                        : view == View::Harbour                     ? Rgba{0.75, 0.7, 0.62, 1}
                        : view == View::Lagoon                      ? Rgba{0.55, 0.85, 0.82, 1}
                                                                    : Rgba{0.6, 0.82, 0.48, 1};
    EllipsePath(cr, w / 2, h * 0.72, w / 2 - 1, h * 0.27);
    FillShaded(cr, ground, Darker(ground, 0.5), h * 0.45, h, 1.2);
    if (small) {
        cairo_rectangle(cr, w * 0.38, h * 0.35, w * 0.24, h * 0.4);
        FillShaded(cr, {1, 0.96, 0.9, 1}, line, h * 0.35, h * 0.75, 1);
        cairo_move_to(cr, w * 0.34, h * 0.38);
        cairo_line_to(cr, w * 0.5, h * 0.1);
        cairo_line_to(cr, w * 0.66, h * 0.38);
        cairo_close_path(cr);
        FillShaded(cr, fill, line, h * 0.1, h * 0.38, 1);
        return;
    }
    ShopFront(cr, w * 0.3, h * 0.08, w * 0.4, h * 0.64, Darker(fill, 0.05), line);
    switch (view) {
    case View::Beach:
    case View::Island:
        Palm(cr, w * 0.15, h * 0.78, h * 0.55);
        break;
    case View::Mountain:
        cairo_move_to(cr, w * 0.74, h * 0.7);
        cairo_line_to(cr, w * 0.86, h * 0.3);
        cairo_line_to(cr, w * 0.98, h * 0.7);
        cairo_close_path(cr);
        FillShaded(cr, {0.75, 0.78, 0.9, 1}, {0.35, 0.35, 0.5, 1}, h * 0.3, h * 0.7, 1);
        break;
    case View::Harbour:
        cairo_move_to(cr, w * 0.74, h * 0.72);
        cairo_line_to(cr, w * 0.95, h * 0.72);
        cairo_line_to(cr, w * 0.9, h * 0.8);
        cairo_line_to(cr, w * 0.78, h * 0.8);
        cairo_close_path(cr);
        FillShaded(cr, {0.85, 0.3, 0.25, 1}, {0.3, 0.1, 0.1, 1}, h * 0.72, h * 0.8, 1);
        cairo_move_to(cr, w * 0.84, h * 0.72);
        cairo_line_to(cr, w * 0.84, h * 0.4);
        cairo_line_to(cr, w * 0.94, h * 0.68);
        cairo_close_path(cr);
        FillShaded(cr, {1, 1, 1, 1}, {0.4, 0.4, 0.45, 1}, h * 0.4, h * 0.7, 1);
        break;
    case View::Lagoon:
        LemonTree(cr, w * 0.15, h * 0.78, h * 0.45);
        Palm(cr, w * 0.8, h * 0.8, h * 0.45);
        break;
    default:
        Tree(cr, w * 0.15, h * 0.75, h * 0.45, {0.35, 0.68, 0.32, 1});
        Tree(cr, w * 0.86, h * 0.78, h * 0.38, {0.4, 0.72, 0.35, 1});
        break;
    }
}

// A location's full-screen view: its landscape with its shop standing in the middle.
void LocationView(cairo_t* cr, const Picture& p, double w, double h)
{
    const View view = ViewOf(p.Stem() + p.Folder());
    Landscape(cr, view, 0, 0, w, h, LineOf(p));
    ShopFront(cr, w * 0.3, h * 0.3, w * 0.4, h * 0.5, FillOf(p), LineOf(p));
    Bunting(cr, w * 0.3, w * 0.7, h * 0.39, h * 0.04, 9);
}

// The whole map: a sea with an island, paths winding between the places, trees and waves.
void MapBackground(cairo_t* cr, double w, double h)
{
    cairo_rectangle(cr, 0, 0, w, h);
    FillRadial(cr, {0.6, 0.85, 0.95, 1}, {0.35, 0.62, 0.85, 1}, w / 2, h / 2, w * 0.7);
    cairo_new_path(cr);
    for (int i = 0; i < 18; ++i) {
        const double x = w * ((i * 37) % 100) / 100.0;
        const double y = h * ((i * 53) % 100) / 100.0;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 6, y - 4, x + 12, y + 4, x + 18, y);
    }
    Outline(cr, {1, 1, 1, 0.5}, 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.12, h * 0.5);
    cairo_curve_to(cr, w * 0.08, h * 0.15, w * 0.45, h * 0.05, w * 0.6, h * 0.1);
    cairo_curve_to(cr, w * 0.85, h * 0.12, w * 0.95, h * 0.4, w * 0.88, h * 0.62);
    cairo_curve_to(cr, w * 0.82, h * 0.92, w * 0.45, h * 0.95, w * 0.28, h * 0.88);
    cairo_curve_to(cr, w * 0.1, h * 0.82, w * 0.15, h * 0.7, w * 0.12, h * 0.5);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 6);
    SetColour(cr, {0.95, 0.88, 0.65, 1});
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    FillVertical(cr, {0.62, 0.84, 0.5, 1}, {0.5, 0.75, 0.42, 1}, 0, h);
    Outline(cr, {0.95, 0.88, 0.65, 1}, 6);
    // Paths.
    cairo_move_to(cr, w * 0.2, h * 0.7);
    cairo_curve_to(cr, w * 0.35, h * 0.4, w * 0.5, h * 0.75, w * 0.62, h * 0.45);
    cairo_curve_to(cr, w * 0.7, h * 0.25, w * 0.8, h * 0.4, w * 0.82, h * 0.6);
    cairo_set_dash(cr, nullptr, 0, 0);
    Outline(cr, {0.93, 0.85, 0.65, 1}, 10);
    const double dash[] = {8, 8};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, w * 0.2, h * 0.7);
    cairo_curve_to(cr, w * 0.35, h * 0.4, w * 0.5, h * 0.75, w * 0.62, h * 0.45);
    cairo_curve_to(cr, w * 0.7, h * 0.25, w * 0.8, h * 0.4, w * 0.82, h * 0.6);
    Outline(cr, {0.75, 0.6, 0.4, 1}, 2);
    cairo_set_dash(cr, nullptr, 0, 0);
    const double trees[][2] = {{0.18, 0.3},  {0.3, 0.2},  {0.45, 0.55}, {0.7, 0.75},
                               {0.52, 0.85}, {0.85, 0.3}, {0.4, 0.3},   {0.75, 0.18}};
    for (const auto& t : trees)
        Tree(cr, w * t[0], h * t[1], 30, {0.3, 0.6, 0.3, 1});
}

void Padlock(cairo_t* cr, double w, double h)
{
    cairo_arc(cr, w / 2, h * 0.42, w * 0.24, kPi, 2 * kPi);
    Outline(cr, {0.45, 0.45, 0.5, 1}, w * 0.12);
    RoundedRect(cr, w * 0.18, h * 0.4, w * 0.64, h * 0.54, 3);
    FillShaded(cr, {0.95, 0.78, 0.3, 1}, {0.45, 0.32, 0.05, 1}, h * 0.4, h, 1.2);
    EllipsePath(cr, w / 2, h * 0.62, w * 0.07, w * 0.07);
    SetColour(cr, {0.3, 0.2, 0.05, 1});
    cairo_fill(cr);
}

void MapDoor(cairo_t* cr, double w, double h, const Rgba& wood, const Rgba& line)
{
    cairo_move_to(cr, 2, h - 1);
    cairo_line_to(cr, 2, w / 2);
    cairo_arc(cr, w / 2, w / 2, w / 2 - 2, kPi, 2 * kPi);
    cairo_line_to(cr, w - 2, h - 1);
    cairo_close_path(cr);
    FillShaded(cr, wood, line, 0, h, 1.5);
    for (double x : {w * 0.35, w * 0.65}) {
        cairo_move_to(cr, x, w * 0.25);
        cairo_line_to(cr, x, h - 3);
    }
    Outline(cr, WithAlpha(line, 0.5), 1);
    EllipsePath(cr, w * 0.75, h * 0.6, 2, 2);
    SetColour(cr, {0.95, 0.8, 0.3, 1});
    cairo_fill(cr);
}

void DayToken(cairo_t* cr, double w, double h, const Rgba& fill, const Rgba& line, int look)
{
    const double r = std::min(w, h) / 2 - 1.5;
    if (look == 2) {
        StarPath(cr, w / 2, h / 2 + 1, r, r * 0.5, 5);
        FillShaded(cr, fill, line, 0, h, 1.5);
        Shine(cr, 0, h);
        return;
    }
    EllipsePath(cr, w / 2, h / 2, r, r);
    FillShaded(cr, fill, line, 0, h, 1.8);
    if (look == 1) {
        cairo_move_to(cr, w * 0.3, h * 0.52);
        cairo_line_to(cr, w * 0.45, h * 0.67);
        cairo_line_to(cr, w * 0.72, h * 0.35);
        Outline(cr, {1, 1, 1, 1}, w * 0.1);
    } else {
        // A cupcake: the day still to play.
        cairo_move_to(cr, w * 0.32, h * 0.5);
        cairo_line_to(cr, w * 0.68, h * 0.5);
        cairo_line_to(cr, w * 0.62, h * 0.75);
        cairo_line_to(cr, w * 0.38, h * 0.75);
        cairo_close_path(cr);
        FillShaded(cr, {0.75, 0.5, 0.3, 1}, {0.4, 0.25, 0.1, 1}, h * 0.5, h * 0.75, 1);
        EllipsePath(cr, w / 2, h * 0.44, w * 0.2, h * 0.12);
        FillShaded(cr, {1, 0.9, 0.95, 1}, line, h * 0.3, h * 0.56, 1);
        EllipsePath(cr, w / 2, h * 0.3, w * 0.05, w * 0.05);
        SetColour(cr, {0.85, 0.1, 0.2, 1});
        cairo_fill(cr);
    }
}

void MiniGameCard(cairo_t* cr, double w, double h, const Rgba& fill, const Rgba& line)
{
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, std::min(w, h) * 0.15);
    FillShaded(cr, fill, line, 0, h, 1.8);
    // A tiered cake on a spinning stand, with sparkles: the games are about cakes.
    const double cx = w / 2;
    const double s = std::min(w, h) / 90.0;
    RoundedRect(cr, cx - 24 * s, h * 0.45, 48 * s, 20 * s, 4 * s);
    FillShaded(cr, {1, 0.8, 0.88, 1}, {0.6, 0.3, 0.4, 1}, h * 0.45, h * 0.45 + 20 * s, 1);
    RoundedRect(cr, cx - 15 * s, h * 0.45 - 16 * s, 30 * s, 16 * s, 4 * s);
    FillShaded(cr, {1, 0.96, 0.88, 1}, {0.6, 0.45, 0.3, 1}, h * 0.3, h * 0.45, 1);
    EllipsePath(cr, cx, h * 0.45 - 20 * s, 4 * s, 4 * s);
    SetColour(cr, {0.85, 0.1, 0.2, 1});
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        StarPath(cr, w * (0.18 + 0.32 * i), h * (0.25 + 0.5 * (i % 2)), 6 * s, 2 * s, 4);
        SetColour(cr, {1, 0.95, 0.5, 1});
        cairo_fill(cr);
    }
}

} // namespace

void PaintMap(cairo_t* cr, const Picture& p, const Cell& cell)
{
    const std::string stem = p.Stem();
    const double w = cell.mWidth;
    const double h = cell.mHeight;
    const Rgba fill = FillOf(p);
    const Rgba line = LineOf(p);
    const auto ends = [&](const char* end) {
        const size_t n = std::char_traits<char>::length(end);
        return stem.size() >= n && stem.compare(stem.size() - n, n, end) == 0;
    };
    if (stem == "mapscreen")
        MapBackground(cr, w, h);
    else if (stem == "lock")
        Padlock(cr, w, h);
    else if (ends("star") && !Starts(stem, "day")) {
        StarPath(cr, w / 2, h / 2 + 1, w / 2 - 1.5, w * 0.22, 5);
        FillShaded(cr, fill, line, 0, h, 1.2);
    } else if (Starts(stem, "door_"))
        MapDoor(cr, w, h, fill, line);
    else if (Starts(stem, "day_"))
        DayToken(cr, w, h, fill, line, ends("done") ? 1 : ends("open") ? 0 : 2);
    else if (Starts(stem, "minigame"))
        MiniGameCard(cr, w, h, fill, line);
    else if (stem == "checkmark") {
        EllipsePath(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
        FillShaded(cr, fill, line, 0, h, 1.2);
        cairo_move_to(cr, w * 0.28, h * 0.52);
        cairo_line_to(cr, w * 0.45, h * 0.7);
        cairo_line_to(cr, w * 0.74, h * 0.32);
        Outline(cr, {1, 1, 1, 1}, w * 0.12);
    } else if (p.mWidth >= 300)
        LocationView(cr, p, w, h);
    else
        LocationIcon(cr, p, w, h, ends("mini") || w < 80);
}

namespace {

// One panel of a comic page, a cell of its picture: the first page tells the heroine's arrival
// on the island (the sea, her walk up the beach, the empty shop, her joy), the second her shop
// opening there (the bunting, her first cake, a customer served, the evening).
void ComicPanel(cairo_t* cr, const Picture& p, const Cell& cell, const Rgba& line)
{
    const double w = cell.mWidth;
    const double h = cell.mHeight;
    const double x = w * 0.05;
    const double y = h * 0.06;
    const double pw = w * 0.9;
    const double ph = h * 0.88;
    const int scene = cell.mIndex + (p.Stem() == "page2" ? 4 : 0);
    const FigureLook heroine = HeroineLook({0.95, 0.55, 0.68, 1});
    FigurePose pose;
    pose.mStep = -1;
    cairo_save(cr);
    RoundedRect(cr, x, y, pw, ph, 6);
    cairo_clip(cr);
    Landscape(cr, View::Island, x, y, pw, ph, line);
    if (scene == 7) {
        // The evening's glow over the sea.
        cairo_rectangle(cr, x, y, pw, ph);
        FillVertical(cr, {1, 0.5, 0.3, 0.45}, {0.45, 0.25, 0.5, 0.25}, y, y + ph);
        cairo_new_path(cr);
    }
    // The figures stand high enough on the sand that the page's buttons, at its bottom corners,
    // cover nobody's feet.
    const double ground = y + ph * 0.8;
    const double figureW = ph * 0.3;
    const double figureH = ph * 0.6;
    switch (scene) {
    case 0: // the island on the horizon
        Palm(cr, x + pw * 0.8, y + ph * 0.75, ph * 0.45);
        break;
    case 1: // she walks up the beach
        Palm(cr, x + pw * 0.75, y + ph * 0.85, ph * 0.6);
        pose.mFacing = Facing::Side;
        pose.mStep = 0.25;
        DrawFigure(cr, heroine, pose, x + pw * 0.25, ground - figureH, figureW, figureH);
        break;
    case 2: // the empty shop
    case 4: // the shop opened under bunting
        ShopFront(cr, x + pw * 0.45, y + ph * 0.15, pw * 0.45, ph * 0.65, {0.95, 0.55, 0.68, 1},
                  {0.45, 0.2, 0.25, 1});
        if (scene == 4)
            Bunting(cr, x, x + pw, y + ph * 0.12, ph * 0.08, 10);
        pose.mFacing = scene == 2 ? Facing::BackSide : Facing::Front;
        pose.mMood = Mood::Happy;
        DrawFigure(cr, heroine, pose, x + pw * 0.12, ground - figureH, figureW, figureH);
        break;
    case 3: // her joy
    case 7: // a day well done, in the evening
        pose.mMood = Mood::Happy;
        pose.mHands = Hands::Raised;
        DrawFigure(cr, heroine, pose, x + pw / 2 - figureW / 2, ground - figureH, figureW, figureH);
        break;
    case 5: // her first cake
    case 6: // a customer served
        pose.mFacing = Facing::FrontSide;
        pose.mHands = Hands::Carrying;
        pose.mMood = Mood::Happy;
        DrawFigure(cr, heroine, pose, x + pw * 0.2, ground - figureH, figureW, figureH);
        {
            // The cake in her hands: a pink sponge under cream and a cherry.
            const double cakeW = figureW * 0.5;
            const double cakeX = x + pw * 0.2 + figureW * 0.5 - cakeW / 2;
            const double cakeY = ground - figureH * 0.5;
            RoundedRect(cr, cakeX, cakeY, cakeW, cakeW * 0.5, 3);
            FillVertical(cr, {0.98, 0.7, 0.78, 1}, {0.88, 0.5, 0.62, 1}, cakeY,
                         cakeY + cakeW * 0.5);
            RoundedRect(cr, cakeX, cakeY, cakeW, cakeW * 0.5, 3);
            Outline(cr, {0.55, 0.25, 0.3, 1}, 1.5);
            RoundedRect(cr, cakeX - 1, cakeY - 3, cakeW + 2, 7, 3);
            SetColour(cr, {1, 0.98, 0.92, 1});
            cairo_fill(cr);
            EllipsePath(cr, cakeX + cakeW / 2, cakeY - 6, 4, 4);
            SetColour(cr, {0.85, 0.1, 0.2, 1});
            cairo_fill(cr);
        }
        if (scene == 6) {
            FigureLook guest;
            guest.mSkin = {0.8, 0.62, 0.5, 1};
            guest.mHair = {0.15, 0.12, 0.1, 1};
            guest.mClothes = {0.3, 0.6, 0.45, 1};
            guest.mTrim = {0.95, 0.9, 0.5, 1};
            guest.mLegs = {0.3, 0.3, 0.45, 1};
            guest.mStyle = HairStyle::Curly;
            FigurePose guestPose;
            guestPose.mStep = -1;
            guestPose.mFacing = Facing::FrontSide;
            guestPose.mMirrored = true;
            guestPose.mMood = Mood::Happy;
            DrawFigure(cr, guest, guestPose, x + pw * 0.6, ground - figureH, figureW, figureH);
        }
        break;
    default:
        break;
    }
    cairo_restore(cr);
    RoundedRect(cr, x, y, pw, ph, 6);
    Outline(cr, line, 3);
}

// The board on the cake-building games' wall that their big cakes stand on: a top face seen a
// little from above whose middle is at `standY`, its front edge and two brackets.
void CakeBoard(cairo_t* cr, double w, double standY)
{
    const double top = standY - 8;
    const double front = standY + 6;
    for (double x : {w * 0.2, w * 0.8}) {
        cairo_move_to(cr, x - 6, front + 12);
        cairo_line_to(cr, x + 6, front + 12);
        cairo_line_to(cr, x + 6, front + 40);
        cairo_line_to(cr, x - 6, front + 12);
        FillVertical(cr, {0.7, 0.5, 0.32, 1}, {0.5, 0.34, 0.2, 1}, front, front + 40);
    }
    cairo_rectangle(cr, 0, top, w, front - top);
    FillVertical(cr, {0.93, 0.8, 0.62, 1}, {0.84, 0.68, 0.5, 1}, top, front);
    cairo_rectangle(cr, 0, front, w, 12);
    FillVertical(cr, {0.78, 0.58, 0.38, 1}, {0.6, 0.42, 0.26, 1}, front, front + 12);
    cairo_move_to(cr, 0, front + 0.5);
    cairo_line_to(cr, w, front + 0.5);
    Outline(cr, {0.5, 0.34, 0.2, 0.8}, 1);
}

} // namespace

void PaintBackdrop(cairo_t* cr, const Picture& p, const Cell& cell)
{
    const double w = cell.mWidth;
    const double h = cell.mHeight;
    const Rgba fill = FillOf(p);
    const Rgba line = LineOf(p);
    const std::string stem = p.Stem();
    // A soft gradient in the picture's colour, a pattern of faint hearts and dots, a frame; an
    // ellipse's line makes a round badge with clear corners.
    cairo_save(cr);
    if (p.mEllipse) {
        EllipsePath(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
        cairo_clip(cr);
    }
    cairo_rectangle(cr, 0, 0, w, h);
    FillRadial(cr, Lighter(fill, 0.45), Darker(fill, 0.06), w / 2, h * 0.4, std::max(w, h) * 0.75);
    cairo_new_path(cr);
    const uint32_t hash = NameHash(p.mPath);
    for (int i = 0; i < 40; ++i) {
        const double x = ((hash >> (i % 16)) + i * 97u) % 1000 / 1000.0 * w;
        const double y = ((hash >> ((i + 5) % 16)) + i * 61u) % 1000 / 1000.0 * h;
        const double size = std::max(4.0, std::min(w, h) * 0.02) * (1 + i % 3);
        if (i % 2)
            HeartPath(cr, x, y, size, size * 0.9);
        else
            EllipsePath(cr, x, y, size * 0.35, size * 0.35);
    }
    SetColour(cr, WithAlpha(Lighter(line, 0.5), 0.16));
    cairo_fill(cr);
    if (p.PathHas("MainMenu")) {
        // The main menu: the shop's front under bunting.
        ShopFront(cr, w * 0.52, h * 0.22, w * 0.42, h * 0.55, {0.95, 0.55, 0.68, 1},
                  {0.45, 0.2, 0.25, 1});
        Bunting(cr, 0, w, h * 0.06, h * 0.08, 16);
        cairo_rectangle(cr, 0, h * 0.77, w, h * 0.23);
        FillVertical(cr, {0.85, 0.7, 0.55, 1}, {0.7, 0.55, 0.4, 1}, h * 0.77, h);
        cairo_new_path(cr);
    } else if (p.PathHas("MiniGames")) {
        // A kitchen: tiles on the wall, a wooden counter along the bottom.
        for (double y = 0; y < h * 0.7; y += 40)
            for (double x = ((int(y) / 40) % 2) * 20; x < w; x += 40) {
                RoundedRect(cr, x + 2, y + 2, 36, 36, 4);
                SetColour(cr, WithAlpha(Lighter(line, 0.7), 0.35));
                cairo_fill(cr);
            }
        cairo_rectangle(cr, 0, h * 0.72, w, h * 0.28);
        FillVertical(cr, {0.82, 0.62, 0.42, 1}, {0.62, 0.42, 0.26, 1}, h * 0.72, h);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, h * 0.72, w, 10);
        FillVertical(cr, {0.95, 0.8, 0.6, 1}, {0.75, 0.55, 0.35, 1}, h * 0.72, h * 0.72 + 10);
        cairo_new_path(cr);
        if (p.PathHas("CakeBuilding"))
            CakeBoard(cr, w, h * 0.535);
    } else if (p.PathHas("/Comics/")) {
        ComicPanel(cr, p, cell, line);
    } else if (p.PathHas("ComicsGallery")) {
        // The gallery's wall: four frames its comics hang in.
        for (int i = 0; i < 4; ++i) {
            const double x = w * (0.06 + (i % 2) * 0.47);
            const double y = h * (0.06 + (i / 2) * 0.47);
            RoundedRect(cr, x, y, w * 0.41, h * 0.41, 6);
            FillVertical(cr, {1, 1, 1, 0.75}, {1, 1, 1, 0.45}, y, y + h * 0.41);
            Outline(cr, line, 3);
        }
    } else if (p.PathHas("Logo") || p.PathHas("splash")) {
        EllipsePath(cr, w / 2, h / 2, w * 0.32, h * 0.3);
        FillRadial(cr, WithAlpha(Lighter(line, 0.4), 0.55), WithAlpha(line, 0), w / 2, h / 2,
                   w * 0.35);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
    if (p.mEllipse) {
        EllipsePath(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
        Outline(cr, line, std::max(2.0, std::min(w, h) * 0.02));
        EllipsePath(cr, w / 2, h * 0.3, w * 0.38, h * 0.16);
        FillVertical(cr, {1, 1, 1, 0.45}, {1, 1, 1, 0.05}, h * 0.14, h * 0.46);
        cairo_new_path(cr);
        return;
    }
    cairo_rectangle(cr, 0, 0, w, h);
    Outline(cr, WithAlpha(line, 0.8), std::max(2.0, std::min(w, h) * 0.012));
}

} // namespace ArtGen
