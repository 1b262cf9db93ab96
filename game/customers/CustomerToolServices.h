#pragma once

#include "game/app/DrinkRequest.h"

#include <memory>
#include <string>
#include <vector>

namespace Kite {

class Equipment;
class ZozuDescriptor;
struct CustomerDifficultyTable;
struct CustomerTemplate;

// What the customer tool asks of the shop and of the customer manager: the machines it
// estimates from, the customer records it resolves ids to, and the calls that replace the
// day's schedule. The default answers as an empty shop with no customer records and does
// nothing; the game installs the one that forwards to its managers, and tests a recording one.
class CustomerToolServices
{
public:
    virtual ~CustomerToolServices() = default;

    // --- The shop ---
    // The shop's machines in shop order. The tool keeps the pointers and hands them back to
    // the calls below; it never follows them.
    virtual std::vector<Equipment*> GetMachines();
    // The machine's equipment kind (0 oven, 1 froster, 2 decorator, 8 drink machine, 10
    // none) and the seconds it needs for one job.
    virtual int GetMachineKind(const Equipment* machine);
    virtual float GetMachineWorkTime(const Equipment* machine);
    // The first machine of that kind in the shop, or null.
    virtual Equipment* GetEquipmentByType(int kind);

    // --- Customer records, owned by the customer manager; null when there is none ---
    virtual const CustomerTemplate* FindTemplate(int id);
    virtual const CustomerDifficultyTable* FindDifficulty(int id);

    // --- The schedule ---
    // Empties the shop floor of customers (on the current scene, at its next flush) and
    // clears the arrival schedule.
    virtual void RemoveAllCustomers();
    // Empties the list of scheduled arrival times.
    virtual void ClearArrivalTimes();
    // The most cake layers a generated order may have.
    virtual void SetMostLayers(int layers);
    // Appends one customer to the arrival schedule, as the level manager's day start does.
    virtual void ScheduleCustomer(std::unique_ptr<ZozuDescriptor> descriptor,
                                  const DrinkRequest& drink, const std::string& name,
                                  int difficulty, int arrivalTime, int cake, bool partner,
                                  bool kindThree, int secondZozu, float executeTime1,
                                  float executeTime2);
};

// The services every customer tool uses: the installed ones, else the inert default.
CustomerToolServices& GetCustomerToolServices();
// Installs `services` (not owned); nullptr restores the default.
void SetCustomerToolServices(CustomerToolServices* services);

} // namespace Kite
