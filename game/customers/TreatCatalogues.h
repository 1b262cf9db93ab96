#pragma once

#include "game/customers/TreatInfoTable.h"

namespace Kite {

// The catalogues of the shop floor, loaded once as the game's data is prepared; the cakes
// before the frostings, whose picture variants are the cake layers.
inline constexpr const char* kCakesInfoFile = "Resources/Cakes/CakesInfo.xml";
inline constexpr const char* kFrostInfoFile = "Resources/Cakes/FrostInfo.xml";
inline constexpr const char* kDecorInfoFile = "Resources/Cakes/DecorInfo.xml";
inline constexpr const char* kDrinksInfoFile = "Resources/Treats/DrinksInfo.xml";
inline constexpr const char* kCookiesInfoFile = "Resources/Treats/CookiesInfo.xml";

extern TreatInfoTable gCakesInfo;
extern TreatInfoTable gFrostInfo; // over gCakesInfo
extern TreatInfoTable gDecorInfo;
extern TreatInfoTable gDrinksInfo;
extern TreatInfoTable gCookiesInfo;

// The cake-building games' own catalogues, read from their screen's folder while it is
// prepared.
extern TreatInfoTable gCreateCakesInfo;
extern TreatInfoTable gCreateFrostInfo; // over gCreateCakesInfo
extern TreatInfoTable gCreateDecorInfo;

} // namespace Kite
