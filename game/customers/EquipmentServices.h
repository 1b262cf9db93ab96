#pragma once

#include <memory>
#include <vector>

namespace Kite {

class FloorMachine;
class Zozu;
struct CustomerTemplate;

// What the customer manager asks of the shop's equipment: the treats the day's machines make,
// which machines stand in the shop, the storage's room, the phone and the TV. The default
// answers as a shop without machines: nothing is allowed, no machine is found, there is no
// room and no phone, and the TV calls do nothing. The equipment manager installs itself while
// it lives.
class EquipmentServices
{
public:
    virtual ~EquipmentServices() = default;

    // What the orders may ask for: the cakes, frostings and decorations the day's machines
    // make.
    virtual const std::vector<int>& GetAllowedCakes() const;
    virtual const std::vector<int>& GetAllowedFrostings() const;
    virtual const std::vector<int>& GetAllowedDecorations() const;
    // The first machine of the kind, in building order; null when the shop has none.
    virtual FloorMachine* GetEquipmentByType(int kind);
    // The places of the first fridge or display case; 0 without either.
    virtual int GetCapacity();
    // Hands a caller's cake to the phone, which rings: false without a phone and while it
    // rings already.
    virtual bool GetPhoneValue(std::shared_ptr<Zozu> orderZozu);
    // The phone keeps a copy of the caller's type; nothing without a phone.
    virtual void RingPhone(const CustomerTemplate& customerTemplate);
    // When the shop has a TV, every switch goes to the channel (counted from 0) for the
    // customers; -1 lets the switches go where they go.
    virtual void SetTVChannel(int channel);
};

// The services the customers use: the installed ones, else the default.
EquipmentServices& GetEquipmentServices();
// Installs `services` (not owned); nullptr restores the default.
void SetEquipmentServices(EquipmentServices* services);

} // namespace Kite
