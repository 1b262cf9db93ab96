// The floor's run of a day: the update, and how a scheduled customer comes onto the floor
// (its spot, its pictures, its orders and its bubble) or, for a phone caller, rings the phone.
#include "framework/app/KiteAppBase.h"
#include "framework/app/Random.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/StringUtils.h"
#include "game/app/ImageManager.h"
#include "game/app/SoundCommand.h"
#include "game/customers/Bubble.h"
#include "game/customers/BubbleTemplate.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerScene.h"
#include "game/customers/CustomerTemplate.h"
#include "game/customers/EquipmentServices.h"
#include "game/customers/EquipmentType.h"

#include <algorithm>
#include <array>

namespace Kite {

namespace {

constexpr float kUpdateSeconds = 0.01f;
constexpr int kDoubleQueueSpots = 4;

MemoryImage* Picture(const char* id)
{
    return ImageManager::Instance()->GetImage(id);
}

} // namespace

void CustomerManager::Update()
{
    // A scene applies its pending removals before the floor runs, so the customers of an
    // emptied schedule are listed nowhere any more.
    mRetired.clear();
    mClock += kUpdateSeconds;
    if (!mPaused && !mArrivalsHeld && static_cast<size_t>(mNextIndex) < mArrivalTimes.size() &&
        mArrivalTimes[static_cast<size_t>(mNextIndex)] <= mClock &&
        mFloor.size() < static_cast<size_t>(std::max(mFloorLimit, 0)))
        AddCustomerToShop();
    // A customer's update may take customers off the floor: walk a copy.
    const std::deque<Customer*> floor = mFloor;
    for (Customer* customer : floor)
        if (std::find(mFloor.begin(), mFloor.end(), customer) != mFloor.end())
            customer->UpdateCustomer();
    if (mRemovals.empty())
        return;
    std::deque<Customer*> removals;
    removals.swap(mRemovals);
    for (Customer* customer : removals)
        RemoveCustomer(customer);
    if (gApplication != nullptr)
        gApplication->ReleaseImageCaches();
}

void CustomerManager::AddCustomerToShop()
{
    if (mNextIndex < 0 || static_cast<size_t>(mNextIndex) >= mSchedule.size())
        return;
    const std::shared_ptr<Customer> held = mSchedule[static_cast<size_t>(mNextIndex)];
    Customer& customer = *held;
    if (customer.GetTemplate().descriptor == "Phone") {
        RingForCaller(customer);
        ++mNextIndex;
        return;
    }
    // With every spot of the double queue taken the customer waits for one to free.
    if (IsDoubleQueue() && !TakeFreeSpot(customer))
        return;
    Customer* partner = customer.GetPartner();
    PrepareCustomerAnimations(customer);
    if (partner != nullptr)
        PrepareCustomerAnimations(*partner);

    const auto arrive = [this](Customer& someone) {
        someone.StopAndRewind();
        someone.PlayStateAnimation(IDLE, false);
        someone.Play(false);
        someone.ApplyUniqueData();
        // Starting the behaviour afresh puts a grabber's take-over back to its default length;
        // the menu wait its day's entry gave it times the take-over again.
        someone.SetMenuWaitTime(someone.GetMenuWaitTime());
        if (mMenusAtArrival && !someone.IsHeld()) {
            someone.SetState(IDLE_FREED, false);
            someone.ApplyMenuBonus();
        }
    };
    arrive(customer);
    if (partner != nullptr) {
        partner->SetSpotIndex(customer.GetSpotIndex());
        arrive(*partner);
        if (partner->HasOrderDescriptor1())
            partner->BuildOrderFromDescriptors();
    }

    ++mNextIndex;
    mFloor.push_back(&customer);
    AddCustomerToScene(&customer);
    if (customer.HasOrderDescriptor1()) {
        customer.BuildOrderFromDescriptors();
    } else {
        customer.ClearOrder();
        // A day that allows no layers leaves the customer waiting without an order or bubble.
        if (!MakeArrivalOrders(customer))
            return;
    }

    SoundCommand(FormatString("PLAY,%s, ITER", customer.GetTemplate().entrySound.c_str()));
    GiveBubble(customer);
    ArrangeCustomers();
    if (!customer.IsVIP() && AnyCustomerInfluences())
        customer.Hold();
    BroadcastMood(&customer);
}

void CustomerManager::RingForCaller(Customer& caller)
{
    EquipmentServices& equipment = GetEquipmentServices();
    equipment.RingPhone(caller.GetTemplate());
    equipment.GetPhoneValue(MakePhoneOrder(caller));
    if (equipment.GetEquipmentByType(kEquipmentPhone) != nullptr)
        SoundCommand("PLAY,ZVYAK_ZVYAK");
}

bool CustomerManager::TakeFreeSpot(Customer& customer)
{
    std::array<bool, kDoubleQueueSpots> used{};
    for (Customer* other : mFloor) {
        const int spot = other->GetSpotIndex();
        if (spot >= 0 && spot < kDoubleQueueSpots)
            used[static_cast<size_t>(spot)] = true;
    }
    int spot = -1;
    if (!used[0])
        spot = 0;
    else if (!used[2])
        spot = 2;
    else if (!used[1] && !used[3])
        spot = Rand() % 2 != 0 ? 1 : 3;
    else if (!used[1])
        spot = 1;
    else if (!used[3])
        spot = 3;
    if (spot < 0)
        return false;
    customer.SetSpotIndex(spot);
    return true;
}

void CustomerManager::GiveBubble(Customer& customer)
{
    auto* bubble = new Bubble(&customer);
    mBubbles.push_back(bubble);
    customer.SetBubble(bubble);
    if (mBubbleTemplate != nullptr)
        bubble->ApplyTemplate(*mBubbleTemplate);
    bubble->SetImages(Picture("BUBBLE_SINGLE"), Picture("BUBBLE_DOUBLE"),
                      Picture("BUBBLE_SINGLE_HL"), Picture("BUBBLE_DOUBLE_HL"),
                      Picture("BUBBLE_SINGLE_RED"), Picture("BUBBLE_DOUBLE_RED"),
                      Picture("BUBBLE_HEART"), Picture("BUBBLE_QUESTION"), Picture("BUBBLE_MENU"),
                      Picture("BUBBLE_RESTRICT"));
    bubble->SetMoneyImages(Picture("MONEY_SMALL"), Picture("MONEY_SMALL_HL"), 0);
    bubble->SetMoneyImages(Picture("MONEY_MEDIUM"), Picture("MONEY_MEDIUM_HL"), 1);
    bubble->SetMoneyImages(Picture("MONEY_BIG"), Picture("MONEY_BIG_HL"), 2);
    bubble->SetBoxImages(Picture("BUBBLE_BOX_ANIMATION"), Picture("BUBBLE_BOX_WALL"));
    bubble->SetSpecialImage(Picture("SPECIAL_ZOZU"));
    bubble->SetMarkImage(Picture("EQUIPMENT_CLICKED"));
}

bool CustomerManager::IsDoubleQueue() const
{
    CustomerScene* scene = CurrentCustomerScene();
    return scene != nullptr && scene->IsDoubleQueue();
}

} // namespace Kite
