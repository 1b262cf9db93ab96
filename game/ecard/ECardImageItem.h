#pragma once

#include "framework/graphics/Rect.h"

namespace Kite {

class Image;

// One picture placed on a card: a decoration, the plate behind the cake, or the cake itself,
// whose picture the card's sender supplies when the card is rendered.
struct ECardImageItem
{
    // What a placement shows, as the layout file's element names it.
    enum Kind
    {
        kZozuBack = 0,
        kZozuImage = 1,
        kDecoration = 2,
    };

    // Not owned: the image manager's cache keeps it. Null for the cake, and for a picture that
    // could not be loaded.
    Image* image = nullptr;
    int x = 0;
    int y = 0;
    int kind = kDecoration;
    // The part of the cake picture that is drawn; all -1 when the layout gave none.
    Rect clip{-1, -1, -1, -1};
};

} // namespace Kite
