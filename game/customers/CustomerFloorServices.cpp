/*
 * Gives customers one way to reach the shop floor, whether or not a floor is installed.
 * GetCustomerFloorServices returns the object set by SetCustomerFloorServices, else a shared
 * default, so callers need no null test on the services themselves. The default bodies return
 * neutral values, and a derived class overrides those it can really answer.
 */
#include "game/customers/CustomerFloorServices.h"

#include "game/customers/CustomerScene.h"
#include "game/customers/TMMessage.h"
#include "game/customers/Zozu.h"

#include <atomic>

namespace Kite {

namespace {

std::atomic<CustomerFloorServices*> gInstalled{nullptr};

} // namespace

void CustomerFloorServices::QueueRemoval(Customer*) {}

void CustomerFloorServices::RemoveCustomer(Customer*) {}

void CustomerFloorServices::ArrangeCustomers() {}

void CustomerFloorServices::ResetTVWatchers() {}

Customer* CustomerFloorServices::FindNeighbour(Customer*)
{
    return nullptr;
}

void CustomerFloorServices::LoseRoruzEVedaLife(Customer*) {}

bool CustomerFloorServices::IsPatienceHeld()
{
    return false;
}

std::unique_ptr<Zozu> CustomerFloorServices::GenerateZozu(const ZozuDescriptor&)
{
    return nullptr;
}

std::unique_ptr<Zozu> CustomerFloorServices::GenerateRandomZozu(int)
{
    return nullptr;
}

std::unique_ptr<Zozu> CustomerFloorServices::TakeStoredZozuOrder(bool)
{
    return nullptr;
}

void CustomerFloorServices::ShowFlyingMoney(int, int, int) {}

void CustomerFloorServices::SendMessage(std::shared_ptr<TMMessage>) {}

int CustomerFloorServices::GetDrinkMachineValue(int)
{
    return -1;
}

bool CustomerFloorServices::IsHeroineTarget(Customer*, PhoneBubbleHost*)
{
    return false;
}

Zozu* CustomerFloorServices::GetHeldZozu()
{
    return nullptr;
}

std::vector<Customer*> CustomerFloorServices::GetFloorCustomers()
{
    return {};
}

// With no floor customers, nobody else can be staying, so the answer is true.
bool CustomerFloorServices::OthersAreLeaving(Customer*)
{
    return true;
}

void CustomerFloorServices::TransformCustomers(Customer*, int) {}

void CustomerFloorServices::SetTVChannel(int) {}

void CustomerFloorServices::StartSugarRush()
{
    if (CustomerScene* scene = CurrentCustomerScene())
        scene->StartSugarRush();
}

CustomerFloorServices& GetCustomerFloorServices()
{
    static CustomerFloorServices inert;
    // Read once, so that the null test and the returned reference use the same pointer even if
    // another thread installs a new one in between.
    CustomerFloorServices* installed = gInstalled.load();
    return installed != nullptr ? *installed : inert;
}

void SetCustomerFloorServices(CustomerFloorServices* services)
{
    // References handed out earlier still point at the previous object, which must outlive their
    // use.
    gInstalled.store(services);
}

} // namespace Kite
