// Pieces of scenery that the shops, the map's views and the backdrops share: skies, the view
// through a window chosen by a place's name, buildings with awnings, trees and bunting.
#pragma once

#include "tools/artgen/Canvas.h"

#include <string>

namespace ArtGen {

enum class View
{
    Town,
    Beach,
    Harbour,
    Meadow,
    Mountain,
    Island,
    Lagoon
};

// The view a place's name suggests ("Cocoa Coast": the beach), the town when none.
View ViewOf(const std::string& name);

void Sky(cairo_t* cr, double x, double y, double w, double h, bool evening = false);
// The landscape of `view` filling (x, y, w, h), its horizon at 55% of the height.
void Landscape(cairo_t* cr, View view, double x, double y, double w, double h, const Rgba& accent);
// A little shop with an awning in `colour`, its door at the bottom middle of (x, y, w, h).
void ShopFront(cairo_t* cr, double x, double y, double w, double h, const Rgba& colour,
               const Rgba& line);
void Tree(cairo_t* cr, double x, double y, double size, const Rgba& leaves);
// A tree whose crown carries lemons.
void LemonTree(cairo_t* cr, double x, double y, double size);
void Palm(cairo_t* cr, double x, double y, double size);
void Bunting(cairo_t* cr, double x0, double x1, double y, double sag, int flags);
void Cloud(cairo_t* cr, double cx, double cy, double size, double alpha = 0.95);

} // namespace ArtGen
