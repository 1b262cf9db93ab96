/*
 * Extends an arrival entry with a second person, so that one record with one arrival time brings
 * two customers. The first is read through the base getters and the partner through those added
 * here, which a holder of a base pointer reaches only after a cast; GetKind returns kArrivalDouble
 * for these entries.
 */
#pragma once

#include "game/app/CustomerAppear.h"

namespace Kite {

// Two customers who come in together. The base part describes the first one; its second
// descriptor is the partner's fixed cake.
class DoubleCustomerAppear : public CustomerAppear
{
public:
    DoubleCustomerAppear(const std::string& name, int difficulty, const std::string& partnerName,
                         int partnerDifficulty, int time, int cake, int zozu1, bool hasDrink,
                         bool partnerHasDrink, int partnerDrinkID,
                         std::unique_ptr<ZozuDescriptor> zozuDescriptor,
                         std::unique_ptr<ZozuDescriptor> zozuDescriptor1, int drinkID);
    ~DoubleCustomerAppear() override;

    virtual void GetPartner(std::string& name, int& difficulty) const;
    virtual bool PartnerHasDrink() const { return mPartnerHasDrink; }
    virtual int GetPartnerDrinkID() const { return mPartnerDrinkID; }
    // Goes to a list apart from the one AddMultiOrder fills, so an order must be added for the
    // person who places it. Orders keep the sequence of the calls.
    virtual void AddPartnerMultiOrder(const MultiOrder& order)
    {
        mPartnerMultiOrders.push_back(order);
    }
    virtual const std::vector<MultiOrder>& GetPartnerMultiOrders() const
    {
        return mPartnerMultiOrders;
    }

private:
    std::string mPartnerName;
    int mPartnerDifficulty;
    bool mPartnerHasDrink;
    int mPartnerDrinkID;
    std::vector<MultiOrder> mPartnerMultiOrders;
};

} // namespace Kite
