#pragma once

#include <memory>
#include <vector>

namespace Kite {

class Customer;
class PhoneBubbleHost;
class Zozu;
class ZozuDescriptor;
struct TMMessage;

// What a customer asks of the shop floor: the customer manager that owns and arranges the
// customers, the cake generators, the flying money, the message router and the drink machine.
// The default answers as a floor without managers: it does nothing, finds no neighbour and no
// floor customers (so every other customer counts as leaving), makes no cake, has no drink
// machine, never holds patience, and its heroine carries nothing and heads for no one; only
// the sugar rush reaches the current scene. The shop floor installs the one that forwards to
// its managers, and tests a recording one.
class CustomerFloorServices
{
public:
    virtual ~CustomerFloorServices() = default;

    // The customer leaves through the away queue, where the manager deletes it once finished;
    // a customer already queued is not queued twice.
    virtual void QueueRemoval(Customer* customer);
    // Takes the customer and its partner off the floor and out of the manager's queues.
    virtual void RemoveCustomer(Customer* customer);
    // Places every floor customer on its spot again.
    virtual void ArrangeCustomers();
    // Switches the TV back and tells every floor customer that the floor changed.
    virtual void ResetTVWatchers();
    // A floor customer next to this one that is not gone, leaving or eating; null for none.
    virtual Customer* FindNeighbour(Customer* customer);
    // A running serving mini-game loses a life for this customer.
    virtual void LoseRoruzEVedaLife(Customer* customer);
    // Whether customer patience is stopped (the floor is paused or holds its customers).
    virtual bool IsPatienceHeld();
    // The cake a description names; null when it names none.
    virtual std::unique_ptr<Zozu> GenerateZozu(const ZozuDescriptor& descriptor);
    // A random cake of that many layers from the level's cakes; null when none can be made.
    virtual std::unique_ptr<Zozu> GenerateRandomZozu(int layers);
    // A copy of a cake standing in the display case or fridge, always one when forced and
    // one stands there, else by the level's chance; null otherwise.
    virtual std::unique_ptr<Zozu> TakeStoredZozuOrder(bool forced);
    // Shows the signed amount flying up from the point.
    virtual void ShowFlyingMoney(int x, int y, int amount);
    // Hands a request to the message router.
    virtual void SendMessage(std::shared_ptr<TMMessage> message);
    // The drink id the shop's drink machine offers for the choice (0, 1 or 2); -1 for none.
    virtual int GetDrinkMachineValue(int choice);
    // Whether the request the heroine is walking for or carrying out now is for this customer
    // or this telephone (either may be null).
    virtual bool IsHeroineTarget(Customer* customer, PhoneBubbleHost* phone);
    // The cake the heroine carries; null when her hands are empty or hold something else.
    virtual Zozu* GetHeldZozu();
    // The customers on the floor, in floor order (partners are reached through their leaders).
    virtual std::vector<Customer*> GetFloorCustomers();
    // Whether every other floor customer is walking out or gone.
    virtual bool OthersAreLeaving(Customer* customer);
    // Every other floor customer that is not leaving, still wants something and is not the
    // customer's partner becomes a customer of that type and orders again; nothing when no
    // type has the id.
    virtual void TransformCustomers(Customer* customer, int templateId);
    // When the shop has a TV, it shows the channel (counted from 0) for the customers; -1
    // switches it back to no customer's channel.
    virtual void SetTVChannel(int channel);
    // When the current screen is a shop scene, its sugar rush starts at once.
    virtual void StartSugarRush();
};

// The services every customer uses: the installed ones, else the inert default.
CustomerFloorServices& GetCustomerFloorServices();
// Installs `services` (not owned); nullptr restores the default.
void SetCustomerFloorServices(CustomerFloorServices* services);

} // namespace Kite
