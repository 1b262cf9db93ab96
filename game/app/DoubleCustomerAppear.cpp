/*
 * Fills the record of a pair: the first customer's values, the shared time and both descriptors go
 * to the base constructor with the kind kArrivalDouble, while the partner's name, difficulty and
 * drink stay in this class.
 */
#include "game/app/DoubleCustomerAppear.h"

#include "game/app/ZozuDescriptor.h"

namespace Kite {

// `drinkID` is the first customer's and stands last, away from `hasDrink`; the int before the
// descriptors is the partner's. Exchanging the two still compiles.
DoubleCustomerAppear::DoubleCustomerAppear(const std::string& name, int difficulty,
                                           const std::string& partnerName, int partnerDifficulty,
                                           int time, int cake, int zozu1, bool hasDrink,
                                           bool partnerHasDrink, int partnerDrinkID,
                                           std::unique_ptr<ZozuDescriptor> zozuDescriptor,
                                           std::unique_ptr<ZozuDescriptor> zozuDescriptor1,
                                           int drinkID)
    : CustomerAppear(name, kArrivalDouble, difficulty, time, cake, zozu1, hasDrink, drinkID,
                     std::move(zozuDescriptor), std::move(zozuDescriptor1)),
      mPartnerName(partnerName), mPartnerDifficulty(partnerDifficulty),
      mPartnerHasDrink(partnerHasDrink), mPartnerDrinkID(partnerDrinkID)
{
}

DoubleCustomerAppear::~DoubleCustomerAppear() = default;

void DoubleCustomerAppear::GetPartner(std::string& name, int& difficulty) const
{
    // The name is copied out, so the caller's text stays valid after the entry is gone.
    name = mPartnerName;
    difficulty = mPartnerDifficulty;
}

} // namespace Kite
