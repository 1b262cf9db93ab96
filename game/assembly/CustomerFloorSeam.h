#pragma once

#include "game/customers/CustomerFloorServices.h"

namespace Kite {

// What customers ask of the shop floor, answered by the game's managers: the customer
// manager's floor and cake generators, the heroine manager's current request and the
// heroine's hands, the shop's drink machine and TV. Patience stops while the floor is paused
// or its patience frozen. The sugar rush is the default's: the current scene's.
class CustomerFloorSeam : public CustomerFloorServices
{
public:
    void QueueRemoval(Customer* customer) override;
    void RemoveCustomer(Customer* customer) override;
    void ArrangeCustomers() override;
    void ResetTVWatchers() override;
    Customer* FindNeighbour(Customer* customer) override;
    void LoseRoruzEVedaLife(Customer* customer) override;
    bool IsPatienceHeld() override;
    std::unique_ptr<Zozu> GenerateZozu(const ZozuDescriptor& descriptor) override;
    std::unique_ptr<Zozu> GenerateRandomZozu(int layers) override;
    std::unique_ptr<Zozu> TakeStoredZozuOrder(bool forced) override;
    void ShowFlyingMoney(int x, int y, int amount) override;
    void SendMessage(std::shared_ptr<TMMessage> message) override;
    int GetDrinkMachineValue(int choice) override;
    bool IsHeroineTarget(Customer* customer, PhoneBubbleHost* phone) override;
    Zozu* GetHeldZozu() override;
    std::vector<Customer*> GetFloorCustomers() override;
    bool OthersAreLeaving(Customer* customer) override;
    void TransformCustomers(Customer* customer, int templateId) override;
    void SetTVChannel(int channel) override;
};

// Installs the game's floor services for the rest of the program.
void InstallCustomerFloorSeam();

} // namespace Kite
