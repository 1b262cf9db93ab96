/*
 * A treat that keeps only its catalogue id and uses it to fetch its picture and price from the
 * cookies table.
 */
#include "game/customers/Cookie.h"

#include "game/customers/TreatCatalogues.h"
#include "game/customers/TreatInfoTable.h"
#include "game/customers/TreatKind.h"

namespace Kite {

Cookie::Cookie(int id) : Treat(kTreatCookie), id(id)
{
    ShowSinglePicture(gCookiesInfo.GetImage(id, 0, -1));
}

int Cookie::GetPrice()
{
    return EntryPrice(gCookiesInfo, id);
}

int Cookie::GetId()
{
    return id;
}

} // namespace Kite
