#pragma once

namespace Kite {

class Treat;

// A machine of the shop floor as the heroine and the customer manager work it: its kind and
// work spot, the items in its places, its work, and the tutorial step waiting on it. Requests
// carry it, the equipment services find it by kind; every machine of the shop implements it.
class FloorMachine
{
public:
    virtual ~FloorMachine() = default;

    // The machine's equipment kind (the kEquipment constants).
    virtual int GetType() = 0;
    // The work spot the heroine stands at to use it.
    virtual int GetBindPoint() = 0;
    // Takes back the click mark of a request the heroine now carries out.
    virtual void CancelClick() = 0;
    // The item standing in a place, left there; null when there is none.
    virtual Treat* GetPlaceContent(int place) = 0;
    // Takes the item out of a place; null when the machine gives none out.
    virtual Treat* GetTreat(int place) = 0;
    // Puts an item into a place where the machine takes it; on success the machine owns it.
    virtual bool PutTreat(Treat* item, int place) = 0;
    // Puts an item back into a place, unchecked.
    virtual bool SetTreat(Treat* item, int place) = 0;
    // Starts a work of the value; false when the machine does not start.
    virtual bool StartWork(int value) = 0;
    virtual bool IsWorking() = 0;
    // The places holding an item.
    virtual int CountOccupiedPlaces() = 0;
    // Ends the tutorial step waiting on the machine, if one waits.
    virtual void CompleteTutorialStep() = 0;
};

} // namespace Kite
