#pragma once

#include "game/customers/Zozu.h"

namespace Kite {

// A cake on a cake-building screen: the shelf cakes the player picks layers from, the cake
// being built, the copying game's model and the cake a saved description is rendered from.
// Its layers and frostings come from the cake-building games' own catalogues, and it also
// carries free picture parts (piped patterns, decorations, trophies) anywhere on its canvas.
class ZozuCreate : public Zozu
{
public:
    // The canvas of a cake whose area has no size, and that of a shelf cake.
    static constexpr int kDefaultWidth = 260;
    static constexpr int kDefaultHeight = 320;
    static constexpr int kShelfWidth = 280;
    static constexpr int kShelfHeight = 320;

    // An empty cake on a canvas of width x height; 260 x 320 unless both are positive.
    ZozuCreate(int width, int height);
    // A shelf cake: a 280 x 320 canvas with the one layer `layerId`, when the catalogue and
    // the rules allow it.
    explicit ZozuCreate(int layerId);
    ~ZozuCreate() override;

private:
    // The four catalogue pointers turned to the cake-building games' records.
    void UseCreationCatalogues();
};

} // namespace Kite
