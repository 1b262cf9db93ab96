/*
 * Answers the customers' requests by passing them to the shop's manager singletons, holding no
 * state of its own. Most calls go straight to the customer manager; the others read the heroine's
 * current request and hands, or use the shop equipment. A single instance is registered once and
 * then reached through the services interface.
 */
#include "game/assembly/CustomerFloorSeam.h"

#include "game/app/ZozuDescriptor.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/customers/TMMessage.h"
#include "game/customers/Zozu.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/Phone.h"

namespace Kite {

namespace {

// Looks the manager up on each call instead of keeping a pointer. The result is dereferenced
// unchecked, so the manager must exist before a customer uses these services.
CustomerManager& Floor()
{
    return *CustomerManager::Instance();
}

} // namespace

void CustomerFloorSeam::QueueRemoval(Customer* customer)
{
    Floor().QueueRemoval(customer);
}

void CustomerFloorSeam::RemoveCustomer(Customer* customer)
{
    Floor().RemoveCustomer(customer);
}

void CustomerFloorSeam::ArrangeCustomers()
{
    Floor().ArrangeCustomers();
}

void CustomerFloorSeam::ResetTVWatchers()
{
    Floor().ResetTVWatchers();
}

Customer* CustomerFloorSeam::FindNeighbour(Customer* customer)
{
    return Floor().FindNeighbour(customer);
}

void CustomerFloorSeam::LoseRoruzEVedaLife(Customer* customer)
{
    Floor().LoseRoruzEVedaLife(customer);
}

bool CustomerFloorSeam::IsPatienceHeld()
{
    return Floor().mPaused || Floor().mPatienceFrozen;
}

std::unique_ptr<Zozu> CustomerFloorSeam::GenerateZozu(const ZozuDescriptor& descriptor)
{
    // The generator fits a description of shapes to the day's cakes in place: it works on a
    // copy of the caller's.
    ZozuDescriptor copy = descriptor;
    return Floor().GenerateZozu(&copy);
}

std::unique_ptr<Zozu> CustomerFloorSeam::GenerateRandomZozu(int layers)
{
    return Floor().GenerateRandomZozu(layers);
}

std::unique_ptr<Zozu> CustomerFloorSeam::TakeStoredZozuOrder(bool forced)
{
    return Floor().TakeStoredZozuOrder(forced);
}

void CustomerFloorSeam::ShowFlyingMoney(int x, int y, int amount)
{
    Floor().ShowFlyingMoney(static_cast<float>(x), static_cast<float>(y), amount);
}

void CustomerFloorSeam::SendMessage(std::shared_ptr<TMMessage> message)
{
    Floor().SendMessage(message);
}

int CustomerFloorSeam::GetDrinkMachineValue(int choice)
{
    return EquipmentManager::Instance()->GetDrinkMachineValue(choice);
}

bool CustomerFloorSeam::IsHeroineTarget(Customer* customer, PhoneBubbleHost* phone)
{
    const TMMessage& current = HeroineManager::Instance()->current;
    // Without the null test, a null customer would match a request that has no customer.
    if (customer != nullptr && current.customer == customer)
        return true;
    // The cast gives null for a null host or one that is not a Phone. The test below keeps that
    // null from matching a request without equipment.
    auto* phoneMachine = dynamic_cast<Phone*>(phone);
    return phoneMachine != nullptr && current.equipment == phoneMachine;
}

Zozu* CustomerFloorSeam::GetHeldZozu()
{
    // The heroine remains owned by her manager, and the cake is handed out as a plain pointer that
    // the caller must not delete.
    PersonTamsel* heroine = HeroineManager::Instance()->heroine.get();
    return heroine != nullptr ? heroine->GetHeldZozu() : nullptr;
}

std::vector<Customer*> CustomerFloorSeam::GetFloorCustomers()
{
    // The caller gets a list of its own, so customers leaving the floor do not disturb a loop over
    // it. The pointers in it are still borrowed.
    return {Floor().mFloor.begin(), Floor().mFloor.end()};
}

bool CustomerFloorSeam::OthersAreLeaving(Customer* customer)
{
    return Floor().OthersAreLeaving(customer);
}

void CustomerFloorSeam::TransformCustomers(Customer* customer, int templateId)
{
    Floor().TransformCustomers(customer, templateId);
}

void CustomerFloorSeam::SetTVChannel(int channel)
{
    EquipmentManager::Instance()->SetTVChannel(channel);
}

void InstallCustomerFloorSeam()
{
    // Static because the services keep being reached through this address after the function
    // returns. A second call registers the same object again.
    static CustomerFloorSeam seam;
    SetCustomerFloorServices(&seam);
}

} // namespace Kite
