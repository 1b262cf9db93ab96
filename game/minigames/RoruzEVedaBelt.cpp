// The serving game's belt: the round's set-up from the sub-level, the fill of the belt from
// the customers' orders, its step along the path and its depth zones.
#include "game/minigames/RoruzEVeda.h"

#include "framework/app/Random.h"
#include "framework/util/StringUtils.h"
#include "game/app/LevelManager.h"
#include "game/app/SubLevel.h"
#include "game/app/ZozuDescriptor.h"
#include "game/customers/Zozu.h"
#include "game/minigames/ServingGameCustomers.h"
#include "game/shopfloor/EquipmentManager.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <memory>

namespace Kite {

namespace {

int Trunc(float value)
{
    // The cast drops the fraction towards zero, so 149.9 becomes 149 and -0.5 becomes 0. The zone
    // limits in GetBeltLayer are compared with values cut this way.
    return static_cast<int>(value);
}

// The belt's speed factor of the sub-level's "speed": a value outside 1 to 20 counts as 1.
float SpeedFromSetting(int speed)
{
    // Speed 4 gives a factor of 1.0 and speed 20 gives 5.0, while 0 or 21 falls back to 1 and
    // gives 0.25.
    if (speed < 1 || speed > 20)
        speed = 1;
    return static_cast<float>(speed) * 0.25f;
}

// The list must not be empty, because the remainder is taken by its size; both callers check that
// first. An id listed twice is drawn twice as often.
int DrawId(const std::vector<int>& ids)
{
    return ids[static_cast<size_t>(Rand()) % ids.size()];
}

} // namespace

void RoruzEVeda::PrepareGame()
{
    SyncEquipmentWithPlayer();
    LevelManager* levels = LevelManager::Instance();
    // Without a current sub-level the speed, path and head-up display keep their earlier values,
    // and the set-up goes on with the customers.
    if (levels->mCurrentSubLevel != nullptr) {
        SubLevel day;
        levels->CopyCurrentSubLevel(day);
        mSubLevelPath = day.path;
        std::replace(mSubLevelPath.begin(), mSubLevelPath.end(), '\\', '/');
        mBeltSpeed = SpeedFromSetting(day.speed);
        mLevelHud.Start(static_cast<uint8_t>(day.number), static_cast<uint16_t>(day.backeryGoal),
                        static_cast<uint16_t>(day.backerySuperGoal),
                        static_cast<uint16_t>(day.time));
    }
    EquipmentManager::Instance()->DeleteAllEquipment();
    levels->CreateSubLevelCustomers();

    // The count is read after the sub-level's customers have been created, because one order is
    // made for each scheduled place.
    const int scheduled = mCustomers->ScheduledCount();
    // Without allowed cakes or frostings the orders keep what the schedule gave them, and
    // the belt is filled from the customers' orders alone.
    if (scheduled > 0 && (mAllowedCakeIds.empty() || mAllowedFrostingIds.empty())) {
        Platform::DebugOutput(FormatString("RoruzEVeda: %s allows no cakes or no frostings\n",
                                           mSubLevelPath.c_str()));
    } else if (scheduled > 0) {
        // The descriptors belong to `orders`; `handed` lists the same objects as plain pointers.
        // Both vectors end with this branch, so the pointers hold only while SetScheduledOrders
        // runs.
        std::vector<std::unique_ptr<ZozuDescriptor>> orders;
        std::vector<ZozuDescriptor*> handed;
        for (int n = 0; n < scheduled; ++n) {
            ZozuIdList ids;
            // Even elements take a cake id and odd ones a frosting id, in step with the kinds 0,
            // 1, 0, 1 below. The order is therefore two layers, each followed by its own frosting.
            // Ids are narrowed to 8 bits and must lie within 0 to 255.
            for (int element = 0; element < 4; ++element)
                ids.push_back(static_cast<uint8_t>(
                    DrawId(element % 2 == 0 ? mAllowedCakeIds : mAllowedFrostingIds)));
            const ZozuIdList kinds = {0, 1, 0, 1};
            orders.push_back(std::make_unique<ZozuDescriptor>(0, ids, kinds));
            handed.push_back(orders.back().get());
        }
        mCustomers->SetScheduledOrders(handed);
    }
    mCustomers->PrepareScheduledCustomers();
    mCustomers->ResetOrderLists();

    for (size_t i = 0; i < mWorkSpots.size(); ++i) {
        const WorkSpot& spot = mWorkSpots[i];
        // The record carries the work spot's index, and a spot that allows several kinds goes into
        // several lists under that same index.
        const ServingGameCustomers::Spot record{spot.x, spot.y, static_cast<int>(i), spot.layer};
        for (const int kind : spot.GetAllowedKinds()) {
            switch (kind) {
            case SPOT_CUSTOMER:
                mCustomers->AddSpot(ServingGameCustomers::CUSTOMER_SPOTS, record);
                break;
            case SPOT_DOUBLE_CUSTOMER:
                mCustomers->AddSpot(ServingGameCustomers::DOUBLE_CUSTOMER_SPOTS, record);
                break;
            case SPOT_MONEY:
                mCustomers->AddSpot(ServingGameCustomers::MONEY_SPOTS, record);
                break;
            case SPOT_CAKEBOX:
                mCustomers->AddSpot(ServingGameCustomers::BOX_SPOTS, record);
                break;
            case SPOT_ORDER:
                mCustomers->AddOrderSpot(record, spot.flip, Point(spot.x1, spot.y1));
                break;
            default:
                break;
            }
        }
    }
}

void RoruzEVeda::PrepareBelt()
{
    DeleteBeltCakes();
    while (GetEntryCount() < kBeltSlots) {
        const int before = GetEntryCount();
        AddBeltZozu();
        // Nothing to add: the belt runs shorter rather than never ending its set-up.
        if (GetEntryCount() == before)
            break;
    }
}

void RoruzEVeda::AddBeltZozu()
{
    // The k-th layer belongs with the k-th frosting. Orders 3, 7, 5, 8 and 2, 6, 4, 9 with kinds
    // 0, 1, 0, 1 give layers 3, 5, 2, 4 and frostings 7, 8, 6, 9, so k = 1 makes layer 5 with
    // frosting 8.
    std::vector<int> layers;
    std::vector<int> frostings;
    for (const ServingGameCustomers::OrderedCake& cake : mCustomers->FloorOrders())
        for (size_t e = 0; e < cake.ids.size() && e < cake.kinds.size(); ++e) {
            if (cake.kinds[e] == 0)
                layers.push_back(cake.ids[e]);
            else if (cake.kinds[e] == 1)
                frostings.push_back(cake.ids[e]);
        }
    // Each pass either appends a cake and returns or strikes one layer off the list, so the search
    // ends after trying each wanted cake at most once.
    while (!layers.empty() && !frostings.empty()) {
        const size_t k = static_cast<size_t>(Rand()) % layers.size();
        auto cake = std::make_unique<Zozu>(layers[k], 0, 0);
        if (k < frostings.size())
            cake->AddFrosting(frostings[k]);
        // Null entries are the gaps left by picked-up cakes. A cake in the hand is not among the
        // entries, so it does not count as being on the belt.
        const bool onBelt = std::any_of(GetEntries().begin(), GetEntries().end(), [&](Zozu* belt) {
            return belt != nullptr && cake->EqualsIfPresent(belt);
        });
        if (!onBelt) {
            AppendEntry(cake.release());
            return;
        }
        // Layer and frosting go together at the same index; erasing just one would pair the
        // remaining layers with the wrong frostings.
        layers.erase(layers.begin() + static_cast<std::ptrdiff_t>(k));
        if (k < frostings.size())
            frostings.erase(frostings.begin() + static_cast<std::ptrdiff_t>(k));
    }
    // Reached when the floor orders nothing usable or its cakes are all on the belt already. The
    // random cake below may repeat one that is there.
    if (mAllowedCakeIds.empty() || mAllowedFrostingIds.empty())
        return;
    const int layer = DrawId(mAllowedCakeIds);
    const int frosting = DrawId(mAllowedFrostingIds);
    auto cake = std::make_unique<Zozu>(layer, 0, 0);
    cake->AddFrosting(frosting);
    AppendEntry(cake.release());
}

// The arguments are a point on the path, not a cake's corner. For example (120, 400) gives 2 and
// (300, 400) gives 1, but (300, 325) gives 4 because the limit itself is outside the zone.
int RoruzEVeda::GetBeltLayer(int x, int y)
{
    if (x >= 101 && x <= 149 && y < 476)
        return 2;
    if (x >= 251 && x <= 389 && y > 325)
        return 1;
    return 4;
}

void RoruzEVeda::AdvanceBelt(float steps)
{
    const int count = GetEntryCount();
    int fallen = -1;
    int shown = 0;
    // Entry i trails the belt's phase by i + 1 spacings, so this walk goes from the rearmost cake
    // to the front. Cakes are placed from the phase as it stood before this call moves it.
    for (int i = count - 1; i >= 0; --i) {
        Zozu* cake = GetEntries()[i];
        const float t = mBeltPhase - static_cast<float>(i + 1) * kSpacing;
        const bool onPath = t >= 0.0f && t <= 1.0f;
        if (cake == nullptr || !onPath) {
            // A stacked cake that is off the path can no longer be served, so its index leaves the
            // list that ServeStackedCakes works through.
            if (cake != nullptr && !onPath)
                mStackedEntries.erase(
                    std::remove(mStackedEntries.begin(), mStackedEntries.end(), i),
                    mStackedEntries.end());
            if (cake != nullptr)
                mBeltDrawList.Remove(cake);
            // Empty slots count too, so a gap left by a pick-up is also replaced once it has run
            // off the end.
            if (t >= 1.0f && fallen < 0)
                fallen = i;
            continue;
        }
        // The factor comes to 2.25, so a cake in the entry zone is held back at the start of the
        // path for about the first 69% of the zone. It then moves faster than the belt and has
        // caught up where the zone ends.
        const float start = t < kEntryZone ? -(kEntryZone - t) * 300.0f * 0.0075f : 0.0f;
        const float u = mBeltSpeed * kAdvancePerUpdate + t;
        // Past 0.96 the cake is pushed ahead by 1.5 times the excess: u = 0.98 adds 0.03. It
        // therefore reaches the path's end before t is 1, and the clamp below holds it there.
        const float push = u > 0.96f ? (u - 0.96f) * 200.0f * 0.0075f : 0.0f;
        const float p = std::clamp(t + start + push, 0.0f, 1.0f);
        const auto point = mBeltPath.GetPoint(p);
        const int drop = GetBeltDropOffset(Trunc(point.mY));
        cake->SetPosition(
            point.mX - static_cast<float>(cake->GetWidth() / 2),
            point.mY - static_cast<float>(cake->GetHeight()) + static_cast<float>(drop), true);
        // The old layer has to be read before Add records the new one, or the change from 1 to 4
        // that sets off the puff could not be seen.
        const int32_t oldLayer = mBeltDrawList.GetLayer(cake);
        const int newLayer = push > 0.0f ? 1 : GetBeltLayer(Trunc(point.mX), Trunc(point.mY));
        mBeltDrawList.Add(cake, static_cast<uint16_t>(newLayer));
        if (point.mY < 340.0f && oldLayer == 1 && newLayer == 4)
            SpawnPuff(0, 8, 5);
        if (mBeltSpeed * 0.0025f + t >= 1.0f)
            OnZozuReachesEnd();
        ++shown;
    }
    const bool timeLeft = mLevelHud.mSecondsLeft > 0;
    const bool floorBusy = mCustomers->FloorCount() > 0;
    // Once time is up and the floor is empty, slots are no longer replaced, and so the belt can
    // run empty.
    if (fallen >= 0 && (timeLeft || floorBusy)) {
        Zozu* cake = EraseEntry(fallen);
        // The cake in the hand belongs to the hand and must outlive its slot.
        if (cake != nullptr && cake != mCarriedZozu) {
            mBeltDrawList.Remove(cake);
            delete cake;
        }
        AddBeltZozu();
        // Erasing slot 0 lowers the other indices by one, and taking one spacing off the phase
        // cancels that out. Entry 3 at phase - 4 spacings becomes entry 2 at the same place, so no
        // cake jumps.
        mBeltPhase -= kSpacing;
    }
    if (mScreenActive && !timeLeft && !floorBusy && mBeltSpeed < kFlushSpeed)
        mBeltSpeed = kFlushSpeed;
    // The phase test keeps a belt whose first cake has yet to come on from being taken for an
    // empty one. CheckEndOfGame waits for the cleared running flag.
    if (shown == 0 && mBeltPhase >= 1.0f && !timeLeft && !floorBusy) {
        mBeltRunning = false;
        mBeltPhase = 0.0f;
    }
    // The limit is the phase at which the last slot's t reaches 1, so an emptied belt does not
    // count on without end.
    if (mBeltPhase < static_cast<float>(GetEntryCount()) * kSpacing + 1.0f)
        mBeltPhase += mBeltSpeed * kAdvancePerUpdate * steps;
}

} // namespace Kite
