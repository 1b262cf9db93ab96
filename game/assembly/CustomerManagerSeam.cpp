/*
 * Answers each customer seam call by passing it to the one CustomerManager. The class adds no
 * state of its own: every method goes through Manager(), which asks for the instance at each call.
 * The two limits are written straight into the manager's fields, while the other calls go to its
 * methods, so checks and results are the manager's. ScheduleCustomer and SetLastOrderDescriptor2
 * take a descriptor over from the caller, while AddLastExtraOrder passes on shared ones by
 * reference.
 */
#include "game/assembly/CustomerManagerSeam.h"

#include "game/app/ZozuDescriptor.h"
#include "game/customers/CustomerManager.h"

namespace Kite {

namespace {

CustomerManager& Manager()
{
    return *CustomerManager::Instance();
}

} // namespace

void CustomerManagerSeam::SetOrderForExistingZozu(int count)
{
    Manager().mOrderForExistingZozu = count;
}

void CustomerManagerSeam::SetMaxCustomers(int count)
{
    // The limit goes in as given, zero and negative counts included; nothing is checked here.
    Manager().mFloorLimit = count;
}

void CustomerManagerSeam::RemoveAllCustomers()
{
    Manager().RemoveAllCustomers(nullptr);
}

void CustomerManagerSeam::ScheduleCustomer(std::unique_ptr<ZozuDescriptor> descriptor,
                                           const DrinkRequest& drink, const std::string& name,
                                           int difficulty, int arrivalTime, int cake, bool partner,
                                           bool kindThree, int secondZozu, float executeTime1,
                                           float executeTime2)
{
    // The descriptor belongs to this call from the moment it is passed in, so the caller has
    // already given it up; a unique_ptr cannot be copied and is moved on.
    Manager().ScheduleCustomer(std::move(descriptor), drink, name, difficulty, arrivalTime, cake,
                               partner, kindThree, secondZozu, executeTime1, executeTime2);
}

void CustomerManagerSeam::SetLastOrderDescriptor2(std::unique_ptr<ZozuDescriptor> descriptor)
{
    Manager().SetLastOrderDescriptor2(std::move(descriptor));
}

void CustomerManagerSeam::SetLastSecondZozu(int zozu)
{
    Manager().SetLastSecondZozu(zozu);
}

void CustomerManagerSeam::AddLastExtraOrder(int firstZozu, int secondZozu,
                                            const std::shared_ptr<ZozuDescriptor>& first,
                                            const std::shared_ptr<ZozuDescriptor>& second,
                                            const DrinkRequest& drink)
{
    Manager().AddLastExtraOrder(firstZozu, secondZozu, first, second, drink);
}

void CustomerManagerSeam::TrimScheduleToCapacity()
{
    Manager().TrimScheduleToCapacity();
}

bool CustomerManagerSeam::DescribeScheduledCustomer(int index, ScheduledCustomerDescription& out)
{
    // The fields are matched to the manager's parameters by position alone, so a change of order
    // on either side must be made on both.
    return Manager().DescribeScheduledCustomer(
        index, out.name, out.partnerName, out.difficulty, out.isDouble, out.isPhone, out.firstDrink,
        out.partnerDrink, out.arrivalTime, out.cake, out.partnerZozu);
}

void CustomerManagerSeam::FilterTemplatesForLevel(const std::vector<int>& completedLevels)
{
    Manager().FilterTemplatesForLevel(completedLevels);
}

} // namespace Kite
