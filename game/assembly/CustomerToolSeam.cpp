/*
 * Answers the customer tool's questions and commands from the equipment and customer managers,
 * looking the manager up at each call and keeping nothing itself. Machines and records go out as
 * plain pointers that the tool does not own. Clearing the arrival times and setting the most
 * layers write directly into the customer manager's fields. InstallCustomerToolSeam has to run
 * before the tool can reach any of this.
 */
#include "game/assembly/CustomerToolSeam.h"

#include "game/app/ZozuDescriptor.h"
#include "game/customers/CustomerManager.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"

namespace Kite {

std::vector<Equipment*> CustomerToolSeam::GetMachines()
{
    // The list is returned by value, so adding or removing entries in it leaves the manager's
    // alone, but its pointers lead to the same machines.
    return EquipmentManager::Instance()->machines;
}

int CustomerToolSeam::GetMachineKind(const Equipment* machine)
{
    return machine->kind;
}

float CustomerToolSeam::GetMachineWorkTime(const Equipment* machine)
{
    return machine->workTime;
}

Equipment* CustomerToolSeam::GetEquipmentByType(int kind)
{
    return EquipmentManager::Instance()->GetEquipmentByType(kind);
}

const CustomerTemplate* CustomerToolSeam::FindTemplate(int id)
{
    // The plain pointer keeps nothing alive: it is good only while the record is held elsewhere,
    // and an empty lookup result comes out as null.
    return CustomerManager::Instance()->FindTemplate(id).get();
}

const CustomerDifficultyTable* CustomerToolSeam::FindDifficulty(int id)
{
    return CustomerManager::Instance()->FindDifficulty(id).get();
}

void CustomerToolSeam::RemoveAllCustomers()
{
    CustomerManager::Instance()->RemoveAllCustomers(nullptr);
}

void CustomerToolSeam::ClearArrivalTimes()
{
    CustomerManager::Instance()->mArrivalTimes.clear();
}

void CustomerToolSeam::SetMostLayers(int layers)
{
    CustomerManager::Instance()->mMostLayers = layers;
}

void CustomerToolSeam::ScheduleCustomer(std::unique_ptr<ZozuDescriptor> descriptor,
                                        const DrinkRequest& drink, const std::string& name,
                                        int difficulty, int arrivalTime, int cake, bool partner,
                                        bool kindThree, int secondZozu, float executeTime1,
                                        float executeTime2)
{
    CustomerManager::Instance()->ScheduleCustomer(std::move(descriptor), drink, name, difficulty,
                                                  arrivalTime, cake, partner, kindThree, secondZozu,
                                                  executeTime1, executeTime2);
}

void InstallCustomerToolSeam()
{
    // Static because its address is handed over and must stay good after this function returns; a
    // second call passes the same object.
    static CustomerToolSeam seam;
    SetCustomerToolServices(&seam);
}

} // namespace Kite
