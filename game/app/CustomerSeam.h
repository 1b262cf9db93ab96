#pragma once

#include "game/app/DrinkRequest.h"

#include <memory>
#include <string>
#include <vector>

namespace Kite {

class ZozuDescriptor;

// One customer of the arrival schedule as the sub-level writer stores it.
struct ScheduledCustomerDescription
{
    std::string name;
    std::string partnerName;
    int difficulty = 0;
    bool isDouble = false;
    bool isPhone = false;
    DrinkRequest firstDrink;
    DrinkRequest partnerDrink;
    int arrivalTime = 0;
    int cake = 0;
    int partnerZozu = 0;
};

// What the level manager asks of the customer manager when a day is prepared, scheduled
// and written back. The default stands for a shop with no customers and does nothing; the
// game's assembly installs the one that forwards to the customer manager, tests a recording
// one.
class CustomerSeam
{
public:
    virtual ~CustomerSeam() = default;

    virtual void SetOrderForExistingZozu(int count);
    // The most customers in the shop at once.
    virtual void SetMaxCustomers(int count);
    // Empties the shop floor of customers and clears the arrival schedule.
    virtual void RemoveAllCustomers();
    // Appends one customer to the arrival schedule; "Phone" makes a phone order. The
    // customer owns the descriptor.
    virtual void ScheduleCustomer(std::unique_ptr<ZozuDescriptor> descriptor,
                                  const DrinkRequest& drink, const std::string& name,
                                  int difficulty, int arrivalTime, int cake, bool partner,
                                  bool kindThree, int secondZozu, float executeTime1,
                                  float executeTime2);
    // On the customer scheduled last: the descriptor of its second cake, its second cake,
    // one more order.
    virtual void SetLastOrderDescriptor2(std::unique_ptr<ZozuDescriptor> descriptor);
    virtual void SetLastSecondZozu(int zozu);
    virtual void AddLastExtraOrder(int firstZozu, int secondZozu,
                                   const std::shared_ptr<ZozuDescriptor>& first,
                                   const std::shared_ptr<ZozuDescriptor>& second,
                                   const DrinkRequest& drink);
    // Fits the orders for existing cakes to the shop's capacity.
    virtual void TrimScheduleToCapacity();
    // False when the index is past the end of the schedule.
    virtual bool DescribeScheduledCustomer(int index, ScheduledCustomerDescription& out);
    // Rebuilds the customer types that may replace scheduled ones: those of the listed
    // levels that are not unique.
    virtual void FilterTemplatesForLevel(const std::vector<int>& completedLevels);
};

} // namespace Kite
