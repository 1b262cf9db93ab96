#pragma once

#include "game/customers/StatusFlags.h"

#include <memory>

namespace Kite {

class Customer;

// The special behaviour of a customer type: its behaviour flags, set from the customer
// type, and the running state that goes with them. Each customer owns one.
class UniqueCustomerData
{
public:
    enum Flag : int
    {
        kIdiot = 0x1,
        kDupe = 0x2,
        kVIP = 0x4,
        kSGStarter = 0x8,
        kFlag4 = 0x10,
        kMutator = 0x20,
        kFlag6 = 0x40,
        kGrabber = 0x80,
        kTVWatcher = 0x100,
        kDCWatcher = 0x200,
    };

    // `owner` is not owned.
    explicit UniqueCustomerData(Customer* owner);
    virtual ~UniqueCustomerData() = default;

    // No flags, and the holds, take-over and timer progress cleared; the wait times, the
    // mutator target and the mutated flag stay.
    virtual void Reset();

    virtual void SetIdiot() { flags |= kIdiot; }
    virtual void SetDupe() { flags |= kDupe; }
    virtual void SetVIP() { flags |= kVIP; }
    virtual void SetSGStarter() { flags |= kSGStarter; }
    virtual void SetFlag4() { flags |= kFlag4; }
    virtual void SetMutator() { flags |= kMutator; }
    virtual void SetFlag6() { flags |= kFlag6; }
    virtual void SetGrabber() { flags |= kGrabber; }
    virtual void SetTVWatcher() { flags |= kTVWatcher; }
    virtual void SetDCWatcher() { flags |= kDCWatcher; }
    virtual bool IsIdiot() const { return Has(kIdiot); }
    virtual bool IsDupe() const { return Has(kDupe); }
    virtual bool IsVIP() const { return Has(kVIP); }
    virtual bool IsSGStarter() const { return Has(kSGStarter); }
    virtual bool HasFlag4() const { return Has(kFlag4); }
    virtual bool IsMutator() const { return Has(kMutator); }
    virtual bool HasFlag6() const { return Has(kFlag6); }
    virtual bool IsGrabber() const { return Has(kGrabber); }
    virtual bool IsTVWatcher() const { return Has(kTVWatcher); }
    virtual bool IsDCWatcher() const { return Has(kDCWatcher); }

    virtual std::shared_ptr<StatusFlags>& GetStatus() { return status; }
    virtual void SetMutatorTarget(int id) { status->mutatorTarget = id; }
    virtual int GetMutatorTarget() const { return status->mutatorTarget; }
    virtual void SetMutated(bool mutated) { status->mutated = mutated; }
    virtual bool IsMutated() const { return status->mutated; }

    // A negative time is ignored. The menu wait also becomes the take-over's duration.
    virtual void SetMenuWaitTime(float seconds);
    virtual float GetMenuWaitTime() const { return status->menuWaitTime; }
    virtual void SetOrderWaitTime(float seconds);
    virtual float GetOrderWaitTime() const { return status->orderWaitTime; }
    virtual float GetMenuWaitElapsed() const { return status->menuWaitElapsed; }
    virtual float GetOrderWaitElapsed() const { return status->orderWaitElapsed; }

    // VIPs and mutators run wait timers.
    virtual bool HasTimedBehaviour() const { return IsVIP() || IsMutator(); }
    // A VIP holds the others; anyone else is held.
    virtual void Hold();
    virtual void Release();
    virtual bool IsHeld() const { return status->held; }
    virtual bool IsHolding() const { return status->holding; }
    virtual bool HasSpecialBehaviour() const { return IsVIP() || IsMutator() || IsGrabber(); }

    // --- The acts; the per-update and floor hooks run only for a customer without a leader ---
    // Once per update: the take-over in progress, then the wait timers.
    virtual void Update();
    // The floor changed: the TV channel, the take-over target and the sugar rush.
    virtual void OnFloorChanged();
    // The menu wait starts again, its countdown hidden.
    virtual void ResetMenuWait();
    virtual void ResetOrderWait();
    // A wait ran out: a VIP holds the others, a mutator transforms them.
    virtual void OnWaitOver();
    // The owner was served: a grabber gives up its take-over and looks again.
    virtual void OnServed();
    // A VIP stops every other floor customer that is not leaving.
    virtual void HoldOthers();
    // A grabber picks a neighbour that walked out or left and that no grabber takes over yet:
    // the one before it on the floor, else the one after.
    virtual void FindStealTarget();
    // A TV watcher switches the shop's TV to its channel.
    virtual void TuneTV();
    // Once: a mutator turns the other active customers into its target type.
    virtual void Mutate();
    // Whether some floor customer is taking over the customer's place.
    virtual bool IsStealTarget(Customer* customer);
    // Once: a sugar-rush starter starts the rush and shows its act.
    virtual void StartSpecial();
    virtual void StartSugarRush();
    // The menu wait while the menu is pending, the order wait after it, for VIPs and mutators.
    virtual void UpdateWaitTimers();

    Customer* owner;
    int flags = 0;
    std::shared_ptr<StatusFlags> status;

private:
    bool Has(int flag) const { return (flags & flag) != 0; }
    // Walking out or gone.
    bool OwnerIsLeaving();
    // The take-over stops: no target, no time taken, its sound stopped when one ran.
    void DropStealTarget();
    // The take-over in progress: it completes once its time is up, and the grabber reaches
    // for the place in its last two seconds.
    void StepTakeOver();
    // One step of a wait of `time` seconds: its countdown at the start (unless `quiet`) and,
    // when `mayAct`, a mutator's act in its last half second.
    void StepWait(float& elapsed, float time, bool quiet, bool mayAct);
};

} // namespace Kite
