#pragma once

#include "game/app/CustomerSeam.h"

namespace Kite {

// The level manager's customer seam answered by the customer manager: the day's limits, its
// arrival schedule and the customer types it draws from are the manager's.
class CustomerManagerSeam : public CustomerSeam
{
public:
    void SetOrderForExistingZozu(int count) override;
    void SetMaxCustomers(int count) override;
    void RemoveAllCustomers() override;
    void ScheduleCustomer(std::unique_ptr<ZozuDescriptor> descriptor, const DrinkRequest& drink,
                          const std::string& name, int difficulty, int arrivalTime, int cake,
                          bool partner, bool kindThree, int secondZozu, float executeTime1,
                          float executeTime2) override;
    void SetLastOrderDescriptor2(std::unique_ptr<ZozuDescriptor> descriptor) override;
    void SetLastSecondZozu(int zozu) override;
    void AddLastExtraOrder(int firstZozu, int secondZozu,
                           const std::shared_ptr<ZozuDescriptor>& first,
                           const std::shared_ptr<ZozuDescriptor>& second,
                           const DrinkRequest& drink) override;
    void TrimScheduleToCapacity() override;
    bool DescribeScheduledCustomer(int index, ScheduledCustomerDescription& out) override;
    void FilterTemplatesForLevel(const std::vector<int>& completedLevels) override;
};

} // namespace Kite
