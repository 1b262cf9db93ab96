// Where the floor's customers and bubbles stand: the arrangement on the layout's spots, the
// twins that pair up, the draw list of the current scene, and the ways off the floor.
#include "framework/app/KiteAppBase.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/CustomerStatus.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/TextManager.h"
#include "game/customers/Bubble.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerDayScreen.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerScene.h"
#include "game/customers/HeroineManager.h"
#include "game/toolkit/LayeredDrawList.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Kite {

namespace {

constexpr int kHintTimeMs = 6000;

// A layout spot of layer -1 leaves the band to the draw list: the one the object stands in.
uint16_t DrawLayer(int layer)
{
    if (layer < 0)
        return Dulcetta3HelperLib::LayeredDrawList::kAutoLayer;
    // The cap comes before the cast because uint16_t wraps: a layer of 65536 would turn into 0 and
    // drop to the bottom.
    return static_cast<uint16_t>(std::min(layer, 65535));
}

// The customer stands on the point, its picture centred above it.
void StandOn(Customer& customer, const CustomerManager::SpotPoint& spot)
{
    // SetXY takes the top left corner, so a picture 80 wide and 200 high on the spot (300, 400)
    // goes to (260, 200). The size is read here, so the picture has to be chosen before.
    customer.SetXY(spot.x - customer.GetWidth() / 2, spot.y - customer.GetHeight());
    customer.SetLayer(spot.layer);
}

// The layout's lists may differ in length, so each is checked on its own before it is indexed. A
// spot of -1 cast to size_t becomes a huge number and fails here too.
template <typename Table> bool Has(const Table& table, size_t index)
{
    return index < table.size();
}

} // namespace

// Puts the floor back on its spots after a change. Twins are paired first, because pairing
// shortens mFloor and so shifts the places behind. Customers beyond the limit are not touched.
void CustomerManager::ArrangeCustomers()
{
    ResetTVWatchers(false);
    PairTwins();
    const bool influenced = AnyCustomerInfluences();
    const bool doubleQueue = IsDoubleQueue();
    // A negative floor limit counts as 0; cast directly to size_t it would become huge and lift
    // the limit. With a floor limit of 5 and 4 spots, 4 customers are placed.
    const size_t limit =
        std::min(static_cast<size_t>(std::max(mFloorLimit, 0)), mCustomerSpots.size());
    // A customer's hooks may change the floor: walk a copy.
    const std::deque<Customer*> floor = mFloor;
    for (size_t i = 0; i < floor.size() && i < limit; ++i) {
        Customer& customer = *floor[i];
        customer.OnFloorChanged();
        if (influenced && !customer.IsVIP())
            customer.Hold();
        // In a single queue the place follows from the order in mFloor, so those behind move up
        // when one leaves. In a double queue the customer keeps the spot index it already holds.
        if (!doubleQueue)
            customer.SetSpotIndex(static_cast<int>(i));
        const size_t spot = doubleQueue ? static_cast<size_t>(customer.GetSpotIndex()) : i;
        if (!Has(mCustomerSpots, spot))
            continue;
        const SpotPoint& place = mCustomerSpots[spot];
        customer.SetFloorIndex(place.workSpot);
        if (Has(mSpotNodes, spot))
            customer.SetNodeIds(mSpotNodes[spot]);
        StandOn(customer, place);
        Customer* partner = customer.GetPartner();
        if (partner != nullptr && Has(mDoubleCustomerSpots, spot)) {
            const SpotPoint& second = mDoubleCustomerSpots[spot];
            partner->SetFloorIndex(second.workSpot);
            StandOn(*partner, second);
        }
        if (partner != nullptr)
            ApplyAnimationOffset(partner);
        // The offset is added to the present position, so it comes after StandOn has set that
        // afresh; otherwise the customer would drift a little further at each arrangement.
        ApplyAnimationOffset(&customer);
        // Comes after StandOn, which sets the layer that the draw list entry is made with.
        AddCustomerToScene(&customer);
        if (Has(mMoneySpots, spot))
            customer.SetPointB(mMoneySpots[spot].x, mMoneySpots[spot].y);
        // Each bubble goes with its own customer: one whose order was never made has none.
        const auto bubble = std::find_if(mBubbles.begin(), mBubbles.end(),
                                         [&](Bubble* b) { return b->IsOwnedBy(&customer); });
        if (bubble != mBubbles.end())
            PlaceBubble(**bubble, i, customer, spot);
        if (Has(mBoxSpots, spot))
            customer.SetBoxPoint(mBoxSpots[spot].x, mBoxSpots[spot].y);
    }
}

// Shifts the customer by the xdec and ydec of its current animation state: at x 260 with an xdec
// of -5 it moves to 255. Any fraction of the position is cut off, and a state without a record
// leaves the position alone.
void CustomerManager::ApplyAnimationOffset(Customer* customer)
{
    if (customer == nullptr)
        return;
    const std::shared_ptr<CustomerStatus> record =
        customer->GetStatusForState(customer->GetAnimationState());
    if (record == nullptr)
        return;
    customer->SetXY(static_cast<int>(customer->mX) + record->xdec,
                    static_cast<int>(customer->mY) + record->ydec);
}

// A spot without an order point leaves the bubble where it was and queues nothing for it.
void CustomerManager::PlaceBubble(Bubble& bubble, size_t index, Customer& customer, size_t spot)
{
    (void)index;
    if (!Has(mOrderSpots, spot))
        return;
    const SpotPoint& order = mOrderSpots[spot];
    customer.SetPointA(order.x, order.y);
    bubble.SetPosition(order.x, order.y, false);
    bubble.SetSingleAnchor(static_cast<float>(order.x), static_cast<float>(order.y));
    bubble.SetDoubleAnchor(static_cast<float>(order.x), static_cast<float>(order.y));
    bubble.SetFlipped(Has(mOrderFlips, spot) && mOrderFlips[spot]);
    if (CustomerScene* scene = CurrentCustomerScene())
        scene->QueueDrawListAdd(&bubble, DrawLayer(order.layer));
    if (Has(mMoneySpots, spot))
        bubble.SetMoneyPosition(mMoneySpots[spot].x, mMoneySpots[spot].y);
    // A bubble point replaces the double anchor set from the order point above; the single anchor
    // stays on the order point.
    if (Has(mBubblePoints, spot)) {
        bubble.SetDoubleAnchor(static_cast<float>(mBubblePoints[spot].mX),
                               static_cast<float>(mBubblePoints[spot].mY));
        bubble.ApplyLook();
    }
}

// Joins a lone twin with the nearest lone twin behind it. The second leaves mFloor and is from
// then on reached through its leader's GetPartner. With four lone twins A, B, C, D the floor
// becomes A, C, with B and D as partners.
void CustomerManager::PairTwins()
{
    const auto alone = [](Customer& customer) {
        return customer.GetOrderItemCount() < 2 && !customer.IsWalkingOut() &&
               customer.GetPartner() == nullptr && customer.IsDupe();
    };
    for (size_t a = 0; a < mFloor.size(); ++a) {
        Customer& first = *mFloor[a];
        if (!alone(first))
            continue;
        for (size_t b = a + 1; b < mFloor.size(); ++b) {
            Customer& second = *mFloor[b];
            if (!alone(second))
                continue;
            first.SetPartner(&second);
            // The schedule owns the second twin: its new leader must not delete it.
            second.SetNotOwnedByPartner();
            // Erasing shifts the entries after b, and the break below ends the search before b is
            // used again. The reference `second` stays good, as it names the customer and not the
            // slot in the deque.
            mFloor.erase(mFloor.begin() + static_cast<std::ptrdiff_t>(b));
            first.SetHeldObject(nullptr);
            second.SetHeldObject(nullptr);
            RemoveBubble(&second);
            SoundCommand("PLAY,SOUND_MONKEY_TWIN,ITER");
            break;
        }
    }
}

// Finds the bubble by its owner and not through mFloor, so it also works for a customer already
// taken off the floor. Having no bubble is no error.
void CustomerManager::RemoveBubble(Customer* customer)
{
    const auto found = std::find_if(mBubbles.begin(), mBubbles.end(),
                                    [customer](Bubble* b) { return b->IsOwnedBy(customer); });
    if (found == mBubbles.end())
        return;
    Bubble* bubble = *found;
    // The pointer leaves the list before the bubble is given up, so mBubbles holds no bubble that
    // is about to be deleted.
    mBubbles.erase(found);
    customer->TakeBubble();
    if (CustomerScene* scene = CurrentCustomerScene())
        scene->DeleteLater(bubble);
    else
        delete bubble;
}

// Queues the customer, and its partner, which has no entry of its own in mFloor. ArrangeCustomers
// calls this for every customer it places, so PlayerQuery is asked before the tutorial hint is
// brought up.
void CustomerManager::AddCustomerToScene(Customer* customer)
{
    CustomerScene* scene = CurrentCustomerScene();
    if (scene == nullptr || customer == nullptr)
        return;
    scene->QueueDrawListAdd(customer, DrawLayer(customer->GetLayer()));
    if (Customer* partner = customer->GetPartner())
        scene->QueueDrawListAdd(partner, DrawLayer(partner->GetLayer()));
    const int hint = customer->GetTutorialId();
    const std::string& textId = customer->GetTutorialText();
    if (hint < 0 || textId.empty() || scene->PlayerQuery(hint))
        return;
    scene->PlayerNotify(hint);
    if (auto* day = dynamic_cast<CustomerDayScreen*>(scene)) {
        const Point at = day->GetSpecialCustomerHintPoint();
        day->ShowHint(at.mX, at.mY, TextManager::Instance()->GetText(textId), kHintTimeMs, false);
    }
}

void CustomerManager::RemoveCustomerFromScene(Customer* customer)
{
    CustomerScene* scene = CurrentCustomerScene();
    if (scene == nullptr || customer == nullptr)
        return;
    scene->QueueDrawListRemoval(customer);
    if (Customer* partner = customer->GetPartner())
        scene->QueueDrawListRemoval(partner);
}

// Takes a customer off the scene and the floor, drops its bubble and closes the gap. The customer
// itself is not deleted here. One that is not on the floor keeps spot -1, so nobody moves up for
// it.
void CustomerManager::RemoveCustomer(Customer* customer)
{
    if (customer == nullptr)
        return;
    RemoveCustomerFromScene(customer);
    int spot = -1;
    const auto found = std::find(mFloor.begin(), mFloor.end(), customer);
    if (found != mFloor.end()) {
        customer->SetHeldObject(nullptr);
        spot = customer->GetSpotIndex();
        mFloor.erase(found);
    }
    RemoveBubble(customer);
    // Spots 0 and 2 are the heads of the two queues, with 1 and 3 behind them. When the customer
    // on 2 leaves, the one on 3 takes spot 2; leaving 1 or 3 moves nobody.
    if (IsDoubleQueue() && (spot == 0 || spot == 2)) {
        const auto behind = std::find_if(mFloor.begin(), mFloor.end(), [spot](Customer* c) {
            return c->GetSpotIndex() == spot + 1;
        });
        if (behind != mFloor.end())
            (*behind)->SetSpotIndex(spot);
    }
    ArrangeCustomers();
}

// Lets a customer be marked for removal while the floor is being updated: Update takes the list
// over after its walk and calls RemoveCustomer. A second request for the same customer is ignored,
// so it is removed once.
void CustomerManager::QueueRemoval(Customer* customer)
{
    if (customer != nullptr &&
        std::find(mRemovals.begin(), mRemovals.end(), customer) == mRemovals.end())
        mRemovals.push_back(customer);
}

// Empties the floor and the schedule. Without a given scene the current one is used; with none at
// all, bubbles are deleted on the spot and customers still let go of their held objects.
void CustomerManager::RemoveAllCustomers(CustomerScene* scene)
{
    if (scene == nullptr)
        scene = CurrentCustomerScene();
    // The heroine's requests name the customers that go now.
    if (gHeroineManager != nullptr)
        gHeroineManager->ForgetCustomerRequests();
    for (Customer* customer : mFloor) {
        customer->SetHeldObject(nullptr);
        if (scene == nullptr)
            continue;
        scene->QueueDrawListRemoval(customer);
        if (Customer* partner = customer->GetPartner())
            scene->QueueDrawListRemoval(partner);
    }
    const bool shuttingDown = gApplication != nullptr && gApplication->IsShuttingDown();
    const bool now = scene == nullptr || shuttingDown;
    for (Bubble* bubble : mBubbles) {
        if (!now) {
            scene->DeleteLater(bubble);
            continue;
        }
        if (scene != nullptr)
            scene->QueueDrawListRemoval(bubble);
        delete bubble;
    }
    // The scene lists the customers and shows their pictures until its next update; while
    // the program shuts down it shows nothing more, and the pictures go before the display.
    if (!now) {
        // mRetired shares ownership, so the customers outlive ClearSchedule below; Update lets
        // them go at its next run.
        for (const std::shared_ptr<Customer>& customer : mSchedule)
            mRetired.push_back(customer);
        for (auto& [owner, pictures] : mCustomerImages)
            for (std::shared_ptr<MemoryImage>& picture : pictures)
                mRetired.push_back(std::move(picture));
    }
    if (shuttingDown)
        mRetired.clear();
    mFloor.clear();
    mBubbles.clear();
    mRemovals.clear();
    mNextIndex = 0;
    // Comes last: mFloor holds plain pointers to scheduled customers, so it is emptied before
    // their owners go, and mRetired must already hold those the scene still lists.
    ClearSchedule();
}

// The position in the list is the spot number, so the node lists have to be added in the order of
// the customer spots.
void CustomerManager::AddCustomerSpotNodes(std::vector<int> nodes)
{
    mSpotNodes.push_back(std::move(nodes));
}

// These lists share the spot as their index, so they are emptied together; one left filled would
// pair old entries with new spots. Until customer spots are added again, ArrangeCustomers places
// nobody.
void CustomerManager::ResetOrderLists()
{
    mCustomerSpots.clear();
    mDoubleCustomerSpots.clear();
    mMoneySpots.clear();
    mOrderSpots.clear();
    mBoxSpots.clear();
    mSpotNodes.clear();
    mOrderFlips.clear();
    mBubblePoints.clear();
}

} // namespace Kite
