/*
 * Handles a customer's placement, its links to a leader or partner, its hearts, and the requests
 * it sends out. RequestMenu and RequestServe go through PostRequest to the floor services, tagged
 * with the customer's spot index. Special behaviour is not decided here: ApplyUniqueData copies
 * the template's flags into the behaviour object, and the queries about holding, waiting and
 * mutating read that object back. IsHeld and IsHolding also answer false once the customer is
 * walking out, while IsHeldRaw passes the stored value through unchanged.
 */
#include "game/customers/Customer.h"

#include "game/app/MultiOrder.h"
#include "game/app/ZozuDescriptor.h"
#include "game/customers/AnimationWatcher.h"
#include "game/customers/AttachedClub.h"
#include "game/customers/AttachedEffect.h"
#include "game/customers/Bubble.h"
#include "game/customers/CustomerFloorServices.h"
#include "game/customers/Drink.h"
#include "game/customers/IDLETimer.h"
#include "game/customers/TMMessage.h"
#include "game/customers/UniqueCustomerData.h"
#include "game/customers/Zozu.h"

namespace Kite {

namespace {

// The slot of a state's display offset; -1 for a state without one.
int OffsetSlot(int state)
{
    switch (state) {
    case HAPPY:
        return 0;
    // The three idle states share slot 1, so an offset set for one of them applies to the other
    // two as well.
    case IDLE:
    case IDLE_FREED:
    case IDLE_NEXT:
        return 1;
    case UPSET:
        return 2;
    case MENU:
        return 3;
    case AWAY1:
        return 4;
    case AWAY2:
        return 5;
    default:
        return -1;
    }
}

} // namespace

// The patience left starts as hearts times heart rate: 4 hearts at a rate of 10 give 40. The
// behaviour object must exist before ApplyUniqueData runs, because that method uses it without a
// null check.
Customer::Customer(const CustomerTemplate& customerTemplate)
    : hearts(customerTemplate.heartStart), heartTimer(customerTemplate.heartRate),
      templ(customerTemplate), menuTimer(static_cast<float>(customerTemplate.menuRate)),
      gannibal(customerTemplate.itGannibal),
      patienceLeft(static_cast<float>(customerTemplate.heartStart) * customerTemplate.heartRate)
{
    overlay = std::make_shared<Dulcetta3HelperLib::ImageObjectCell>();
    uniqueData = std::make_shared<UniqueCustomerData>(this);
    ApplyUniqueData();
    idleTimer = std::make_shared<IDLETimer>(this);
    animationWatcher = std::make_shared<AnimationWatcher>(this);
}

// A leader takes its partner with it, so nobody else may delete that partner or use it afterwards
// unless it was marked as not owned.
Customer::~Customer()
{
    if (partner != nullptr && !partner->notOwnedByPartner)
        delete partner;
}

void Customer::SetXY(int x, int y)
{
    SetPosition(x, y, false);
}

// Rounds to the nearest whole pixel, halves away from zero. The cast cuts towards zero, so the
// half has to carry the sign of the coordinate: 2.5 becomes 3 and -2.5 becomes -3.
void Customer::GetXY(int& x, int& y)
{
    x = static_cast<int>(mX + (mX < 0 ? -0.5f : 0.5f));
    y = static_cast<int>(mY + (mY < 0 ? -0.5f : 0.5f));
}

void Customer::SetIdleOffset(Point offset)
{
    idleOffset = offset;
}

void Customer::SetStateOffset(int state, Point offset)
{
    const int slot = OffsetSlot(state);
    if (slot >= 0)
        stateOffsets[static_cast<size_t>(slot)] = offset;
}

Point Customer::GetStateOffset(int state)
{
    const int slot = OffsetSlot(state);
    return slot >= 0 ? stateOffsets[static_cast<size_t>(slot)] : Point(0, 0);
}

// A negative index is ignored and the previous spot stays, so the requests posted later still
// carry a spot of 0 or more.
void Customer::SetSpotIndex(int index)
{
    if (index >= 0)
        spotIndex = index;
}

void Customer::GetTapState(bool& only, int& value)
{
    only = tapOnly;
    value = tapValue;
}

void Customer::SetTapState(bool only, int value)
{
    tapOnly = only;
    tapValue = value;
}

void Customer::SendMessage(std::shared_ptr<TMMessage> message)
{
    GetCustomerFloorServices().SendMessage(std::move(message));
}

void Customer::PostRequest(int action, int index)
{
    SendMessage(MakeCustomerRequest(this, action, index));
}

// Posts the menu request once, and returns true only on the call that posts it. For a held
// customer the wish is remembered in menuPending and the call returns false; a later call after
// the release posts it. Once menuRequested is set, further calls do nothing. A VIP posts even
// while held.
bool Customer::RequestMenu()
{
    if (!menuRequested)
        menuPending = true;
    if (menuPending && !menuRequested && (IsVIP() || !IsHeld())) {
        menuRequested = true;
        PostRequest(kMessageActionMenu, spotIndex);
        return true;
    }
    return false;
}

void Customer::RequestServe()
{
    PostRequest(kMessageActionClick, spotIndex);
}

void Customer::SetTemplate(const CustomerTemplate& customerTemplate)
{
    templ = customerTemplate;
    ApplyUniqueData();
}

// Starts from a reset so that no behaviour of an earlier template survives a change of type. The
// partner's behaviour object is reset too, but the flags are set only on this customer's own.
void Customer::ApplyUniqueData()
{
    uniqueData->Reset();
    if (partner != nullptr)
        partner->uniqueData->Reset();
    if (templ.isVIP)
        uniqueData->SetVIP();
    if (templ.isGrabber)
        uniqueData->SetGrabber();
    if (templ.isIdiot)
        uniqueData->SetIdiot();
    if (templ.isSGStarter)
        uniqueData->SetSGStarter();
    if (templ.isTVWatcher)
        uniqueData->SetTVWatcher();
    // Here -1 means no mutator, so 0 counts as a real target and the field can't be tested like
    // the plain flags around it.
    if (templ.isMutator != -1) {
        uniqueData->SetMutator();
        uniqueData->SetMutatorTarget(templ.isMutator);
    }
    if (templ.isDCWatcher)
        uniqueData->SetDCWatcher();
    if (templ.isDupe)
        uniqueData->SetDupe();
}

void Customer::SetLeader(Customer* customer)
{
    if (customer != this)
        leader = customer;
}

// Links both sides: the partner gets this customer as its leader and takes over the current
// acceptAnything value. Passing null only clears the link. A customer must not become its own
// partner, since its destructor would then delete itself again.
void Customer::SetPartner(Customer* customer)
{
    if (customer == this)
        return;
    partner = customer;
    if (partner != nullptr) {
        partner->SetLeader(this);
        partner->acceptAnything = acceptAnything;
    }
}

// Only the upper end is limited: 7 is stored as 5, while a value below 0 is kept. One heart's time
// is added to what the timer still holds, so each call lengthens the current wait rather than
// restarting it.
void Customer::SetHearts(int value)
{
    hearts = value;
    ClampHearts();
    AddHeartTime();
}

void Customer::ClampHearts()
{
    if (hearts > 5)
        hearts = 5;
}

void Customer::AddHeartTime()
{
    heartTimer += templ.heartRate;
}

void Customer::RestoreFullHearts()
{
    hearts = 5;
    if (partner != nullptr)
        partner->RestoreFullHearts();
}

// The customer forgets the bubble as it hands it over, so later countdown calls find none and do
// nothing.
Bubble* Customer::TakeBubble()
{
    Bubble* taken = bubble;
    bubble = nullptr;
    return taken;
}

void Customer::StopAttachedEffect()
{
    AttachedEffect* effect = attachedEffect;
    // The pointer is cleared before Stop is called, so anything that comes back to this customer
    // during the stop finds no effect attached.
    attachedEffect = nullptr;
    if (effect != nullptr)
        effect->Stop();
}

bool Customer::IsWalkingOut()
{
    const int state = GetState();
    return state == AWAY1 || state == AWAY2 || state == GONE;
}

// ---- The behaviour object ----

bool Customer::IsHeld()
{
    return !IsWalkingOut() && uniqueData->IsHeld();
}

bool Customer::IsHolding()
{
    return !IsWalkingOut() && uniqueData->IsHolding();
}

bool Customer::IsHeldRaw()
{
    return uniqueData->IsHeld();
}

bool Customer::IsVIP()
{
    return uniqueData->IsVIP();
}

void Customer::Hold()
{
    uniqueData->Hold();
}

void Customer::Release()
{
    uniqueData->Release();
}

bool Customer::IsIdiot()
{
    return uniqueData->IsIdiot();
}

bool Customer::IsDupe()
{
    return uniqueData->IsDupe();
}

bool Customer::IsDisplayCaseWatcher()
{
    return uniqueData->IsDCWatcher();
}

int Customer::GetMutatorTarget()
{
    return uniqueData->GetMutatorTarget();
}

bool Customer::HasSpecialBehaviour()
{
    return uniqueData->HasSpecialBehaviour();
}

void Customer::SetMenuWaitTime(float seconds)
{
    uniqueData->SetMenuWaitTime(seconds);
}

float Customer::GetMenuWaitTime()
{
    return uniqueData->GetMenuWaitTime();
}

void Customer::SetOrderWaitTime(float seconds)
{
    uniqueData->SetOrderWaitTime(seconds);
}

float Customer::GetOrderWaitTime()
{
    return uniqueData->GetOrderWaitTime();
}

void Customer::OnFloorChanged()
{
    uniqueData->OnFloorChanged();
}

void Customer::NotifyServed()
{
    for (Customer* customer : GetCustomerFloorServices().GetFloorCustomers())
        customer->Release();
    uniqueData->ResetMenuWait();
    uniqueData->ResetOrderWait();
}

// The array parameter is really a pointer, so the caller must provide room for two floats.
void Customer::GetWaitTimes(float out[2])
{
    if (menuPending) {
        out[0] = uniqueData->GetMenuWaitElapsed();
        out[1] = uniqueData->GetMenuWaitTime();
    } else {
        out[0] = uniqueData->GetOrderWaitElapsed();
        out[1] = uniqueData->GetOrderWaitTime();
    }
}

void Customer::ShowBubbleTimer(float seconds)
{
    if (bubble != nullptr && !uniqueData->IsMutated())
        bubble->StartCountdown(seconds);
}

// Unlike the start, the stop does not ask about the mutator, so a countdown that began before the
// mutation can still be ended.
void Customer::HideBubbleTimer()
{
    if (bubble != nullptr)
        bubble->StopCountdown();
}

void Customer::CancelBubbleTimer()
{
    HideBubbleTimer();
}

} // namespace Kite
