// What the floor does for its customers, the machines, the game screen and the serving game:
// input, the TV's watchers, treats offered to whoever takes them, neighbours, the types that
// transform the others, the club upgrade and the scheduled orders of the serving game.
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/app/ScreenManager.h"
#include "game/app/ZozuDescriptor.h"
#include "game/customers/Bubble.h"
#include "game/customers/Club.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerScene.h"
#include "game/customers/CustomerTemplate.h"
#include "game/customers/EquipmentServices.h"
#include "game/customers/EquipmentType.h"
#include "game/customers/ServingGameLink.h"

#include <algorithm>

namespace Kite {

namespace {

constexpr float kClubSeconds = 2.0f;
constexpr int kClubOffsetX = 30;
constexpr int kClubOffsetY = -100;

// Gone, walking out or eating another customer: nobody's neighbour.
bool IsUnavailable(Customer& customer)
{
    return customer.IsWalkingOut() || customer.GetState() == EATCUSTOMER;
}

Point CentreOf(Customer& customer)
{
    return Point(static_cast<int>(customer.mX) + customer.GetWidth() / 2,
                 static_cast<int>(customer.mY) + customer.GetHeight() / 2);
}

} // namespace

// Customers and bubbles are told of the move wherever the pointer is, so one it has just left
// hears of it too. A pause does not stop this, unlike clicks on customers.
void CustomerManager::MouseMove(int x, int y)
{
    for (Customer* customer : mFloor)
        customer->OnMouseMove(x, y);
    for (Bubble* bubble : mBubbles)
        bubble->OnMouseMove(x, y);
}

// Sends the click to the single object the scene finds at the point. While paused, a customer
// fails the first test and then the cast to Bubble, so the click is dropped, but bubbles still
// answer.
void CustomerManager::MouseDown(int x, int y, int button)
{
    CustomerScene* scene = CurrentCustomerScene();
    if (scene == nullptr)
        return;
    Dulcetta3HelperLib::ImageObject* object = scene->GetObjectAt(x, y);
    if (auto* customer = dynamic_cast<Customer*>(object); customer != nullptr && !mPaused) {
        // HitTest narrows the scene's answer; a click that misses here still ends at the return
        // and is not tried on a bubble.
        if (customer->HitTest(x, y))
            customer->OnMouseDown(x, y, button);
        return;
    }
    if (auto* bubble = dynamic_cast<Bubble*>(object))
        bubble->OnMouseDown(x, y, button);
}

void CustomerManager::ResetTVWatchers(bool hooks)
{
    GetEquipmentServices().SetTVChannel(-1);
    if (!hooks)
        return;
    // The loop runs over a copy, because a hook that changes mFloor would invalidate the iterators
    // of a loop over the deque itself.
    const std::deque<Customer*> floor = mFloor;
    for (Customer* customer : floor)
        customer->OnFloorChanged();
}

// Asks customers in floor order and stops at the first that takes the treat, so one treat goes to
// one customer at most. The out pointers may be null, and they are written only when the result is
// true.
bool CustomerManager::OfferTreat(Treat* item, int* hearts, Point* centre, bool* heartLost)
{
    for (Customer* customer : mFloor) {
        if (!customer->TakeTreat(item))
            continue;
        if (hearts != nullptr)
            *hearts = customer->GetHearts();
        if (centre != nullptr)
            *centre = CentreOf(*customer);
        if (heartLost != nullptr)
            *heartLost = customer->HasLostAHeart();
        return true;
    }
    return false;
}

void CustomerManager::LoseRoruzEVedaLife(Customer* customer)
{
    if (mServingGame != nullptr && customer != nullptr)
        mServingGame->LoseLife(CentreOf(*customer));
}

// The game is held as a plain pointer and not owned here. Null is allowed and turns
// LoseRoruzEVedaLife into a no-op.
void CustomerManager::SetServingGame(ServingGameLink* game)
{
    mServingGame = game;
}

// Pairs descriptions with scheduled customers by position. With 5 descriptions and 3 customers the
// last 2 are ignored, and a null entry leaves that customer's order as it was.
void CustomerManager::SetScheduledOrders(const std::vector<ZozuDescriptor*>& descriptions)
{
    const size_t count = std::min(descriptions.size(), mSchedule.size());
    for (size_t i = 0; i < count; ++i)
        if (descriptions[i] != nullptr)
            // The customer's own copy: making the order may rewrite it.
            mSchedule[i]->SetOrderDescriptor1(std::make_shared<ZozuDescriptor>(*descriptions[i]));
}

void CustomerManager::PrepareScheduledCustomers()
{
    // A mini-game's customer leaves the floor through the away queue once served or lost:
    // no heroine collects its money, so without the flag a served one would stay gone on
    // the floor and the game would wait for an empty shop forever.
    for (const std::shared_ptr<Customer>& customer : mSchedule) {
        customer->SetMiniGameMode();
        customer->SetState(IDLE, false);
        customer->ApplyMenuBonus();
        customer->ClearOrder();
    }
}

void CustomerManager::AttachClubAnimations()
{
    Image* picture = ImageManager::Instance()->GetImage("CLUB_ANIMATION");
    const auto attach = [picture](Customer& customer) {
        auto club = std::make_shared<Club>(&customer);
        club->mImage = picture;
        club->SetDuration(kClubSeconds);
        // A customer at (200, 300) gets its club at (230, 200). The position is worked out once,
        // when the club is attached.
        club->mX = static_cast<int>(customer.mX) + kClubOffsetX;
        club->mY = static_cast<int>(customer.mY) + kClubOffsetY;
        customer.SetClub(club);
        club->Start();
    };
    for (Customer* customer : mFloor) {
        attach(*customer);
        if (Customer* partner = customer->GetPartner())
            attach(*partner);
    }
}

void CustomerManager::CopyAwayQueue(std::vector<Bubble*>& out)
{
    out.assign(mBubbles.begin(), mBubbles.end());
}

// The result is null when the customer is not on the floor or has no available neighbour. In a
// double queue the place across is tried first, then the places next to it in the list.
Customer* CustomerManager::FindNeighbour(Customer* customer)
{
    const auto found = std::find(mFloor.begin(), mFloor.end(), customer);
    if (found == mFloor.end())
        return nullptr;
    const size_t i = static_cast<size_t>(found - mFloor.begin());
    const auto available = [this](size_t at) {
        return at < mFloor.size() && !IsUnavailable(*mFloor[at]);
    };
    if (IsDoubleQueue() && i < 4) {
        // Flipping bit 1 pairs place 0 with 2 and place 1 with 3, which is why the rule stops at i
        // < 4.
        const size_t across = i ^ 2u;
        if (available(across))
            return mFloor[across];
    }
    // The place before is preferred. For i = 2 that is 1, or 3 when customer 1 is unavailable;
    // place 0 has just place 1 to try. An index past the end is caught by available.
    size_t next = i == 0 ? 1 : i - 1;
    if (i != 0 && IsUnavailable(*mFloor[i - 1]))
        next = i + 1;
    return available(next) ? mFloor[next] : nullptr;
}

// Also true when the customer stands alone or the floor is empty, since all_of holds for an empty
// range.
bool CustomerManager::OthersAreLeaving(Customer* customer)
{
    return std::all_of(mFloor.begin(), mFloor.end(), [customer](Customer* other) {
        return other == customer || other->IsWalkingOut();
    });
}

bool CustomerManager::AnyCustomerInfluences()
{
    return std::any_of(mFloor.begin(), mFloor.end(),
                       [](Customer* customer) { return customer->IsHolding(); });
}

void CustomerManager::TransformCustomers(Customer* caller, int templateId)
{
    const std::shared_ptr<CustomerTemplate> type = FindTemplate(templateId);
    if (type == nullptr)
        return;
    Customer* callerPartner = caller != nullptr ? caller->GetPartner() : nullptr;
    const std::deque<Customer*> floor = mFloor;
    for (Customer* customer : floor) {
        if (customer == caller || customer == callerPartner || customer->IsWalkingOut() ||
            customer->IsOrderComplete())
            continue;
        RetemplateCustomer(customer, *type);
        customer->PlayOverlay();
        customer->Reorder();
        customer->SetState(IDLE, false);
    }
    ArrangeCustomers();
}

// Changes the partner along with the customer, so that a pair keeps one type. The animations are
// rebuilt after the template is set, so that they follow the new one.
void CustomerManager::RetemplateCustomer(Customer* customer, const CustomerTemplate& type)
{
    if (customer == nullptr)
        return;
    customer->SetTemplate(type);
    RebuildCustomerAnimations(*customer);
    if (Customer* partner = customer->GetPartner()) {
        partner->SetTemplate(type);
        RebuildCustomerAnimations(*partner);
    }
}

} // namespace Kite
