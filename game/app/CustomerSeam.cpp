#include "game/app/CustomerSeam.h"

#include "game/app/ZozuDescriptor.h"
#include "game/customers/CustomerManager.h"

namespace Kite {

namespace {

CustomerManager& Manager()
{
    return *CustomerManager::Instance();
}

} // namespace

void CustomerSeam::SetOrderForExistingZozu(int count)
{
    Manager().mOrderForExistingZozu = count;
}

void CustomerSeam::SetMaxCustomers(int count)
{
    Manager().mFloorLimit = count;
}

void CustomerSeam::RemoveAllCustomers()
{
    Manager().RemoveAllCustomers(nullptr);
}

void CustomerSeam::ScheduleCustomer(std::unique_ptr<ZozuDescriptor> descriptor,
                                    const DrinkRequest& drink, const std::string& name,
                                    int difficulty, int arrivalTime, int cake, bool partner,
                                    bool kindThree, int secondZozu, float executeTime1,
                                    float executeTime2)
{
    Manager().ScheduleCustomer(std::move(descriptor), drink, name, difficulty, arrivalTime, cake,
                               partner, kindThree, secondZozu, executeTime1, executeTime2);
}

void CustomerSeam::SetLastOrderDescriptor2(std::unique_ptr<ZozuDescriptor> descriptor)
{
    Manager().SetLastOrderDescriptor2(std::move(descriptor));
}

void CustomerSeam::SetLastSecondZozu(int zozu)
{
    Manager().SetLastSecondZozu(zozu);
}

void CustomerSeam::AddLastExtraOrder(int firstZozu, int secondZozu,
                                     const std::shared_ptr<ZozuDescriptor>& first,
                                     const std::shared_ptr<ZozuDescriptor>& second,
                                     const DrinkRequest& drink)
{
    Manager().AddLastExtraOrder(firstZozu, secondZozu, first, second, drink);
}

void CustomerSeam::TrimScheduleToCapacity()
{
    Manager().TrimScheduleToCapacity();
}

bool CustomerSeam::DescribeScheduledCustomer(int index, ScheduledCustomerDescription& out)
{
    return Manager().DescribeScheduledCustomer(
        index, out.name, out.partnerName, out.difficulty, out.isDouble, out.isPhone, out.firstDrink,
        out.partnerDrink, out.arrivalTime, out.cake, out.partnerZozu);
}

void CustomerSeam::FilterTemplatesForLevel(const std::vector<int>& completedLevels)
{
    Manager().FilterTemplatesForLevel(completedLevels);
}

} // namespace Kite
