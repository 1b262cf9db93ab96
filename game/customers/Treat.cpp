/*
 * Points each new treat at the shop's shared cake rules and catalogues, and gives derived classes
 * one-picture drawing and a price lookup that tolerates unknown ids.
 */
#include "game/customers/Treat.h"

#include "framework/graphics/Image.h"
#include "game/customers/CakesConfig.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/TreatInfoTable.h"

namespace Kite {

Treat::Treat(int kind)
    : kind(kind), config(&gCakesConfig), cakesTable(&gCakesInfo), frostingsTable(&gFrostInfo),
      decorationsTable(&gDecorInfo)
{
}

Treat::~Treat() = default;

int Treat::GetTreatType()
{
    return kind;
}

int Treat::GetPrice()
{
    return 0;
}

void Treat::ShowSinglePicture(Image* picture)
{
    ResetAnimation();
    CreateCanvas(picture != nullptr ? picture->GetWidth() : 0,
                 picture != nullptr ? picture->GetHeight() : 0);
    AddPart(picture, 0, 0, 1.0f);
}

int Treat::EntryPrice(const TreatInfoTable& table, int id)
{
    // GetEntry() answers null for an id outside the table, so an id of -1 is priced at 0.
    const TreatInfo* entry = table.GetEntry(id);
    return entry != nullptr ? entry->price : 0;
}

} // namespace Kite
