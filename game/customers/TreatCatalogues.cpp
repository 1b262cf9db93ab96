#include "game/customers/TreatCatalogues.h"

namespace Kite {

// Empty until they are loaded; they live for the whole run.
TreatInfoTable gCakesInfo;
TreatInfoTable gFrostInfo;
TreatInfoTable gDecorInfo;
TreatInfoTable gDrinksInfo;
TreatInfoTable gCookiesInfo;
TreatInfoTable gCreateCakesInfo;
TreatInfoTable gCreateFrostInfo;
TreatInfoTable gCreateDecorInfo;

} // namespace Kite
