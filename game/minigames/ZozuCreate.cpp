/*
 * Points a cake at the creation catalogues before its canvas is sized; the shelf form adds its one
 * layer last, once both are in place.
 */
#include "game/minigames/ZozuCreate.h"

#include "game/customers/CakesConfig.h"
#include "game/customers/TreatCatalogues.h"

namespace Kite {

ZozuCreate::ZozuCreate(int width, int height)
{
    UseCreationCatalogues();
    // One bad side discards both: 300 x 0 gives 260 x 320, not 300 x 320.
    if (width > 0 && height > 0)
        Reset(width, height);
    else
        Reset(kDefaultWidth, kDefaultHeight);
}

ZozuCreate::ZozuCreate(int layerId)
{
    UseCreationCatalogues();
    Reset(kShelfWidth, kShelfHeight);
    AddLayer(layerId, true, 0, 0);
}

ZozuCreate::~ZozuCreate() = default;

void ZozuCreate::UseCreationCatalogues()
{
    config = &gCreateCakesConfig;
    cakesTable = &gCreateCakesInfo;
    frostingsTable = &gCreateFrostInfo;
    decorationsTable = &gCreateDecorInfo;
}

} // namespace Kite
