#pragma once

#include "game/customers/CustomerToolServices.h"

namespace Kite {

// The customer tool's services answered by the game's managers: the machines are the
// equipment manager's, the customer records and the schedule the customer manager's. The
// manager keeps no list of due times apart from its schedule and takes the most layers of an
// order from the day, so clearing the due times and setting the most layers do nothing.
class CustomerToolSeam : public CustomerToolServices
{
public:
    std::vector<Equipment*> GetMachines() override;
    int GetMachineKind(const Equipment* machine) override;
    float GetMachineWorkTime(const Equipment* machine) override;
    Equipment* GetEquipmentByType(int kind) override;
    const CustomerTemplate* FindTemplate(int id) override;
    const CustomerDifficultyTable* FindDifficulty(int id) override;
    void RemoveAllCustomers() override;
    void ClearArrivalTimes() override;
    void SetMostLayers(int layers) override;
    void ScheduleCustomer(std::unique_ptr<ZozuDescriptor> descriptor, const DrinkRequest& drink,
                          const std::string& name, int difficulty, int arrivalTime, int cake,
                          bool partner, bool kindThree, int secondZozu, float executeTime1,
                          float executeTime2) override;
};

// Installs the game's customer tool services for the rest of the program.
void InstallCustomerToolSeam();

} // namespace Kite
