// What special customers do on the floor: VIPs hold the others up, grabbers take over the
// place of a neighbour who left, mutators transform the others, sugar-rush starters start
// the rush and TV watchers tune the TV.
#include "game/app/SoundCommand.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/customers/CustomerState.h"
#include "game/customers/UniqueCustomerData.h"

#include <algorithm>
#include <vector>

namespace Kite {

namespace {

// One update of the customer clocks, in seconds.
constexpr float kTick = 0.01f;
// The grabber reaches for the place in the last seconds of a take-over.
constexpr float kReachTime = 2.0f;
// The bubble's countdown of a take-over, whatever the take-over's own duration.
constexpr float kTakeOverCountdown = 8.0f;
// A mutator shows its act in the last half second of a wait.
constexpr float kActWarning = 0.5f;

bool IsLeaving(Customer& customer)
{
    const int state = customer.GetState();
    return state == AWAY1 || state == AWAY2 || state == GONE;
}

bool Contains(const std::vector<Customer*>& customers, const Customer* customer)
{
    return std::find(customers.begin(), customers.end(), customer) != customers.end();
}

} // namespace

bool UniqueCustomerData::OwnerIsLeaving()
{
    return IsLeaving(*owner);
}

void UniqueCustomerData::Update()
{
    if (owner->GetLeader() != nullptr)
        return;
    if (status->stealTarget != nullptr)
        StepTakeOver();
    UpdateWaitTimers();
}

void UniqueCustomerData::StepTakeOver()
{
    StatusFlags& s = *status;
    CustomerFloorServices& floor = GetCustomerFloorServices();
    // A target that left the floor between two floor notices may already be deleted: it is
    // dropped before anything reads it.
    if (!Contains(floor.GetFloorCustomers(), s.stealTarget)) {
        DropStealTarget();
        owner->HideBubbleTimer();
        return;
    }
    if (s.stealElapsed >= s.stealDuration) {
        floor.QueueRemoval(s.stealTarget);
        owner->RestoreFullHearts();
        s.stealTarget = nullptr;
        s.stealElapsed = 0.0f;
        return;
    }
    s.stealElapsed += kTick;
    const int state = owner->GetState();
    if (s.stealElapsed > s.stealDuration - kReachTime && state != STEALINGLEFT &&
        state != STEALINGRIGHT) {
        int x = 0;
        int y = 0;
        int targetX = 0;
        owner->GetXY(x, y);
        s.stealTarget->GetXY(targetX, y);
        owner->SetState(x - targetX > 0 ? STEALINGLEFT : STEALINGRIGHT, true);
        SoundCommand("PLAY,SOUND_STEAL");
    }
}

void UniqueCustomerData::OnFloorChanged()
{
    if (owner->GetLeader() != nullptr)
        return;
    TuneTV();
    FindStealTarget();
    StartSpecial();
}

void UniqueCustomerData::ResetMenuWait()
{
    status->menuWaitElapsed = 0.0f;
    owner->HideBubbleTimer();
}

void UniqueCustomerData::ResetOrderWait()
{
    status->orderWaitElapsed = 0.0f;
    status->orderWaitDone = false;
}

void UniqueCustomerData::OnWaitOver()
{
    HoldOthers();
    Mutate();
}

void UniqueCustomerData::OnServed()
{
    if (!IsGrabber())
        return;
    DropStealTarget();
    owner->HideBubbleTimer();
    FindStealTarget();
}

void UniqueCustomerData::DropStealTarget()
{
    if (status->stealTarget != nullptr)
        SoundCommand("STOP,SOUND_STEAL");
    status->stealTarget = nullptr;
    status->stealElapsed = 0.0f;
}

void UniqueCustomerData::HoldOthers()
{
    if (!IsVIP() || OwnerIsLeaving())
        return;
    CustomerFloorServices& floor = GetCustomerFloorServices();
    if (!floor.OthersAreLeaving(owner))
        SoundCommand("PLAY,SOUND_STOPCUSTOMERS,ITER");
    // Marked even when nobody else is there to hold.
    status->holding = true;
    for (Customer* customer : floor.GetFloorCustomers()) {
        if (customer == owner)
            continue;
        customer->Release();
        if (!IsLeaving(*customer))
            customer->Hold();
    }
}

void UniqueCustomerData::FindStealTarget()
{
    if (!IsGrabber())
        return;
    if (OwnerIsLeaving()) {
        DropStealTarget();
        owner->HideBubbleTimer();
        return;
    }
    const std::vector<Customer*> floor = GetCustomerFloorServices().GetFloorCustomers();
    if (status->stealTarget != nullptr && status->stealTarget != owner &&
        Contains(floor, status->stealTarget))
        return;
    DropStealTarget();
    const auto at = std::find(floor.begin(), floor.end(), owner);
    if (at != floor.end()) {
        std::vector<Customer*> neighbours;
        if (at != floor.begin())
            neighbours.push_back(*(at - 1));
        if (at + 1 != floor.end())
            neighbours.push_back(*(at + 1));
        for (Customer* neighbour : neighbours) {
            const int state = neighbour->GetState();
            if ((state == GONE || state == AWAY1) && !IsStealTarget(neighbour)) {
                status->stealTarget = neighbour;
                status->stealElapsed = 0.0f;
                owner->HideBubbleTimer();
                owner->ShowBubbleTimer(kTakeOverCountdown);
                return;
            }
        }
    }
    owner->HideBubbleTimer();
}

bool UniqueCustomerData::IsStealTarget(Customer* customer)
{
    for (Customer* other : GetCustomerFloorServices().GetFloorCustomers())
        if (other->GetUniqueData()->GetStatus()->stealTarget == customer)
            return true;
    return false;
}

void UniqueCustomerData::TuneTV()
{
    if (IsTVWatcher() && !OwnerIsLeaving())
        GetCustomerFloorServices().SetTVChannel(owner->GetTVChannel());
}

void UniqueCustomerData::Mutate()
{
    if (!IsMutator() || status->mutated || OwnerIsLeaving())
        return;
    status->mutated = true;
    CustomerFloorServices& floor = GetCustomerFloorServices();
    if (floor.OthersAreLeaving(owner))
        return;
    floor.TransformCustomers(owner, status->mutatorTarget);
    SoundCommand("PLAY,SOUND_TRANSFORMATION,ITER");
}

void UniqueCustomerData::StartSpecial()
{
    if (!IsSGStarter() || status->specialDone)
        return;
    status->specialDone = true;
    StartSugarRush();
    SoundCommand("PLAY,SOUND_MARQUIS_SPECIAL,ITER");
    owner->SetState(SPECIAL, true);
}

void UniqueCustomerData::StartSugarRush()
{
    GetCustomerFloorServices().StartSugarRush();
}

void UniqueCustomerData::UpdateWaitTimers()
{
    if (!HasTimedBehaviour())
        return;
    StatusFlags& s = *status;
    if (owner->IsMenuPending()) {
        if (s.menuWaitElapsed < s.menuWaitTime) {
            StepWait(s.menuWaitElapsed, s.menuWaitTime, false, true);
        } else if (!s.menuWaitDone) {
            OnWaitOver();
            s.menuWaitDone = true;
        }
        return;
    }
    if (s.orderWaitElapsed < s.orderWaitTime) {
        // After the order wait's end it runs once more, without its countdown and without a
        // second act.
        StepWait(s.orderWaitElapsed, s.orderWaitTime, s.orderWaitDone, !s.mutated);
    } else if (!s.orderWaitDone) {
        ResetOrderWait();
        OnWaitOver();
        s.orderWaitDone = true;
    }
}

void UniqueCustomerData::StepWait(float& elapsed, float time, bool quiet, bool mayAct)
{
    if (elapsed == 0.0f && !quiet) {
        owner->HideBubbleTimer();
        owner->ShowBubbleTimer(time);
    }
    if (IsMutator() && mayAct && elapsed > time - kActWarning && owner->GetState() != SPECIAL)
        owner->SetState(SPECIAL, true);
    elapsed += kTick;
}

} // namespace Kite
