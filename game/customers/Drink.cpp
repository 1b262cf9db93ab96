/*
 * Builds a treat whose picture and price are both looked up in the drinks catalogue by the id it
 * keeps.
 */
#include "game/customers/Drink.h"

#include "game/customers/TreatCatalogues.h"
#include "game/customers/TreatInfoTable.h"
#include "game/customers/TreatKind.h"

namespace Kite {

Drink::Drink(int id) : Treat(kTreatDrink), id(id)
{
    ShowSinglePicture(gDrinksInfo.GetImage(id, 0, -1));
}

int Drink::GetPrice()
{
    return EntryPrice(gDrinksInfo, id);
}

int Drink::GetId()
{
    return id;
}

} // namespace Kite
