/*
 * Fills an arrival record from its arguments and takes over both cake descriptors. The
 * single-customer constructor passes everything on to the base one and adds only the kind,
 * kArrivalSingle, which GetKind then reports.
 */
#include "game/app/CustomerAppear.h"

#include "game/app/ZozuDescriptor.h"

namespace Kite {

// Each unique_ptr becomes a shared_ptr, so a descriptor can outlive the entry if a reader copies
// the pointer from a getter; a null one stays null. The conversion needs the full ZozuDescriptor
// type.
CustomerAppear::CustomerAppear(const std::string& name, int kind, int difficulty, int time,
                               int cake, int zozu1, bool hasDrink, int drinkID,
                               std::unique_ptr<ZozuDescriptor> zozuDescriptor,
                               std::unique_ptr<ZozuDescriptor> zozuDescriptor1)
    : mKind(kind), mName(name), mDifficulty(difficulty), mTime(time), mHasDrink(hasDrink),
      mDrinkID(drinkID), mCake(cake), mZozuDescriptor(std::move(zozuDescriptor)), mZozu1(zozu1),
      mZozuDescriptor1(std::move(zozuDescriptor1))
{
}

CustomerAppear::~CustomerAppear() = default;

SingleCustomerAppear::SingleCustomerAppear(const std::string& name, int difficulty, int time,
                                           int cake, int zozu1, bool hasDrink, int drinkID,
                                           std::unique_ptr<ZozuDescriptor> zozuDescriptor,
                                           std::unique_ptr<ZozuDescriptor> zozuDescriptor1)
    : CustomerAppear(name, kArrivalSingle, difficulty, time, cake, zozu1, hasDrink, drinkID,
                     std::move(zozuDescriptor), std::move(zozuDescriptor1))
{
}

SingleCustomerAppear::~SingleCustomerAppear() = default;

} // namespace Kite
