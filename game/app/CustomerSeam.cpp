/*
 * Gives each request of the level code an empty answer, so it can be made without first checking
 * that a customer manager is installed. A derived class overrides the calls it needs, and the rest
 * keep doing nothing. As no schedule is kept here, the calls about the customer scheduled last
 * have nothing to change.
 */
#include "game/app/CustomerSeam.h"

#include "game/app/ZozuDescriptor.h"

namespace Kite {

// The default stands for a shop with no customers: it keeps nothing and schedules nothing.

void CustomerSeam::SetOrderForExistingZozu(int count)
{
    (void)count;
}

void CustomerSeam::SetMaxCustomers(int count)
{
    (void)count;
}

void CustomerSeam::RemoveAllCustomers() {}

// The descriptor arrives by value, so the caller has already given it up: here it is destroyed as
// the call ends, and a raw pointer kept to it would dangle.
void CustomerSeam::ScheduleCustomer(std::unique_ptr<ZozuDescriptor> descriptor,
                                    const DrinkRequest& drink, const std::string& name,
                                    int difficulty, int arrivalTime, int cake, bool partner,
                                    bool kindThree, int secondZozu, float executeTime1,
                                    float executeTime2)
{
    (void)descriptor;
    (void)drink;
    (void)name;
    (void)difficulty;
    (void)arrivalTime;
    (void)cake;
    (void)partner;
    (void)kindThree;
    (void)secondZozu;
    (void)executeTime1;
    (void)executeTime2;
}

void CustomerSeam::SetLastOrderDescriptor2(std::unique_ptr<ZozuDescriptor> descriptor)
{
    (void)descriptor;
}

void CustomerSeam::SetLastSecondZozu(int zozu)
{
    (void)zozu;
}

void CustomerSeam::AddLastExtraOrder(int firstZozu, int secondZozu,
                                     const std::shared_ptr<ZozuDescriptor>& first,
                                     const std::shared_ptr<ZozuDescriptor>& second,
                                     const DrinkRequest& drink)
{
    (void)firstZozu;
    (void)secondZozu;
    (void)first;
    (void)second;
    (void)drink;
}

void CustomerSeam::TrimScheduleToCapacity() {}

// Index 0 is already past the end of an empty schedule, so a loop that asks for 0, 1, 2 until
// false stops at once. `out` keeps what the caller put in it.
bool CustomerSeam::DescribeScheduledCustomer(int index, ScheduledCustomerDescription& out)
{
    (void)index;
    (void)out;
    return false;
}

void CustomerSeam::FilterTemplatesForLevel(const std::vector<int>& completedLevels)
{
    (void)completedLevels;
}

} // namespace Kite
